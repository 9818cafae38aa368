/*
 * Runs an object's work on a detached thread and ends it by request: m_bStop is set, and the
 * caller waits for the worker's end flag. m_ownWorker is the thread this object must outlive;
 * m_pThread is the one it shows and stops, which a copy may share. Waits happen outside m_mutex,
 * because a worker calling ThreadHasStopped needs that lock.
 */
#include "base/CThreadObj.h"

#include "base/MessagePump.h"

#include <chrono>
#include <thread>

namespace qvbase {

std::shared_ptr<CWorkerThread> CWorkerThread::Begin(std::function<void()> work)
{
    auto worker = std::make_shared<CWorkerThread>();
    // The thread holds its own reference, so the worker object lives until MarkEnded has returned.
    std::thread([worker, work = std::move(work)] {
        work();
        worker->MarkEnded();
    }).detach();
    return worker;
}

void CWorkerThread::MarkEnded()
{
    // Setting the flag under the lock keeps a waiter from missing the wake-up between its test and
    // its sleep.
    std::lock_guard lock(m_endMutex);
    m_ended = true;
    m_endChanged.notify_all();
}

bool CWorkerThread::WaitForEnd(std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_endMutex);
    return m_endChanged.wait_for(lock, limit, [this] { return m_ended.load(); });
}

void CWorkerThread::WaitForEnd() const
{
    std::unique_lock lock(m_endMutex);
    m_endChanged.wait(lock, [this] { return m_ended.load(); });
}

CThreadObj::CThreadObj(const CThreadObj& other) : m_bStop(other.m_bStop.load())
{
    std::lock_guard lock(other.m_mutex);
    m_pThread = other.m_pThread;
}

CThreadObj& CThreadObj::operator=(const CThreadObj& other)
{
    if (this == &other) return *this;
    // The two locks are taken in turn, not together, so a = b and b = a at once cannot deadlock.
    std::shared_ptr<CWorkerThread> thread;
    {
        std::lock_guard lock(other.m_mutex);
        thread = other.m_pThread;
    }
    std::lock_guard lock(m_mutex);
    m_bStop = other.m_bStop.load();
    m_pThread = std::move(thread);
    return *this;
}

CThreadObj::~CThreadObj()
{
    std::shared_ptr<CWorkerThread> worker;
    {
        std::lock_guard lock(m_mutex);
        worker = m_ownWorker;
    }
    if (!worker || worker->HasEnded()) return;
    m_bStop = 1;
    worker->WaitForEnd();
}

void CThreadObj::ThreadHasStopped()
{
    std::lock_guard lock(m_mutex);
    m_pThread.reset();
}

int CThreadObj::ThreadIsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_pThread && !m_pThread->HasEnded() ? 1 : 0;
}

void CThreadObj::BeginThread()
{
    std::shared_ptr<CWorkerThread> earlier;
    {
        std::lock_guard lock(m_mutex);
        earlier = m_ownWorker;
    }
    if (earlier && !earlier->HasEnded()) {
        m_bStop = 1;
        earlier->WaitForEnd();
    }
    // Cleared before the start: a leftover request could end the new worker early, and clearing
    // later could erase a fresh one.
    m_bStop = 0;
    // The worker reads the object only inside ThreadWork, and the object waits for it
    // before it goes.
    auto worker = CWorkerThread::Begin([this] { ThreadWork(); });
    std::lock_guard lock(m_mutex);
    m_pThread = worker;
    m_ownWorker = std::move(worker);
}

void CThreadObj::StopThread(int limit)
{
    std::shared_ptr<CWorkerThread> thread;
    {
        std::lock_guard lock(m_mutex);
        thread = m_pThread;
    }
    if (!thread) return;
    m_bStop = 1;
    if (!thread->HasEnded()) WaitForThreadEnd(*thread, limit);
    // A worker the wait gave up on keeps its request: it may look at the flag only now.
    if (!thread->HasEnded()) return;
    std::lock_guard lock(m_mutex);
    // The wait ran without the lock, so m_pThread may be another thread by now, which is kept.
    if (m_pThread == thread) m_pThread.reset();
    m_bStop = 0;
}

void CThreadObj::WaitForThreadEnd(const CWorkerThread& thread, int limit)
{
    int counted = 0;
    while (!thread.HasEnded()) {
        // A limit of 250 passes at 0, 100 and 200 and gives up at 300, after three sleeps.
        if (limit >= 0 && counted > limit) return;
        MessagePump();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        counted += 100;
    }
}

void CThreadObj::MessagePump()
{
    PumpWaitingMessages();
}

} // namespace qvbase
