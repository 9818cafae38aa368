/*
 * Converts an index page reply, a 97-byte header followed by page data, to and from
 * rp_USER_INDEX2, and builds a CQuivIndexPage from it or from single values.
 */
#include "qvlink/core/records/CQuivIndexPage.h"

#include <algorithm>

namespace qvlink {

namespace {
// Each array takes 5 * 2 = 10 bytes: rows fill 62 to 71, columns 72 to 81 and lengths 86 to 95.
constexpr std::size_t kRows = 62;
constexpr std::size_t kColumns = 72;
constexpr std::size_t kLengths = 86;

void readArray(WireReader& r, std::size_t at, std::array<std::uint16_t, 5>& a)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = r.u16(at + 2 * i);
}

void writeArray(WireWriter& w, std::size_t at, const std::array<std::uint16_t, 5>& a)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        w.u16(at + 2 * i, a[i]);
}
} // namespace

bool rp_USER_INDEX2::decode(WireReader& r, std::size_t at)
{
    // Two checks are needed, as the data length can be read only once the header is known to be
    // there. Members are assigned after both, so a short reply changes none.
    if (!r.require(at, HeaderSize)) return false;
    const std::uint16_t length = r.u16(at + 1);
    if (!r.require(at + HeaderSize, length)) return false;
    indexValue = r.text(at + 3, ValueWidth);
    pageNumber = r.u32(at + 56);
    readArray(r, at + kRows, rows);
    readArray(r, at + kColumns, columns);
    readArray(r, at + kLengths, lengths);
    data = std::string(r.bytes(at + HeaderSize, length));
    return r.ok();
}

void rp_USER_INDEX2::encode(WireWriter& w, std::size_t at) const
{
    // Limited before the cast to 16 bits: 70000 bytes go out as 65535, where the cast alone would
    // announce 4464.
    const std::size_t length = std::min(data.size(), MaxDataLength);
    w.u8(at, 0);
    w.u16(at + 1, static_cast<std::uint16_t>(length));
    w.text(at + 3, ValueWidth, indexValue);
    w.u32(at + 56, pageNumber);
    writeArray(w, at + kRows, rows);
    writeArray(w, at + kColumns, columns);
    writeArray(w, at + kLengths, lengths);
    w.u8(at + HeaderSize - 1, 0);
    w.bytes(at + HeaderSize, std::string_view(data).substr(0, length));
}

CQuivIndexPage::CQuivIndexPage(std::uint32_t number, std::uint32_t length, const char* data,
                               int line, int column, std::string_view valueText, int fieldLength)
    : CQuivPage(number, length, data, -1), value_(valueText, 0)
{
    // Slot 0 is index field 1 for the getters, which count from 1.
    rows_[0] = line;
    columns_[0] = column;
    lengths_[0] = fieldLength;
}

CQuivIndexPage::CQuivIndexPage(const rp_USER_INDEX2& record)
    : CQuivPage(record.pageNumber, static_cast<std::uint32_t>(record.data.size()),
                record.data.data(), -1),
      value_(record.indexValue, 0)
{
    // Widens the 16-bit values to int and keeps the slot order, so rows[4] is what Row(5) returns.
    for (std::size_t i = 0; i < FieldSlots; ++i) {
        rows_[i] = record.rows[i];
        columns_[i] = record.columns[i];
        lengths_[i] = record.lengths[i];
    }
}

} // namespace qvlink
