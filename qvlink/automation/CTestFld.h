/*
 * Declares an automation object that forwards typed properties to a shared CTestField.
 * Pointer-to-member aliases describe the getter and setter shapes of the record, so one pair of
 * helpers serves the text properties and another the numeric ones.
 */
#pragma once
// TestFld: one test field of a definition, held counted as IndexFld holds its field.
#include "qvlink/automation/QvLinkDefinitions.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CTestField.h"

#include <memory>
#include <string>
#include <string_view>

namespace qvlink {

class CTestFld : public com::Object<CTestFld, ITestFld, com::SupportErrorInfoFor<ITestFld>> {
public:
    // False (and the object stays unbound) for no test field.
    bool Bind(std::shared_ptr<CTestField> field);

    HRESULT get_TrueTest(BSTR* value) override;
    HRESULT put_TrueTest(BSTR value) override;
    HRESULT get_Literal(BSTR* value) override;
    HRESULT put_Literal(BSTR value) override;
    HRESULT get_Line(std::int32_t* value) override;
    HRESULT put_Line(std::int32_t value) override;
    HRESULT get_Column(std::int32_t* value) override;
    HRESULT put_Column(std::int32_t value) override;
    HRESULT get_Length(std::int32_t* value) override;
    HRESULT put_Length(std::int32_t value) override;
    HRESULT get_TestType(std::int32_t* value) override;
    HRESULT put_TestType(std::int32_t value) override;
    HRESULT get_OrderNum(std::int32_t* value) override;
    HRESULT put_OrderNum(std::int32_t value) override;
    HRESULT get_Frequency(BSTR* value) override;
    HRESULT put_Frequency(BSTR value) override;
    HRESULT get_Name(BSTR* value) override;
    HRESULT put_Name(BSTR value) override;

private:
    using GetText = std::string (CTestField::*)() const;
    using PutText = void (CTestField::*)(std::string_view);
    using GetInt = int (CTestField::*)() const;
    using PutInt = void (CTestField::*)(int);
    // The text pair raises an error while no field is bound.
    HRESULT Get(BSTR* value, GetText get);
    HRESULT Put(BSTR value, PutText put);
    // The numeric pair never reports an unbound object: Get gives 0 and Put is ignored.
    HRESULT Get(std::int32_t* value, GetInt get) const;
    HRESULT Put(std::int32_t value, PutInt put);

    // Null until Bind succeeds. Ownership is shared, so the field outlives its other holders while
    // this object exists, and a change made here is seen by them too.
    std::shared_ptr<CTestField> field_;
};

} // namespace qvlink
