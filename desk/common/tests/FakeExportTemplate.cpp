/*
 * Backs the export template interfaces with plain in-memory entries, so that a test can drive code
 * written for the library and then inspect or spoil what was stored. A template entry holds field
 * entries and a field entry holds test field entries, all by shared pointer. The objects handed
 * out are thin wrappers over those entries, so a put through one wrapper shows in another over the
 * same entry. Property reads and puts go through small helpers that consult the entry's fault
 * settings before touching a value. Lookups, creates and deletes report their outcome through
 * `istat`, while the HRESULT is kept for failures of the call itself.
 */
#include "desk/common/tests/FakeExportTemplate.h"

#include "platform/com/ErrorInfo.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace desk::test {

namespace {

// New test fields take numbers from 0 up to 4 while the default is kept, so 5 does not collide
// with them.
constexpr std::int32_t kDefaultTest = 5;
// The default test field counts towards this limit, which leaves room for five others.
constexpr std::size_t kMaxTests = 6;
constexpr std::size_t kMaxFields = 32;

// The puts the entry's shared count refuses, failed as it says; S_OK for every other.
HRESULT refusedPut(const std::shared_ptr<FakePutFault>& fault)
{
    if (!fault) return win::S_OK;
    // The count goes up for a put that succeeds too, and even while `refuseAt` is -1, so `seen`
    // tells a test how many puts reached this point. With `refuseAt` 2, puts 0 and 1 pass, put 2
    // fails and put 3 passes again unless `andLater` is set.
    const int put = fault->seen++;
    const bool refused = fault->refuseAt >= 0 &&
                         (put == fault->refuseAt || (fault->andLater && put > fault->refuseAt));
    if (!refused) return win::S_OK;
    // Two wordings cover every code: anything but Refused reads as a dropped connection. The exact
    // code still goes along as the last argument.
    const bool dropped = fault->code != qvlink::ErrorCode::Refused;
    return com::reportError(
        com::GUID_NULL,
        std::string_view(dropped ? "The server did not answer" : "The server refused the request"),
        com::GUID_NULL, win::DISP_E_EXCEPTION, static_cast<com::DWORD>(fault->code));
}

// A walk's step, or a lookup, failed: with the library's words of the kind, or bare.
HRESULT walkFailure(const std::optional<qvlink::ErrorCode>& code)
{
    // An empty code gives a failure without any error text, so a test can tell apart how callers
    // treat a described failure and a bare one.
    if (!code) return win::E_FAIL;
    const bool dropped = *code != qvlink::ErrorCode::Refused;
    return com::reportError(
        com::GUID_NULL,
        std::string_view(dropped ? "The server did not answer" : "The server refused the request"),
        com::GUID_NULL, win::DISP_E_EXCEPTION, static_cast<com::DWORD>(*code));
}

// Stores a put's value in one member of the entry, unless a fault refuses it. `slot` must be a
// member of `e`, since the faults consulted are those of `e`. A refused put leaves the old value
// in place.
template <class Entry, class Value> HRESULT putInto(const Entry& e, Value& slot, Value value)
{
    // This comes before the shared count, so puts refused here do not advance `seen`.
    if (e.refusePuts) return win::E_FAIL;
    // An entry type without a `putFault` member still compiles and simply skips the count. S_OK is
    // zero, so the condition holds only for a refusal.
    if constexpr (requires { e.putFault; })
        if (const HRESULT refused = refusedPut(e.putFault)) return refused;
    slot = std::move(value);
    return win::S_OK;
}

HRESULT giveShort(std::int16_t* out, std::int16_t value)
{
    *out = value;
    return win::S_OK;
}

// The read of an entry's value, failed as its fault says; S_OK for every other value.
template <class Entry> HRESULT failedRead(const Entry& e, const void* value)
{
    // The match is by address, not by content: two members holding equal text are told apart. A
    // null `value` in the fault means that no read is to fail, which is its default.
    if (value == nullptr || e.readFault.value != value) return win::S_OK;
    const bool dropped = e.readFault.code != qvlink::ErrorCode::Refused;
    return com::reportError(
        com::GUID_NULL,
        std::string_view(dropped ? "The server did not answer" : "The server refused the request"),
        com::GUID_NULL, win::DISP_E_EXCEPTION, static_cast<com::DWORD>(e.readFault.code));
}

// `value` must be the entry's own member, passed by reference. A copy would have another address
// and the fault set on the member would not be met.
template <class Entry> HRESULT giveRead(const Entry& e, const QString& value, BSTR* out)
{
    if (const HRESULT failed = failedRead(e, &value)) return failed;
    return giveText(out, value);
}

template <class Entry>
HRESULT giveRead(const Entry& e, const std::int32_t& value, std::int32_t* out)
{
    if (const HRESULT failed = failedRead(e, &value)) return failed;
    return giveNumber(out, value);
}

// The 16-bit values need their own overload: widening one to 32 bits would bind the reference to a
// temporary, whose address cannot match the fault's.
template <class Entry>
HRESULT giveRead(const Entry& e, const std::int16_t& value, std::int16_t* out)
{
    if (const HRESULT failed = failedRead(e, &value)) return failed;
    return giveShort(out, value);
}

} // namespace

