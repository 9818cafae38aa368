#include "base/CSingleton.h"

#include "base/CQVData.h"
#include "base/GetAccessPtr.h"

namespace qvbase {

CSingleton::CSingleton(std::string name) : m_name(GetQVDataPtr()->GetTSPrefix() + name) {}

int CSingleton::VerifySingletonProcess()
{
    bool existed = true;
    auto semaphore = ipc::NamedSemaphore::create(m_name, 0, 1, GetAccessPtr(), &existed);
    if (!semaphore || existed) return 0;
    SetSemaphore(semaphore.release());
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
