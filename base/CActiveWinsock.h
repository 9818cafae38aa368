#pragma once
// Sockets are in use for the life of this object; a service program keeps one while it
// uses sockets. Linux needs no start-up for them, so constructing it cannot fail: it only
// fills the start-up record (version 1.1).
#include "platform/win/Types.h"

namespace qvbase {

struct WSADATA {
    win::WORD wVersion = 0;
    win::WORD wHighVersion = 0;
    char szDescription[257] = {};
    char szSystemStatus[129] = {};
    unsigned short iMaxSockets = 0;
    unsigned short iMaxUdpDg = 0;
};

class CActiveWinsock {
public:
    CActiveWinsock();
    CActiveWinsock(const CActiveWinsock&) = default;
    CActiveWinsock& operator=(const CActiveWinsock&) = default;
    ~CActiveWinsock() = default;

    const WSADATA& Data() const { return m_wsaData; }

private:
    WSADATA m_wsaData;
};

} // namespace qvbase
