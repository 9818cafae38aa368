/*
 * Read-only COM view of one master index match. The text properties hand Get a pointer to the
 * record's getter, and Get makes the unbound check for them; the number properties each make that
 * check themselves.
 */
#include "qvlink/automation/CMasterIndexReport.h"

#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

bool CMasterIndexReport::Bind(std::shared_ptr<CQuivMasterIndexRpt> match)
{
    // A refused null keeps the match bound before.
    if (!match) return false;
    match_ = std::move(match);
    return true;
}

HRESULT CMasterIndexReport::Get(BSTR* value, GetText get)
{
    // The member pointer is applied to the raw pointer because std::shared_ptr has no ->*
    // operator. The literal becomes a std::string, the type of the other branch.
    return getterMember(CLSID_MasterIndexReport, value,
                        [&] { return newString(value, match_ ? (match_.get()->*get)() : " "); });
}

// clang-format off
HRESULT CMasterIndexReport::get_DateOfCatalog(BSTR* v) { return Get(v, &CQuivMasterIndexRpt::DateOfCtlg); }
HRESULT CMasterIndexReport::get_TimeOfCatalog(BSTR* v) { return Get(v, &CQuivMasterIndexRpt::TimeOfCtlg); }
HRESULT CMasterIndexReport::get_ReportDate(BSTR* v) { return Get(v, &CQuivMasterIndexRpt::ReportDate); }
HRESULT CMasterIndexReport::get_ReportTime(BSTR* v) { return Get(v, &CQuivMasterIndexRpt::ReportTime); }
HRESULT CMasterIndexReport::get_profile(BSTR* v) { return Get(v, &CQuivMasterIndexRpt::Profile); }
HRESULT CMasterIndexReport::get_MasterXID(BSTR* v) { return Get(v, &CQuivMasterIndexRpt::MasterXID); }
HRESULT CMasterIndexReport::get_QueryResults(BSTR* v) { return Get(v, &CQuivMasterIndexRpt::QueryResults); }
// clang-format on

HRESULT CMasterIndexReport::get_Version(std::int32_t* value)
{
    return giveNumber(value, match_ ? static_cast<std::int32_t>(match_->Version()) : 0);
}

HRESULT CMasterIndexReport::get_FileSize(std::int32_t* value)
{
    // The interface carries a signed 32-bit number, so 2147483647 is the largest size it can show.
    return giveNumber(value, match_ ? static_cast<std::int32_t>(match_->FileSize()) : 0);
}

HRESULT CMasterIndexReport::get_IndexNumber(std::int32_t* value)
{
    return giveNumber(value, match_ ? match_->IndexNumber() : 0);
}

HRESULT CMasterIndexReport::get_PageNo(std::int32_t* value)
{
    return giveNumber(value, match_ ? match_->PageNo() : 0);
}

} // namespace qvlink
