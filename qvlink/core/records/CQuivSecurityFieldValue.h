#pragma once
// One value of a security field that an owner (a user or a page access group) holds.
#include "qvlink/core/records/SessionBinding.h"

#include <string>
#include <string_view>

namespace qvlink {

class CQuivSecurityFieldValue : public SessionBinding {
public:
    CQuivSecurityFieldValue() = default;
    // Both texts are trimmed.
    explicit CQuivSecurityFieldValue(std::string_view fieldName, std::string_view value = {});

    // The security field's name.
    std::string Name() const { return name_; }
    void Name(std::string_view v);
    std::string Value() const { return value_; }
    void Value(std::string_view v);

    // Saves the value for `owner`, replacing `oldValue` (the value itself for a new one):
    // the server's answer, 1 or 0; 0 when not initialized or the owner is null.
    int Update(const char* owner, const char* oldValue);

private:
    std::string name_;
    std::string value_;
};

} // namespace qvlink
