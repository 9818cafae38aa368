/*
 * Exposes one image mapping record to COM callers as a set of text and number properties. Bind
 * takes over the session and the record, and from then on each property call goes through one of
 * four small helpers to the record member of the same name. The text helpers raise an error when
 * no record is bound, while the number helpers answer 0 or ignore the value. Setters change only
 * the record held here.
 */
#include "qvlink/automation/CImageMapping.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/session/CQuivClient.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kWho{CLSID_ImageMapping, IID_IImageMapping};
// Only the text properties raise this; the number properties of an unbound object return without
// an error.
constexpr MemberError kRecordNotInitialized{"Image Mapping object not initialized", 0, false,
                                            ErrorCode::Checked};

} // namespace

// Both arguments are passed by value, so a refused call still consumes the record: it is destroyed
// with the parameter.
bool CImageMapping::Bind(SessionRef session, std::unique_ptr<CQuivImageMapping> record)
{
    // Tested before anything is assigned, so session_ and record_ are replaced together or not at
    // all.
    if (!session || !record) return false;
    session_ = std::move(session);
    // Assigning frees a record bound earlier, which is possible because this object is its sole
    // owner.
    record_ = std::move(record);
    return true;
}

// `get` points to a member function of the record, and `.get()` supplies the raw pointer that
// `->*` needs, since unique_ptr has no such operator. The record test has to come first, because
// the call would otherwise go through a null pointer.
HRESULT CImageMapping::Get(BSTR* value, GetText get)
{
    return getterMember(CLSID_ImageMapping, value, [&] {
        if (!record_) return raise(kWho, kRecordNotInitialized);
        return newString(value, (record_.get()->*get)());
    });
}

// The incoming string is converted by ansiOf before the record sees it, and the record test comes
// first, so an unbound object raises the error without converting anything.
HRESULT CImageMapping::Put(BSTR value, PutText put)
{
    return com::guardedMember(CLSID_ImageMapping, [&] {
        if (!record_) return raise(kWho, kRecordNotInitialized);
        (record_.get()->*put)(ansiOf(value));
        return win::S_OK;
    });
}

// An unbound object gives 0, which looks the same as a stored 0. To find out whether a record is
// bound, a caller has to read a text property, which raises an error if not.
HRESULT CImageMapping::Get(std::int32_t* value, GetNumber get)
{
    return giveNumber(value, record_ ? (record_.get()->*get)() : 0);
}

// Without a record the value is dropped and the call still returns S_OK, so success here does not
// prove that anything was stored.
HRESULT CImageMapping::Put(std::int32_t value, PutNumber put)
{
    if (record_) (record_.get()->*put)(value);
    return win::S_OK;
}

