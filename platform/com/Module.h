#pragma once
// The lock count of one library (or program): every live object and every
// IClassFactory::LockServer(TRUE) holds one; DllCanUnloadNow answers S_OK only at zero.
//
// thisModule() has hidden visibility, so each shared library and the program get their
// own count although they all include this header.
#include "platform/com/Types.h"

#include <atomic>

#define QV_COM_LOCAL __attribute__((visibility("hidden")))

namespace com {

class Module {
public:
    void lock() { locks_.fetch_add(1, std::memory_order_relaxed); }
    void unlock() { locks_.fetch_sub(1, std::memory_order_acq_rel); }
    LONG lockCount() const { return locks_.load(std::memory_order_acquire); }

private:
    std::atomic<LONG> locks_{0};
};

QV_COM_LOCAL inline Module& thisModule()
{
    static Module module;
    return module;
}

} // namespace com
