#pragma once
// An object the server keeps under a name, with a description, which is read and saved
// through the logon session: a security field, a security group, a supervisor group.
#include "qvlink/core/records/SessionBinding.h"

#include <string>
#include <string_view>

namespace qvlink {

class NamedServerObject : public SessionBinding {
public:
    NamedServerObject() = default;
    // The name is trimmed, the description kept as given.
    explicit NamedServerObject(std::string_view name, std::string_view description = {});

    std::string Name() const { return name_; }
    // Both setters remove trailing white space.
    void Name(std::string_view v);
    std::string Description() const { return description_; }
    void Description(std::string_view v);

private:
    std::string name_;
    std::string description_;
};

} // namespace qvlink
