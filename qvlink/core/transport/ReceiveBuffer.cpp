/*
 * Keeps surplus received bytes as one run, from begin_ up to end_, in a single block. A receive
 * writes into Room() and Filled() counts it; Take() consumes from the front, and PutBack() returns
 * bytes there.
 */
#include "qvlink/core/transport/ReceiveBuffer.h"

#include <algorithm>
#include <cstring>

namespace qvlink {

ReceiveBuffer::ReceiveBuffer(std::size_t capacity)
    : data_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity)
{
}

std::size_t ReceiveBuffer::Take(char* out, std::size_t most)
{
    const std::size_t n = std::min(most, Size());
    std::memcpy(out, data_.get() + begin_, n);
    begin_ += n;
    if (begin_ == end_) Clear();
    return n;
}

std::span<char> ReceiveBuffer::Room()
{
    // Sliding the held bytes to the front joins all free space into one span: 10 bytes held at
    // offset 90 of 100 leave room for 90, not 0.
    if (begin_ != 0) {
        std::memmove(data_.get(), data_.get() + begin_, Size());
        end_ -= begin_;
        begin_ = 0;
    }
    return {data_.get() + end_, capacity_ - end_};
}

void ReceiveBuffer::Filled(std::size_t bytes)
{
    end_ = std::min(end_ + bytes, capacity_);
}

void ReceiveBuffer::PutBack(std::string_view bytes)
{
    // `bytes` must not view this buffer, whose contents may move or be freed before the final
    // copy.
    const std::size_t held = Size();
    // Space already taken from is reused: with begin_ at 6, 4 bytes only move it to 2.
    if (bytes.size() <= begin_) {
        begin_ -= bytes.size();
    } else if (bytes.size() + held <= capacity_) {
        std::memmove(data_.get() + bytes.size(), data_.get() + begin_, held);
        begin_ = 0;
        end_ = bytes.size() + held;
    } else {
        // Rare (several frames in one receive, the first of them short): the buffer grows
        // to hold both.
        const std::size_t capacity = bytes.size() + held;
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(grown.get() + bytes.size(), data_.get() + begin_, held);
        data_ = std::move(grown);
        capacity_ = capacity;
        begin_ = 0;
        end_ = capacity;
    }
    std::memcpy(data_.get() + begin_, bytes.data(), bytes.size());
}

} // namespace qvlink
