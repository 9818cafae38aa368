/*
 * Wraps a named mutex so that an object releases on destruction or reassignment what it still
 * holds. Lock sets m_held and Unlock clears it; the destructor and the assignment go by that flag.
 * Each construction, copying included, opens a handle by name.
 */
#include "base/COMMutex.h"

#include "base/GetAccessPtr.h"
#include "platform/win/LastError.h"

#include <system_error>

namespace qvbase {

namespace {

std::unique_ptr<ipc::NamedMutex> openMutex(const std::string& name)
{
    auto mutex = ipc::NamedMutex::create(name, GetAccessPtr());
    if (!mutex)
        throw std::system_error(static_cast<int>(win::GetLastError()), std::system_category(),
                                "cannot create the mutex " + name);
    return mutex;
}

} // namespace

COMMutex::COMMutex(std::string name) : m_name(std::move(name)), m_mutex(openMutex(m_name)) {}

COMMutex::COMMutex(const COMMutex& other) : m_name(other.m_name), m_mutex(openMutex(m_name)) {}

COMMutex& COMMutex::operator=(const COMMutex& other)
{
    if (this == &other) return *this;
    // Opened before the old mutex is given up: if this throws, the object keeps its name, its
    // handle and its hold.
    auto mutex = openMutex(other.m_name);
    if (m_held) (void)Unlock();
    m_name = other.m_name;
    m_mutex = std::move(mutex);
    return *this;
}

COMMutex::~COMMutex()
{
    if (m_held) (void)Unlock();
}

int COMMutex::Lock(unsigned long timeout)
{
    auto result = m_mutex->wait(timeout == 0 ? ipc::INFINITE : static_cast<win::DWORD>(timeout));
    // An abandoned mutex still passes to this caller, so it counts as locked and must be released.
    if (result != ipc::WAIT_OBJECT_0 && result != ipc::WAIT_ABANDONED) return 0;
    m_held = 1;
    return 1;
}

int COMMutex::Unlock()
{
    // Cleared while still held, so that only the owner ever writes the flag.
    m_held = 0;
    return m_mutex->release() ? 1 : 0;
}

} // namespace qvbase
