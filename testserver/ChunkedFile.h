#pragma once
// A file a connection sends in chunks (an import, a form overlay picture): the size its first
// chunk announces and the bytes that came so far. What one connection may hold of such a file
// is bounded here, for every kind of it: a size past kMostHeld, a chunk larger than a chunk
// may be, or bytes past the size announced end the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testserver {

class ChunkedFile {
public:
    // The most one chunk may carry.
    static constexpr std::size_t kChunkLimit = 512000;

    // Starts a file of `total` bytes, in place of any begun before; false, with nothing open,
    // when that is more than a connection may hold.
    [[nodiscard]] bool start(std::uint32_t total);
    // Adds the next chunk; false, with nothing open, when it is too large or runs past the
    // size announced.
    [[nodiscard]] bool add(std::string_view chunk);
    [[nodiscard]] bool open() const { return open_; }
    // Whether the bytes add up to the size announced.
    [[nodiscard]] bool whole() const { return bytes_.size() == total_; }
    [[nodiscard]] const std::string& bytes() const { return bytes_; }
    [[nodiscard]] std::string takeBytes() { return std::move(bytes_); }
    [[nodiscard]] std::uint32_t total() const { return total_; }

private:
    bool open_ = false;
    std::uint32_t total_ = 0;
    std::string bytes_;
};

} // namespace testserver
