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

// Answers the script calls that browse, look up, create and delete groups, departments, fields,
// field values, supervised users and security indexes. A GetFirst and its GetNext share a paged
// list kept in the client: the list takes the step, then answerStep gets a callback that hands out
// the current entry, so GetFirst has to come before GetNext. The Get members ask the server for
// one entry from the wanted key and compare what came back with that key, as do the Create members
// apart from CreateSecurityIndex. The Delete, assign and unassign members drop the walk their
// change could make stale, then pass the request to the session.
constexpr ObjectIdentity kClient{CLSID_Client, IID_IClient};

// An exact lookup asks for one entry forward from its key, inclusive.
constexpr std::int32_t kForward = 1;
constexpr std::int32_t kInclusive = 1;
// One entry is enough, because the callers compare it with the key they asked for and treat any
// other entry as "not there".
constexpr std::int32_t kOneEntry = 1;
// A create member finds the name on the server, in any case.
constexpr std::int32_t kNameExists = -2;

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // With both ends given, std::equal also compares the lengths: "HR" and "HRX" differ, and
    // neither text is read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::toupper is undefined for negative values other than EOF, which a plain char above
        // 127 can be, hence the cast. The folding follows the C locale, so in the default "C"
        // locale accented letters in different case stay different.
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

// The first entry of a one-entry lookup, or nothing.
template <class T> std::optional<T> firstOf(std::optional<std::vector<T>> page)
{
    // No answer and an empty page give the same result here. A caller that must tell them apart
    // goes through lookedUp, which tests the page first.
    if (!page || page->empty()) return std::nullopt;
    // The page is this function's own parameter, so its entry can be moved out.
    return std::move(page->front());
}

// A one-entry lookup that got no answer (the request failed or was refused): the Get
// members raise kListNotReceived for it rather than answer "no such object", which a
// caller deciding whether something is gone would take for the server's word.
template <class T> struct LookedUp {
    // False by default, so that an empty LookedUp reads as "no answer". An entry is present only
    // together with answered set to true.
    bool answered = false;
    std::optional<T> entry;
};
// Keeps three outcomes apart: no page gives {false, nothing}, an empty page gives {true, nothing},
// and a page holding PAY gives {true, PAY}.
template <class T> LookedUp<T> lookedUp(std::optional<std::vector<T>> page)
{
    // This has to be tested before the page is moved into firstOf, which would turn a failed
    // request into an ordinary "nothing found".
    if (!page) return {};
    return {true, firstOf(std::move(page))};
}

// A name walk's step: the name into `out` by its type on entry. A VARIANT of any other
// type receives nothing, yet the step counts as taken.
HRESULT nameByEntryTypeStep(PagedList<std::string, std::string>& list, PageStep step, VARIANT* out,
                            std::int32_t* istat)
{
    // The result of putByEntryType is dropped on purpose: that is what lets a VARIANT of an
    // unsupported type count as a step taken, where groupNameStep refuses it. The callback sets no
    // status, so the status is left to answerStep.
    return answerStep(kClient, step, kInvalidSequence, istat,
                      [&] { putByEntryType(out, *list.current()); });
}

// A group name walk's step: the name into `name` by its type on entry (any other type
// answers E_INVALIDARG, and a GetFirst leaves the walk not started), the description,
// when given, into `description` the same way.
template <class Info>
HRESULT groupNameStep(PagedList<Info, std::string>& list, PageStep step, bool first, VARIANT* name,
                      VARIANT* description, std::int32_t* plStat)
{
    // The step was already taken when the caller evaluated the arguments, so current() is the new
    // entry. This callback returns an HRESULT and sets the status itself.
    return answerStep(kClient, step, kInvalidSequence, plStat, [&]() -> HRESULT {
        // A reference into the list: it must not be used once the list has been discarded below.
        const Info& entry = *list.current();
        if (!putByEntryType(name, entry.Name())) {
            // Only a GetFirst undoes its walk. A GetNext refused here has already moved: if it was
            // refused at B, the following GetNext goes on to the entry after B.
            if (first) list.discard();
            return win::E_INVALIDARG;
        }
        // The description is optional: a null pointer or an omitted argument is passed over.
        // Unlike the name, a description that cannot be stored fails nothing, since the result is
        // not tested.
        if (description && !com::isMissing(*description))
            putByEntryType(description, entry.Description());
        *plStat = kIstatOk;
        return win::S_OK;
    });
}

