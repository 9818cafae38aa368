#pragma once
// A local file sent to the server in chunks (an import, a form overlay): opened for binary
// reading, its size taken once, and read a chunk at a time from a given offset.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace qvlink {

// The status of a request that could not read the local file it was to send.
inline constexpr std::uint16_t kLocalFileUnreadable = 501;

class LocalFile {
public:
    // Nothing when the file cannot be opened or its size does not fit the 32 bits a
    // transfer announces it in (a larger file would arrive as a different size).
    [[nodiscard]] static std::optional<LocalFile> open(const std::string& path);

    std::uint32_t size() const { return size_; }
    // At most `count` bytes from `offset` into `out`; false when they cannot be read.
    [[nodiscard]] bool read(std::uint32_t offset, std::uint32_t count, std::string& out);

private:
    LocalFile(std::ifstream file, std::uint32_t size) : file_(std::move(file)), size_(size) {}

    std::ifstream file_;
    std::uint32_t size_ = 0;
};

} // namespace qvlink
