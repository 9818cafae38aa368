/*
 * Puts an index definition behind a COM automation interface. Bind or BindElement supplies the
 * record; until then counts and lengths answer 0, text getters answer a single space, and setters
 * do nothing. Members that hand out a field object go through FieldMember for the shared checks,
 * then through GiveIndexField or GiveTestField, which wrap the record's field in a new object.
 * First and Next share one cursor per kind of field, so Next needs an earlier First. Deleting a
 * field on an unbound object raises an error instead of passing quietly.
 */
#include "qvlink/automation/CIndexDef.h"

#include "qvlink/automation/CIndexFld.h"
#include "qvlink/automation/CTestFld.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kIndexDef{CLSID_IndexDef, IID_IIndexDef};

} // namespace

bool CIndexDef::Bind(std::unique_ptr<CIndexDefinition> definition)
{
    if (!definition) return false;
    definition_.bindOwned(std::move(definition));
    return true;
}

// Shares the record with its list instead of owning it, so a change made here shows in the list
// and in any other object bound to the same element.
bool CIndexDef::BindElement(std::shared_ptr<CIndexDefinition> element)
{
    if (!element) return false;
    definition_.bindElement(std::move(element));
    return true;
}

HRESULT CIndexDef::get_FieldCount(std::int32_t* count)
{
    return giveNumber(count, definition_.bound() ? definition_->GetFieldCount() : 0);
}

HRESULT CIndexDef::get_IndexLength(std::int32_t* length)
{
    return giveNumber(length, definition_.bound() ? definition_->GetIndexLength() : 0);
}

HRESULT CIndexDef::get_IndexNumber(std::int32_t* number)
{
    return giveNumber(number, definition_.bound() ? definition_->GetIndexNumber() : 0);
}

HRESULT CIndexDef::get_TestFieldCount(std::int32_t* count)
{
    return giveNumber(count, definition_.bound() ? definition_->GetTestFieldCount() : 0);
}

HRESULT CIndexDef::get_FieldLength(std::int32_t FieldNumber, std::int32_t* length)
{
    // A number outside 1 to FieldCount has no field: 0.
    return giveNumber(length,
                      definition_.bound() ? definition_->GetIndexFieldLength(FieldNumber) : 0);
}

HRESULT CIndexDef::get_FirstFieldLength(std::int32_t* length)
{
    return giveNumber(length, definition_.bound() ? definition_->GetFirstIndexFieldLength() : 0);
}

// An unbound object answers one space, not an empty string, so a test for empty text does not
// detect it.
HRESULT CIndexDef::get_Name(BSTR* name)
{
    return getterMember(CLSID_IndexDef, name, [&] {
        return newString(name, definition_.bound() ? definition_->GetName() : std::string(" "));
    });
}

// Building the converted string can throw, and no exception may cross a COM call, so the body runs
// inside guardedMember.
HRESULT CIndexDef::put_Name(BSTR name)
{
    return com::guardedMember(CLSID_IndexDef, [&] {
        if (definition_.bound()) definition_->Name(ansiOf(name));
        return win::S_OK;
    });
}

HRESULT CIndexDef::get_Type(BSTR* type)
{
    return getterMember(CLSID_IndexDef, type, [&] {
        return newString(type,
                         definition_.bound() ? definition_->GetIndexType() : std::string(" "));
    });
}

HRESULT CIndexDef::put_Type(BSTR type)
{
    return com::guardedMember(CLSID_IndexDef, [&] {
        if (definition_.bound()) definition_->SetIndexType(ansiOf(type));
        return win::S_OK;
    });
}

// A null pointer is refused even on an unbound object. With no record the call still succeeds but
// leaves the caller's number as it was.
HRESULT CIndexDef::get_HideFromUser(std::int32_t* hide)
{
    if (!hide) return win::E_POINTER;
    if (definition_.bound()) *hide = definition_->HideFromUser();
    return win::S_OK;
}

HRESULT CIndexDef::put_HideFromUser(std::int32_t hide)
{
    if (definition_.bound()) definition_->HideFromUser(hide);
    return win::S_OK;
}

// Same rule as get_HideFromUser: without a record the caller's number is not written.
HRESULT CIndexDef::get_SecurityIndex(std::int32_t* security)
{
    if (!security) return win::E_POINTER;
    if (definition_.bound()) *security = definition_->SecurityIndex();
    return win::S_OK;
}

HRESULT CIndexDef::put_SecurityIndex(std::int32_t security)
{
    if (definition_.bound()) definition_->SecurityIndex(security);
    return win::S_OK;
}

// The body runs only with a non-null out and a bound definition, so bodies may use both without
// checks of their own. A missing definition is no error here: the call returns S_OK and istat
// keeps its failed value.
template <class F> HRESULT CIndexDef::FieldMember(VARIANT* out, std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_IndexDef, istat, kIstatFailed, [&]() -> HRESULT {
        if (!out) return win::E_POINTER;
        if (!definition_.bound()) return win::S_OK;
        return body();
    });
}

