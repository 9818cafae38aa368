/*
 * Each object here works on its own copy of a value, taken when it is made, so a caller can edit
 * it without the test's script changing. The registration, the policy and the import profile also
 * share ownership of the script, and their storing calls (Add, Update, Save, InsertDB) write the
 * copy back when the scripted status is 0. The user profile and the catalogue record hold no
 * script: they answer reads from what they were given. Macros make the repetitive getter and
 * setter pairs, and the reads that can be made to fail check for that before giving a value.
 */
#pragma once
// The objects a FakeClient hands out: a server registration, the logon policy and a
// version's catalogue record, each reading and writing the test's ClientScript.
#include "desk/common/tests/FakeClient.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/common/tests/Stub.h"

#include "platform/com/Object.h"

#include <memory>

namespace desk::test {

// A user profile that tells its authority level and department; nothing else is read.
class FakeUserProfile : public com::Object<FakeUserProfile, qvlink::IUserProfile> {
public:
    FakeUserProfile(int level, QString department)
        : level_(level), department_(std::move(department))
    {
    }
    HRESULT get_AuthorityLevel(BSTR* value) override;
    HRESULT get_Department(BSTR* value) override;
    QV_STUB(put_AuthorityLevel, BSTR)
    QV_STUB_PROPERTY(Comments, BSTR)
    QV_STUB(put_Department, BSTR)
    QV_STUB_PROPERTY(Name, BSTR)
    QV_STUB_PROPERTY(UserID, BSTR)
    QV_STUB_PROPERTY(Phone, BSTR)
    QV_STUB(put_PassWord, BSTR)
    QV_STUB(Add, std::int32_t*)
    QV_STUB(Update, std::int32_t*)
    QV_STUB(get_PasswordChangedTime, std::int32_t*)
    QV_STUB_PROPERTY(PasswordExpires, std::int32_t)
    QV_STUB_PROPERTY(PasswordRequiresChange, std::int32_t)
    QV_STUB_PROPERTY(Enabled, std::int32_t)
    QV_STUB_PROPERTY(AllAccess, std::int32_t)
    QV_STUB_PROPERTY(StartDate, std::int32_t)
    QV_STUB_PROPERTY(EndDate, std::int32_t)
    QV_STUB(SetExpDateMarker)

private:
    // Kept as a number but read as decimal text, since the property is a BSTR: level 3 reads as
    // "3".
    int level_;
    QString department_;
};

// A registration under edit. The setters change just the object's copy, so a changed port, for
// example, shows in the script's registrations once Add or Update has answered 0. Both store the
// whole registration under the current name, whether or not that name is there already; they
// differ in the scripted status they answer and in that Add can also fail as a call.
class FakeServerInfo : public com::Object<FakeServerInfo, qvlink::IServerInfo> {
public:
    FakeServerInfo(std::shared_ptr<ClientScript> script, QString name,
                   FakeRegistration registration);
    ~FakeServerInfo() override;

