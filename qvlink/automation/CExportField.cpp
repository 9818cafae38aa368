/*
 * Implements two COM automation objects that show an export field and its test fields. Each
 * property passes an accessor pointer of the record class through Get or Put to an
 * ElementProperties constant, which checks the binding and then reads or writes the live record.
 * Members that give out test fields run inside FieldMember, obtain the entry from the parent field
 * and let HandOutTestField wrap it in a bound CExportTestField. Bind must succeed first: unbound,
 * text getters and puts raise an error, while number getters other than the field number report 0.
 * GetFirstTestField must run before GetNextTestField, since both share testCursor_.
 */
#include "qvlink/automation/CExportField.h"

#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kField{CLSID_ExportField, IID_IExportField};
constexpr ObjectIdentity kTestField{CLSID_ExportTestField, IID_IExportTestField};
constexpr MemberError kFieldNotInitialized{"Export field object not initialized", 0, false,
                                           ErrorCode::Checked};
constexpr MemberError kTestNotInitialized{"Export test field object not initialized", 0, false,
                                          ErrorCode::Checked};

// Property members of one element object, by the element they show.
template <class T, class Text, class Number> struct ElementProperties {
    // Both references must outlive the object; they are bound to the namespace-scope constants
    // above, which last for the whole program.
    const ObjectIdentity& who;
    const MemberError& unbound;

    // Unbound raises an error here, unlike the number overload below, so a caller can tell an
    // unbound object from a record with empty text.
    HRESULT get(const std::shared_ptr<T>& e, BSTR* value, Text text) const
    {
        return getterMember(who.clsid, value, [&] {
            if (!e) return raise(who, unbound);
            // shared_ptr has no ->* operator, so the accessor is applied to the raw pointer from
            // get().
            return newString(value, (e.get()->*text)());
        });
    }
    // The store callback runs only after the binding check, so it may use the record reference
    // without a check of its own. Any conversion done inside the callback is likewise skipped for
    // an unbound object.
    template <class Put> HRESULT put(const std::shared_ptr<T>& e, Put&& store) const
    {
        return com::guardedMember(who.clsid, [&] {
            if (!e) return raise(who, unbound);
            store(*e);
            return win::S_OK;
        });
    }
    HRESULT get(const std::shared_ptr<T>& e, std::int32_t* value, Number number) const
    {
        // An unbound object yields 0 without an error, so 0 from these getters does not prove that
        // a record is there.
        return giveNumber(value, e ? (e.get()->*number)() : 0);
    }
};

// The accessor types are spelled out because the record classes overload one name for reading and
// writing; the const, no-argument form picks the reader.
const ElementProperties<CQuivExportField, std::string (CQuivExportField::*)() const,
                        std::int32_t (CQuivExportField::*)() const>
    kFieldProperties{kField, kFieldNotInitialized};
const ElementProperties<CQuivExpTestField, std::string (CQuivExpTestField::*)() const,
                        std::int32_t (CQuivExpTestField::*)() const>
    kTestProperties{kTestField, kTestNotInitialized};

} // namespace

// ---- ExportField ----

bool CExportField::Bind(std::shared_ptr<CQuivExportField> field,
                        std::shared_ptr<CQuivExportTemplate> exportTemplate)
{
    // Returning before any assignment keeps an earlier binding and its cursor intact when no field
    // is given. The template is not checked and may be null.
    if (!field) return false;
    field_ = std::move(field);
    template_ = std::move(exportTemplate);
    // A new field starts without a sequence, so GetNextTestField raises an error until
    // GetFirstTestField has run on it.
    testCursor_ = -1;
    return true;
}

HRESULT CExportField::Get(BSTR* value, GetText get)
{
    return kFieldProperties.get(field_, value, get);
}

HRESULT CExportField::Put(BSTR value, PutText put)
{
    // The text is converted inside the call, so a temporary behind the setter's string_view lasts
    // until the setter returns. A setter that keeps the text has to copy it.
    return kFieldProperties.put(field_, [&](CQuivExportField& f) { (f.*put)(ansiOf(value)); });
}

