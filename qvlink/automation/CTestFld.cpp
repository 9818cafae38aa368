/*
 * Exposes the properties of one shared test field to automation callers. Each property method only
 * names a CTestField member and passes it to one of four private helpers, which do the bound
 * check, the text conversion and the call. Text and numbers treat an unbound object differently:
 * text members raise an error, whereas numeric getters answer 0 and numeric setters do nothing.
 * Setters write straight into the shared field, with no separate save step here.
 */
#include "qvlink/automation/CTestFld.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kTestFld{CLSID_TestFld, IID_ITestFld};
constexpr MemberError kTestFldNotInitialized{"Test Field object not initialized", 0, false,
                                             ErrorCode::Checked};

} // namespace

bool CTestFld::Bind(std::shared_ptr<CTestField> field)
{
    // A null field is refused before the assignment, so an object that is already bound keeps its
    // field.
    if (!field) return false;
    field_ = std::move(field);
    return true;
}

HRESULT CTestFld::Get(BSTR* value, GetText get)
{
    return getterMember(CLSID_TestFld, value, [&] {
        if (!field_) return raise(kTestFld, kTestFldNotInitialized);
        // `get` is a pointer to a member function, so it is called on the raw pointer taken from
        // the shared_ptr.
        return newString(value, (field_.get()->*get)());
    });
}

HRESULT CTestFld::Put(BSTR value, PutText put)
{
    return com::guardedMember(CLSID_TestFld, [&] {
        if (!field_) return raise(kTestFld, kTestFldNotInitialized);
        (field_.get()->*put)(ansiOf(value));
        return win::S_OK;
    });
}

HRESULT CTestFld::Get(std::int32_t* value, GetInt get) const
{
    // Because an unbound object also answers 0, a caller cannot tell it from a field whose value
    // is 0.
    return giveNumber(value, field_ ? (field_.get()->*get)() : 0);
}

HRESULT CTestFld::Put(std::int32_t value, PutInt put)
{
    // Without a field the value is dropped and the call still succeeds.
    if (field_) (field_.get()->*put)(value);
    return win::S_OK;
}

HRESULT CTestFld::get_TrueTest(BSTR* value)
{
    // CTestField::TrueTest names both a getter and a setter. The type of `value` selects the Get
    // overload, whose GetText parameter then selects the const getter; the other properties work
    // the same way.
    return Get(value, &CTestField::TrueTest);
}

HRESULT CTestFld::put_TrueTest(BSTR value)
{
    return Put(value, &CTestField::TrueTest);
}

HRESULT CTestFld::get_Literal(BSTR* value)
{
    return Get(value, &CTestField::Literal);
}

HRESULT CTestFld::put_Literal(BSTR value)
{
    return Put(value, &CTestField::Literal);
}

HRESULT CTestFld::get_Frequency(BSTR* value)
{
    return Get(value, &CTestField::Frequency);
}

HRESULT CTestFld::put_Frequency(BSTR value)
{
    return Put(value, &CTestField::Frequency);
}

HRESULT CTestFld::get_Name(BSTR* value)
{
    // The automation property Name maps to FieldName in the record.
    return Get(value, &CTestField::FieldName);
}

HRESULT CTestFld::put_Name(BSTR value)
{
    return Put(value, &CTestField::FieldName);
}

HRESULT CTestFld::get_Line(std::int32_t* value)
{
    return Get(value, &CTestField::Line);
}

HRESULT CTestFld::put_Line(std::int32_t value)
{
    return Put(value, &CTestField::Line);
}

HRESULT CTestFld::get_Column(std::int32_t* value)
{
    return Get(value, &CTestField::Column);
}

HRESULT CTestFld::put_Column(std::int32_t value)
{
    return Put(value, &CTestField::Column);
}

HRESULT CTestFld::get_Length(std::int32_t* value)
{
    return Get(value, &CTestField::Length);
}

HRESULT CTestFld::put_Length(std::int32_t value)
{
    return Put(value, &CTestField::Length);
}

HRESULT CTestFld::get_TestType(std::int32_t* value)
{
    return Get(value, &CTestField::TestType);
}

HRESULT CTestFld::put_TestType(std::int32_t value)
{
    return Put(value, &CTestField::TestType);
}

HRESULT CTestFld::get_OrderNum(std::int32_t* value)
{
    return Get(value, &CTestField::OrderNum);
}

HRESULT CTestFld::put_OrderNum(std::int32_t value)
{
    return Put(value, &CTestField::OrderNum);
}

} // namespace qvlink
