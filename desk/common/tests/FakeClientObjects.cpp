/*
 * Answers property reads from the values an object holds and carries out the calls that store
 * them. A failure the test sets up comes in two kinds: a failed HRESULT, returned before a value
 * or status is written, or a nonzero status in istat under S_OK, which leaves the script's stored
 * values as they were. A status of 0 copies the object's value into the shared ClientScript, where
 * the test can read it back.
 */
#include "desk/common/tests/FakeClientObjects.h"

#include "desk/common/tests/FakeValues.h"
#include "platform/com/ErrorInfo.h"

namespace desk::test {

HRESULT FakeUserProfile::get_AuthorityLevel(BSTR* value)
{
    return giveText(value, QString::number(level_));
}
HRESULT FakeUserProfile::get_Department(BSTR* value)
{
    return giveText(value, department_);
}

FakeServerInfo::FakeServerInfo(std::shared_ptr<ClientScript> script, QString name,
                               FakeRegistration registration)
    : script_(std::move(script)), name_(std::move(name)), value_(std::move(registration))
{
    // Counted through the member, since the parameter is empty after the move. The destructor
    // takes the one off again, so a count above 0 at the end of a test means an object is still
    // held.
    ++script_->serverInfosAlive;
}

FakeServerInfo::~FakeServerInfo()
{
    --script_->serverInfosAlive;
}

HRESULT FakeServerInfo::get_Name(BSTR* name)
{
    return giveText(name, name_);
}
HRESULT FakeServerInfo::put_Name(BSTR name)
{
    name_ = bstrText(name);
    return win::S_OK;
}
HRESULT FakeServerInfo::get_Address(BSTR* address)
{
    // A code that is no failure, such as S_FALSE, is ignored here, whereas Add returns whatever
    // nonzero value it is set to.
    if (win::FAILED(script_->addressReadFailsWith)) return script_->addressReadFailsWith;
    return giveText(address, value_.address);
}
HRESULT FakeServerInfo::put_Address(BSTR address)
{
    value_.address = bstrText(address);
    return win::S_OK;
}
HRESULT FakeServerInfo::get_LogonServerPort(std::int32_t* port)
{
    return giveNumber(port, value_.logonPort);
}
HRESULT FakeServerInfo::put_LogonServerPort(std::int32_t port)
{
    value_.logonPort = port;
    return win::S_OK;
}
HRESULT FakeServerInfo::get_ReportServerPort(std::int32_t* port)
{
    return giveNumber(port, value_.reportPort);
}
HRESULT FakeServerInfo::put_ReportServerPort(std::int32_t port)
{
    value_.reportPort = port;
    return win::S_OK;
}
HRESULT FakeServerInfo::Update(std::int32_t* istat)
{
    *istat = script_->updateStatus;
    // Stored under the current name: after put_Name turns "A" into "B" this writes "B" and leaves
    // "A" in place. A name not yet registered is added, not refused.
    if (*istat == 0) script_->registrations[name_] = value_;
    return win::S_OK;
}
HRESULT FakeServerInfo::Add(std::int32_t* istat)
{
    if (script_->addFailsWith) return script_->addFailsWith;
    *istat = script_->addStatus;
    if (*istat == 0) script_->registrations[name_] = value_;
    return win::S_OK;
}

FakeLogonDefaults::FakeLogonDefaults(std::shared_ptr<ClientScript> script)
    : script_(std::move(script)), value_(script_->policy)
{
}

HRESULT FakeLogonDefaults::Save(std::int32_t* istat)
{
    *istat = script_->saveStatus;
    if (*istat == 0) {
        // The policy holds the latest values, while `saved` grows with each accepted Save, so
        // saving the same values twice still shows as two entries.
        script_->policy = value_;
        script_->saved.push_back(value_);
    }
    return win::S_OK;
}

HRESULT FakeReportCatalog::get_FileExtension(BSTR* value)
{
    return giveText(value, QString());
}
HRESULT FakeReportCatalog::get_ArchiveLabel(BSTR* value)
{
    return giveText(value, v_.archiveLabel);
}
HRESULT FakeReportCatalog::get_CatalogDate(BSTR* value)
{
    return giveText(value, v_.catalogDate);
}
HRESULT FakeReportCatalog::get_CatalogTime(BSTR* value)
{
    if (v_.catalogTimeUnreadable) return win::E_FAIL;
    return giveText(value, v_.catalogTime);
}
HRESULT FakeReportCatalog::get_ReportName(BSTR* value)
{
    return giveText(value, v_.reportName);
}

} // namespace desk::test

namespace desk::test {

HRESULT FakeImportProfile::get_LRecl(std::int32_t* value)
{
    // The same check the text properties get from their macro, written out here because LRecl is a
    // number.
    if (script_->unreadableImportProperty == QLatin1String("LRecl")) return unreadable();
    return giveNumber(value, r_.lrecl);
}

HRESULT FakeImportProfile::unreadable() const
{
    // With code 0 the caller gets a bare E_FAIL. Otherwise the text and code are set as the error
    // info first, because DISP_E_EXCEPTION tells the caller to look there.
    if (script_->unreadableFailureCode == 0) return win::E_FAIL;
    (void)com::setErrorInfo(u"QvLink", script_->unreadableFailureText, com::GUID_NULL,
                            script_->unreadableFailureCode);
    return win::DISP_E_EXCEPTION;
}

HRESULT FakeImportProfile::put_LRecl(std::int32_t value)
{
    r_.lrecl = value;
    return win::S_OK;
}

HRESULT FakeImportProfile::InsertDB(std::int32_t* istat)
{
    // Written down before the status is looked at, so a refused insert shows in `calls` too, as
    // "InsertDB PAYROLL" for example.
    script_->calls.push_back("InsertDB " + r_.profName.toStdString());
    *istat = script_->insertStatus;
    if (*istat != 0) return win::S_OK;
    // A second insert under the same name replaces the record here but adds another entry to
    // `inserted`.
    script_->importRecords[r_.profName] = r_;
    script_->inserted.push_back(r_);
    return win::S_OK;
}

} // namespace desk::test
