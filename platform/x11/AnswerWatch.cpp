/*
 * A thread of its own sleeps until the deadline, while the caller moves or clears that deadline
 * under the mutex and wakes it to look again. A deadline that passes unchanged cuts the connection
 * and ends the thread.
 */
#include "platform/x11/AnswerWatch.h"

namespace x11 {

AnswerWatch::AnswerWatch(const Connection& connection, std::chrono::milliseconds limit)
    : connection_(connection), limit_(limit), deadline_(std::chrono::steady_clock::now() + limit),
      thread_([this] { watch(); })
{
}

AnswerWatch::~AnswerWatch()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void AnswerWatch::pause()
{
    {
        std::lock_guard lock(mutex_);
        deadline_.reset();
    }
    changed_.notify_all();
}

void AnswerWatch::resume()
{
    {
        std::lock_guard lock(mutex_);
        // A full limit again, not what was left at the pause.
        deadline_ = std::chrono::steady_clock::now() + limit_;
    }
    changed_.notify_all();
}

void AnswerWatch::watch()
{
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (!deadline_) {
            changed_.wait(lock);
            continue;
        }
        const auto deadline = *deadline_;
        // A pause or resume may slip in before the timed-out wait has the mutex back; the changed
        // deadline then counts.
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout &&
            deadline_ == deadline && !ending_) {
            // Once cut, the connection stays lost: nothing more to watch.
            connection_.cut();
            return;
        }
    }
}

} // namespace x11
