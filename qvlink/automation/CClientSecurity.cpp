// The Client's security members: archive groups and departments, security and supervisor
// groups, security fields and their values, supervised users and security indexes.
#include "qvlink/automation/AccessGroup.h"
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/CSecurityField.h"
#include "qvlink/automation/CSecurityFieldValue.h"
#include "qvlink/automation/CSecurityIndex.h"
#include "qvlink/automation/CSecurityIndexInfo.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/PagedMember.h"
#include "qvlink/automation/VariantArgs.h"

#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>
#include <cctype>

namespace qvlink {

namespace {

constexpr ObjectIdentity kClient{CLSID_Client, IID_IClient};

// An exact lookup asks for one entry forward from its key, inclusive.
constexpr std::int32_t kForward = 1;
constexpr std::int32_t kInclusive = 1;
constexpr std::int32_t kOneEntry = 1;
// A create member finds the name on the server, in any case.
constexpr std::int32_t kNameExists = -2;

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

// The first entry of a one-entry lookup, or nothing.
template <class T> std::optional<T> firstOf(std::optional<std::vector<T>> page)
{
    if (!page || page->empty()) return std::nullopt;
    return std::move(page->front());
}

// A group name walk's step: the name into `name` by its type on entry (any other type
// answers E_INVALIDARG, and a GetFirst leaves the walk not started), the description,
// when given, into `description` the same way.
template <class Info>
HRESULT groupNameStep(PagedList<Info, std::string>& list, PageStep step, bool first, VARIANT* name,
                      VARIANT* description, std::int32_t* plStat)
{
    if (step == PageStep::NotStarted) return raise(kClient, kInvalidSequence);
    if (step == PageStep::End) return win::S_OK;
    const Info& entry = *list.current();
    if (!putByEntryType(name, entry.Name())) {
        if (first) list.discard();
        return win::E_INVALIDARG;
    }
    if (description && !com::isMissing(*description))
        putByEntryType(description, entry.Description());
    *plStat = kIstatOk;
    return win::S_OK;
}

// A SecurityGroup or SupervisorGroup over a new group bound to the session.
template <class Object, class Group>
HRESULT handOutGroup(const SessionRef& session, VARIANT* out, std::int32_t* plStat,
                     std::string_view name, std::string_view description)
{
    return handOut<Object>(out, plStat, [&](Object& object) {
        return object.Bind(session, std::make_unique<Group>(name, description));
    });
}

} // namespace

template <class Store> HRESULT CClient::SecurityStep(PageStep step, Store&& store)
{
    if (step == PageStep::NotStarted) return raise(kClient, kInvalidSequence);
    if (step == PageStep::End) return win::S_OK;
    return store();
}

// ---- archive groups and departments ----

HRESULT CClient::GetFirstArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarArchiveGroup) return win::E_POINTER;
        // A VARIANT of any other type receives nothing, yet the step counts as taken.
        return answerStep(kClient, archiveGroups_.first(""), kInvalidSequence, istat,
                          [&] { putByEntryType(pvarArchiveGroup, *archiveGroups_.current()); });
    });
}

HRESULT CClient::GetNextArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarArchiveGroup) return win::E_POINTER;
        return answerStep(kClient, archiveGroups_.next(), kInvalidSequence, istat,
                          [&] { putByEntryType(pvarArchiveGroup, *archiveGroups_.current()); });
    });
}

HRESULT CClient::GetFirstDepartment(VARIANT* pvarDepartment, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarDepartment) return win::E_POINTER;
        return answerStep(kClient, departments_.first(""), kInvalidSequence, istat,
                          [&] { putByEntryType(pvarDepartment, *departments_.current()); });
    });
}

HRESULT CClient::GetNextDepartment(VARIANT* pvarDepartment, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarDepartment) return win::E_POINTER;
        return answerStep(kClient, departments_.next(), kInvalidSequence, istat,
                          [&] { putByEntryType(pvarDepartment, *departments_.current()); });
    });
}

// ---- security and supervisor group names ----

HRESULT CClient::GetFirstSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                           std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!GroupName) return win::E_POINTER;
        return groupNameStep(securityGroupNames_, securityGroupNames_.first(""), true, GroupName,
                             Description, plStat);
    });
}

HRESULT CClient::GetNextSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                          std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!GroupName) return win::E_POINTER;
        return groupNameStep(securityGroupNames_, securityGroupNames_.next(), false, GroupName,
                             Description, plStat);
    });
}

