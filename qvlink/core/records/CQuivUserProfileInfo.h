#pragma once
// A user together with the report groups the user may see; the group list lives on the
// server and is read through the logon session.
#include "qvlink/core/records/SessionBinding.h"

#include <string>
#include <string_view>

namespace qvlink {

// Assignment is written out because it takes the other's user id alone and keeps this
// object's session; copy and move construction take everything.
class CQuivUserProfileInfo : public SessionBinding {
public:
    // The user id is trimmed; the object is not bound to a session yet.
    explicit CQuivUserProfileInfo(std::string_view userId);
    CQuivUserProfileInfo(const CQuivUserProfileInfo&) = default;
    CQuivUserProfileInfo(CQuivUserProfileInfo&&) = default;
    // Takes the other's user id alone; with no move assignment declared, assigning from a
    // temporary does the same.
    CQuivUserProfileInfo& operator=(const CQuivUserProfileInfo& other);

    // The same object or the same user id.
    bool operator==(const CQuivUserProfileInfo& other) const
    {
        return this == &other || userId_ == other.userId_;
    }

    std::string UserID() const { return userId_; }
    // Removes trailing white space.
    void UserID(std::string_view v);

private:
    std::string userId_;
};

} // namespace qvlink