HRESULT CExportField::Get(std::int32_t* value, GetInt get) const
{
    return kFieldProperties.get(field_, value, get);
}

HRESULT CExportField::Put(std::int32_t value, PutInt put)
{
    return kFieldProperties.put(field_, [&](CQuivExportField& f) { (f.*put)(value); });
}

HRESULT CExportField::get_FieldNumber(std::int32_t* value)
{
    // Written out instead of using Get, because the number overload would answer 0 for an unbound
    // object, where this property raises an error.
    return getterMember(CLSID_ExportField, value, [&] {
        if (!field_) return raise(kField, kFieldNotInitialized);
        *value = field_->FieldNumber();
        return win::S_OK;
    });
}

// clang-format off
HRESULT CExportField::put_FieldNumber(std::int32_t v) { return Put(v, &CQuivExportField::FieldNumber); }
// The type of v selects the Get or Put overload, and that overload's pointer type then selects the
// reader or writer among the record's functions of the same name. A new property needs record
// accessors with exactly these signatures.
HRESULT CExportField::get_ColumnName(BSTR* v) { return Get(v, &CQuivExportField::ColumnName); }
HRESULT CExportField::put_ColumnName(BSTR v) { return Put(v, &CQuivExportField::ColumnName); }
HRESULT CExportField::get_ColumnType(BSTR* v) { return Get(v, &CQuivExportField::ColumnType); }
HRESULT CExportField::put_ColumnType(BSTR v) { return Put(v, &CQuivExportField::ColumnType); }
HRESULT CExportField::get_FieldLevel(BSTR* v) { return Get(v, &CQuivExportField::FieldLevel); }
HRESULT CExportField::put_FieldLevel(BSTR v) { return Put(v, &CQuivExportField::FieldLevel); }
// Stores the number only; no test field is added or removed. After a put of 5 on a field holding
// two test fields, get_TestFldCount still answers 2.
HRESULT CExportField::put_TestFldCount(std::int32_t v) { return Put(v, &CQuivExportField::TestFieldCnt); }
HRESULT CExportField::get_FlagRepeatData(BSTR* v) { return Get(v, &CQuivExportField::FlagRepeatData); }
HRESULT CExportField::put_FlagRepeatData(BSTR v) { return Put(v, &CQuivExportField::FlagRepeatData); }
HRESULT CExportField::get_Line(std::int32_t* v) { return Get(v, &CQuivExportField::Line); }
HRESULT CExportField::put_Line(std::int32_t v) { return Put(v, &CQuivExportField::Line); }
HRESULT CExportField::get_Column(std::int32_t* v) { return Get(v, &CQuivExportField::Col); }
HRESULT CExportField::put_Column(std::int32_t v) { return Put(v, &CQuivExportField::Col); }
HRESULT CExportField::get_Width(std::int32_t* v) { return Get(v, &CQuivExportField::Width); }
HRESULT CExportField::put_Width(std::int32_t v) { return Put(v, &CQuivExportField::Width); }
HRESULT CExportField::get_TargetColPos(std::int32_t* v) { return Get(v, &CQuivExportField::TargetColPos); }
HRESULT CExportField::put_TargetColPos(std::int32_t v) { return Put(v, &CQuivExportField::TargetColPos); }
// clang-format on

HRESULT CExportField::get_TestFldCount(std::int32_t* value)
{
    // The test fields held, not the count item the put stores.
    return giveNumber(value, field_ ? static_cast<std::int32_t>(field_->NumTestFlds()) : 0);
}

