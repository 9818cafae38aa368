/*
 * Counts permits in a mapped file shared between processes, with atomic operations on the count
 * and a futex to sleep on. Releasing raises the count and then wakes the sleepers; waiting takes
 * one when the count is above zero and otherwise sleeps until a wake or the deadline. A wake hands
 * over no permit: woken waiters compete for the count, and the losers sleep again.
 */
#include "platform/ipc/NamedSemaphore.h"

#include "platform/ipc/Futex.h"
#include "platform/ipc/ObjectFile.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <atomic>

namespace ipc {

namespace {

std::atomic_ref<std::int32_t> countOf(detail::SharedState& s)
{
    return std::atomic_ref<std::int32_t>(s.value);
}

} // namespace

NamedSemaphore::NamedSemaphore(std::shared_ptr<detail::ObjectFile> file) : file_(std::move(file)) {}

NamedSemaphore::~NamedSemaphore() = default;

std::unique_ptr<NamedSemaphore>
NamedSemaphore::create(std::string_view name, win::LONG initialCount, win::LONG maximumCount,
                       const SecurityAttributes* attributes, bool* alreadyExisted)
{
    if (maximumCount < 1 || initialCount < 0 || initialCount > maximumCount) {
        win::SetLastError(win::ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto opened = detail::openObject(name, detail::Kind::Semaphore, true,
                                     detail::modeOf(attributes), [&](detail::SharedState& s) {
                                         // Runs only for a new object; an opened one keeps its own
                                         // count and maximum, whatever was passed here.
                                         s.value = initialCount;
                                         s.maximum = maximumCount;
                                     });
    if (!opened.file) return nullptr;
    if (alreadyExisted) *alreadyExisted = !opened.created;
    return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(std::move(opened.file)));
}

std::unique_ptr<NamedSemaphore> NamedSemaphore::open(std::string_view name)
{
    auto opened =
        detail::openObject(name, detail::Kind::Semaphore, false, 0600, [](detail::SharedState&) {});
    if (!opened.file) return nullptr;
    return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(std::move(opened.file)));
}

bool NamedSemaphore::isHeld(std::string_view name)
{
    return detail::objectIsHeld(name, detail::Kind::Semaphore);
}

bool NamedSemaphore::release(win::LONG count, win::LONG* previous)
{
    auto& s = file_->state();
    if (count < 1) {
        win::SetLastError(win::ERROR_INVALID_PARAMETER);
        return false;
    }
    auto current = countOf(s);
    std::int32_t before = current.load();
    do {
        // Written as a subtraction because before + count could overflow. With a maximum of 5 and
        // 3 there now, a count of 3 exceeds the 2 left and is refused. A failed exchange reloads
        // before, so the limit is checked again.
        if (count > s.maximum - before) {
            win::SetLastError(ERROR_TOO_MANY_POSTS);
            return false;
        }
    } while (!current.compare_exchange_weak(before, before + count));
    if (previous) *previous = before;
    detail::futexWakeAll(s.generation);
    return true;
}

win::DWORD NamedSemaphore::wait(win::DWORD milliseconds)
{
    auto deadline = detail::deadlineAfter(milliseconds);
    auto& s = file_->state();
    auto current = countOf(s);
    for (;;) {
        // Read before the count: a release that comes in between advances this word, so the sleep
        // below sees a changed value and does not miss the wake.
        std::uint32_t generation = std::atomic_ref<std::uint32_t>(s.generation).load();
        std::int32_t count = current.load();
        while (count > 0) {
            if (current.compare_exchange_weak(count, count - 1)) return WAIT_OBJECT_0;
        }
        // Checked only after trying to take one, so a wait of 0 still succeeds when the count is
        // positive.
        if (detail::expired(deadline)) return WAIT_TIMEOUT;
        detail::futexWait(s.generation, generation, deadline);
    }
}

} // namespace ipc
