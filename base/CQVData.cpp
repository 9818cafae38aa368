/*
 * Gathers the process's surroundings once, when an object is built, and answers later questions
 * from memory. Initialize reads the home directory, the terminal-services flag, the session and
 * the database name in turn. GetQVDataPtr shares one such object, so changing the test flag after
 * its first call does not alter that object.
 */
#include "base/CQVData.h"

#include "base/RegistryText.h"

#include <atomic>
#include <cstdlib>

namespace qvbase {

namespace {

std::atomic<bool> g_terminalServices{false};

int terminalServicesTest()
{
    return g_terminalServices.load() ? 1 : 0;
}

} // namespace

void SetTerminalServicesForTesting(bool on)
{
    g_terminalServices = on;
}

CQVData::CQVData()
{
    Initialize();
}

CQVData::~CQVData() = default;

void CQVData::Initialize()
{
    m_qvHome = CQVRegistry().QVHOME();
    m_session.clear();
    m_terminalServices = terminalServicesTest();
    if (m_terminalServices) {
        if (const char* name = std::getenv("SESSIONNAME")) {
            std::string session = name;
            // "RDP-Tcp#5" gives session "5"; a name without "#", or with it as the first
            // character, leaves the session empty.
            if (auto hash = session.find('#'); hash != std::string::npos && hash > 0)
                m_session = session.substr(hash + 1);
        }
    }
    // Stays as the name when SetDBName cannot open its key.
    m_dbName = "NOTSET";
    SetDBName();
}

void CQVData::SetDBName()
{
    // Opened for reading only and never created: a user without the right to change the
    // machine's settings still reads the name.
    win::RegKey key;
    if (key.open(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\QVDAL",
                 win::KEY_READ) != win::ERROR_SUCCESS)
        return;
    (void)readRegistryText(key.get(), "DBName", m_dbName);
}

std::string CQVData::GetTSPrefix() const
{
    return m_terminalServices ? "Global\\" : "";
}

CQVData* GetQVDataPtr()
{
    static CQVData instance;
    return &instance;
}

} // namespace qvbase
