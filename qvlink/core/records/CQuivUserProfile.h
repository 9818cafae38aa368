#pragma once
// A user as the administrator maintains it: identity, contact texts, authority level,
// password rules and an optional validity period.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// User profile record (196 bytes): the reply of the user profile request, and the body of
// the request that stores a profile.
struct UserProfileRecord {
    static constexpr std::size_t Size = 196;

    std::string userId;
    std::string name;
    // Written when a profile is stored; never read from a reply.
    std::string password;
    std::string phone;
    std::string comments;
    std::string authLevel;
    std::string department;
    std::int32_t passwordExpires = 0;
    std::int32_t passwordChangedTime = 0;
    std::int32_t enabled = 0;
    std::int32_t passwordRequiresChange = 0;
    std::int32_t allAccess = 0;
    std::int32_t expDateMarker = 0;
    std::int32_t startDate = 0;
    std::int32_t endDate = 0;

    bool operator==(const UserProfileRecord&) const = default;
    // Reads the record at `at`, leaving the password empty; false (and the reader failed)
    // when it does not fit.
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivUserProfile {
public:
    // Start and end dates count only while the marker holds this value.
    static constexpr std::int32_t ExpDateMarkerValue = 229245369; // 0x0DAA01B9

    CQuivUserProfile() = default;
    // Texts trimmed, password empty; the dates are kept only with the marker value.
    CQuivUserProfile(std::string_view userId, std::string_view name, std::string_view phone,
                     std::string_view comments, std::string_view authLevel,
                     std::string_view department, std::int32_t passwordRequiresChange,
                     std::int32_t passwordExpires, std::int32_t enabled,
                     std::int32_t passwordChangedTime, std::int32_t allAccess,
                     std::int32_t expDateMarker, std::int32_t startDate, std::int32_t endDate);
    // A profile from a reply, built as the constructor above builds it.
    explicit CQuivUserProfile(const UserProfileRecord& record);

    // Writes every field of the record, the password included.
    void GetUserProfileDef(UserProfileRecord& record) const;

    // The same object or the same user id.
    bool operator==(const CQuivUserProfile& other) const
    {
        return this == &other || userId_ == other.userId_;
    }

    std::string UserID() const { return userId_; }
    void UserID(std::string_view v) { userId_ = v; }
    std::string Name() const { return name_; }
    void Name(std::string_view v) { name_ = v; }
    std::string Phone() const { return phone_; }
    void Phone(std::string_view v) { phone_ = v; }
    std::string Comments() const { return comments_; }
    void Comments(std::string_view v) { comments_ = v; }
    std::string AuthLevel() const { return authLevel_; }
    void AuthLevel(std::string_view v) { authLevel_ = v; }
    std::string Department() const { return department_; }
    void Department(std::string_view v) { department_ = v; }
    std::string Password() const { return password_; }
    // Also marks the password as changed, which the store request tells the server.
    void Password(std::string_view v);

    std::int32_t PasswordExpires() const { return passwordExpires_; }
    void PasswordExpires(std::int32_t v) { passwordExpires_ = v; }
    std::int32_t PasswordRequiresChange() const { return passwordRequiresChange_; }
    void PasswordRequiresChange(std::int32_t v) { passwordRequiresChange_ = v; }
    std::int32_t Enabled() const { return enabled_; }
    void Enabled(std::int32_t v) { enabled_ = v; }
    std::int32_t AllAccess() const { return allAccess_; }
    void AllAccess(std::int32_t v) { allAccess_ = v; }
    std::int32_t startDate() const { return startDate_; }
    void startDate(std::int32_t v) { startDate_ = v; }
    std::int32_t endDate() const { return endDate_; }
    void endDate(std::int32_t v) { endDate_ = v; }

    std::int32_t PasswordChanged() const { return passwordChanged_; }
    std::int32_t PasswordChangedTime() const { return passwordChangedTime_; }
    std::int32_t GetExpDateMarker() const { return expDateMarker_; }
    void SetExpDateMarker() { expDateMarker_ = ExpDateMarkerValue; }
    bool ExpirationDatePresent() const { return expDateMarker_ == ExpDateMarkerValue; }

private:
    std::string userId_;
    std::string password_;
    std::string name_;
    std::string phone_;
    std::string comments_;
    std::string authLevel_;
    std::string department_;
    std::int32_t passwordChanged_ = 0;
    std::int32_t passwordExpires_ = 0;
    std::int32_t passwordRequiresChange_ = 0;
    std::int32_t enabled_ = 1;
    std::int32_t passwordChangedTime_ = 0;
    std::int32_t allAccess_ = 0;
    std::int32_t startDate_ = 0;
    std::int32_t endDate_ = 0;
    std::int32_t expDateMarker_ = 0;
};

} // namespace qvlink