// The default test field goes in first, so a walk of the test fields meets it at place 0 although
// its number is 5. Its line, column and width start at 0, as the field's do.
std::shared_ptr<FakeFieldEntry> FakeFieldEntry::made(std::int32_t number)
{
    auto field = std::make_shared<FakeFieldEntry>();
    field->number = number;
    auto standard = std::make_shared<FakeTestFieldEntry>();
    standard->number = kDefaultTest;
    standard->name = QStringLiteral("(none)");
    standard->trueTest = QStringLiteral("1");
    field->tests.push_back(std::move(standard));
    return field;
}

std::shared_ptr<FakeTestFieldEntry> FakeFieldEntry::test(std::int32_t n) const
{
    for (const auto& t : tests)
        if (t->number == n) return t;
    // Null tells the callers that there is no such test field; they turn it into a status of -1 or
    // skip their extra step. With equal numbers the first one kept wins.
    return nullptr;
}

std::shared_ptr<FakeFieldEntry> FakeTemplateEntry::field(std::int32_t n) const
{
    for (const auto& f : fields)
        if (f->number == n) return f;
    return nullptr;
}

HRESULT FakeExportTestField::get_FieldNum(std::int32_t* v)
{
    // The getters below follow this form: the member itself is passed, so that its address can be
    // compared with the read fault.
    return giveRead(*e_, e_->number, v);
}
HRESULT FakeExportTestField::put_FieldNum(std::int32_t v)
{
    // Changes the number that lookups go by, while the entry keeps its place in the walk.
    return putInto(*e_, e_->number, v);
}
HRESULT FakeExportTestField::get_FieldName(BSTR* v)
{
    return giveRead(*e_, e_->name, v);
}
HRESULT FakeExportTestField::put_FieldName(BSTR v)
{
    // The text is converted before `putInto` looks at the faults, so even a refused put has its
    // argument read.
    return putInto(*e_, e_->name, bstrText(v));
}
HRESULT FakeExportTestField::get_TestForTrue(BSTR* v)
{
    return giveRead(*e_, e_->trueTest, v);
}
HRESULT FakeExportTestField::put_TestForTrue(BSTR v)
{
    return putInto(*e_, e_->trueTest, bstrText(v));
}
HRESULT FakeExportTestField::get_TestValue(BSTR* v)
{
    return giveRead(*e_, e_->value, v);
}
HRESULT FakeExportTestField::put_TestValue(BSTR v)
{
    return putInto(*e_, e_->value, bstrText(v));
}
HRESULT FakeExportTestField::get_FieldLevel(BSTR* v)
{
    return giveRead(*e_, e_->level, v);
}
HRESULT FakeExportTestField::put_FieldLevel(BSTR v)
{
    return putInto(*e_, e_->level, bstrText(v));
}
HRESULT FakeExportTestField::get_TestType(std::int32_t* v)
{
    return giveRead(*e_, e_->type, v);
}
HRESULT FakeExportTestField::put_TestType(std::int32_t v)
{
    return putInto(*e_, e_->type, v);
}
HRESULT FakeExportTestField::get_Line(std::int32_t* v)
{
    return giveRead(*e_, e_->line, v);
}
HRESULT FakeExportTestField::put_Line(std::int32_t v)
{
    return putInto(*e_, e_->line, v);
}
HRESULT FakeExportTestField::get_Column(std::int32_t* v)
{
    return giveRead(*e_, e_->column, v);
}
HRESULT FakeExportTestField::put_Column(std::int32_t v)
{
    return putInto(*e_, e_->column, v);
}
HRESULT FakeExportTestField::get_Width(std::int32_t* v)
{
    return giveRead(*e_, e_->width, v);
}
HRESULT FakeExportTestField::put_Width(std::int32_t v)
{
    return putInto(*e_, e_->width, v);
}
HRESULT FakeExportField::get_FieldNumber(std::int32_t* v)
{
    return giveRead(*e_, e_->number, v);
}
HRESULT FakeExportField::put_FieldNumber(std::int32_t v)
{
    // `GetExportField` finds the field under the new number from here on. The walk is not
    // affected, and neither are the other fields' numbers.
    return putInto(*e_, e_->number, v);
}
HRESULT FakeExportField::get_ColumnName(BSTR* v)
{
    return giveRead(*e_, e_->name, v);
}
HRESULT FakeExportField::put_ColumnName(BSTR v)
{
    return putInto(*e_, e_->name, bstrText(v));
}
HRESULT FakeExportField::get_ColumnType(BSTR* v)
{
    return giveRead(*e_, e_->type, v);
}
HRESULT FakeExportField::put_ColumnType(BSTR v)
{
    return putInto(*e_, e_->type, bstrText(v));
}
HRESULT FakeExportField::get_FieldLevel(BSTR* v)
{
    return giveRead(*e_, e_->level, v);
}
HRESULT FakeExportField::put_FieldLevel(BSTR v)
{
    return putInto(*e_, e_->level, bstrText(v));
}
HRESULT FakeExportField::get_FlagRepeatData(BSTR* v)
{
    return giveRead(*e_, e_->repeat, v);
}
HRESULT FakeExportField::put_FlagRepeatData(BSTR v)
{
    return putInto(*e_, e_->repeat, bstrText(v));
}
HRESULT FakeExportField::get_TargetColPos(std::int32_t* v)
{
    return giveRead(*e_, e_->targetColumn, v);
}
HRESULT FakeExportField::put_TargetColPos(std::int32_t v)
{
    return putInto(*e_, e_->targetColumn, v);
}

