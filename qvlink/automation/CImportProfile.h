/*
 * Declares the COM object that puts an import profile record behind the IImportProfile interface.
 * Properties work on the local record through the private helpers, and InsertDB is the one member
 * that uses the session.
 */
#pragma once
// ImportProfile: one import profile of a server, fetched or made new by the Client;
// InsertDB sends it.
#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivImportProfile.h"

#include <memory>
#include <string>
#include <string_view>

namespace qvlink {

// Bind has to succeed before the object is of use; until then text properties raise an error and
// number properties read as 0.
class CImportProfile
    : public com::Object<CImportProfile, IImportProfile, com::SupportErrorInfoFor<IImportProfile>> {
public:
    // False (and the object stays unbound) without a session or a record.
    bool Bind(SessionRef session, std::unique_ptr<CQuivImportProfile> record);

    HRESULT get_ProfName(BSTR* value) override;
    HRESULT put_ProfName(BSTR value) override;
    HRESULT get_FileName(BSTR* value) override;
    HRESULT put_FileName(BSTR value) override;
    HRESULT get_PcRptName(BSTR* value) override;
    HRESULT put_PcRptName(BSTR value) override;
    HRESULT get_SourceData(BSTR* value) override;
    HRESULT put_SourceData(BSTR value) override;
    HRESULT get_CrrtCntl(BSTR* value) override;
    HRESULT put_CrrtCntl(BSTR value) override;
    HRESULT get_LRecl(std::int32_t* value) override;
    HRESULT put_LRecl(std::int32_t value) override;
    HRESULT get_FileDate(std::int32_t* value) override;
    HRESULT put_FileDate(std::int32_t value) override;
    HRESULT get_FileTime(std::int32_t* value) override;
    HRESULT put_FileTime(std::int32_t value) override;
    HRESULT get_FileSize(std::int32_t* value) override;
    HRESULT put_FileSize(std::int32_t value) override;
    HRESULT get_AutoImp(BSTR* value) override;
    HRESULT put_AutoImp(BSTR value) override;
    HRESULT get_BlockLength(std::int32_t* value) override;
    HRESULT put_BlockLength(std::int32_t value) override;
    // Callers have to read istat, since a missing record still returns S_OK. Failure is 1, so a
    // test for negative values misses it.
    HRESULT InsertDB(std::int32_t* istat) override;

private:
    using GetText = std::string (CQuivImportProfile::*)() const;
    using PutText = void (CQuivImportProfile::*)(std::string_view);
    using GetNumber = std::int32_t (CQuivImportProfile::*)() const;
    using PutNumber = void (CQuivImportProfile::*)(std::int32_t);
    // The overloads differ by value type, so a forwarder picks the text or the number helper by
    // its own argument.
    HRESULT Get(BSTR* value, GetText get);
    HRESULT Put(BSTR value, PutText put);
    HRESULT Get(std::int32_t* value, GetNumber get);
    HRESULT Put(std::int32_t value, PutNumber put);

    // Filled together with record_, which lets InsertDB test the record alone.
    SessionRef session_;
    // Owned solely by this object; binding again destroys the earlier record along with changes
    // not yet sent.
    std::unique_ptr<CQuivImportProfile> record_;
};

} // namespace qvlink
