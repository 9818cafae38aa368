/*
 * Moves index entries between their 55-byte record and an object whose text is cut to 50 bytes on
 * every path that sets it.
 */
#include "qvlink/core/records/CIndexValue.h"

namespace qvlink {

namespace {
std::string cutValue(std::string_view text)
{
    // Shorter or empty text passes through whole.
    return std::string(text.substr(0, CIndexValue::MaxValueLength));
}
} // namespace

bool INDEXVALUE_STR::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    value = r.text(at, ValueWidth);
    offset = r.u32(at + 51);
    return r.ok();
}

void INDEXVALUE_STR::encode(WireWriter& w, std::size_t at) const
{
    w.text(at, ValueWidth, value);
    w.u32(at + 51, offset);
}

CIndexValue::CIndexValue(std::string_view text, std::uint32_t offset) : m_{cutValue(text), offset}
{
}

CIndexValue::CIndexValue(const INDEXVALUE_STR& record)
{
    *this = record;
}

CIndexValue& CIndexValue::operator=(const INDEXVALUE_STR& record)
{
    // Cut here as well, because a record filled by hand may hold longer text.
    m_.value = cutValue(record.value);
    m_.offset = record.offset;
    return *this;
}

void CIndexValue::Value(std::string_view text)
{
    m_.value = cutValue(text);
}

} // namespace qvlink