// What the Get and Create members of one kind of named security object need: the object
// handed out, the record it wraps and the session's lookup of a name.
template <class O, class R, auto Lookup> struct NamedKind {
    using Object = O;
    using Record = R;
    // A pointer to a CQuivClient member function, fixed at compile time. A further kind fits only
    // if its lookup takes a name, direction, inclusiveness and count, its entries offer Name() and
    // Description(), and its record can be built from those two texts.
    static constexpr auto lookup = Lookup;
};
using SecurityGroupKind =
    NamedKind<CSecurityGroup, CQuivSecurityGroup, &CQuivClient::RetrieveSecurityGroups>;
using SupervisorGroupKind =
    NamedKind<CSupervisorGroup, CQuivSupervisorGroup, &CQuivClient::RetrieveSupervisorGroups>;
using SecurityFieldKind =
    NamedKind<CSecurityField, CQuivSecurityField, &CQuivClient::RetrieveSecurityFields>;

// A new object of the kind over a record bound to the session.
template <class Kind>
HRESULT handOutNamed(const SessionRef& session, VARIANT* out, std::int32_t* plStat,
                     std::string_view name, std::string_view description)
{
    using Object = typename Kind::Object;
    // The record is built inside the binder, and its ownership goes straight to the new object. It
    // is a fresh record rather than the fetched entry, so nothing but the name and description
    // passes from a lookup to the object.
    return handOut<Object>(out, plStat, [&](Object& object) {
        return object.Bind(session, std::make_unique<typename Kind::Record>(name, description));
    });
}

// The entry at `name` of a one-entry lookup, or nothing.
template <class Kind> auto lookUpName(CQuivClient& session, std::string_view name)
{
    // The parentheses around session.*Kind::lookup are required, because a function call binds
    // tighter than the .* operator.
    return lookedUp((session.*Kind::lookup)(name, kForward, kInclusive, kOneEntry));
}

// A Get member's body: the object named exactly `nameArg`; none leaves the status -1.
template <class Kind>
HRESULT getNamed(const SessionRef& session, BSTR nameArg, VARIANT* out, std::int32_t* plStat)
{
    // Checked before the lookup, so that a call that could not receive its object sends no
    // request.
    if (!out) return win::E_POINTER;
    const std::string name = ansiOf(nameArg);
    auto [answered, entry] = lookUpName<Kind>(*session, name);
    // Must come before the test of the entry: without an answer the entry is empty too, and the
    // failure would pass for "no such object".
    if (!answered) return raise(kClient, kListNotReceived);
    // The forward lookup may bring a later name: asked for PAY where only PAYROLL exists, it can
    // return PAYROLL, which is not equal, so the member succeeds without an object. The comparison
    // minds case, so Pay does not find PAY, although createNamed would take the two for the same
    // name. The server's name is trimmed, while the caller's is compared as given.
    if (!entry || trimRight(entry->Name()) != name) return win::S_OK;
    return handOutNamed<Kind>(session, out, plStat, entry->Name(), trimRight(entry->Description()));
}

// A Create member's body: a new object of the name, unless the server has the name in any
// case already. A lookup that got no answer, or was refused, says nothing about the name:
// it raises, since the new object's Update would store over an object of that name.
template <class Kind>
HRESULT createNamed(const SessionRef& session, BSTR nameArg, VARIANT* out, std::int32_t* plStat)
{
    if (!out) return win::E_POINTER;
    const std::string name = ansiOf(nameArg);
    auto [answered, entry] = lookUpName<Kind>(*session, name);
    if (!answered) return raise(kClient, kListNotReceived);
    // Asked to create pay where the server answers with PAY, this sets status -2 and hands out
    // nothing. An entry with another name, such as PAYROLL, means the name is free.
    if (entry && sameIgnoringCase(trimRight(entry->Name()), name)) {
        *plStat = kNameExists;
        // An existing name is a regular answer and not an error: the caller has to read the status
        // to learn that no object was stored.
        return win::S_OK;
    }
    // The object carries the name as the caller spelled it. Up to here the server has only been
    // asked about the name; storing the object is left to its Update.
    return handOutNamed<Kind>(session, out, plStat, name, "");
}

} // namespace