// Line, column and width reach the default test field too.
#define QV_FAKE_FIELD_PLACE(Name, member)                                                          \
    HRESULT FakeExportField::get_##Name(std::int32_t* v)                                           \
    {                                                                                              \
        return giveRead(*e_, e_->member, v);                                                       \
    }                                                                                              \
    HRESULT FakeExportField::put_##Name(std::int32_t v)                                            \
    {                                                                                              \
        if (e_->refusePuts) return win::E_FAIL;                                                    \
        if (const HRESULT refused = refusedPut(e_->putFault)) return refused;                      \
        e_->member = v;                                                                            \
        if (const auto standard = e_->test(kDefaultTest)) standard->member = v;                    \
        return win::S_OK;                                                                          \
    }
// Each put here counts once against `putFault`, though it may write two entries, and the default
// test field's own put faults are not consulted. Putting a width of 12 sets 12 on the field and on
// test field 5, while test fields 0 to 4 keep theirs. A refusal returns before either is written,
// and a field without a default test field changes alone.
QV_FAKE_FIELD_PLACE(Line, line)
QV_FAKE_FIELD_PLACE(Column, column)
QV_FAKE_FIELD_PLACE(Width, width)
#undef QV_FAKE_FIELD_PLACE

HRESULT FakeExportField::get_TestFldCount(std::int32_t* v)
{
    // The address of the list stands for the count in a read fault, as the count has no member of
    // its own.
    if (const HRESULT failed = failedRead(*e_, &e_->tests)) return failed;
    return giveNumber(v, std::int32_t(e_->tests.size()));
}
HRESULT FakeExportField::put_TestFldCount(std::int32_t v)
{
    // Only recorded for a test to look at: it neither adds nor removes test fields, and the getter
    // does not return it.
    return putInto(*e_, e_->testFieldCount, v);
}