HRESULT CClient::GetFirstSupervisorGroupName(VARIANT* GroupName, VARIANT* Description,
                                             std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!GroupName) return win::E_POINTER;
        return groupNameStep(supervisorGroupNames_, supervisorGroupNames_.first(""), true,
                             GroupName, Description, plStat);
    });
}

HRESULT CClient::GetNextSupervisorGroupName(VARIANT* GroupName, VARIANT* Description,
                                            std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!GroupName) return win::E_POINTER;
        return groupNameStep(supervisorGroupNames_, supervisorGroupNames_.next(), false, GroupName,
                             Description, plStat);
    });
}

// ---- groups ----

HRESULT CClient::GetSecurityGroup(BSTR GroupName, VARIANT* SecurityGroup, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityGroup) return win::E_POINTER;
        const std::string name = ansiOf(GroupName);
        auto entry =
            firstOf(session_->RetrieveSecurityGroups(name, kForward, kInclusive, kOneEntry));
        if (!entry || trimRight(entry->Name()) != name) return win::S_OK;
        return handOutGroup<CSecurityGroup, CQuivSecurityGroup>(
            session_, SecurityGroup, plStat, entry->Name(), trimRight(entry->Description()));
    });
}

HRESULT CClient::GetSupervisorGroup(BSTR GroupName, VARIANT* SupervisorGroup, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SupervisorGroup) return win::E_POINTER;
        const std::string name = ansiOf(GroupName);
        auto entry =
            firstOf(session_->RetrieveSupervisorGroups(name, kForward, kInclusive, kOneEntry));
        if (!entry || trimRight(entry->Name()) != name) return win::S_OK;
        return handOutGroup<CSupervisorGroup, CQuivSupervisorGroup>(
            session_, SupervisorGroup, plStat, entry->Name(), trimRight(entry->Description()));
    });
}

HRESULT CClient::CreateSecurityGroup(BSTR GroupName, VARIANT* SecurityGroup, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityGroup) return win::E_POINTER;
        const std::string name = ansiOf(GroupName);
        // A failed lookup does not stop the create: the server decides on Update.
        auto entry =
            firstOf(session_->RetrieveSecurityGroups(name, kForward, kInclusive, kOneEntry));
        if (entry && sameIgnoringCase(trimRight(entry->Name()), name)) {
            *plStat = kNameExists;
            return win::S_OK;
        }
        return handOutGroup<CSecurityGroup, CQuivSecurityGroup>(session_, SecurityGroup, plStat,
                                                                name, "");
    });
}

HRESULT CClient::CreateSupervisorGroup(BSTR GroupName, VARIANT* SupervisorGroup,
                                       std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SupervisorGroup) return win::E_POINTER;
        const std::string name = ansiOf(GroupName);
        auto entry =
            firstOf(session_->RetrieveSupervisorGroups(name, kForward, kInclusive, kOneEntry));
        if (entry && sameIgnoringCase(trimRight(entry->Name()), name)) {
            *plStat = kNameExists;
            return win::S_OK;
        }
        return handOutGroup<CSupervisorGroup, CQuivSupervisorGroup>(session_, SupervisorGroup,
                                                                    plStat, name, "");
    });
}

HRESULT CClient::DeleteSecurityGroup(BSTR GroupName, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        securityGroupNames_.discard();
        if (session_->DeleteSecurityGroup(ansiOf(GroupName)) == 1) *plStat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::DeleteSupervisorGroup(BSTR GroupName, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        supervisorGroupNames_.discard();
        if (session_->DeleteSupervisorGroup(ansiOf(GroupName)) == 1) *plStat = kIstatOk;
        return win::S_OK;
    });
}

// ---- security fields ----

namespace {

HRESULT handOutField(const SessionRef& session, VARIANT* out, std::int32_t* plStat,
                     std::string_view name, std::string_view description)
{
    return handOut<CSecurityField>(out, plStat, [&](CSecurityField& object) {
        return object.Bind(session, std::make_unique<CQuivSecurityField>(name, description));
    });
}

} // namespace

HRESULT CClient::GetFirstSecurityField(VARIANT* SecurityField, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityField) return win::E_POINTER;
        return SecurityStep(securityFields_.first(""), [&] {
            const CQuivSecurityField& f = *securityFields_.current();
            return handOutField(session_, SecurityField, plStat, f.Name(), f.Description());
        });
    });
}