template <class List, class Store>
HRESULT CClient::SecurityStep(const List&, PageStep step, Store&& store)
{
    // Takes whatever status answerStep writes, and is then dropped. The member's own status
    // therefore changes only inside `store`: a step that never reaches `store` leaves it as it
    // stood before.
    std::int32_t unused = kIstatFailed;
    // `store` hands out the entry and sets the member's status itself.
    return answerStep(kClient, step, kInvalidSequence, &unused, std::forward<Store>(store));
}

// ---- archive groups and departments ----

HRESULT CClient::GetFirstArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        // Tested ahead of first(), so that a null argument does not restart a walk in progress.
        if (!pvarArchiveGroup) return win::E_POINTER;
        return nameByEntryTypeStep(archiveGroups_, archiveGroups_.first(""), pvarArchiveGroup,
                                   istat);
    });
}

// Continues the walk that GetFirstArchiveGroup left in archiveGroups_; the position lives in the
// client, not with the caller.
HRESULT CClient::GetNextArchiveGroup(VARIANT* pvarArchiveGroup, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        // Tested ahead of next(), so that a call with nowhere to put the name does not use up an
        // entry.
        if (!pvarArchiveGroup) return win::E_POINTER;
        return nameByEntryTypeStep(archiveGroups_, archiveGroups_.next(), pvarArchiveGroup, istat);
    });
}

// Departments have a list of their own, so a script can walk them and the archive groups in turns
// without losing either position.
HRESULT CClient::GetFirstDepartment(VARIANT* pvarDepartment, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarDepartment) return win::E_POINTER;
        return nameByEntryTypeStep(departments_, departments_.first(""), pvarDepartment, istat);
    });
}

HRESULT CClient::GetNextDepartment(VARIANT* pvarDepartment, std::int32_t* istat)
{
    return CatalogueMember(istat, [&]() -> HRESULT {
        if (!pvarDepartment) return win::E_POINTER;
        return nameByEntryTypeStep(departments_, departments_.next(), pvarDepartment, istat);
    });
}

// ---- security and supervisor group names ----

HRESULT CClient::GetFirstSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                           std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!GroupName) return win::E_POINTER;
        // The true marks a GetFirst: if GroupName has a type that cannot take the name, the walk
        // just started is dropped again.
        return groupNameStep(securityGroupNames_, securityGroupNames_.first(""), true, GroupName,
                             Description, plStat);
    });
}

HRESULT CClient::GetNextSecurityGroupName(VARIANT* GroupName, VARIANT* Description,
                                          std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!GroupName) return win::E_POINTER;
        // The false keeps the walk alive when GroupName cannot take the name, though that entry
        // has then been passed.
        return groupNameStep(securityGroupNames_, securityGroupNames_.next(), false, GroupName,
                             Description, plStat);
    });
}

HRESULT CClient::GetFirstSupervisorGroupName(VARIANT* GroupName, VARIANT* Description,
                                             std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!GroupName) return win::E_POINTER;
        // Uses the supervisor groups' own list, so this walk and that of the security groups do
        // not disturb each other.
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
    return CatalogueMember(plStat, [&] {
        return getNamed<SecurityGroupKind>(session_, GroupName, SecurityGroup, plStat);
    });
}

HRESULT CClient::GetSupervisorGroup(BSTR GroupName, VARIANT* SupervisorGroup, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&] {
        return getNamed<SupervisorGroupKind>(session_, GroupName, SupervisorGroup, plStat);
    });
}

HRESULT CClient::CreateSecurityGroup(BSTR GroupName, VARIANT* SecurityGroup, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&] {
        return createNamed<SecurityGroupKind>(session_, GroupName, SecurityGroup, plStat);
    });
}

