#pragma once
// One page of a report version as the server sends it: number, data and, for a page that
// a text search found, the position of the hit.
#include <cstdint>
#include <optional>
#include <string>

namespace qvlink {

// CQuivIndexPage extends it, and callers hold either kind as a CQuivPage: the destructor is
// virtual so that an index page deleted through its base frees what it holds.
class CQuivPage {
public:
    CQuivPage() = default;
    // Keeps a copy of `length` bytes of `data`, followed by a NUL so that the text can be
    // read as a string. With length 0 or no data the page has none (Data is null); the
    // length is kept as given.
    CQuivPage(std::uint32_t number, std::uint32_t length, const char* data, std::int32_t offset);
    CQuivPage(const CQuivPage&) = default;
    CQuivPage& operator=(const CQuivPage&) = default;
    // No moves: a moved-from page would keep its length without the data behind it.
    virtual ~CQuivPage() = default;

    std::uint32_t Number() const { return number_; }
    std::uint32_t Length() const { return length_; }
    // length + 1 bytes, the last one NUL; null for a page without data.
    const char* Data() const { return data_ ? data_->c_str() : nullptr; }
    // Position of the text-search hit on the page; -1 when there is none.
    std::int32_t Offset() const { return offset_; }

private:
    std::uint32_t number_ = 0;
    std::uint32_t length_ = 0;
    std::optional<std::string> data_;
    std::int32_t offset_ = -1;
};

} // namespace qvlink
