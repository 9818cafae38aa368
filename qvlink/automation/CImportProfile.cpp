/*
 * Exposes one import profile record to COM callers and sends it to the server on request. Bind
 * supplies session and record, the property members read and change the record through the Get and
 * Put helpers, and InsertDB passes the whole record to the session. Changes made after InsertDB
 * stay local until it is called again.
 */
#include "qvlink/automation/CImportProfile.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/session/CQuivClient.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kWho{CLSID_ImportProfile, IID_IImportProfile};
constexpr MemberError kRecordNotInitialized{"Import Profile object not initialized", 0, false,
                                            ErrorCode::Checked};

} // namespace

// InsertDB relies on the test below: it checks only record_ and then dereferences session_, which
// holds because the two are set together.
bool CImportProfile::Bind(SessionRef session, std::unique_ptr<CQuivImportProfile> record)
{
    if (!session || !record) return false;
    session_ = std::move(session);
    record_ = std::move(record);
    return true;
}

HRESULT CImportProfile::Get(BSTR* value, GetText get)
{
    return getterMember(CLSID_ImportProfile, value, [&] {
        if (!record_) return raise(kWho, kRecordNotInitialized);
        return newString(value, (record_.get()->*get)());
    });
}

// Raises an error when no record is bound, so a script that sets a text property on an unbound
// object notices at once, unlike with the number overload.
HRESULT CImportProfile::Put(BSTR value, PutText put)
{
    return com::guardedMember(CLSID_ImportProfile, [&] {
        if (!record_) return raise(kWho, kRecordNotInitialized);
        (record_.get()->*put)(ansiOf(value));
        return win::S_OK;
    });
}

// The conditional keeps the member call from going through a null record; 0 stands in for the
// missing value.
HRESULT CImportProfile::Get(std::int32_t* value, GetNumber get)
{
    return giveNumber(value, record_ ? (record_.get()->*get)() : 0);
}

// Without a record the value is lost and the result is still S_OK.
HRESULT CImportProfile::Put(std::int32_t value, PutNumber put)
{
    if (record_) (record_.get()->*put)(value);
    return win::S_OK;
}

// clang-format off
HRESULT CImportProfile::get_ProfName(BSTR* v) { return Get(v, &CQuivImportProfile::ProfName); }
HRESULT CImportProfile::put_ProfName(BSTR v) { return Put(v, &CQuivImportProfile::ProfName); }
HRESULT CImportProfile::get_FileName(BSTR* v) { return Get(v, &CQuivImportProfile::FileName); }
HRESULT CImportProfile::put_FileName(BSTR v) { return Put(v, &CQuivImportProfile::FileName); }
HRESULT CImportProfile::get_PcRptName(BSTR* v) { return Get(v, &CQuivImportProfile::PcRptName); }
HRESULT CImportProfile::put_PcRptName(BSTR v) { return Put(v, &CQuivImportProfile::PcRptName); }
HRESULT CImportProfile::get_SourceData(BSTR* v) { return Get(v, &CQuivImportProfile::SourceData); }
HRESULT CImportProfile::put_SourceData(BSTR v) { return Put(v, &CQuivImportProfile::SourceData); }
HRESULT CImportProfile::get_CrrtCntl(BSTR* v) { return Get(v, &CQuivImportProfile::CrrtCntl); }
HRESULT CImportProfile::put_CrrtCntl(BSTR v) { return Put(v, &CQuivImportProfile::CrrtCntl); }
HRESULT CImportProfile::get_LRecl(std::int32_t* v) { return Get(v, &CQuivImportProfile::LRecl); }
HRESULT CImportProfile::put_LRecl(std::int32_t v) { return Put(v, &CQuivImportProfile::LRecl); }
HRESULT CImportProfile::get_FileDate(std::int32_t* v) { return Get(v, &CQuivImportProfile::FileDate); }
// FileDate, FileTime and FileSize pass through as plain 32-bit numbers; nothing here checks or
// converts them.
HRESULT CImportProfile::put_FileDate(std::int32_t v) { return Put(v, &CQuivImportProfile::FileDate); }
HRESULT CImportProfile::get_FileTime(std::int32_t* v) { return Get(v, &CQuivImportProfile::FileTime); }
HRESULT CImportProfile::put_FileTime(std::int32_t v) { return Put(v, &CQuivImportProfile::FileTime); }
HRESULT CImportProfile::get_FileSize(std::int32_t* v) { return Get(v, &CQuivImportProfile::FileSize); }
HRESULT CImportProfile::put_FileSize(std::int32_t v) { return Put(v, &CQuivImportProfile::FileSize); }
HRESULT CImportProfile::get_AutoImp(BSTR* v) { return Get(v, &CQuivImportProfile::AutoImp); }
HRESULT CImportProfile::put_AutoImp(BSTR v) { return Put(v, &CQuivImportProfile::AutoImp); }
HRESULT CImportProfile::get_BlockLength(std::int32_t* v) { return Get(v, &CQuivImportProfile::BlockLength); }
HRESULT CImportProfile::put_BlockLength(std::int32_t v) { return Put(v, &CQuivImportProfile::BlockLength); }
// clang-format on

HRESULT CImportProfile::InsertDB(std::int32_t* istat)
{
    return com::guardedMember(CLSID_ImportProfile, [&] {
        // The null test has to come first, because the status is written before anything else is
        // decided.
        if (!istat) return win::E_POINTER;
        // Failure is a positive 1 here, unlike every other member.
        *istat = 1;
        // An unbound object is reported through the status alone: the caller gets S_OK with istat
        // at 1, so the HRESULT is not enough to detect it.
        if (!record_) return win::S_OK;
        // The number 1 has two meanings here: from InsertImportProfile it is success and becomes
        // kIstatOk, while as the status it is failure. An answer of 0, for example, gives a status
        // of 1.
        return storeAnswer(
            kWho, *session_,
            [&] { return session_->InsertImportProfile(*record_) == 1 ? kIstatOk : 1; }, istat);
    });
}

} // namespace qvlink