HRESULT CClient::CreateSupervisorGroup(BSTR GroupName, VARIANT* SupervisorGroup,
                                       std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&] {
        return createNamed<SupervisorGroupKind>(session_, GroupName, SupervisorGroup, plStat);
    });
}

HRESULT CClient::DeleteSecurityGroup(BSTR GroupName, std::int32_t* plStat)
{
    return AcceptedMember(plStat, [&] {
        // Dropped before the request and whatever its outcome, since pages already held could
        // still list the deleted group. A script that deletes while walking has to begin again
        // with GetFirstSecurityGroupName.
        securityGroupNames_.discard();
        return session_->DeleteSecurityGroup(ansiOf(GroupName));
    });
}

HRESULT CClient::DeleteSupervisorGroup(BSTR GroupName, std::int32_t* plStat)
{
    return AcceptedMember(plStat, [&] {
        // Only the supervisor group walk is dropped; a walk over the security groups goes on.
        supervisorGroupNames_.discard();
        return session_->DeleteSupervisorGroup(ansiOf(GroupName));
    });
}

// ---- security fields ----

HRESULT CClient::GetFirstSecurityField(VARIANT* SecurityField, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityField) return win::E_POINTER;
        // The callback reads current() when it is run inside SecurityStep, after first() has
        // returned, so it does not matter in which order the arguments are evaluated.
        return SecurityStep(securityFields_, securityFields_.first(""), [&] {
            const CQuivSecurityField& f = *securityFields_.current();
            return handOutNamed<SecurityFieldKind>(session_, SecurityField, plStat, f.Name(),
                                                   f.Description());
        });
    });
}

HRESULT CClient::GetNextSecurityField(VARIANT* SecurityField, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityField) return win::E_POINTER;
        // Builds another object for the new entry. The object from the previous step is not
        // rebound to it.
        return SecurityStep(securityFields_, securityFields_.next(), [&] {
            const CQuivSecurityField& f = *securityFields_.current();
            return handOutNamed<SecurityFieldKind>(session_, SecurityField, plStat, f.Name(),
                                                   f.Description());
        });
    });
}

// Despite its name, the SecurityFieldValue argument receives a security field object, as it does
// in GetSecurityField.
HRESULT CClient::CreateSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue,
                                     std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&] {
        return createNamed<SecurityFieldKind>(session_, FieldName, SecurityFieldValue, plStat);
    });
}

HRESULT CClient::GetSecurityField(BSTR FieldName, VARIANT* SecurityFieldValue, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&] {
        return getNamed<SecurityFieldKind>(session_, FieldName, SecurityFieldValue, plStat);
    });
}

HRESULT CClient::DeleteSecurityField(BSTR FieldName, std::int32_t* plStat)
{
    return AcceptedMember(plStat, [&] {
        // Pages already held could still list the deleted field, so the walk has to begin again
        // with GetFirstSecurityField.
        securityFields_.discard();
        return session_->DeleteSecurityField(ansiOf(FieldName));
    });
}

// ---- security field values ----

namespace {

HRESULT handOutFieldValue(const SessionRef& session, VARIANT* out, std::int32_t* plStat,
                          std::string_view field, std::string_view value)
{
    // Field and value have the same type, so swapping them would compile unnoticed: the field goes
    // first, both here and in the record.
    return handOut<CSecurityFieldValue>(out, plStat, [&](CSecurityFieldValue& object) {
        return object.Bind(session, std::make_unique<CQuivSecurityFieldValue>(field, value));
    });
}

// The entry at the owner's field and value of a one-entry lookup, or nothing.
LookedUp<CQuivSecurityFieldValue> lookUpFieldValue(CQuivClient& session, std::string_view owner,
                                                   std::string_view field, std::string_view value)
{
    // The key has three parts, and their order matters since all are plain texts: owner, field,
    // value. The result keeps "no answer" apart from "nothing found", as for the named objects.
    return lookedUp(
        session.RetrieveSecurityFieldValues(owner, field, value, kForward, kInclusive, kOneEntry));
}

// The owner argument of GetFirstSecurityFieldValue: a string, or the empty owner.
std::string ownerOf(const VARIANT& owner)
{
    if (owner.vt == com::VT_BSTR) return ansiOf(owner.bstrVal);
    // A string passed by reference comes as a pointer to the BSTR, which is tested before it is
    // followed.
    if (owner.vt == (com::VT_BYREF | com::VT_BSTR) && owner.pbstrVal)
        return ansiOf(*owner.pbstrVal);
    // Any other type, such as a number, an omitted argument or a reference to another VARIANT,
    // ends here without an error and walks the values of the empty owner.
    return {};
}

} // namespace

