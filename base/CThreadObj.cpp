#include "base/CThreadObj.h"

#include "base/MessagePump.h"

#include <chrono>
#include <thread>

namespace qvbase {

std::shared_ptr<CWorkerThread> CWorkerThread::Begin(std::function<void()> work)
{
    auto worker = std::make_shared<CWorkerThread>();
    std::thread([worker, work = std::move(work)] {
        work();
        worker->MarkEnded();
    }).detach();
    return worker;
}

void CWorkerThread::MarkEnded()
{
    std::lock_guard lock(m_endMutex);
    m_ended = true;
    m_endChanged.notify_all();
}

bool CWorkerThread::WaitForEnd(std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_endMutex);
    return m_endChanged.wait_for(lock, limit, [this] { return m_ended.load(); });
}

CThreadObj::CThreadObj(const CThreadObj& other) : m_bStop(other.m_bStop.load())
{
    std::lock_guard lock(other.m_mutex);
    m_pThread = other.m_pThread;
}

CThreadObj& CThreadObj::operator=(const CThreadObj& other)
{
    if (this == &other) return *this;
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
    // The worker reads the object only inside ThreadWork, so one forgotten by a bounded
    // StopThread touches nothing of the object once its work is done.
    auto worker = CWorkerThread::Begin([this] { ThreadWork(); });
    std::lock_guard lock(m_mutex);
    m_pThread = std::move(worker);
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
    std::lock_guard lock(m_mutex);
    m_pThread.reset();
    m_bStop = 0;
}

void CThreadObj::WaitForThreadEnd(const CWorkerThread& thread, int limit)
{
    int counted = 0;
    while (!thread.HasEnded()) {
        if (limit != -1 && counted > limit) return;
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
