/*
 * Fills the record that Data returns with constant values and makes no system call.
 */
#include "base/CActiveWinsock.h"

#include <cstring>

namespace qvbase {

CActiveWinsock::CActiveWinsock()
{
    m_wsaData.wVersion = 0x0101;
    m_wsaData.wHighVersion = 0x0101;
    std::strcpy(m_wsaData.szDescription, "POSIX sockets");
    std::strcpy(m_wsaData.szSystemStatus, "Running");
}

} // namespace qvbase
