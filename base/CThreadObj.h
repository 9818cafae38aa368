#pragma once
// A base for objects that own a worker thread: the thread and a stop flag the worker
// reads, and a stop that waits for the worker while the caller's events keep flowing.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace qvbase {

// The worker's thread: runs detached, so a worker that outlives every wait is never
// joined or aborted on; its end is a flag the waits read. Shared, so it stays valid for a
// StopThread that reads it while the worker finishes.
class CWorkerThread {
public:
    // Starts `work` on a thread of its own.
    static std::shared_ptr<CWorkerThread> Begin(std::function<void()> work);
    bool HasEnded() const { return m_ended.load(); }
    // True once the work has returned, false when `limit` passed first.
    bool WaitForEnd(std::chrono::milliseconds limit) const;
    // Returns once the work has returned, however long that takes.
    void WaitForEnd() const;

private:
    void MarkEnded();

    std::atomic<bool> m_ended{false};
    mutable std::mutex m_endMutex;
    mutable std::condition_variable m_endChanged;
};

// The worker of an object reads the object (its stop flag at least), so the object never
// goes before its worker: the destructor asks the worker to end and waits for it without
// limit. A derived class whose work uses members of its own stops the thread in its own
// destructor, since those members are gone by the time this one runs.
class CThreadObj {
public:
    CThreadObj() = default;
    // A copy shares the thread, to look at; only the object that began the worker waits
    // for it when it goes.
    CThreadObj(const CThreadObj& other);
    CThreadObj& operator=(const CThreadObj& other);
    virtual ~CThreadObj();

    // The derived class's own work entry; nothing here calls it.
    virtual void ThreadWork() = 0;

    void SetToStop() { m_bStop = 1; }
    // Forgets the thread; a worker may call it as its last act on the object.
    void ThreadHasStopped();
    int ThreadIsRunning() const;
    // Asks the worker to end and waits for it, without limit for a negative limit, else
    // in 100 ms steps (0 allows one). A worker that ended is forgotten and the request
    // cleared; one that still runs when the wait gives up keeps the request set and counts
    // as running, so that it still ends when it looks at the flag later.
    void StopThread(int limit);

protected:
    // Starts ThreadWork on a worker thread; the thread counts as running until it returns.
    // A worker of this object that still runs is asked to end and waited for first: one
    // stop flag serves one worker at a time.
    void BeginThread();
    static void WaitForThreadEnd(const CWorkerThread& thread, int limit);
    static void MessagePump();

    std::atomic<int> m_bStop{0};
    std::shared_ptr<CWorkerThread> m_pThread;

private:
    mutable std::mutex m_mutex;
    // The worker this object began, kept until the object goes (ThreadHasStopped forgets
    // m_pThread while the worker still finishes).
    std::shared_ptr<CWorkerThread> m_ownWorker;
};

} // namespace qvbase
