#pragma once
// One late-bound call on an object, with the failure turned into the script error the
// language reports for it (438 for a missing member, 450 for a wrong argument count, the
// member's own number and description for an exception it raised).
#include "platform/com/EnumVariant.h"
#include "platform/script/Value.h"

#include <string_view>
#include <vector>

namespace script {

// The member's DISPID; raises 438 naming `display` (the script's text for the member)
// when the object has no such member.
com::DISPID memberId(com::IDispatch* object, std::u16string_view name, std::u16string_view display);

// `reversedArgs` in DISPPARAMS order; for a put, rgvarg[0] is the new value and goes as the
// named argument. `name` only words the error.
Value invokeObject(com::IDispatch* object, com::DISPID id, com::WORD flags,
                   std::vector<com::Variant>& reversedArgs, std::u16string_view name);

// The object's value property, as the language reads an object where a value is wanted.
Value objectValue(com::IDispatch* object);

// The enumerator of a collection (its _NewEnum); raises 451 when it has none.
com::ComPtr<com::IEnumVARIANT> enumeratorOf(com::IDispatch* object);

} // namespace script
