/*
 * Converts index fields between three fixed-layout byte records and one in-memory object. Each
 * record checks that its full size is available before it reads a member, and encodes to the same
 * offsets it decodes from. CIndexField takes its values from a decoded record by assignment or
 * construction, and GetIndexFieldDef fills a whole record that can then be encoded.
 */
#include "qvlink/core/records/CIndexField.h"

#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

namespace {
using Whole = INDEX_FIELD_WHOLE_STR;
constexpr FieldAt<Whole, std::string> kWholeTexts[] = {
    {10, Whole::NameWidth, &Whole::name},
    {55, 2, &Whole::ascending},
    {61, 2, &Whole::level},
};
// Each entry is offset, width and member; the last one ends at 63 + 4 = 67, the record's Size.
constexpr FieldAt<Whole, std::uint32_t> kWholeNumbers[] = {
    {43, 4, &Whole::column},
    {47, 4, &Whole::length},
    {51, 4, &Whole::type},
    {57, 4, &Whole::orderNumber},
    {63, 4, &Whole::centuryProcessType},
};
// The line number is 16 bits wide, so it cannot join the 32-bit table; it fills bytes 41 and 42,
// just before the column at 43.
constexpr std::size_t kWholeLine = 41;

constexpr FieldAt<KeyComponent, std::uint16_t> kComponentNumbers[] = {
    {30, 2, &KeyComponent::line}, {32, 2, &KeyComponent::column},    {34, 2, &KeyComponent::length},
    {36, 2, &KeyComponent::type}, {38, 2, &KeyComponent::ascending},
};

std::uint16_t low16(std::uint32_t v)
{
    // The high half is dropped without an error: 0x00010005 becomes 5.
    return static_cast<std::uint16_t>(v & 0xFFFF);
}
} // namespace

bool INDEX_FIELD_STR::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    name = r.text(at, NameWidth);
    length = r.u16(at + 31);
    type = r.u16(at + 33);
    return r.ok();
}

void INDEX_FIELD_STR::encode(WireWriter& w, std::size_t at) const
{
    w.text(at, NameWidth, name);
    w.u16(at + 31, length);
    w.u16(at + 33, type);
}

bool INDEX_FIELD_WHOLE_STR::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kWholeTexts);
    readFields(r, at, *this, kWholeNumbers);
    line = r.u16(at + kWholeLine);
    return r.ok();
}

void INDEX_FIELD_WHOLE_STR::encode(WireWriter& w, std::size_t at) const
{
    // No table entry covers bytes 0 to 9, so they are zeroed here.
    w.bytes(at, std::string(10, '\0'));
    writeFields(w, at, *this, kWholeTexts);
    writeFields(w, at, *this, kWholeNumbers);
    w.u16(at + kWholeLine, line);
}

bool KeyComponent::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    name = r.text(at, NameWidth);
    readFields(r, at, *this, kComponentNumbers);
    return r.ok();
}

void KeyComponent::encode(WireWriter& w, std::size_t at) const
{
    w.chars(at, NameWidth, name);
    writeFields(w, at, *this, kComponentNumbers);
}

CIndexField::CIndexField(std::string_view name, std::uint16_t length, std::uint16_t type,
                         std::uint16_t line, std::uint16_t column, int ascending,
                         std::uint16_t orderNumber, CIndexLevel level,
                         std::uint16_t centuryProcessType)
    : name_(trimRight(name)), line_(line), column_(column), length_(length), type_(type),
      ascending_(ascending), orderNumber_(orderNumber), level_(level), century_(centuryProcessType)
{
}

CIndexField& CIndexField::operator=(const INDEX_FIELD_WHOLE_STR& r)
{
    // The name is stored as the record holds it, whereas the other two record types pass through
    // the constructor that trims.
    name_ = r.name;
    line_ = r.line;
    column_ = low16(r.column);
    length_ = low16(r.length);
    type_ = low16(r.type);
    // Only the first letter counts, in either case; empty text gives 0, and the empty test must
    // come before the index.
    ascending_ = !r.ascending.empty() && (r.ascending[0] == 'T' || r.ascending[0] == 't');
    orderNumber_ = low16(r.orderNumber);
    level_ = indexLevelFromText(r.level);
    century_ = low16(r.centuryProcessType);
    return *this;
}

CIndexField::CIndexField(const KeyComponent& c, std::uint16_t orderNumber)
    : CIndexField(c.name, c.length, c.type, c.line, c.column, c.ascending, orderNumber,
                  CIndexLevel::Other, 0)
{
}

CIndexField& CIndexField::operator=(const KeyComponent& component)
{
    // Assigning a fresh object replaces every member, so no earlier level or century value
    // survives.
    return *this = CIndexField(component, 0);
}

CIndexField& CIndexField::operator=(const INDEX_FIELD_STR& record)
{
    return *this = CIndexField(record.name, record.length, record.type, 0, 0, 1, 0,
                               CIndexLevel::Other, 0);
}

void CIndexField::GetIndexFieldDef(INDEX_FIELD_WHOLE_STR& r) const
{
    r.name = name_;
    r.line = line_;
    r.column = column_;
    r.length = length_;
    r.type = type_;
    // Any nonzero flag becomes "T", so a flag of 2 comes back as 1 after a round trip.
    r.ascending = ascending_ ? "T" : "F";
    r.orderNumber = orderNumber_;
    r.level = indexLevelText(level_);
    r.centuryProcessType = century_;
}

} // namespace qvlink
