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
    void GetUserProfileDef(UserProfileRecord& record) const { record = m_; }

    // The same object or the same user id.
    bool operator==(const CQuivUserProfile& other) const
    {
        return this == &other || m_.userId == other.m_.userId;
    }

    std::string UserID() const { return m_.userId; }
    void UserID(std::string_view v) { m_.userId = v; }
    std::string Name() const { return m_.name; }
    void Name(std::string_view v) { m_.name = v; }
    std::string Phone() const { return m_.phone; }
    void Phone(std::string_view v) { m_.phone = v; }
    std::string Comments() const { return m_.comments; }
    void Comments(std::string_view v) { m_.comments = v; }
    std::string AuthLevel() const { return m_.authLevel; }
    void AuthLevel(std::string_view v) { m_.authLevel = v; }
    std::string Department() const { return m_.department; }
    void Department(std::string_view v) { m_.department = v; }
    std::string Password() const { return m_.password; }
    // Also marks the password as changed, which the store request tells the server.
    void Password(std::string_view v);

    std::int32_t PasswordExpires() const { return m_.passwordExpires; }
    void PasswordExpires(std::int32_t v) { m_.passwordExpires = v; }
    std::int32_t PasswordRequiresChange() const { return m_.passwordRequiresChange; }
    void PasswordRequiresChange(std::int32_t v) { m_.passwordRequiresChange = v; }
    std::int32_t Enabled() const { return m_.enabled; }
    void Enabled(std::int32_t v) { m_.enabled = v; }
    std::int32_t AllAccess() const { return m_.allAccess; }
    void AllAccess(std::int32_t v) { m_.allAccess = v; }
    std::int32_t startDate() const { return m_.startDate; }
    void startDate(std::int32_t v) { m_.startDate = v; }
    std::int32_t endDate() const { return m_.endDate; }
    void endDate(std::int32_t v) { m_.endDate = v; }

    std::int32_t PasswordChanged() const { return passwordChanged_; }
    std::int32_t PasswordChangedTime() const { return m_.passwordChangedTime; }
    std::int32_t GetExpDateMarker() const { return m_.expDateMarker; }
    void SetExpDateMarker() { m_.expDateMarker = ExpDateMarkerValue; }
    bool ExpirationDatePresent() const { return m_.expDateMarker == ExpDateMarkerValue; }

private:
    // A record of the defaults the class starts from.
    static UserProfileRecord blank()
    {
        UserProfileRecord record;
        record.enabled = 1;
        return record;
    }

    UserProfileRecord m_ = blank();
    // Not part of the record: whether Password was set since the profile was built.
    std::int32_t passwordChanged_ = 0;
};

} // namespace qvlink
