#pragma once
// The mark of a running service program: a named semaphore (count 0, maximum 1) that the
// first process of a kind creates and holds until it ends. One subclass per kind of
// service, each with the handle of its own process in a class-wide member.
#include "platform/ipc/NamedSemaphore.h"

#include <memory>
#include <string>

namespace qvbase {

class CSingleton {
public:
    // The name gets "Global\" in front on a terminal-services machine.
    explicit CSingleton(std::string name);
    CSingleton(const CSingleton&) = default;
    CSingleton& operator=(const CSingleton&) = default;
    // Virtual, so that a list of singletons of several kinds can be deleted through this
    // class; the semaphore stays with its kind.
    virtual ~CSingleton() = default;

    virtual void SetSemaphore(void* handle) = 0;
    virtual void* GetSemaphore() = 0;

    // 1 when this process is the first of its kind: it then holds the mark until
    // SingletonClosed or its end. 0 when another process holds it, and on every failure.
    // One step: two copies starting together never both get 1.
    int VerifySingletonProcess();
    // Gives the mark up; nothing when this process does not hold it.
    void SingletonClosed();
    // 1 when a process holds the mark now. Asking neither opens the semaphore nor keeps it
    // alive, so a copy starting at that moment is not turned away.
    int ProgramIsRunning();

    const std::string& GetName() const { return m_name; }

protected:
    // Whether `handle` is a semaphore VerifySingletonProcess made and no kind took yet;
    // it is then taken. Any other handle, one a kind holds included, is not one to take
    // over.
    static bool TakeNewSemaphore(void* handle);

private:
    std::string m_name;
};

// The class-wide handle of one kind. Setting a handle that VerifySingletonProcess made
// takes it over (closing one held before); setting null closes it; any other handle is
// refused and changes nothing.
template <class Kind> class CSingletonOfKind : public CSingleton {
public:
    void SetSemaphore(void* handle) override;
    void* GetSemaphore() override;

protected:
    using CSingleton::CSingleton;

private:
    static std::unique_ptr<ipc::NamedSemaphore> m_hSemaphore;
};

class CRSSingleton : public CSingletonOfKind<CRSSingleton> {
public:
    CRSSingleton() : CSingletonOfKind("kzqvpRSS") {}
};

class CMsgSingleton : public CSingletonOfKind<CMsgSingleton> {
public:
    CMsgSingleton() : CSingletonOfKind("kzqvpMsgS") {}
};

class CArchSingleton : public CSingletonOfKind<CArchSingleton> {
public:
    CArchSingleton() : CSingletonOfKind("kzqvpArchS") {}
};

class CLPDSingleton : public CSingletonOfKind<CLPDSingleton> {
public:
    CLPDSingleton() : CSingletonOfKind("kzqvpLPDS") {}
};

extern template class CSingletonOfKind<CRSSingleton>;
extern template class CSingletonOfKind<CMsgSingleton>;
extern template class CSingletonOfKind<CArchSingleton>;
extern template class CSingletonOfKind<CLPDSingleton>;

} // namespace qvbase
