/*
 * Converts index definitions between their wire records and the CIndexDefinition object. Each
 * record type reads and writes itself at fixed offsets from `at`; constructors then turn a decoded
 * record into a definition, and the Get...Def methods fill records from one. The fixed records
 * carry every slot, used or not, while CSerIndexDef is packed, so its counts must be right before
 * anything behind them can be located. Field and test field lists are capped at six when a
 * definition is built.
 */
#include "qvlink/core/records/CIndexDefinition.h"

#include "qvlink/core/wire/RecordLayout.h"
#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>

namespace qvlink {

namespace {
using Header = REPORT_INDEX_STR;
// Offsets count from the start of the header. Decode and encode share these two tables, so a
// change here moves a field in both directions; the last number, at 57, ends at byte 61, the
// record's Size.
constexpr FieldAt<Header, std::string> kHeaderTexts[] = {
    {0, Header::ProfileWidth, &Header::profileName},
    {8, Header::NameWidth, &Header::indexName},
    {43, 2, &Header::indexType},
};
constexpr FieldAt<Header, std::int32_t> kHeaderNumbers[] = {
    {39, 4, &Header::indexNumber},    {45, 4, &Header::recordValue},
    {49, 4, &Header::securityIndex},  {53, 4, &Header::fieldCount},
    {57, 4, &Header::testFieldCount},
};

constexpr std::size_t kDescriptorFields = 35;
constexpr std::size_t kFullFields = REPORT_INDEX_STR::Size;
// The test fields start behind all five index field slots, however many of them are used.
constexpr std::size_t kFullTests =
    kFullFields + FullIndexRecord::Slots * INDEX_FIELD_WHOLE_STR::Size;

// A count from the peer, as the number of entries to take: never below 0 nor above `limit`.
std::size_t clampCount(long long count, std::size_t limit)
{
    // The sign is tested before the cast, as a negative count would turn into a huge size_t. With
    // a limit of 5, -1 gives 0 and 9 gives 5.
    return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), limit);
}

// Reads `count` records of `Record` back to back from `at`, checking that they all fit
// before anything is allocated.
template <class Record>
bool readRecords(WireReader& r, std::size_t at, std::size_t count, std::vector<Record>& out)
{
    // Clearing first means a failed range check leaves an empty list, not records from an earlier
    // read.
    out.clear();
    if (!r.require(at, count * Record::Size)) return false;
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i].decode(r, at + i * Record::Size);
    return r.ok();
}
} // namespace

// --- Records --------------------------------------------------------------------------------

bool INDEX_DESCRIPTOR_STR::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    name = r.text(at, NameWidth);
    indexNumber = r.u16(at + 31);
    fieldCount = r.u16(at + 33);
    // All five slots are read whatever fieldCount says. The count is kept as received and only
    // limited when a CIndexDefinition is built from the descriptor.
    for (std::size_t i = 0; i < FieldSlots; ++i)
        fields[i].decode(r, at + kDescriptorFields + i * INDEX_FIELD_STR::Size);
    return r.ok();
}

void INDEX_DESCRIPTOR_STR::encode(WireWriter& w, std::size_t at) const
{
    w.text(at, NameWidth, name);
    w.u16(at + 31, indexNumber);
    w.u16(at + 33, fieldCount);
    for (std::size_t i = 0; i < FieldSlots; ++i)
        fields[i].encode(w, at + kDescriptorFields + i * INDEX_FIELD_STR::Size);
}

bool REPORT_INDEX_STR::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    readFields(r, at, *this, kHeaderTexts);
    readFields(r, at, *this, kHeaderNumbers);
    return r.ok();
}

void REPORT_INDEX_STR::encode(WireWriter& w, std::size_t at) const
{
    writeFields(w, at, *this, kHeaderTexts);
    writeFields(w, at, *this, kHeaderNumbers);
}

bool FullIndexRecord::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    header.decode(r, at);
    for (std::size_t i = 0; i < Slots; ++i) {
        fields[i].decode(r, at + kFullFields + i * INDEX_FIELD_WHOLE_STR::Size);
        testFields[i].decode(r, at + kFullTests + i * TEST_FIELD_STR::Size);
    }
    return r.ok();
}

void FullIndexRecord::encode(WireWriter& w, std::size_t at) const
{
    header.encode(w, at);
    for (std::size_t i = 0; i < Slots; ++i) {
        fields[i].encode(w, at + kFullFields + i * INDEX_FIELD_WHOLE_STR::Size);
        testFields[i].encode(w, at + kFullTests + i * TEST_FIELD_STR::Size);
    }
}

bool IndexFileHeader::decode(WireReader& r, std::size_t at)
{
    // Cleared before the size check, so a header that is too short does not keep the components of
    // an earlier decode.
    components.clear();
    if (!r.require(at, Size)) return false;
    indexName = r.text(at + NameOffset, NameWidth);
    for (std::size_t i = 0; i < ComponentSlots; ++i) {
        KeyComponent c;
        c.decode(r, at + ComponentsOffset + i * KeyComponent::Size);
        // The first empty slot ends the list: with lengths 8, 0, 4 only the first component is
        // kept.
        if (c.length == 0) break;
        components.push_back(std::move(c));
    }
    return r.ok();
}