HRESULT CClient::GetNextSecurityField(VARIANT* SecurityField, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityField) return win::E_POINTER;
        return SecurityStep(securityFields_.next(), [&] {
            const CQuivSecurityField& f = *securityFields_.current();
            return handOutField(session_, SecurityField, plStat, f.Name(), f.Description());
        });
    });
}

HRESULT CClient::CreateSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue,
                                     std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityFieldValue) return win::E_POINTER;
        const std::string name = ansiOf(FieldName);
        auto entry =
            firstOf(session_->RetrieveSecurityFields(name, kForward, kInclusive, kOneEntry));
        if (entry && sameIgnoringCase(trimRight(entry->Name()), name)) {
            *plStat = kNameExists;
            return win::S_OK;
        }
        return handOutField(session_, SecurityFieldValue, plStat, name, "");
    });
}

HRESULT CClient::GetSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityFieldValue) return win::E_POINTER;
        const std::string name = ansiOf(FieldName);
        auto entry =
            firstOf(session_->RetrieveSecurityFields(name, kForward, kInclusive, kOneEntry));
        if (!entry || trimRight(entry->Name()) != name) return win::S_OK;
        return handOutField(session_, SecurityFieldValue, plStat, entry->Name(),
                            trimRight(entry->Description()));
    });
}

HRESULT CClient::DeleteSecurityField(BSTR FieldName, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        securityFields_.discard();
        if (session_->DeleteSecurityField(ansiOf(FieldName)) == 1) *plStat = kIstatOk;
        return win::S_OK;
    });
}

// ---- security field values ----

namespace {

HRESULT handOutFieldValue(const SessionRef& session, VARIANT* out, std::int32_t* plStat,
                          std::string_view field, std::string_view value)
{
    return handOut<CSecurityFieldValue>(out, plStat, [&](CSecurityFieldValue& object) {
        return object.Bind(session, std::make_unique<CQuivSecurityFieldValue>(field, value));
    });
}

// The owner argument of GetFirstSecurityFieldValue: a string, or the empty owner.
std::string ownerOf(const VARIANT& owner)
{
    if (owner.vt == com::VT_BSTR) return ansiOf(owner.bstrVal);
    if (owner.vt == (com::VT_BYREF | com::VT_BSTR) && owner.pbstrVal)
        return ansiOf(*owner.pbstrVal);
    return {};
}

} // namespace

HRESULT CClient::GetFirstSecurityFieldValue(const VARIANT& Owner, VARIANT* SecurityField,
                                            std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityField) return win::E_POINTER;
        fieldValueOwner_ = ownerOf(Owner);
        return SecurityStep(fieldValues_.first({}), [&] {
            const CQuivSecurityFieldValue& v = *fieldValues_.current();
            return handOutFieldValue(session_, SecurityField, plStat, v.Name(), v.Value());
        });
    });
}

HRESULT CClient::GetNextSecurityFieldValue(VARIANT* SecurityFieldValue, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityFieldValue) return win::E_POINTER;
        return SecurityStep(fieldValues_.next(), [&] {
            const CQuivSecurityFieldValue& v = *fieldValues_.current();
            return handOutFieldValue(session_, SecurityFieldValue, plStat, v.Name(), v.Value());
        });
    });
}

HRESULT CClient::CreateSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                          VARIANT* SecurityFieldValue, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityFieldValue) return win::E_POINTER;
        const std::string field = ansiOf(FieldName);
        const std::string value = ansiOf(Value);
        auto entry = firstOf(session_->RetrieveSecurityFieldValues(
            ansiOf(Owner), field, value, kForward, kInclusive, kOneEntry));
        if (entry && sameIgnoringCase(trimRight(entry->Name()), field) &&
            sameIgnoringCase(trimRight(entry->Value()), value)) {
            *plStat = kNameExists;
            return win::S_OK;
        }
        // The caller sets the value and saves it with the owner through Update.
        return handOutFieldValue(session_, SecurityFieldValue, plStat, field, "");
    });
}

HRESULT CClient::GetSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                       VARIANT* SecurityFieldValue, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityFieldValue) return win::E_POINTER;
        const std::string field = ansiOf(FieldName);
        const std::string value = ansiOf(Value);
        auto entry = firstOf(session_->RetrieveSecurityFieldValues(
            ansiOf(Owner), field, value, kForward, kInclusive, kOneEntry));
        if (!entry || trimRight(entry->Name()) != field || trimRight(entry->Value()) != value)
            return win::S_OK;
        return handOutFieldValue(session_, SecurityFieldValue, plStat, field, entry->Value());
    });
}