// Common frame of the members that report through istat: body runs only when field_ is set, so
// bodies use it unchecked. Bodies also write through istat without testing it and depend on
// istatMember for a usable pointer. The definition can stay in this file because all its callers
// are here.
template <class F> HRESULT CExportField::FieldMember(std::int32_t* istat, F&& body)
{
    return istatMember(CLSID_ExportField, istat, kIstatFailed, [&]() -> HRESULT {
        if (!field_) return raise(kField, kNotInitializedWrapper);
        return body();
    });
}

// Call only from within FieldMember, since field_ is used unchecked.
HRESULT CExportField::HandOutTestField(CQuivExpTestField* test, VARIANT* out, std::int32_t* istat)
{
    std::shared_ptr<CQuivExpTestField> shared;
    // The lookups return a raw pointer, so the list is searched for the shared_ptr that already
    // owns the entry. Building a new shared_ptr from the raw pointer would create a second owner
    // and delete the entry twice. The extra test on the pointer keeps a null argument from
    // matching an empty slot.
    for (const auto& t : field_->TestFieldsVec())
        if (t.get() == test && test) shared = t;
    // With no match, shared is null and Bind returns false, so no object is ever bound to a
    // missing entry. The template goes along so that the new object holds it too.
    return handOut<CExportTestField>(
        out, istat, [&](CExportTestField& object) { return object.Bind(shared, template_); },
        StoreRule::Clear);
}

HRESULT CExportField::GetExportTestField(std::int32_t lField, VARIANT* ppvarExpTestFld,
                                         std::int32_t* istat)
{
    return FieldMember(istat, [&]() -> HRESULT {
        if (!ppvarExpTestFld) return win::E_POINTER;
        // Releases what the caller's VARIANT held, so it must arrive initialised. Clearing before
        // the lookup means that a failed lookup does not leave the old value behind.
        com::VariantClear(ppvarExpTestFld);
        return HandOutTestField(field_->GetExportTestFieldForFieldNum(lField), ppvarExpTestFld,
                                istat);
    });
}

HRESULT CExportField::CreateExportTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat)
{
    return FieldMember(istat, [&]() -> HRESULT {
        if (!ppvarExpTestFld) return win::E_POINTER;
        com::VariantClear(ppvarExpTestFld);
        // The new entry must already be in the field's list when NewExportTestField returns,
        // because HandOutTestField finds its owner there.
        return HandOutTestField(field_->NewExportTestField(), ppvarExpTestFld, istat);
    });
}