HRESULT CClient::GetFirstSecurityFieldValue(const VARIANT& Owner, VARIANT* SecurityField,
                                            std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityField) return win::E_POINTER;
        // first() is not given the owner, so it has to be in place before the walk starts. It
        // stays set for GetNextSecurityFieldValue, which takes no owner.
        fieldValueOwner_ = ownerOf(Owner);
        return SecurityStep(fieldValues_, fieldValues_.first({}), [&] {
            const CQuivSecurityFieldValue& v = *fieldValues_.current();
            return handOutFieldValue(session_, SecurityField, plStat, v.Name(), v.Value());
        });
    });
}

HRESULT CClient::GetNextSecurityFieldValue(VARIANT* SecurityFieldValue, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityFieldValue) return win::E_POINTER;
        // Goes on with the owner of the last GetFirstSecurityFieldValue.
        return SecurityStep(fieldValues_, fieldValues_.next(), [&] {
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
        // Serves the duplicate check only: the object handed out below starts with an empty value,
        // not with this one.
        const std::string value = ansiOf(Value);
        // As for the named objects: a lookup without an answer says nothing about the value.
        auto [answered, entry] = lookUpFieldValue(*session_, ansiOf(Owner), field, value);
        if (!answered) return raise(kClient, kListNotReceived);
        // Both parts must agree for a duplicate. Asked for color and red, an entry COLOR with RED
        // answers -2, while COLOR with BLUE leaves the way free.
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
        auto [answered, entry] = lookUpFieldValue(*session_, ansiOf(Owner), field, value);
        if (!answered) return raise(kClient, kListNotReceived);
        // Here both parts must match exactly, case included. Any other entry is a neighbour
        // brought by the forward lookup, and the member succeeds without an object.
        if (!entry || trimRight(entry->Name()) != field || trimRight(entry->Value()) != value)
            return win::S_OK;
        return handOutFieldValue(session_, SecurityFieldValue, plStat, field, entry->Value());
    });
}

HRESULT CClient::DeleteSecurityFieldValue(BSTR Owner, BSTR FieldName, BSTR Value,
                                          std::int32_t* plStat)
{
    return AcceptedMember(plStat, [&] {
        // The walk is dropped whichever owner it was started for; the owner given here is not
        // compared with the walk's.
        fieldValues_.discard();
        return session_->DeleteSecurityFieldValue(ansiOf(Owner), ansiOf(FieldName), ansiOf(Value));
    });
}

// ---- supervised users ----

HRESULT CClient::GetFirstSupervisedUser(BSTR Supervisor, BSTR* UserID, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!UserID) return win::E_POINTER;
        // Stored before first(), which is not given the supervisor; GetNextSupervisedUser takes
        // none either and relies on this one.
        supervisor_ = ansiOf(Supervisor);
        const PageStep step = supervisedUsers_.first("");
        return answerStep(kClient, step, kInvalidSequence, plStat, [&] {
            // detach() takes the string away from the temporary Bstr, which would otherwise free
            // it at the end of the statement while the caller still holds it. If the callback is
            // not run, UserID is left alone.
            com::SysReplaceString(UserID,
                                  com::Bstr::fromAnsi(*supervisedUsers_.current()).detach());
        });
    });
}

