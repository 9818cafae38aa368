/*
 * Exposes one security field value to a COM caller, who can read it, replace it and have the
 * server store the replacement. Bind comes first, handing over the session and the record; without
 * it the members raise kNotInitialized. An edit stays in the record until Update sends it with the
 * owner and the old value.
 */
#include "qvlink/automation/CSecurityFieldValue.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

#include <string>

namespace qvlink {

namespace {

constexpr ObjectIdentity kFieldValue{CLSID_SecurityFieldValue, IID_ISecurityFieldValue};

} // namespace

bool CSecurityFieldValue::Bind(SessionRef session, std::unique_ptr<CQuivSecurityFieldValue> value)
{
    // Checked before anything is changed, so a refused call leaves an earlier binding in place.
    if (!session || !value) return false;
    value->Initialize(session.get());
    session_ = std::move(session);
    value_.bindOwned(std::move(value));
    return true;
}

HRESULT CSecurityFieldValue::get_Name(BSTR* name)
{
    return getterMember(CLSID_SecurityFieldValue, name, [&] {
        if (!Bound()) return raise(kFieldValue, kNotInitialized);
        return newString(name, value_->Name());
    });
}

HRESULT CSecurityFieldValue::get_Value(BSTR* value)
{
    return getterMember(CLSID_SecurityFieldValue, value, [&] {
        if (!Bound()) return raise(kFieldValue, kNotInitialized);
        return newString(value, value_->Value());
    });
}

HRESULT CSecurityFieldValue::put_Value(BSTR value)
{
    return com::guardedMember(CLSID_SecurityFieldValue, [&]() -> HRESULT {
        if (!Bound()) return raise(kFieldValue, kNotInitialized);
        // Overwrites the held value, and this class keeps no copy of the earlier one. To change
        // "A" to "B", a caller puts "B" and then passes "A" to Update as OldValue.
        value_->Value(ansiOf(value));
        return win::S_OK;
    });
}

HRESULT CSecurityFieldValue::Update(BSTR Owner, BSTR OldValue, std::int32_t* plStat)
{
    return istatMember(CLSID_SecurityFieldValue, plStat, kIstatFailed, [&]() -> HRESULT {
        if (!Bound()) return raise(kFieldValue, kNotInitialized);
        // Named locals keep both converted strings alive while the request below uses their
        // c_str() pointers.
        const std::string owner = ansiOf(Owner);
        const std::string oldValue = ansiOf(OldValue);
        return storeAnswer(
            kFieldValue, *session_,
            [&] { return acceptedStatus(value_->Update(owner.c_str(), oldValue.c_str())); },
            plStat);
    });
}

} // namespace qvlink
