/*
 * Lets a COM caller read a security field, change its description and send the change to the
 * server. Bind must succeed first, as it supplies the session and the record that the other
 * members work on; until then they raise kNotInitialized. put_Description alters only the held
 * record, and Update makes the request.
 */
#include "qvlink/automation/CSecurityField.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kField{CLSID_SecurityField, IID_ISecurityField};

} // namespace

bool CSecurityField::Bind(SessionRef session, std::unique_ptr<CQuivSecurityField> field)
{
    if (!session || !field) return false;
    // Must come before the move below, which leaves the session argument empty.
    field->Initialize(session.get());
    session_ = std::move(session);
    field_.bindOwned(std::move(field));
    return true;
}

HRESULT CSecurityField::get_Name(BSTR* name)
{
    return getterMember(CLSID_SecurityField, name, [&] {
        if (!Bound()) return raise(kField, kNotInitialized);
        return newString(name, field_->Name());
    });
}

HRESULT CSecurityField::get_Description(BSTR* description)
{
    return getterMember(CLSID_SecurityField, description, [&] {
        if (!Bound()) return raise(kField, kNotInitialized);
        return newString(description, field_->Description());
    });
}

HRESULT CSecurityField::put_Description(BSTR description)
{
    return com::guardedMember(CLSID_SecurityField, [&]() -> HRESULT {
        if (!Bound()) return raise(kField, kNotInitialized);
        field_->Description(ansiOf(description));
        return win::S_OK;
    });
}

HRESULT CSecurityField::Update(std::int32_t* plStat)
{
    return istatMember(CLSID_SecurityField, plStat, kIstatFailed, [&]() -> HRESULT {
        if (!Bound()) return raise(kField, kNotInitialized);
        // Dereferencing session_ is sound here: Bind sets it before field_, so a bound field
        // implies a session.
        return storeAnswer(
            kField, *session_, [&] { return acceptedStatus(field_->Update()); }, plStat);
    });
}

} // namespace qvlink