    HRESULT get_Name(BSTR* name) override;
    HRESULT put_Name(BSTR name) override;
    HRESULT get_Address(BSTR* address) override;
    HRESULT put_Address(BSTR address) override;
    HRESULT get_LogonServerPort(std::int32_t* port) override;
    HRESULT put_LogonServerPort(std::int32_t port) override;
    HRESULT get_ReportServerPort(std::int32_t* port) override;
    HRESULT put_ReportServerPort(std::int32_t port) override;
    HRESULT Update(std::int32_t* istat) override;
    HRESULT Add(std::int32_t* istat) override;

private:
    // Shared ownership lets the destructor count down in the script even when the client that
    // handed the object out has gone.
    std::shared_ptr<ClientScript> script_;
    QString name_;
    FakeRegistration value_;
};

// A snapshot of the script's policy, taken when the object is made. Two of them open at once do
// not see each other's edits, and Save writes the whole policy, so the later Save also puts back
// values its caller never touched.
class FakeLogonDefaults : public com::Object<FakeLogonDefaults, qvlink::ILogonDefaults> {
public:
    explicit FakeLogonDefaults(std::shared_ptr<ClientScript> script);

// Makes the getter and setter of one numeric property over a field of value_: PasswordMinLength
// with minLength gives get_PasswordMinLength and put_PasswordMinLength. The setter takes any
// number without a range check, and the script does not see it until Save.
#define QV_FAKE_POLICY_MEMBER(Name, field)                                                         \
    HRESULT get_##Name(std::int32_t* value) override                                               \
    {                                                                                              \
        *value = value_.field;                                                                     \
        return win::S_OK;                                                                          \
    }                                                                                              \
    HRESULT put_##Name(std::int32_t value) override                                                \
    {                                                                                              \
        value_.field = value;                                                                      \
        return win::S_OK;                                                                          \
    }
    QV_FAKE_POLICY_MEMBER(PasswordMinLength, minLength)
    QV_FAKE_POLICY_MEMBER(PasswordDuration, duration)
    QV_FAKE_POLICY_MEMBER(PasswordNeverExpires, neverExpires)
    QV_FAKE_POLICY_MEMBER(IdleLogoffTime, idleLogoff)
    QV_FAKE_POLICY_MEMBER(LogonAttempts, attempts)
    QV_FAKE_POLICY_MEMBER(UserIdAsPassword, userIdAsPassword)
#undef QV_FAKE_POLICY_MEMBER

