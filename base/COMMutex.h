#pragma once
// A named mutex that any process of the user can open by the same name; the name is used
// exactly as given. The mutex belongs to the thread that locked it.
#include "platform/ipc/NamedMutex.h"

#include <memory>
#include <string>

namespace qvbase {

class COMMutex {
public:
    // Creates the mutex, not owned, or opens it when it exists. Throws std::system_error
    // when it can be neither (a name with "/" or "..", no private object directory).
    explicit COMMutex(std::string name);
    // A copy opens its own handle to the same mutex and starts not holding it.
    COMMutex(const COMMutex& other);
    COMMutex& operator=(const COMMutex& other);
    // Releases the mutex when this object holds it.
    virtual ~COMMutex();

    // Waits at most `timeout` milliseconds, 0 without limit. Non-zero when acquired, also
    // when its last owner ended without releasing it.
    int Lock(unsigned long timeout = 0);
    // Non-zero when the mutex was released.
    int Unlock();
    std::string GetMutexName() const { return m_name; }

private:
    std::string m_name;
    int m_held = 0;
    std::unique_ptr<ipc::NamedMutex> m_mutex;
};

} // namespace qvbase