// clang-format off
HRESULT CImageMapping::get_QV_Report(BSTR* v) { return Get(v, &CQuivImageMapping::QV_Report); }
// In the forwarders below, the type of the first argument picks the helper: BSTR selects the text
// pair, std::int32_t the number pair. The helper's pointer type then picks the getter or setter
// among the record's overloads of that name, so a property whose type changes must change in the
// record too.
HRESULT CImageMapping::put_QV_Report(BSTR v) { return Put(v, &CQuivImageMapping::QV_Report); }
HRESULT CImageMapping::get_JU_App(BSTR* v) { return Get(v, &CQuivImageMapping::JU_App); }
HRESULT CImageMapping::put_JU_App(BSTR v) { return Put(v, &CQuivImageMapping::JU_App); }
HRESULT CImageMapping::get_QV_IndxNum(std::int32_t* v) { return Get(v, &CQuivImageMapping::QV_IndxNum); }
// QV_IndxNum is a number and QV_IndxFld below is text, so on an unbound object setting the first
// returns S_OK and setting the second raises an error.
HRESULT CImageMapping::put_QV_IndxNum(std::int32_t v) { return Put(v, &CQuivImageMapping::QV_IndxNum); }
HRESULT CImageMapping::get_QV_IndxFld(BSTR* v) { return Get(v, &CQuivImageMapping::QV_IndxFld); }
HRESULT CImageMapping::put_QV_IndxFld(BSTR v) { return Put(v, &CQuivImageMapping::QV_IndxFld); }
HRESULT CImageMapping::get_Map1Type(BSTR* v) { return Get(v, &CQuivImageMapping::Map1Type); }
HRESULT CImageMapping::put_Map1Type(BSTR v) { return Put(v, &CQuivImageMapping::Map1Type); }
HRESULT CImageMapping::get_JU_Sub(std::int32_t* v) { return Get(v, &CQuivImageMapping::JU_Sub); }
HRESULT CImageMapping::put_JU_Sub(std::int32_t v) { return Put(v, &CQuivImageMapping::JU_Sub); }
HRESULT CImageMapping::get_QV_Map1(BSTR* v) { return Get(v, &CQuivImageMapping::QV_Map1); }
HRESULT CImageMapping::put_QV_Map1(BSTR v) { return Put(v, &CQuivImageMapping::QV_Map1); }
HRESULT CImageMapping::get_QV_Type1(std::int32_t* v) { return Get(v, &CQuivImageMapping::QV_Type1); }
HRESULT CImageMapping::put_QV_Type1(std::int32_t v) { return Put(v, &CQuivImageMapping::QV_Type1); }
HRESULT CImageMapping::get_QV_Len1(std::int32_t* v) { return Get(v, &CQuivImageMapping::QV_Len1); }
// The value goes to the record as given; no range is checked here, so a negative number reaches
// the record's setter as well.
HRESULT CImageMapping::put_QV_Len1(std::int32_t v) { return Put(v, &CQuivImageMapping::QV_Len1); }
HRESULT CImageMapping::get_Map2Type(BSTR* v) { return Get(v, &CQuivImageMapping::Map2Type); }
HRESULT CImageMapping::put_Map2Type(BSTR v) { return Put(v, &CQuivImageMapping::Map2Type); }
HRESULT CImageMapping::get_QV_Map2(BSTR* v) { return Get(v, &CQuivImageMapping::QV_Map2); }
HRESULT CImageMapping::put_QV_Map2(BSTR v) { return Put(v, &CQuivImageMapping::QV_Map2); }
HRESULT CImageMapping::get_QV_Type2(std::int32_t* v) { return Get(v, &CQuivImageMapping::QV_Type2); }
HRESULT CImageMapping::put_QV_Type2(std::int32_t v) { return Put(v, &CQuivImageMapping::QV_Type2); }
HRESULT CImageMapping::get_QV_Len2(std::int32_t* v) { return Get(v, &CQuivImageMapping::QV_Len2); }
HRESULT CImageMapping::put_QV_Len2(std::int32_t v) { return Put(v, &CQuivImageMapping::QV_Len2); }
HRESULT CImageMapping::get_Map3Type(BSTR* v) { return Get(v, &CQuivImageMapping::Map3Type); }
HRESULT CImageMapping::put_Map3Type(BSTR v) { return Put(v, &CQuivImageMapping::Map3Type); }
HRESULT CImageMapping::get_QV_Map3(BSTR* v) { return Get(v, &CQuivImageMapping::QV_Map3); }
HRESULT CImageMapping::put_QV_Map3(BSTR v) { return Put(v, &CQuivImageMapping::QV_Map3); }
HRESULT CImageMapping::get_QV_Len3(std::int32_t* v) { return Get(v, &CQuivImageMapping::QV_Len3); }
HRESULT CImageMapping::put_QV_Len3(std::int32_t v) { return Put(v, &CQuivImageMapping::QV_Len3); }
HRESULT CImageMapping::get_Map4Type(BSTR* v) { return Get(v, &CQuivImageMapping::Map4Type); }
HRESULT CImageMapping::put_Map4Type(BSTR v) { return Put(v, &CQuivImageMapping::Map4Type); }
HRESULT CImageMapping::get_QV_Type3(std::int32_t* v) { return Get(v, &CQuivImageMapping::QV_Type3); }
HRESULT CImageMapping::put_QV_Type3(std::int32_t v) { return Put(v, &CQuivImageMapping::QV_Type3); }
HRESULT CImageMapping::get_QV_Map4(BSTR* v) { return Get(v, &CQuivImageMapping::QV_Map4); }
HRESULT CImageMapping::put_QV_Map4(BSTR v) { return Put(v, &CQuivImageMapping::QV_Map4); }
HRESULT CImageMapping::get_QV_Type4(std::int32_t* v) { return Get(v, &CQuivImageMapping::QV_Type4); }
HRESULT CImageMapping::put_QV_Type4(std::int32_t v) { return Put(v, &CQuivImageMapping::QV_Type4); }
HRESULT CImageMapping::get_QV_Len4(std::int32_t* v) { return Get(v, &CQuivImageMapping::QV_Len4); }
HRESULT CImageMapping::put_QV_Len4(std::int32_t v) { return Put(v, &CQuivImageMapping::QV_Len4); }
HRESULT CImageMapping::get_NumVer(std::int32_t* v) { return Get(v, &CQuivImageMapping::NumVer); }
// The three Ver properties are plain numbers like the others: setting one changes no other
// property at this level.
HRESULT CImageMapping::put_NumVer(std::int32_t v) { return Put(v, &CQuivImageMapping::NumVer); }
HRESULT CImageMapping::get_LastVer(std::int32_t* v) { return Get(v, &CQuivImageMapping::LastVer); }
HRESULT CImageMapping::put_LastVer(std::int32_t v) { return Put(v, &CQuivImageMapping::LastVer); }
HRESULT CImageMapping::get_ProcessVer(std::int32_t* v) { return Get(v, &CQuivImageMapping::ProcessVer); }
HRESULT CImageMapping::put_ProcessVer(std::int32_t v) { return Put(v, &CQuivImageMapping::ProcessVer); }
// clang-format on

} // namespace qvlink
