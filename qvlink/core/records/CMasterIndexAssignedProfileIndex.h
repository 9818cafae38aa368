#pragma once
// One report profile index assigned to a master index: its values feed the master index,
// which keeps that many versions of the profile.
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

class CMasterIndexAssignedProfileIndex {
public:
    CMasterIndexAssignedProfileIndex() = default;
    // The profile name is trimmed.
    CMasterIndexAssignedProfileIndex(std::string_view profileName, std::int32_t indexNumber,
                                     std::int32_t versionsToKeep);

    std::string ProfileName() const { return profileName_; }
    void ProfileName(std::string_view v) { profileName_ = v; }
    std::int32_t IndexNumber() const { return indexNumber_; }
    void IndexNumber(std::int32_t v) { indexNumber_ = v; }
    std::int32_t VersionsToKeep() const { return versionsToKeep_; }
    void VersionsToKeep(std::int32_t v) { versionsToKeep_ = v; }

    // The same profile name and index number.
    bool operator==(const CMasterIndexAssignedProfileIndex& other) const
    {
        return profileName_ == other.profileName_ && indexNumber_ == other.indexNumber_;
    }

private:
    std::string profileName_;
    std::int32_t indexNumber_ = 0;
    std::int32_t versionsToKeep_ = 0;
};

} // namespace qvlink
