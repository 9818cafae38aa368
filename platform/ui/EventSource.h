#pragma once
// The advised event sinks of one object and the firing of an event to all of them.
// Firing walks a copy of the list: a handler may advise or unadvise (itself included)
// and the walk goes on with the sinks that were advised when the event began.
#include "platform/com/DispatchDriver.h"

#include <utility>
#include <vector>

namespace ui {

class EventSource {
public:
    // A cookie, never 0, for Unadvise.
    com::DWORD advise(com::IDispatch* sink);
    bool unadvise(com::DWORD cookie);
    std::size_t sinkCount() const { return sinks_.size(); }

    // The sinks' answers are not the firer's concern: a sink that does not handle an
    // event, or fails in it, does not stop the others.
    template <class... A> void fire(com::DISPID event, A&&... args) const
    {
        for (const com::DispatchDriver& sink : snapshot())
            sink.call(event, args...);
    }

private:
    std::vector<com::DispatchDriver> snapshot() const;

    std::vector<std::pair<com::DWORD, com::ComPtr<com::IDispatch>>> sinks_;
    com::DWORD next_ = 1;
};

} // namespace ui