HRESULT CClient::GetNextSupervisedUser(BSTR* UserID, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!UserID) return win::E_POINTER;
        // The step is taken before answerStep is called, so current() inside the callback is the
        // entry just reached.
        const PageStep step = supervisedUsers_.next();
        return answerStep(kClient, step, kInvalidSequence, plStat, [&] {
            com::SysReplaceString(UserID,
                                  com::Bstr::fromAnsi(*supervisedUsers_.current()).detach());
        });
    });
}

HRESULT CClient::AssignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat)
{
    return AcceptedMember(plStat, [&] {
        // Dropped whichever supervisor is being walked, because the list of supervised users may
        // change with this request.
        supervisedUsers_.discard();
        return session_->AssignSupervisor(ansiOf(Supervisor), ansiOf(UserID));
    });
}

HRESULT CClient::UnassignSupervisor(BSTR Supervisor, BSTR UserID, std::int32_t* plStat)
{
    return AcceptedMember(plStat, [&] {
        supervisedUsers_.discard();
        return session_->UnassignSupervisor(ansiOf(Supervisor), ansiOf(UserID));
    });
}

// ---- security indexes ----

namespace {

HRESULT handOutIndex(const SessionRef& session, VARIANT* out, std::int32_t* plStat,
                     std::unique_ptr<CQuivSecurityIndex> index)
{
    // The binder moves the index out of this function's parameter, so it can be run once only. If
    // it is not run at all, the index is freed with the parameter.
    return handOut<CSecurityIndex>(out, plStat, [&](CSecurityIndex& object) {
        return object.Bind(session, std::move(index));
    });
}

HRESULT handOutIndexInfo(VARIANT* out, std::int32_t* plStat, const CQuivSecurityIndexInfo& info)
{
    return handOut<CSecurityIndexInfo>(out, plStat, [&](CSecurityIndexInfo& object) {
        object.Bind(info);
        // This Bind reports no result and needs no session, so the binder itself tells handOut
        // that it succeeded.
        return true;
    });
}

} // namespace

HRESULT CClient::CreateSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                     VARIANT* SecurityIndex, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityIndex) return win::E_POINTER;
        // Unlike the other Create members this one makes no lookup, so it does not answer -2 for
        // an index that exists already. The last argument is the index name, left empty here.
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
        // Kept for the whole walk and set before first(), whose start key holds just a report name
        // and an index number.
        indexInfoOwner_ = ansiOf(Owner);
        return SecurityStep(indexInfos_, indexInfos_.first({"", 0}), [&] {
            return handOutIndexInfo(SecurityIndexInfo, plStat, *indexInfos_.current());
        });
    });
}

HRESULT CClient::GetNextSecurityIndexInfo(VARIANT* SecurityIndexInfo, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityIndexInfo) return win::E_POINTER;
        return SecurityStep(indexInfos_, indexInfos_.next(), [&] {
            return handOutIndexInfo(SecurityIndexInfo, plStat, *indexInfos_.current());
        });
    });
}

HRESULT CClient::DeleteSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                     std::int32_t* plStat)
{
    return AcceptedMember(plStat, [&] {
        // Drops the walk over the index infos, whose pages could still list the deleted index.
        indexInfos_.discard();
        return session_->DeleteSecurityIndex(ansiOf(Owner), ansiOf(ReportName), IndexNumber);
    });
}

HRESULT CClient::GetSecurityIndex(BSTR Owner, BSTR ReportName, std::int32_t IndexNumber,
                                  VARIANT* SecurityIndex, std::int32_t* plStat)
{
    return CatalogueMember(plStat, [&]() -> HRESULT {
        if (!SecurityIndex) return win::E_POINTER;
        const std::string owner = ansiOf(Owner);
        const std::string report = ansiOf(ReportName);
        // The lookup asks for the index's info entry, which supplies the index name for the object
        // built below.
        auto [answered, entry] = lookedUp(session_->RetrieveSecurityIndexInfo(
            owner, report, IndexNumber, kForward, kInclusive, kOneEntry));
        if (!answered) return raise(kClient, kListNotReceived);
        // All three parts of the key must agree. Asked for index 3 of report PAY, a forward lookup
        // can bring index 5 of PAY: the numbers differ, so the member succeeds without an object.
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
