/*
 * Collects names into a list by calling first once and then next until the walk ends. The NameStep
 * form ends normally on any status other than 0, while the NameCall form sorts results by outcome.
 * gatewayStep turns a step of the first kind into one of the second.
 */
#include "desk/server/NameWalk.h"

#include "desk/server/AutomationText.h"

namespace desk {

std::optional<QStringList> readNames(const NameStep& first, const NameStep& next,
                                     std::int32_t* firstStatus)
{
    QStringList names;
    com::Variant name;
    std::int32_t istat = -1;
    if (firstStatus) *firstStatus = -1;
    if (win::FAILED(first(&name, &istat))) return std::nullopt;
    if (firstStatus) *firstStatus = istat;
    while (istat == 0) {
        names << textOf(name);
        // Empties the variant before it is reused as an output, so the last text is released and
        // cannot be taken for the next name.
        name.clear();
        if (win::FAILED(next(&name, &istat))) return std::nullopt;
    }
    return names;
}

NameCall gatewayStep(const NameStep& step)
{
    return [step](com::VARIANT* name) {
        // Stays in force if the step leaves the status unset.
        std::int32_t istat = kStatusNotFoundOrRefused;
        const win::HRESULT hr = step(name, &istat);
        return ServerResult(hr, istat);
    };
}

std::optional<QStringList> readNames(const NameCall& first, const NameCall& next,
                                     std::int32_t* firstStatus)
{
    QStringList names;
    com::Variant name;
    if (firstStatus) *firstStatus = -1;
    const ServerResult opened = first(&name);
    switch (opened.outcome()) {
    case ServerOutcome::NotReceived: return std::nullopt;
    // A refusal of the opening call means an empty list, with its status passed on.
    case ServerOutcome::NotFoundOrRefused:
    case ServerOutcome::ServerSaidNo:
        if (firstStatus) *firstStatus = opened.istat();
        return names;
    case ServerOutcome::Answered: break;
    }
    if (firstStatus) *firstStatus = 0;
    for (;;) {
        names << textOf(name);
        name.clear();
        const ServerResult step = next(&name);
        switch (step.outcome()) {
        case ServerOutcome::Answered: continue;
        case ServerOutcome::NotFoundOrRefused: return names;
        // Once names have arrived, a server error voids the list, as it may be incomplete.
        case ServerOutcome::ServerSaidNo:
        case ServerOutcome::NotReceived: return std::nullopt;
        }
    }
}

} // namespace desk