    HRESULT Save(std::int32_t* istat) override;

private:
    // Has to stay declared above value_: members are initialised in this order, and the
    // constructor reads value_ through script_.
    std::shared_ptr<ClientScript> script_;
    FakePolicy value_;
};

// An import profile object over a record; InsertDB stores the record in the script.
class FakeImportProfile : public com::Object<FakeImportProfile, qvlink::IImportProfile> {
public:
    // The record is the object's own, so edits to a profile that came from importRecords leave the
    // stored one alone until InsertDB succeeds.
    FakeImportProfile(std::shared_ptr<ClientScript> script, FakeImportRecord record)
        : script_(std::move(script)), r_(std::move(record))
    {
    }

// #Name turns the property's name into the text compared with unreadableImportProperty, so a test
// that sets "FileName" makes get_FileName fail while the other properties still read. The match is
// exact, case included. The setter has no such check: a property that cannot be read can still be
// written.
#define QV_FAKE_IMPORT_TEXT(Name, field)                                                           \
    HRESULT get_##Name(BSTR* value) override                                                       \
    {                                                                                              \
        if (script_->unreadableImportProperty == QLatin1String(#Name)) return unreadable();        \
        return giveText(value, r_.field);                                                          \
    }                                                                                              \
    HRESULT put_##Name(BSTR value) override                                                        \
    {                                                                                              \
        r_.field = bstrText(value);                                                                \
        return win::S_OK;                                                                          \
    }
    QV_FAKE_IMPORT_TEXT(ProfName, profName)
    QV_FAKE_IMPORT_TEXT(FileName, fileName)
    QV_FAKE_IMPORT_TEXT(PcRptName, pcRptName)
    QV_FAKE_IMPORT_TEXT(SourceData, sourceData)
    QV_FAKE_IMPORT_TEXT(CrrtCntl, crrtCntl)
    QV_FAKE_IMPORT_TEXT(AutoImp, autoImp)
#undef QV_FAKE_IMPORT_TEXT
    HRESULT get_LRecl(std::int32_t* value) override;
    // The failure of a read the script makes fail.
    [[nodiscard]] HRESULT unreadable() const;
    // Changes the object's copy alone and is not affected by unreadableImportProperty, like the
    // text setters.
    HRESULT put_LRecl(std::int32_t value) override;
    // Neither shown nor changed by the dialogs: read as 0, and a write is taken and dropped.
#define QV_FAKE_IMPORT_UNUSED(Name)                                                                \
    HRESULT get_##Name(std::int32_t* value) override                                               \
    {                                                                                              \
        if (!value) return win::E_POINTER;                                                         \
        *value = 0;                                                                                \
        return win::S_OK;                                                                          \
    }                                                                                              \
    HRESULT put_##Name(std::int32_t) override                                                      \
    {                                                                                              \
        return win::S_OK;                                                                          \
    }
    // These getters do not look at unreadableImportProperty, so setting it to "FileDate" makes no
    // read fail.
    QV_FAKE_IMPORT_UNUSED(FileDate)
    QV_FAKE_IMPORT_UNUSED(FileTime)
    QV_FAKE_IMPORT_UNUSED(FileSize)
    QV_FAKE_IMPORT_UNUSED(BlockLength)
#undef QV_FAKE_IMPORT_UNUSED
    HRESULT InsertDB(std::int32_t* istat) override;

private:
    std::shared_ptr<ClientScript> script_;
    FakeImportRecord r_;
};

// The members a version's catalogue record and a master index hit name alike, answered from
// the version, over the object's `Base`.
template <class Base> class FakeVersionMembers : public Base {
public:
    // Base is default constructed and must declare the four getters below as virtual, or their
    // `override` does not compile. The version is kept by value, so a later change to the script's
    // catalogue does not reach a record already handed out.
    explicit FakeVersionMembers(CatalogueVersion version) : v_(std::move(version)) {}
    HRESULT get_Version(std::int32_t* value) override { return giveNumber(value, v_.number); }
    HRESULT get_FileSize(std::int32_t* value) override { return giveNumber(value, v_.fileSize); }
    // Given as the text stands, with no conversion between formats: a default CatalogueVersion
    // reads "2024-01-05" here, while the catalogue record's get_CatalogDate gives "20240105".
    HRESULT get_ReportDate(BSTR* value) override { return giveText(value, v_.reportDate); }
    HRESULT get_ReportTime(BSTR* value) override { return giveText(value, v_.reportTime); }

protected:
    // Protected so that the derived object can answer its further members, such as the archive
    // label, from the same version.
    CatalogueVersion v_;
};

// A version's catalogue record as a version list reads it; what it is not given reads as
// "" and its setters are not implemented.
class FakeReportCatalog
    : public FakeVersionMembers<com::Object<FakeReportCatalog, qvlink::IReportCatalog>> {
public:
    using FakeVersionMembers::FakeVersionMembers;

    // CatalogueVersion has no field for this, so it reads as "" whatever the version.
    HRESULT get_FileExtension(BSTR* value) override;
    HRESULT get_ArchiveLabel(BSTR* value) override;
    HRESULT get_CatalogDate(BSTR* value) override;
    // Fails with E_FAIL when the version's catalogTimeUnreadable is set. The flag touches this
    // read alone, so a test can see how a list shows a row with one value missing.
    HRESULT get_CatalogTime(BSTR* value) override;
    HRESULT get_ReportName(BSTR* value) override;
    // The record is for reading: a write fails with E_NOTIMPL and so shows up in a test, where the
    // unused properties of FakeImportProfile take a write and drop it.
    HRESULT put_Version(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT put_FileExtension(BSTR) override { return win::E_NOTIMPL; }
    HRESULT put_ArchiveLabel(BSTR) override { return win::E_NOTIMPL; }
    HRESULT put_CatalogDate(BSTR) override { return win::E_NOTIMPL; }
    HRESULT put_CatalogTime(BSTR) override { return win::E_NOTIMPL; }
    HRESULT put_FileSize(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT put_ReportDate(BSTR) override { return win::E_NOTIMPL; }
    HRESULT put_ReportTime(BSTR) override { return win::E_NOTIMPL; }
    HRESULT put_ReportName(BSTR) override { return win::E_NOTIMPL; }
};

} // namespace desk::test