void IndexFileHeader::encode(WireWriter& w, std::size_t at) const
{
    // The leading bytes are not held in the struct, so they go out as zeros, whatever a decoded
    // header had there.
    w.bytes(at, std::string(NameOffset, '\0'));
    w.chars(at + NameOffset, NameWidth, indexName);
    // Components beyond the fifth are not written; slots without a component are filled with zero
    // bytes so that the header keeps its fixed size.
    const std::size_t used = std::min(components.size(), ComponentSlots);
    for (std::size_t i = 0; i < ComponentSlots; ++i) {
        const std::size_t slot = at + ComponentsOffset + i * KeyComponent::Size;
        if (i < used)
            components[i].encode(w, slot);
        else
            w.bytes(slot, std::string(KeyComponent::Size, '\0'));
    }
}

// Reads the header first, since its counts give the position and number of the records behind it.
// Both lists are emptied up front, so a bad header or count leaves no old records behind.
bool CSerIndexDef::decode(WireReader& r, std::size_t at)
{
    fields.clear();
    testFields.clear();
    if (!header.decode(r, at)) return false;
    // The counts decide where the next index starts; one the definition cannot hold is a
    // broken reply, not something to cut.
    if (header.fieldCount < 0 ||
        static_cast<std::size_t>(header.fieldCount) > CIndexDefinition::MaxIndexFields ||
        header.testFieldCount < 0 ||
        static_cast<std::size_t>(header.testFieldCount) > CIndexDefinition::MaxTestFields) {
        // Marks the reader itself as failed, so a caller that checks only the reader sees the
        // broken reply too.
        r.fail();
        return false;
    }
    const std::size_t fieldsAt = at + REPORT_INDEX_STR::Size;
    const std::size_t nFields = static_cast<std::size_t>(header.fieldCount);
    // The test fields follow the counted index fields directly, without spare slots: with two
    // index fields they start at 61 plus twice CSerIndexField::Size.
    const std::size_t testsAt = fieldsAt + nFields * CSerIndexField::Size;
    return readRecords(r, fieldsAt, nFields, fields) &&
           readRecords(r, testsAt, static_cast<std::size_t>(header.testFieldCount), testFields);
}

void CSerIndexDef::encode(WireWriter& w, std::size_t at) const
{
    // The counts are taken from the lists on a copy of the header, so the bytes match the records
    // that follow even when the header's own counts are out of date, and this object stays
    // unchanged.
    REPORT_INDEX_STR counted = header;
    counted.fieldCount = static_cast<std::int32_t>(fields.size());
    counted.testFieldCount = static_cast<std::int32_t>(testFields.size());
    counted.encode(w, at);
    std::size_t pos = at + REPORT_INDEX_STR::Size;
    for (const auto& f : fields) {
        f.encode(w, pos);
        pos += CSerIndexField::Size;
    }
    for (const auto& t : testFields) {
        t.encode(w, pos);
        pos += CSerTestField::Size;
    }
}

// --- CIndexDefinition -----------------------------------------------------------------------

CIndexDefinition::CIndexDefinition(const CIndexDefinition& other)
    : name_(trimRight(other.name_)), indexNumber_(other.indexNumber_), indexType_(other.indexType_),
      recordValue_(other.recordValue_), hideFromUser_(other.hideFromUser_),
      securityIndex_(other.securityIndex_), indexLength_(other.indexLength_),
      fields_(other.fields_), testFields_(other.testFields_)
{
}

// The descriptor carries no level or record value, so the level is Other and the record value
// keeps its default of -1. Order numbers are the slot positions, from 0.
CIndexDefinition::CIndexDefinition(const INDEX_DESCRIPTOR_STR& d)
    : name_(trimRight(d.name)), indexNumber_(d.indexNumber), indexType_(CIndexLevel::Other)
{
    const std::size_t used = clampCount(d.fieldCount, INDEX_DESCRIPTOR_STR::FieldSlots);
    for (std::size_t i = 0; i < used; ++i) {
        CIndexField field;
        field = d.fields[i];
        field.OrderNumber(static_cast<std::uint16_t>(i));
        fields_.append(std::move(field), MaxIndexFields);
    }
    computeIndexLength();
}

CIndexDefinition::CIndexDefinition(const REPORT_INDEX_STR& header,
                                   std::span<const INDEX_FIELD_WHOLE_STR> records, int count)
    : name_(header.indexName), indexNumber_(header.indexNumber),
      indexType_(indexLevelFromText(header.indexType)), securityIndex_(header.securityIndex)
{
    // Three limits apply: the count given, the five slots of a record and the records really
    // passed. A count of 9 with three records takes three.
    const std::size_t used = std::min(clampCount(count, FullIndexRecord::Slots), records.size());
    for (std::size_t i = 0; i < used; ++i) {
        CIndexField field(records[i]);
        field.OrderNumber(static_cast<std::uint16_t>(i));
        fields_.append(std::move(field), MaxIndexFields);
    }
}

