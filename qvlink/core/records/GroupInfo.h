#pragma once
// A group as the group lists show it: its name and description. Security groups (page
// access groups) and supervisor groups (user access groups) are listed alike.
#include <string>
#include <string_view>

namespace qvlink {

class GroupInfo {
public:
    GroupInfo() = default;
    GroupInfo(std::string_view name, std::string_view description)
        : name_(name), description_(description)
    {
    }

    std::string Name() const { return name_; }
    std::string Description() const { return description_; }

private:
    std::string name_;
    std::string description_;
};

} // namespace qvlink
