/*
 * Declares the COM object that puts the properties of an image mapping record behind the
 * IImageMapping interface. Bind hands it a session and a record, and the property members then
 * pass their calls on to that record through four private helpers, two for text and two for
 * numbers.
 */
#pragma once
// ImageMapping: the image mapping of one report profile, fetched by the Client. The
// interface has no save member: changes stay in the object. Made by CLSID it stays unbound.
#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivImageMapping.h"

#include <memory>
#include <string>
#include <string_view>

namespace qvlink {

// The object owns its record outright through a unique_ptr, so nothing else shares the changes
// made through the properties. A caller that creates the object has to call Bind and check its
// result before handing it on.
class CImageMapping
    : public com::Object<CImageMapping, IImageMapping, com::SupportErrorInfoFor<IImageMapping>> {
public:
    // False (and the object stays unbound) without a session or a record.
    bool Bind(SessionRef session, std::unique_ptr<CQuivImageMapping> record);

    // A new property needs its declaration in IImageMapping, an override here, and a getter and
    // setter in CQuivImageMapping whose types fit the member pointers below.
    HRESULT get_QV_Report(BSTR* value) override;
    HRESULT put_QV_Report(BSTR value) override;
    HRESULT get_JU_App(BSTR* value) override;
    HRESULT put_JU_App(BSTR value) override;
    HRESULT get_QV_IndxNum(std::int32_t* value) override;
    HRESULT put_QV_IndxNum(std::int32_t value) override;
    HRESULT get_QV_IndxFld(BSTR* value) override;
    HRESULT put_QV_IndxFld(BSTR value) override;
    HRESULT get_Map1Type(BSTR* value) override;
    HRESULT put_Map1Type(BSTR value) override;
    HRESULT get_JU_Sub(std::int32_t* value) override;
    HRESULT put_JU_Sub(std::int32_t value) override;
    HRESULT get_QV_Map1(BSTR* value) override;
    HRESULT put_QV_Map1(BSTR value) override;
    HRESULT get_QV_Type1(std::int32_t* value) override;
    HRESULT put_QV_Type1(std::int32_t value) override;
    HRESULT get_QV_Len1(std::int32_t* value) override;
    HRESULT put_QV_Len1(std::int32_t value) override;
    HRESULT get_Map2Type(BSTR* value) override;
    HRESULT put_Map2Type(BSTR value) override;
    HRESULT get_QV_Map2(BSTR* value) override;
    HRESULT put_QV_Map2(BSTR value) override;
    HRESULT get_QV_Type2(std::int32_t* value) override;
    HRESULT put_QV_Type2(std::int32_t value) override;
    HRESULT get_QV_Len2(std::int32_t* value) override;
    HRESULT put_QV_Len2(std::int32_t value) override;
    HRESULT get_Map3Type(BSTR* value) override;
    HRESULT put_Map3Type(BSTR value) override;
    HRESULT get_QV_Map3(BSTR* value) override;
    HRESULT put_QV_Map3(BSTR value) override;
    HRESULT get_QV_Len3(std::int32_t* value) override;
    HRESULT put_QV_Len3(std::int32_t value) override;
    HRESULT get_Map4Type(BSTR* value) override;
    HRESULT put_Map4Type(BSTR value) override;
    // QV_Type3 stands after Map4Type, apart from the other members ending in 3. Callers see the
    // order given by IImageMapping, so moving an override here changes nothing for them.
    HRESULT get_QV_Type3(std::int32_t* value) override;
    HRESULT put_QV_Type3(std::int32_t value) override;
    HRESULT get_QV_Map4(BSTR* value) override;
    HRESULT put_QV_Map4(BSTR value) override;
    HRESULT get_QV_Type4(std::int32_t* value) override;
    HRESULT put_QV_Type4(std::int32_t value) override;
    HRESULT get_QV_Len4(std::int32_t* value) override;
    HRESULT put_QV_Len4(std::int32_t value) override;
    HRESULT get_NumVer(std::int32_t* value) override;
    HRESULT put_NumVer(std::int32_t value) override;
    HRESULT get_LastVer(std::int32_t* value) override;
    HRESULT put_LastVer(std::int32_t value) override;
    HRESULT get_ProcessVer(std::int32_t* value) override;
    HRESULT put_ProcessVer(std::int32_t value) override;

private:
    using GetText = std::string (CQuivImageMapping::*)() const;
    using PutText = void (CQuivImageMapping::*)(std::string_view);
    using GetNumber = std::int32_t (CQuivImageMapping::*)() const;
    using PutNumber = void (CQuivImageMapping::*)(std::int32_t);
    // The text pair raises an error while no record is bound.
    HRESULT Get(BSTR* value, GetText get);
    HRESULT Put(BSTR value, PutText put);
    // The number pair is lenient: without a record the getter gives 0 and the setter does nothing,
    // both without raising an error.
    HRESULT Get(std::int32_t* value, GetNumber get);
    HRESULT Put(std::int32_t value, PutNumber put);

    // Set only by Bind, together with record_, so either both are filled or neither is.
    SessionRef session_;
    // Null until Bind succeeds; the helpers test it on each call.
    std::unique_ptr<CQuivImageMapping> record_;
};

} // namespace qvlink
