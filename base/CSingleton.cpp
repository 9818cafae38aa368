#include "base/CSingleton.h"

#include "base/CQVData.h"
#include "base/GetAccessPtr.h"

#include <mutex>
#include <set>

namespace qvbase {

namespace {

// The semaphores VerifySingletonProcess made, from their making until a kind takes them.
class NewSemaphores {
public:
    // Never destroyed, so that a kind of static duration can still ask at the end.
    static NewSemaphores& instance()
    {
        static NewSemaphores* const semaphores = new NewSemaphores;
        return *semaphores;
    }
    void add(const void* handle)
    {
        std::lock_guard lock(mutex_);
        handles_.insert(handle);
    }
    bool take(const void* handle)
    {
        std::lock_guard lock(mutex_);
        return handles_.erase(handle) != 0;
    }

private:
    std::mutex mutex_;
    std::set<const void*> handles_;
};

} // namespace

CSingleton::CSingleton(std::string name) : m_name(GetQVDataPtr()->GetTSPrefix() + name) {}

bool CSingleton::TakeNewSemaphore(void* handle)
{
    return NewSemaphores::instance().take(handle);
}

int CSingleton::VerifySingletonProcess()
{
    bool existed = true;
    auto semaphore = ipc::NamedSemaphore::create(m_name, 0, 1, GetAccessPtr(), &existed);
    if (!semaphore || existed) return 0;
    void* handle = semaphore.release();
    NewSemaphores::instance().add(handle);
    SetSemaphore(handle);
    // A kind of its own that keeps the handle otherwise has it all the same.
    (void)NewSemaphores::instance().take(handle);
    return 1;
}

void CSingleton::SingletonClosed()
{
    auto* semaphore = static_cast<ipc::NamedSemaphore*>(GetSemaphore());
    if (!semaphore) return;
    (void)semaphore->release(1);
    SetSemaphore(nullptr);
}

int CSingleton::ProgramIsRunning()
{
    return ipc::NamedSemaphore::isHeld(m_name) ? 1 : 0;
}

template <class Kind> std::unique_ptr<ipc::NamedSemaphore> CSingletonOfKind<Kind>::m_hSemaphore;

template <class Kind> void CSingletonOfKind<Kind>::SetSemaphore(void* handle)
{
    if (handle != nullptr && !TakeNewSemaphore(handle)) return;
    m_hSemaphore.reset(static_cast<ipc::NamedSemaphore*>(handle));
}

template <class Kind> void* CSingletonOfKind<Kind>::GetSemaphore()
{
    return m_hSemaphore.get();
}

template class CSingletonOfKind<CRSSingleton>;
template class CSingletonOfKind<CMsgSingleton>;
template class CSingletonOfKind<CArchSingleton>;
template class CSingletonOfKind<CLPDSingleton>;

} // namespace qvbase
