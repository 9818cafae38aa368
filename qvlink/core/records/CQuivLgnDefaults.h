#pragma once
// The server-wide logon policy: password rules, idle logoff and logon attempts.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>

namespace qvlink {

// Logon defaults record (24 bytes): six 32-bit settings.
struct LgnDefaultsRecord {
    static constexpr std::size_t Size = 24;

    std::int32_t passwordMinLength = 0;
    std::int32_t passwordDuration = 0;
    std::int32_t passwordNeverExpires = 0;
    std::int32_t idleLogoffTime = 0;
    std::int32_t logonAttempts = 0;
    std::int32_t userIdAsPassword = 0;

    bool operator==(const LgnDefaultsRecord&) const = default;
    // Reads the record at `at`; false (and the reader failed) when it does not fit.
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivLgnDefaults {
public:
    // Passwords never expire and the user id may serve as password; everything else 0.
    CQuivLgnDefaults() = default;
    explicit CQuivLgnDefaults(const LgnDefaultsRecord& record) : settings_(record) {}
    CQuivLgnDefaults& operator=(const LgnDefaultsRecord& record)
    {
        settings_ = record;
        return *this;
    }

    void GetLgnDefaultsDef(LgnDefaultsRecord& record) const { record = settings_; }

    std::int32_t PasswordMinLength() const { return settings_.passwordMinLength; }
    void PasswordMinLength(std::int32_t v) { settings_.passwordMinLength = v; }
    std::int32_t PasswordDuration() const { return settings_.passwordDuration; }
    void PasswordDuration(std::int32_t v) { settings_.passwordDuration = v; }
    std::int32_t PasswordNeverExpires() const { return settings_.passwordNeverExpires; }
    void PasswordNeverExpires(std::int32_t v) { settings_.passwordNeverExpires = v; }
    std::int32_t IdleLogoffTime() const { return settings_.idleLogoffTime; }
    void IdleLogoffTime(std::int32_t v) { settings_.idleLogoffTime = v; }
    std::int32_t LogonAttempts() const { return settings_.logonAttempts; }
    void LogonAttempts(std::int32_t v) { settings_.logonAttempts = v; }
    std::int32_t UserIdAsPassword() const { return settings_.userIdAsPassword; }
    void UserIdAsPassword(std::int32_t v) { settings_.userIdAsPassword = v; }

private:
    LgnDefaultsRecord settings_{0, 0, 1, 0, 0, 1};
};

} // namespace qvlink
