#pragma once
// A page found through an index: the page, where the index fields stand on it, and the
// index value that matched.
#include "qvlink/core/records/CIndexValue.h"
#include "qvlink/core/records/CQuivPage.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// The body of an index page reply. Bytes 0, 54-55, 60-61, 82-85 and 96 carry nothing the
// client reads; they are zero when written.
struct rp_USER_INDEX2 {
    static constexpr std::size_t HeaderSize = 97;
    static constexpr std::size_t ValueWidth = 51;
    static constexpr std::size_t MaxDataLength = 0xFFFF;

    std::string indexValue;
    std::uint32_t pageNumber = 0;
    std::array<std::uint16_t, 5> rows{};
    std::array<std::uint16_t, 5> columns{};
    std::array<std::uint16_t, 5> lengths{};
    // The page data; its length travels at offset 1.
    std::string data;

    std::size_t size() const { return HeaderSize + data.size(); }
    bool operator==(const rp_USER_INDEX2&) const = default;
    // Fails when the data length announced runs past the bytes received.
    bool decode(WireReader& r, std::size_t at = 0);
    // Data beyond 65535 bytes (what the length field can say) is not written.
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivIndexPage : public CQuivPage {
public:
    static constexpr int FieldSlots = 5;

    CQuivIndexPage() = default;
    // Index field 1 is at (line, column) with `fieldLength`; fields 2 to 5 are zero.
    CQuivIndexPage(std::uint32_t number, std::uint32_t length, const char* data, int line,
                   int column, std::string_view valueText, int fieldLength);
    explicit CQuivIndexPage(const rp_USER_INDEX2& record);

    // Index field n, counted from 1 to 5; 0 for any other n.
    int Row(int n) const { return entry(rows_, n); }
    int Column(int n) const { return entry(columns_, n); }
    int FieldLength(int n) const { return entry(lengths_, n); }

    CIndexValue IndexValue() const { return value_; }

private:
    static int entry(const std::array<int, FieldSlots>& a, int n)
    {
        return n >= 1 && n <= FieldSlots ? a[static_cast<std::size_t>(n - 1)] : 0;
    }

    std::array<int, FieldSlots> rows_{};
    std::array<int, FieldSlots> columns_{};
    std::array<int, FieldSlots> lengths_{};
    CIndexValue value_;
};

} // namespace qvlink
