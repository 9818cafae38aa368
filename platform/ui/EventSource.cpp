/*
 * Keeps the advised sinks in the order they came, each under its cookie, and hands out drivers for
 * calling them.
 */
#include "platform/ui/EventSource.h"

#include <algorithm>

namespace ui {

com::DWORD EventSource::advise(com::IDispatch* sink)
{
    const com::DWORD cookie = next_++;
    // After 0xFFFFFFFF the counter wraps to 0, which is skipped for 1.
    if (next_ == 0) next_ = 1;
    sinks_.emplace_back(cookie, com::ComPtr<com::IDispatch>(sink));
    return cookie;
}

bool EventSource::unadvise(com::DWORD cookie)
{
    const auto it = std::find_if(sinks_.begin(), sinks_.end(),
                                 [cookie](const auto& entry) { return entry.first == cookie; });
    if (it == sinks_.end()) return false;
    sinks_.erase(it);
    return true;
}

std::vector<com::DispatchDriver> EventSource::snapshot() const
{
    // A list apart from sinks_, which may therefore change while a caller walks this one.
    std::vector<com::DispatchDriver> drivers;
    drivers.reserve(sinks_.size());
    for (const auto& entry : sinks_)
        drivers.emplace_back(entry.second);
    return drivers;
}

} // namespace ui
