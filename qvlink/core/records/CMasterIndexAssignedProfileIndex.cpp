/*
 * Builds the assignment of a profile index, trimming the name because equality compares names
 * exactly, so trailing blanks would make equal profiles differ.
 */
#include "qvlink/core/records/CMasterIndexAssignedProfileIndex.h"

#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

CMasterIndexAssignedProfileIndex::CMasterIndexAssignedProfileIndex(std::string_view profileName,
                                                                   std::int32_t indexNumber,
                                                                   std::int32_t versionsToKeep)
    : profileName_(trimRight(profileName)), indexNumber_(indexNumber),
      versionsToKeep_(versionsToKeep)
{
}

} // namespace qvlink
