#pragma once
// A named event shared between the processes of one user: manual reset (stays signalled
// until reset, waking every waiter) or auto reset (each signal releases one waiter).
#include "platform/ipc/SecurityAttributes.h"
#include "platform/ipc/WaitResult.h"

#include <memory>
#include <string_view>

namespace ipc {

namespace detail {
class ObjectFile;
}

class NamedEvent {
public:
    // Opens the event of that name, or creates it with the given state when there is
    // none; `alreadyExisted` tells which. An opened event keeps its state. Null on
    // failure, with the thread's last error set.
    [[nodiscard]] static std::unique_ptr<NamedEvent>
    create(std::string_view name, bool manualReset, bool initialState,
           const SecurityAttributes* attributes = nullptr, bool* alreadyExisted = nullptr);
    // Opens an existing event; null with ERROR_FILE_NOT_FOUND when there is none.
    [[nodiscard]] static std::unique_ptr<NamedEvent> open(std::string_view name);

    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    void set();
    void reset();
    [[nodiscard]] bool isSet() const;
    // WAIT_OBJECT_0 when signalled, WAIT_TIMEOUT when the time ran out.
    [[nodiscard]] win::DWORD wait(win::DWORD milliseconds = INFINITE);
    // Waits for either event: WAIT_OBJECT_0 for the first (also when both are
    // signalled), WAIT_OBJECT_0 + 1 for the second, WAIT_TIMEOUT. The second event is
    // looked at every few milliseconds while the wait sleeps on the first.
    [[nodiscard]] static win::DWORD waitAny(NamedEvent& first, NamedEvent& second,
                                            win::DWORD milliseconds = INFINITE);

private:
    explicit NamedEvent(std::shared_ptr<detail::ObjectFile> file);
    // Takes the signal when there is one (an auto-reset event is reset by taking it).
    bool trySignal();
    std::shared_ptr<detail::ObjectFile> file_;
};

} // namespace ipc