HRESULT CClient::DeleteSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                          std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        fieldValues_.discard();
        if (session_->DeleteSecurityFieldValue(ansiOf(Owner), ansiOf(FieldName), ansiOf(Value)) ==
            1)
            *plStat = kIstatOk;
        return win::S_OK;
    });
}

// ---- supervised users ----

HRESULT CClient::GetFirstSupervisedUser(BSTR Supervisor, BSTR* UserID, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!UserID) return win::E_POINTER;
        supervisor_ = ansiOf(Supervisor);
        return answerStep(kClient, supervisedUsers_.first(""), kInvalidSequence, plStat, [&] {
            com::SysReplaceString(UserID,
                                  com::Bstr::fromAnsi(*supervisedUsers_.current()).detach());
        });
    });
}

HRESULT CClient::GetNextSupervisedUser(BSTR* UserID, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!UserID) return win::E_POINTER;
        return answerStep(kClient, supervisedUsers_.next(), kInvalidSequence, plStat, [&] {
            com::SysReplaceString(UserID,
                                  com::Bstr::fromAnsi(*supervisedUsers_.current()).detach());
        });
    });
}

HRESULT CClient::AssignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        supervisedUsers_.discard();
        if (session_->AssignSupervisor(ansiOf(Supervisor), ansiOf(UserID)) == 1) *plStat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::UnassignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        supervisedUsers_.discard();
        if (session_->UnassignSupervisor(ansiOf(Supervisor), ansiOf(UserID)) == 1)
            *plStat = kIstatOk;
        return win::S_OK;
    });
}

// ---- security indexes ----

namespace {

HRESULT handOutIndex(const SessionRef& session, VARIANT* out, std::int32_t* plStat,
                     std::unique_ptr<CQuivSecurityIndex> index)
{
    return handOut<CSecurityIndex>(out, plStat, [&](CSecurityIndex& object) {
        return object.Bind(session, std::move(index));
    });
}

HRESULT handOutIndexInfo(VARIANT* out, std::int32_t* plStat, const CQuivSecurityIndexInfo& info)
{
    return handOut<CSecurityIndexInfo>(out, plStat, [&](CSecurityIndexInfo& object) {
        object.Bind(info);
        return true;
    });
}

} // namespace

HRESULT CClient::CreateSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                     VARIANT* SecurityIndex, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityIndex) return win::E_POINTER;
        auto index = std::make_unique<CQuivSecurityIndex>(ansiOf(Owner), ansiOf(ReportName),
                                                          IndexNumber, "");
        // A new index has no criteria on the server: none are fetched for it.
        index->RemoveAll();
        return handOutIndex(session_, SecurityIndex, plStat, std::move(index));
    });
}

HRESULT CClient::GetFirstSecurityIndexInfo(BSTR Owner, VARIANT* SecurityIndexInfo,
                                           std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityIndexInfo) return win::E_POINTER;
        indexInfoOwner_ = ansiOf(Owner);
        return SecurityStep(indexInfos_.first({"", 0}), [&] {
            return handOutIndexInfo(SecurityIndexInfo, plStat, *indexInfos_.current());
        });
    });
}

HRESULT CClient::GetNextSecurityIndexInfo(VARIANT* SecurityIndexInfo, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityIndexInfo) return win::E_POINTER;
        return SecurityStep(indexInfos_.next(), [&] {
            return handOutIndexInfo(SecurityIndexInfo, plStat, *indexInfos_.current());
        });
    });
}

HRESULT CClient::DeleteSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                     std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        indexInfos_.discard();
        if (session_->DeleteSecurityIndex(ansiOf(Owner), ansiOf(ReportName), IndexNumber) == 1)
            *plStat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CClient::GetSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                  VARIANT* SecurityIndex, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityIndex) return win::E_POINTER;
        const std::string owner = ansiOf(Owner);
        const std::string report = ansiOf(ReportName);
        auto entry = firstOf(session_->RetrieveSecurityIndexInfo(owner, report, IndexNumber,
                                                                 kForward, kInclusive, kOneEntry));
        if (!entry || trimRight(entry->Owner()) != owner ||
            trimRight(entry->ReportName()) != report || entry->IndexNumber() != IndexNumber)
            return win::S_OK;
        // The criteria are fetched when first used.
        return handOutIndex(
            session_, SecurityIndex, plStat,
            std::make_unique<CQuivSecurityIndex>(owner, report, IndexNumber, entry->IndexName()));
    });
}

} // namespace qvlink
