/*
 * Declares a COM object that stands for one index definition and makes objects for the fields
 * inside it. It is bound after it is made; the property members then read and write the bound
 * record, and the field members give out objects that share its fields. Besides the record it
 * keeps just two walk positions, so nothing is cached and a read goes to the record itself.
 */
#pragma once
// IndexDef: one index definition, with its index fields and test fields. Changes stay in
// the definition held in memory; its owner saves them.
#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CIndexDefinition.h"

#include <memory>

namespace qvlink {

class CIndexDef : public com::Object<CIndexDef, IIndexDef, com::SupportErrorInfoFor<IIndexDef>> {
public:
    // False (and nothing changes) for no definition.
    bool Bind(std::unique_ptr<CIndexDefinition> definition);
    // An element of a list its holder keeps (an aliasing pointer that keeps the list).
    bool BindElement(std::shared_ptr<CIndexDefinition> element);

    HRESULT get_FieldCount(std::int32_t* count) override;
    HRESULT get_IndexLength(std::int32_t* length) override;
    HRESULT get_IndexNumber(std::int32_t* number) override;
    HRESULT get_Name(BSTR* name) override;
    HRESULT put_Name(BSTR name) override;
    HRESULT get_FieldLength(std::int32_t FieldNumber, std::int32_t* length) override;
    HRESULT GetIndexField(std::int32_t FieldNumber, VARIANT* pvarIndexField,
                          std::int32_t* istat) override;
    HRESULT get_FirstFieldLength(std::int32_t* length) override;
    HRESULT CreateIndexField(VARIANT* ppvarIndexField, std::int32_t* istat) override;
    HRESULT GetTestField(std::int32_t FieldNumber, VARIANT* ppvarTestFld,
                         std::int32_t* istat) override;
    HRESULT CreateTestField(VARIANT* ppvarTestFld, std::int32_t* istat) override;
    HRESULT DeleteIndexField(BSTR FieldName, std::int32_t* istat) override;
    HRESULT DeleteTestField(BSTR FieldName, std::int32_t* istat) override;
    HRESULT get_TestFieldCount(std::int32_t* count) override;
    HRESULT GetFirstIndexField(VARIANT* pvarIndexField, std::int32_t* istat) override;
    HRESULT GetNextIndexField(VARIANT* pvarIndexField, std::int32_t* istat) override;
    HRESULT GetFirstTestField(VARIANT* pvarTestField, std::int32_t* istat) override;
    HRESULT GetNextTestField(VARIANT* pvarTestField, std::int32_t* istat) override;
    HRESULT get_Type(BSTR* type) override;
    HRESULT put_Type(BSTR type) override;
    HRESULT get_HideFromUser(std::int32_t* hide) override;
    HRESULT put_HideFromUser(std::int32_t hide) override;
    HRESULT get_SecurityIndex(std::int32_t* security) override;
    HRESULT put_SecurityIndex(std::int32_t security) override;

private:
    // Both Give members use definition_ without a check, so call them only from a FieldMember
    // body.
    HRESULT GiveIndexField(CIndexField* field, VARIANT* out, std::int32_t* istat);
    HRESULT GiveTestField(CTestField* field, VARIANT* out, std::int32_t* istat);
    // Defined in the .cpp, which is enough because only members there use it.
    template <class F> HRESULT FieldMember(VARIANT* out, std::int32_t* istat, F&& body);

    // Owns its record or shares a list element; unbound until a Bind call succeeds.
    Wrapped<CIndexDefinition> definition_;
    // -1 until GetFirstIndexField sets it to 0; after that, the position last looked up.
    int indexFieldCursor_ = -1;
    // Same rule for test fields, moved only by GetFirstTestField and GetNextTestField.
    int testFieldCursor_ = -1;
};

} // namespace qvlink
