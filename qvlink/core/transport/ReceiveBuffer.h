#pragma once
// Bytes a connection received past the frame it was reading: the start of the next frame
// (a progress reply followed at once by the final one, say). Frames are read with one
// receive call where the bytes allow, and whatever that call brought beyond the frame waits
// here for the next read.
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace qvlink {

class ReceiveBuffer {
public:
    explicit ReceiveBuffer(std::size_t capacity);

    std::size_t Size() const { return end_ - begin_; }
    // Moves up to `most` held bytes into `out`: the count moved.
    std::size_t Take(char* out, std::size_t most);
    // The free room behind the held bytes, for a receive call to fill; Filled() then counts
    // what it brought.
    std::span<char> Room();
    void Filled(std::size_t bytes);
    // Puts `bytes` in front of the held ones (read too far into a caller's buffer).
    void PutBack(std::string_view bytes);
    void Clear() { begin_ = end_ = 0; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

} // namespace qvlink
