#pragma once
// A user id with the user's name, as the user lists show them.
#include <string>
#include <string_view>

namespace qvlink {

class CQuivUserIDName {
public:
    CQuivUserIDName() = default;
    CQuivUserIDName(std::string_view userId, std::string_view name) : userId_(userId), name_(name)
    {
    }

    // The same object or the same user id.
    bool operator==(const CQuivUserIDName& other) const
    {
        return this == &other || userId_ == other.userId_;
    }

    std::string UserID() const { return userId_; }
    void UserID(std::string_view v) { userId_ = v; }
    std::string Name() const { return name_; }
    void Name(std::string_view v) { name_ = v; }

private:
    std::string userId_;
    std::string name_;
};

} // namespace qvlink
