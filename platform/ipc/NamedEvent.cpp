/*
 * Implements an event shared between processes on top of a state record that holds the signal
 * value, the reset mode and a generation counter. Setting stores the value, then advances the
 * generation and wakes all sleepers. Each woken waiter tries to take the signal again, and those
 * that fail sleep on the new generation.
 */
#include "platform/ipc/NamedEvent.h"

#include "platform/ipc/Futex.h"
#include "platform/ipc/ObjectFile.h"

#include <algorithm>
#include <atomic>

namespace ipc {

namespace {

std::atomic_ref<std::int32_t> signalled(detail::SharedState& s)
{
    return std::atomic_ref<std::int32_t>(s.value);
}

std::uint32_t generationOf(detail::SharedState& s)
{
    return std::atomic_ref<std::uint32_t>(s.generation).load();
}

} // namespace

NamedEvent::NamedEvent(std::shared_ptr<detail::ObjectFile> file) : file_(std::move(file)) {}

NamedEvent::~NamedEvent() = default;

std::unique_ptr<NamedEvent> NamedEvent::create(std::string_view name, bool manualReset,
                                               bool initialState,
                                               const SecurityAttributes* attributes,
                                               bool* alreadyExisted)
{
    auto opened = detail::openObject(name, detail::Kind::Event, true, detail::modeOf(attributes),
                                     [&](detail::SharedState& s) {
                                         // The mode lives in the shared state, so every process
                                         // that opens the event waits by the same rule.
                                         s.manualReset = manualReset ? 1 : 0;
                                         s.value = initialState ? 1 : 0;
                                     });
    if (!opened.file) return nullptr;
    // Written only on success; after a null return the caller's flag is unchanged.
    if (alreadyExisted) *alreadyExisted = !opened.created;
    return std::unique_ptr<NamedEvent>(new NamedEvent(std::move(opened.file)));
}

std::unique_ptr<NamedEvent> NamedEvent::open(std::string_view name)
{
    auto opened =
        detail::openObject(name, detail::Kind::Event, false, 0600, [](detail::SharedState&) {});
    if (!opened.file) return nullptr;
    return std::unique_ptr<NamedEvent>(new NamedEvent(std::move(opened.file)));
}

void NamedEvent::set()
{
    auto& s = file_->state();
    // The value must be stored before the generation moves. Otherwise a waiter could read the new
    // generation, still find 0 and sleep through this signal.
    signalled(s).store(1);
    detail::futexWakeAll(s.generation);
}

void NamedEvent::reset()
{
    // The generation stays as it is, since sleepers gain nothing from waking to a cleared event.
    signalled(file_->state()).store(0);
}

bool NamedEvent::isSet() const
{
    return signalled(file_->state()).load() != 0;
}

bool NamedEvent::trySignal()
{
    auto& s = file_->state();
    // A manual-reset event stays set and lets every waiter through until reset() is called.
    if (s.manualReset) return signalled(s).load() != 0;
    std::int32_t expected = 1;
    // Swapping 1 for 0 atomically lets exactly one waiter consume an auto-reset signal.
    return signalled(s).compare_exchange_strong(expected, 0);
}

win::DWORD NamedEvent::wait(win::DWORD milliseconds)
{
    auto deadline = detail::deadlineAfter(milliseconds);
    auto& s = file_->state();
    for (;;) {
        // The generation is read before the state: a signal after the check changes it,
        // so the sleep below returns at once instead of missing the signal.
        std::uint32_t generation = generationOf(s);
        // Trying before the deadline check means that a timeout of 0 still takes a signal that is
        // already there.
        if (trySignal()) return WAIT_OBJECT_0;
        if (detail::expired(deadline)) return WAIT_TIMEOUT;
        detail::futexWait(s.generation, generation, deadline);
    }
}

win::DWORD NamedEvent::waitAny(NamedEvent& first, NamedEvent& second, win::DWORD milliseconds)
{
    using namespace std::chrono;
    // The sleep watches the first event's generation only, so a signal on the second is noticed
    // when a slice ends, after roughly 10 ms at most.
    constexpr auto slice = std::chrono::milliseconds(10);
    auto deadline = detail::deadlineAfter(milliseconds);
    auto& s = first.file_->state();
    for (;;) {
        std::uint32_t generation = generationOf(s);
        // The first event wins when both are set, and the second then keeps its signal.
        if (first.trySignal()) return WAIT_OBJECT_0;
        if (second.trySignal()) return WAIT_OBJECT_0 + 1;
        if (detail::expired(deadline)) return WAIT_TIMEOUT;
        // The last slice is cut to the deadline: a 25 ms wait sleeps about 10, 10 and 5 ms.
        auto sliceEnd = steady_clock::now() + slice;
        detail::futexWait(s.generation, generation,
                          deadline ? std::min(*deadline, sliceEnd) : sliceEnd);
    }
}

} // namespace ipc