// Two components give fields 0 and 1 from the file and three default fields behind them, so
// GetFieldCount() returns 5 here and does not tell how many components the key has.
CIndexDefinition::CIndexDefinition(const IndexFileHeader& header, int indexNumber)
    : name_(trimRight(header.indexName)), indexNumber_(indexNumber)
{
    const std::size_t used = std::min(header.components.size(), IndexFileHeader::ComponentSlots);
    for (std::size_t i = 0; i < IndexFileHeader::ComponentSlots; ++i) {
        fields_.append(i < used ? CIndexField(header.components[i], static_cast<std::uint16_t>(i))
                                : CIndexField(),
                       MaxIndexFields);
    }
    computeIndexLength();
}

// Unlike the constructors that number fields by position, this one leaves each field as
// CIndexField makes it from its record. Records beyond six are not added.
CIndexDefinition::CIndexDefinition(const CSerIndexDef& def)
    : name_(def.header.indexName), indexNumber_(def.header.indexNumber),
      indexType_(indexLevelFromText(def.header.indexType)), recordValue_(def.header.recordValue),
      securityIndex_(def.header.securityIndex)
{
    for (const auto& f : def.fields)
        fields_.append(CIndexField(f), MaxIndexFields);
    for (const auto& t : def.testFields)
        testFields_.append(CTestField(t), MaxTestFields);
}

// The counts in `r` are not touched and keep what the caller had there; GetSerIndexDef sets them
// itself after adding the records.
void CIndexDefinition::GetIndexDef(REPORT_INDEX_STR& r) const
{
    r.profileName.clear();
    r.indexName = name_;
    r.indexNumber = indexNumber_;
    r.indexType = indexLevelText(indexType_);
    r.recordValue = recordValue_;
    r.securityIndex = securityIndex_;
}

void CIndexDefinition::GetIndexDefinition(INDEX_DESCRIPTOR_STR& d) const
{
    // Resetting first leaves unused slots at their defaults, so nothing from the caller's earlier
    // descriptor remains.
    d = INDEX_DESCRIPTOR_STR{};
    d.name = name_;
    d.indexNumber = static_cast<std::uint16_t>(indexNumber_);
    std::size_t n = 0;
    for (const auto& field : fields_) {
        // A definition can hold six fields but the descriptor has five slots: the sixth is left
        // out, and the count written is 5.
        if (n == INDEX_DESCRIPTOR_STR::FieldSlots) break;
        d.fields[n].name = field->GetName();
        d.fields[n].length = field->GetLength();
        d.fields[n].type = field->GetType();
        ++n;
    }
    d.fieldCount = static_cast<std::uint16_t>(n);
}

CSerIndexDef CIndexDefinition::GetSerIndexDef() const
{
    CSerIndexDef def;
    GetIndexDef(def.header);
    for (const auto& field : fields_)
        field->GetIndexFieldDef(def.fields.emplace_back());
    // emplace_back returns the new record in the vector, so each test field writes straight into
    // its place, in list order.
    for (const auto& test : testFields_)
        test->GetTestFieldDef(def.testFields.emplace_back());
    def.header.fieldCount = static_cast<std::int32_t>(def.fields.size());
    def.header.testFieldCount = static_cast<std::int32_t>(def.testFields.size());
    return def;
}

CIndexField* CIndexDefinition::GetIndexFieldForOrderNum(int orderNumber) const
{
    return fields_.findFirst([&](const CIndexField& f) { return f.OrderNumber() == orderNumber; });
}

CTestField* CIndexDefinition::GetTestFieldForOrderNum(int orderNumber) const
{
    return testFields_.findFirst([&](const CTestField& t) { return t.OrderNum() == orderNumber; });
}

CTestField* CIndexDefinition::GetTestField(std::string_view fieldName, int& found) const
{
    CTestField* test =
        testFields_.findFirst([&](const CTestField& t) { return t.FieldName() == fieldName; });
    found = test != nullptr ? 1 : 0;
    return test;
}

// Names are compared exactly, so case and trailing spaces matter. Order numbers of the remaining
// fields are not changed, and may then differ from their positions.
int CIndexDefinition::DeleteIndexField(std::string_view name)
{
    return fields_.removeFirst([&](const CIndexField& f) { return f.GetName() == name; }) ? 1 : 0;
}

int CIndexDefinition::DeleteTestField(std::string_view fieldName)
{
    return testFields_.removeFirst([&](const CTestField& t) { return t.FieldName() == fieldName; })
               ? 1
               : 0;
}

int CIndexDefinition::GetIndexFieldLength(int n) const
{
    // Widening before the subtraction keeps the lowest int from overflowing. n = 1 reads element
    // 0; n = 0 asks for element -1, finds none and gives 0.
    const CIndexField* field = fields_.at(static_cast<long long>(n) - 1);
    return field != nullptr ? field->GetLength() : 0;
}

// Starts again from 0 on each call, so fields of lengths 8 and 4 give 12 however often it runs.
void CIndexDefinition::computeIndexLength()
{
    indexLength_ = 0;
    for (const auto& field : fields_)
        indexLength_ += field->GetLength();
}

} // namespace qvlink