HRESULT CExportField::DeleteExportTestField(BSTR FieldName, std::int32_t* istat)
{
    return FieldMember(istat, [&]() -> HRESULT {
        // Only a result of exactly 1 sets kIstatOk. Any other result leaves istat as it was on
        // entry to this body, and the call still returns S_OK, so callers must look at istat.
        if (field_->DeleteExportTestField(ansiOf(FieldName)) == 1) *istat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CExportField::GetFirstTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat)
{
    return FieldMember(istat, [&]() -> HRESULT {
        if (!ppvarExpTestFld) return win::E_POINTER;
        com::VariantClear(ppvarExpTestFld);
        // Set before the lookup, so the sequence counts as started even if the field has no test
        // fields.
        testCursor_ = 0;
        return HandOutTestField(field_->GetExportTestField(testCursor_), ppvarExpTestFld, istat);
    });
}

HRESULT CExportField::GetNextTestField(VARIANT* ppvarExpTestFld, std::int32_t* istat)
{
    return FieldMember(istat, [&]() -> HRESULT {
        if (!ppvarExpTestFld) return win::E_POINTER;
        // Checked before the clear, so a call out of sequence does not reach the VariantClear
        // below.
        if (testCursor_ < 0) return raise(kField, kInvalidSequence);
        com::VariantClear(ppvarExpTestFld);
        // The cursor is a position, not a link to an entry: after GetFirstTestField it is 0, and
        // the next two calls ask for 1 and 2. It advances even if nothing is found there, and
        // creating or deleting test fields does not adjust it.
        ++testCursor_;
        return HandOutTestField(field_->GetExportTestField(testCursor_), ppvarExpTestFld, istat);
    });
}

// ---- ExportTestField ----

bool CExportTestField::Bind(std::shared_ptr<CQuivExpTestField> test,
                            std::shared_ptr<CQuivExportTemplate> exportTemplate)
{
    // As with the export field, a null argument leaves any earlier binding in place.
    if (!test) return false;
    test_ = std::move(test);
    template_ = std::move(exportTemplate);
    return true;
}

HRESULT CExportTestField::Get(BSTR* value, GetText get)
{
    // Going through kTestProperties makes errors carry the identity and message of the test field
    // object.
    return kTestProperties.get(test_, value, get);
}

HRESULT CExportTestField::Put(BSTR value, PutText put)
{
    return kTestProperties.put(test_, [&](CQuivExpTestField& t) { (t.*put)(ansiOf(value)); });
}

HRESULT CExportTestField::Get(std::int32_t* value, GetInt get) const
{
    return kTestProperties.get(test_, value, get);
}

HRESULT CExportTestField::Put(std::int32_t value, PutInt put)
{
    return kTestProperties.put(test_, [&](CQuivExpTestField& t) { (t.*put)(value); });
}

HRESULT CExportTestField::get_FieldNum(std::int32_t* value)
{
    // Raises an error when unbound, where Get would answer 0.
    return getterMember(CLSID_ExportTestField, value, [&] {
        if (!test_) return raise(kTestField, kTestNotInitialized);
        *value = test_->TestFieldNumber();
        return win::S_OK;
    });
}

// clang-format off
HRESULT CExportTestField::put_FieldNum(std::int32_t v) { return Put(v, &CQuivExpTestField::TestFieldNumber); }
// The automation name and the record name differ here: FieldName maps to TestFieldName, as
// FieldNum does to TestFieldNumber and Column to Col.
HRESULT CExportTestField::get_FieldName(BSTR* v) { return Get(v, &CQuivExpTestField::TestFieldName); }
HRESULT CExportTestField::put_FieldName(BSTR v) { return Put(v, &CQuivExpTestField::TestFieldName); }
HRESULT CExportTestField::get_TestForTrue(BSTR* v) { return Get(v, &CQuivExpTestField::TestForTrue); }
HRESULT CExportTestField::put_TestForTrue(BSTR v) { return Put(v, &CQuivExpTestField::TestForTrue); }
HRESULT CExportTestField::get_TestValue(BSTR* v) { return Get(v, &CQuivExpTestField::TestValue); }
HRESULT CExportTestField::put_TestValue(BSTR v) { return Put(v, &CQuivExpTestField::TestValue); }
HRESULT CExportTestField::get_FieldLevel(BSTR* v) { return Get(v, &CQuivExpTestField::FieldLevel); }
HRESULT CExportTestField::put_FieldLevel(BSTR v) { return Put(v, &CQuivExpTestField::FieldLevel); }
HRESULT CExportTestField::get_TestType(std::int32_t* v) { return Get(v, &CQuivExpTestField::TestType); }
// The number is passed on as given; no range is checked at this level.
HRESULT CExportTestField::put_TestType(std::int32_t v) { return Put(v, &CQuivExpTestField::TestType); }
HRESULT CExportTestField::get_Line(std::int32_t* v) { return Get(v, &CQuivExpTestField::Line); }
HRESULT CExportTestField::put_Line(std::int32_t v) { return Put(v, &CQuivExpTestField::Line); }
HRESULT CExportTestField::get_Column(std::int32_t* v) { return Get(v, &CQuivExpTestField::Col); }
HRESULT CExportTestField::put_Column(std::int32_t v) { return Put(v, &CQuivExpTestField::Col); }
HRESULT CExportTestField::get_Width(std::int32_t* v) { return Get(v, &CQuivExpTestField::Width); }
HRESULT CExportTestField::put_Width(std::int32_t v) { return Put(v, &CQuivExpTestField::Width); }
// clang-format on

} // namespace qvlink
