/*
 * Gathers the names a pair of first and next calls hands out, for as long as the status is 0. A
 * failed call gives nothing, even when names were already read.
 */
#include "desk/common/NameWalk.h"

#include "desk/common/AutomationText.h"

namespace desk {

std::optional<QStringList> readNames(const NameStep& first, const NameStep& next,
                                     std::int32_t* firstStatus)
{
    QStringList names;
    com::Variant name;
    std::int32_t istat = -1;
    if (firstStatus) *firstStatus = -1;
    if (win::FAILED(first(&name, &istat))) return std::nullopt;
    // A non-zero status here still returns a list, an empty one, so this is the caller's only sign
    // of why it is empty.
    if (firstStatus) *firstStatus = istat;
    while (istat == 0) {
        names << textOf(name);
        name.clear();
        if (win::FAILED(next(&name, &istat))) return std::nullopt;
    }
    return names;
}

} // namespace desk
