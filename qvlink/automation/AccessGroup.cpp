/*
 * Puts a COM face on a security or supervisor group held by the core. Bind ties a group to its
 * session; after that each member first checks, through GroupMember, GroupGet or its own guard,
 * that the group is bound and initialized, and raises kNotInitialized otherwise. Member changes
 * are made on the held group, and Update sends them to the server after loading the list. Results
 * reach the caller twice, as an HRESULT and as a status in plStat.
 */
#include "qvlink/automation/AccessGroup.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PagedList.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

// Declared without a definition: an interface that has no specialization below fails to compile
// when CAccessGroup is instantiated for it.
template <class I> constexpr ObjectIdentity identityOf();
template <> constexpr ObjectIdentity identityOf<ISecurityGroup>()
{
    return {CLSID_SecurityGroup, IID_ISecurityGroup};
}
template <> constexpr ObjectIdentity identityOf<ISupervisorGroup>()
{
    return {CLSID_SupervisorGroup, IID_ISupervisorGroup};
}

} // namespace

// The group is initialized with a plain pointer to the session, and session_ keeps the reference
// next to it. As this is the only place that binds, a bound group implies a session that is not
// null, which Update relies on when it dereferences session_.
template <class I, class Group>
bool CAccessGroup<I, Group>::Bind(SessionRef session, std::unique_ptr<Group> group)
{
    if (!session || !group) return false;
    group->Initialize(session.get());
    session_ = std::move(session);
    group_.bindOwned(std::move(group));
    return true;
}

// istatMember is handed kIstatFailed as the status for failure. The bodies write plStat only when
// they have a result of their own, so returning S_OK without writing it is how they report that
// there was no entry.
template <class I, class Group>
template <class F>
HRESULT CAccessGroup<I, Group>::GroupMember(std::int32_t* plStat, F&& body)
{
    constexpr ObjectIdentity who = identityOf<I>();
    return istatMember(who.clsid, plStat, kIstatFailed, [&]() -> HRESULT {
        if (!group_.bound() || !group_->Initialized()) return raise(who, kNotInitialized);
        return body();
    });
}

template <class I, class Group>
template <class T, class F>
HRESULT CAccessGroup<I, Group>::GroupGet(T* result, F&& body)
{
    constexpr ObjectIdentity who = identityOf<I>();
    return getterMember(who.clsid, result, [&]() -> HRESULT {
        if (!group_.bound() || !group_->Initialized()) return raise(who, kNotInitialized);
        return body();
    });
}

template <class I, class Group> HRESULT CAccessGroup<I, Group>::get_Name(BSTR* name)
{
    return GroupGet(name, [&] { return newString(name, group_->Name()); });
}

template <class I, class Group> HRESULT CAccessGroup<I, Group>::get_Description(BSTR* description)
{
    return GroupGet(description, [&] { return newString(description, group_->Description()); });
}

// Has neither a result pointer nor a status, so neither helper fits and the same check is repeated
// here.
template <class I, class Group> HRESULT CAccessGroup<I, Group>::put_Description(BSTR description)
{
    constexpr ObjectIdentity who = identityOf<I>();
    return com::guardedMember(who.clsid, [&]() -> HRESULT {
        if (!group_.bound() || !group_->Initialized()) return raise(who, kNotInitialized);
        group_->Description(ansiOf(description));
        return win::S_OK;
    });
}

template <class I, class Group>
HRESULT CAccessGroup<I, Group>::GetFirstMemberName(VARIANT* Member, std::int32_t* plStat)
{
    return GroupMember(plStat, [&]() -> HRESULT {
        if (!Member) return win::E_POINTER;
        // Fetched before the state is examined, since this call is what triggers the reading of
        // the list. A null id alone does not tell an empty group from a failed read; MembersRead
        // settles which it was.
        const char* id = group_->GetFirstMemberName();
        // The list is read whole on first use: a read that failed is no empty group.
        switch (fetchedEntry(id, !group_->Initialized() || group_->MembersRead())) {
        case Fetched::NotReceived: return raise(identityOf<I>(), kListNotReceived);
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        putByEntryType(Member, id);
        *plStat = kIstatOk;
        return win::S_OK;
    });
}

template <class I, class Group>
HRESULT CAccessGroup<I, Group>::GetNextMemberName(VARIANT* Member, std::int32_t* plStat)
{
    return GroupMember(plStat, [&]() -> HRESULT {
        if (!Member) return win::E_POINTER;
        // Continuing needs a GetFirstMemberName before it; without one the call raises an error
        // instead of looking like the end of the list.
        if (!group_->GetFirstCalled()) return raise(identityOf<I>(), kInvalidSequenceInMemberLists);
        const char* id = group_->GetNextMemberName();
        // The end of the list: the call succeeds but kIstatOk is not written, so a caller's loop
        // has to test the status, not the HRESULT.
        if (!id) return win::S_OK;
        putByEntryType(Member, id);
        *plStat = kIstatOk;
        return win::S_OK;
    });
}

template <class I, class Group>
HRESULT CAccessGroup<I, Group>::AddMember(BSTR Member, std::int32_t* plStat)
{
    return GroupMember(plStat, [&]() -> HRESULT {
        // A list that cannot be read gives -1 here rather than an empty list to add to:
        // Update would otherwise replace the server's members with the ones added now.
        *plStat = acceptedStatus(group_->AddMember(ansiOf(Member)));
        return win::S_OK;
    });
}

template <class I, class Group>
HRESULT CAccessGroup<I, Group>::RemoveMember(BSTR Member, std::int32_t* plStat)
{
    return GroupMember(plStat, [&]() -> HRESULT {
        *plStat = acceptedStatus(group_->RemoveMember(ansiOf(Member)));
        return win::S_OK;
    });
}

template <class I, class Group> HRESULT CAccessGroup<I, Group>::Update(std::int32_t* plStat)
{
    // Load runs as the read step and Update as the store step, both handed to storeAfterRead,
    // which also gets plStat to fill in.
    return GroupMember(plStat, [&]() -> HRESULT {
        // The update sends the whole member list, read first.
        return storeAfterRead(
            identityOf<I>(), *session_, [&] { return group_->Load(); },
            [&] { return group_->Update(); }, plStat);
    });
}

template <class I, class Group> HRESULT CAccessGroup<I, Group>::RemoveAll(std::int32_t* plStat)
{
    return GroupMember(plStat, [&]() -> HRESULT {
        // Only empties the held list, so the status is always kIstatOk; the server learns of it
        // with Update.
        group_->RemoveAll();
        *plStat = kIstatOk;
        return win::S_OK;
    });
}

// The member templates are defined in this file alone, and the header declares these two instances
// extern. A further kind of group needs a line here as well as in the header.
template class CAccessGroup<ISecurityGroup, CQuivSecurityGroup>;
template class CAccessGroup<ISupervisorGroup, CQuivSupervisorGroup>;

} // namespace qvlink
