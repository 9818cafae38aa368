#pragma once
// Walks a GetFirst/GetNext pair of QvLink members through the gateway, handing each object
// out as the interface the caller works through. Only the list's end (the status -1) ends a
// walk well: a step that fails, or an item that is no such object, is a list cut short,
// which the walk answers as a failure, never as the end.
#include "desk/server/AutomationText.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QStringList>

#include <optional>

namespace desk {

// Each object, in order, after the whole list was read (an object that keeps one walk
// position is walked again by nobody before its list is read); false when it broke off.
template <class I, class Visit>
[[nodiscard]] bool walkObjects(const NameCall& first, const NameCall& next, Visit visit)
{
    const auto objects = readObjects<I>(first, next);
    if (!objects) return false;
    for (const com::ComPtr<I>& object : *objects)
        visit(object);
    return true;
}

// The profile's index definitions in its order; false when the list broke off.
template <class Visit>
[[nodiscard]] bool walkDefinitions(qvlink::IReportProfile& profile, Visit visit)
{
    return walkObjects<qvlink::IIndexDef>(
        [&](com::VARIANT* item) {
            return serverCall(profile, &qvlink::IReportProfile::GetFirstIndexDefinition, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(profile, &qvlink::IReportProfile::GetNextIndexDefinition, item);
        },
        visit);
}

// The names of the profile's index definitions in its order; nothing when they could not
// all be read.
[[nodiscard]] inline std::optional<QStringList> definitionNames(qvlink::IReportProfile& profile)
{
    QStringList names;
    bool named = true;
    const bool walked =
        walkDefinitions(profile, [&](const com::ComPtr<qvlink::IIndexDef>& definition) {
            const ServerValue<QString> name = serverRead(definition, &qvlink::IIndexDef::get_Name);
            if (name.failed()) named = false;
            names << name.value();
        });
    if (!walked || !named) return std::nullopt;
    return names;
}

} // namespace desk