HRESULT FakeExportField::GetExportTestField(std::int32_t number, VARIANT* out, std::int32_t* istat)
{
    // The bare failure takes precedence over the described one when a test sets both. Either way
    // `out` and `istat` are left as they were.
    if (e_->testLookupFails) return win::E_FAIL;
    if (e_->testLookupFault) return walkFailure(e_->testLookupFault);
    const auto t = e_->test(number);
    *istat = t ? 0 : -1;
    // Without a match `out` is not written and the call still succeeds, so a caller has to look at
    // `istat` before using the object.
    if (t) put(out, com::makeObject<FakeExportTestField>(t));
    return win::S_OK;
}

HRESULT FakeExportField::CreateExportTestField(VARIANT* out, std::int32_t* istat)
{
    // Fails before anything is added, so the test fields stay as they were.
    if (e_->testCreateFault) return walkFailure(e_->testCreateFault);
    *istat = -1;
    // A full list is not a failed call: the result is S_OK with a status of -1.
    if (e_->tests.size() >= kMaxTests) return win::S_OK;
    auto t = std::make_shared<FakeTestFieldEntry>();
    // With only the default kept the size is 1 and the new number is 0; with five kept it is 4.
    // The lower bound matters for an empty list, where the subtraction would give -1.
    t->number = std::max(0, std::int32_t(e_->tests.size()) - 1);
    e_->tests.push_back(t);
    put(out, com::makeObject<FakeExportTestField>(t));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeExportField::DeleteExportTestField(BSTR name, std::int32_t* istat)
{
    const QString wanted = bstrText(name);
    const auto it = std::find_if(e_->tests.begin(), e_->tests.end(),
                                 [&](const auto& t) { return t->name == wanted; });
    *istat = it == e_->tests.end() ? -1 : 0;
    // Objects already handed out for this entry keep it alive and usable, but it no longer counts
    // or turns up in lookups. The test fields behind it move down a place and keep their numbers.
    if (it != e_->tests.end()) e_->tests.erase(it);
    return win::S_OK;
}

HRESULT FakeExportField::GetFirstTestField(VARIANT* out, std::int32_t* istat)
{
    // The position belongs to this object, not to the entry, so two objects over the same field
    // walk independently.
    walk_ = 0;
    return GetNextTestField(out, istat);
}

HRESULT FakeExportField::GetNextTestField(VARIANT* out, std::int32_t* istat)
{
    // `walk_` is unsigned and the chosen place is signed; a plain comparison would convert -1 to
    // the largest size, while `std::cmp_equal` compares the true values. This comes before the end
    // is checked: with two test fields and a place of 2, the third call fails instead of reporting
    // the end. The position stays put, so a repeated call fails again.
    if (std::cmp_equal(walk_, e_->testWalkFailsAt)) return walkFailure(e_->testWalkFault);
    *istat = walk_ < e_->tests.size() ? 0 : -1;
    // The position moves only when an object is handed out, so calls past the end keep answering
    // -1.
    if (*istat == 0) put(out, com::makeObject<FakeExportTestField>(e_->tests[walk_++]));
    return win::S_OK;
}

HRESULT FakeExportTemplate::get_PcRptName(BSTR* v)
{
    return giveRead(*e_, e_->profile, v);
}
HRESULT FakeExportTemplate::put_PcRptName(BSTR v)
{
    return putInto(*e_, e_->profile, bstrText(v));
}
HRESULT FakeExportTemplate::get_Description(BSTR* v)
{
    return giveRead(*e_, e_->description, v);
}
HRESULT FakeExportTemplate::put_Description(BSTR v)
{
    return putInto(*e_, e_->description, bstrText(v));
}
HRESULT FakeExportTemplate::get_ExportMethod(BSTR* v)
{
    return giveRead(*e_, e_->method, v);
}
HRESULT FakeExportTemplate::put_ExportMethod(BSTR v)
{
    return putInto(*e_, e_->method, bstrText(v));
}
HRESULT FakeExportTemplate::get_FlagStartApp(BSTR* v)
{
    return giveRead(*e_, e_->startApp, v);
}
HRESULT FakeExportTemplate::put_FlagStartApp(BSTR v)
{
    return putInto(*e_, e_->startApp, bstrText(v));
}
HRESULT FakeExportTemplate::get_ApplName(BSTR* v)
{
    return giveRead(*e_, e_->application, v);
}
HRESULT FakeExportTemplate::put_ApplName(BSTR v)
{
    return putInto(*e_, e_->application, bstrText(v));
}
HRESULT FakeExportTemplate::get_FlagQuote(BSTR* v)
{
    return giveRead(*e_, e_->quote, v);
}
HRESULT FakeExportTemplate::put_FlagQuote(BSTR v)
{
    return putInto(*e_, e_->quote, bstrText(v));
}
HRESULT FakeExportTemplate::get_QuoteChar(BSTR* v)
{
    return giveRead(*e_, e_->quoteChar, v);
}
HRESULT FakeExportTemplate::put_QuoteChar(BSTR v)
{
    return putInto(*e_, e_->quoteChar, bstrText(v));
}
HRESULT FakeExportTemplate::get_SepChar(BSTR* v)
{
    // This switch gives a bare failure, whereas `readFault` aimed at the separator gives one with
    // words and a code.
    if (e_->separatorUnreadable) return win::E_FAIL;
    return giveRead(*e_, e_->separator, v);
}
HRESULT FakeExportTemplate::put_SepChar(BSTR v)
{
    return putInto(*e_, e_->separator, bstrText(v));
}
HRESULT FakeExportTemplate::get_TargetDataDir(BSTR* v)
{
    return giveRead(*e_, e_->directory, v);
}
HRESULT FakeExportTemplate::put_TargetDataDir(BSTR v)
{
    return putInto(*e_, e_->directory, bstrText(v));
}
HRESULT FakeExportTemplate::get_TargetDataFile(BSTR* v)
{
    return giveRead(*e_, e_->file, v);
}
HRESULT FakeExportTemplate::put_TargetDataFile(BSTR v)
{
    return putInto(*e_, e_->file, bstrText(v));
}
HRESULT FakeExportTemplate::get_FlagPassDataFile(BSTR* v)
{
    return giveRead(*e_, e_->passFile, v);
}
HRESULT FakeExportTemplate::put_FlagPassDataFile(BSTR v)
{
    return putInto(*e_, e_->passFile, bstrText(v));
}
HRESULT FakeExportTemplate::get_FlagCollapseData(BSTR* v)
{
    return giveRead(*e_, e_->collapse, v);
}
HRESULT FakeExportTemplate::put_FlagCollapseData(BSTR v)
{
    return putInto(*e_, e_->collapse, bstrText(v));
}
HRESULT FakeExportTemplate::get_HeaderRows(std::int16_t* v)
{
    return giveRead(*e_, e_->headerRows, v);
}
HRESULT FakeExportTemplate::put_HeaderRows(std::int16_t v)
{
    return putInto(*e_, e_->headerRows, v);
}
HRESULT FakeExportTemplate::get_FooterRows(std::int16_t* v)
{
    return giveRead(*e_, e_->footerRows, v);
}
HRESULT FakeExportTemplate::put_FooterRows(std::int16_t v)
{
    return putInto(*e_, e_->footerRows, v);
}
HRESULT FakeExportTemplate::get_ExportHeadings(std::int32_t* v)
{
    return giveRead(*e_, e_->headings, v);
}
HRESULT FakeExportTemplate::put_ExportHeadings(std::int32_t v)
{
    return putInto(*e_, e_->headings, v);
}
HRESULT FakeExportTemplate::get_Owner(BSTR* v)
{
    return giveRead(*e_, e_->owner, v);
}
HRESULT FakeExportTemplate::put_Owner(BSTR v)
{
    return putInto(*e_, e_->owner, bstrText(v));
}

HRESULT FakeExportTemplate::get_FieldCount(std::int32_t* v)
{
    // The count comes from the list itself, so it follows creates, deletes and a test's direct
    // changes to `fields`.
    if (const HRESULT failed = failedRead(*e_, &e_->fields)) return failed;
    return giveNumber(v, std::int32_t(e_->fields.size()));
}

HRESULT FakeExportTemplate::GetExportField(std::int32_t number, VARIANT* out, std::int32_t* istat)
{
    // Checked before the lookup, so the call fails whether or not the field exists.
    if (e_->fieldLookupFault) return walkFailure(e_->fieldLookupFault);
    const auto f = e_->field(number);
    *istat = f ? 0 : -1;
    if (f) put(out, com::makeObject<FakeExportField>(f));
    return win::S_OK;
}

HRESULT FakeExportTemplate::CreateExportField(VARIANT* out, std::int32_t* istat)
{
    if (e_->fieldCreateFault) return walkFailure(e_->fieldCreateFault);
    *istat = -1;
    // At 32 fields the answer is S_OK with a status of -1, and nothing is added.
    if (e_->fields.size() >= kMaxFields) return win::S_OK;
    // Numbers start at 0: the first field gets 0, and with three kept the next gets 3.
    auto f = FakeFieldEntry::made(std::int32_t(e_->fields.size()));
    // Leaves the field without any test field, so a lookup of number 5 answers -1 and puts of its
    // line, column and width reach the field alone.
    if (e_->newFieldsLackDefaultTest) f->tests.clear();
    // The list and the object below share this one entry, so later puts through the object show in
    // the template.
    e_->fields.push_back(f);
    put(out, com::makeObject<FakeExportField>(f));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeExportTemplate::DeleteExportField(BSTR name, std::int32_t* istat)
{
    const QString wanted = bstrText(name);
    const auto it = std::find_if(e_->fields.begin(), e_->fields.end(),
                                 [&](const auto& f) { return f->name == wanted; });
    *istat = it == e_->fields.end() ? -1 : 0;
    // Only the first match goes, and the other fields keep their numbers. A walk under way is not
    // adjusted: if it has handed out place 0 and that field is deleted, its next call gives the
    // field that was at place 2.
    if (it != e_->fields.end()) e_->fields.erase(it);
    return win::S_OK;
}

HRESULT FakeExportTemplate::GetFirstExportField(VARIANT* out, std::int32_t* istat)
{
    // A failure set for place 0 therefore hits this call, since it goes through
    // `GetNextExportField`.
    walk_ = 0;
    return GetNextExportField(out, istat);
}

HRESULT FakeExportTemplate::GetNextExportField(VARIANT* out, std::int32_t* istat)
{
    // Both sides are signed here, and the walk starts at 0 and only grows, so the default of -1
    // matches no call.
    if (walk_ == e_->fieldWalkFailsAt) return walkFailure(e_->fieldWalkFault);
    // The walk goes by place, as QvLink's does, whatever numbers the fields carry.
    const auto f = walk_ >= 0 && static_cast<std::size_t>(walk_) < e_->fields.size()
                       ? e_->fields[static_cast<std::size_t>(walk_)]
                       : std::shared_ptr<FakeFieldEntry>();
    *istat = f ? 0 : -1;
    if (f) {
        put(out, com::makeObject<FakeExportField>(f));
        // Advances only after a field was handed out, so a call at the end can be repeated with
        // the same answer.
        ++walk_;
    }
    return win::S_OK;
}

HRESULT FakeExportTemplate::Update(std::int32_t* istat)
{
    // Counted before the throw, so a test sees attempts that failed as well.
    ++e_->updates;
    if (e_->updateThrows) throw std::runtime_error("The template could not be stored");
    *istat = e_->updateStatus;
    return win::S_OK;
}

} // namespace desk::test