// The definition turns its raw field pointer into a counted one, so the object handed out can
// outlive the field's place in the definition.
HRESULT CIndexDef::GiveIndexField(CIndexField* field, VARIANT* out, std::int32_t* istat)
{
    return handOut<CIndexFld>(out, istat, [&](CIndexFld& object) {
        return object.Bind(definition_->SharedIndexField(field));
    });
}

HRESULT CIndexDef::GiveTestField(CTestField* field, VARIANT* out, std::int32_t* istat)
{
    return handOut<CTestFld>(out, istat, [&](CTestFld& object) {
        return object.Bind(definition_->SharedTestField(field));
    });
}

// FieldNumber is a position from 0, the same lookup GetFirstIndexField makes with 0, whereas
// get_FieldLength counts from 1.
HRESULT CIndexDef::GetIndexField(std::int32_t FieldNumber, VARIANT* pvarIndexField,
                                 std::int32_t* istat)
{
    return FieldMember(pvarIndexField, istat, [&] {
        return GiveIndexField(definition_->GetIndexField(FieldNumber), pvarIndexField, istat);
    });
}

// The definition itself makes the field, and the caller fills it in through the object that shares
// it.
HRESULT CIndexDef::CreateIndexField(VARIANT* ppvarIndexField, std::int32_t* istat)
{
    return FieldMember(ppvarIndexField, istat, [&] {
        return GiveIndexField(definition_->NewIndexField(), ppvarIndexField, istat);
    });
}

// Finds the field by its order number, while GetFirstTestField and GetNextTestField go by
// position, so one number can mean different fields in the two.
HRESULT CIndexDef::GetTestField(std::int32_t FieldNumber, VARIANT* ppvarTestFld,
                                std::int32_t* istat)
{
    return FieldMember(ppvarTestFld, istat, [&] {
        return GiveTestField(definition_->GetTestFieldForOrderNum(FieldNumber), ppvarTestFld,
                             istat);
    });
}

HRESULT CIndexDef::CreateTestField(VARIANT* ppvarTestFld, std::int32_t* istat)
{
    return FieldMember(ppvarTestFld, istat, [&] {
        return GiveTestField(definition_->NewTestField(), ppvarTestFld, istat);
    });
}

HRESULT CIndexDef::GetFirstIndexField(VARIANT* pvarIndexField, std::int32_t* istat)
{
    return FieldMember(pvarIndexField, istat, [&] {
        // Set before the lookup, so even with no field to give, the walk counts as started and
        // Next does not raise the sequence error.
        indexFieldCursor_ = 0;
        return GiveIndexField(definition_->GetIndexField(0), pvarIndexField, istat);
    });
}

HRESULT CIndexDef::GetNextIndexField(VARIANT* pvarIndexField, std::int32_t* istat)
{
    return FieldMember(pvarIndexField, istat, [&] {
        // Below 0 means that GetFirstIndexField has not yet run on this object with a definition
        // bound.
        if (indexFieldCursor_ < 0) return raise(kIndexDef, kInvalidSequence);
        // The cursor moves even past the end, so every later call answers -1 too.
        if (indexFieldCursor_ < static_cast<int>(CIndexDefinition::MaxIndexFields))
            ++indexFieldCursor_;
        // After First the cursor is 0, so the first Next looks up position 1.
        return GiveIndexField(definition_->GetIndexField(indexFieldCursor_), pvarIndexField, istat);
    });
}

HRESULT CIndexDef::GetFirstTestField(VARIANT* pvarTestField, std::int32_t* istat)
{
    return FieldMember(pvarTestField, istat, [&] {
        testFieldCursor_ = 0;
        return GiveTestField(definition_->GetTestField(0), pvarTestField, istat);
    });
}

// Keeps its own cursor, so a walk over test fields can run between the steps of an index field
// walk.
HRESULT CIndexDef::GetNextTestField(VARIANT* pvarTestField, std::int32_t* istat)
{
    return FieldMember(pvarTestField, istat, [&] {
        if (testFieldCursor_ < 0) return raise(kIndexDef, kInvalidSequence);
        if (testFieldCursor_ < static_cast<int>(CIndexDefinition::MaxTestFields))
            ++testFieldCursor_;
        return GiveTestField(definition_->GetTestField(testFieldCursor_), pvarTestField, istat);
    });
}

HRESULT CIndexDef::DeleteIndexField(BSTR FieldName, std::int32_t* istat)
{
    return istatMember(CLSID_IndexDef, istat, kIstatFailed, [&] {
        if (!definition_.bound()) return raise(kIndexDef, kNotInitializedWrapper);
        // A zero answer from the definition still ends in S_OK, so the caller must read istat to
        // learn that nothing was deleted.
        if (definition_->DeleteIndexField(ansiOf(FieldName)) != 0) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CIndexDef::DeleteTestField(BSTR FieldName, std::int32_t* istat)
{
    return istatMember(CLSID_IndexDef, istat, kIstatFailed, [&] {
        if (!definition_.bound()) return raise(kIndexDef, kNotInitializedWrapper);
        if (definition_->DeleteTestField(ansiOf(FieldName)) != 0) *istat = kIstatOk;
        return win::S_OK;
    });
}

} // namespace qvlink
