#pragma once
// What a service program knows about its surroundings, read once per object: whether the
// machine runs terminal services (and so the prefix of names shared between sessions),
// the session of the process, the product database's name, the home directory and the
// product settings.
#include "base/CQVRegistry.h"

#include <string>

namespace qvbase {

class CQVData {
public:
    CQVData();
    CQVData(const CQVData&) = default;
    CQVData& operator=(const CQVData&) = default;
    virtual ~CQVData();

    int TerminalServicesSession() const { return m_terminalServices; }
    // "Global\" on a terminal-services machine, else empty.
    std::string GetTSPrefix() const;
    std::string GetTSSession() const { return m_session; }
    std::string VXHomeDir() const { return m_vxHomeDir; }
    CQVRegistry* GetQVReg() { return &m_qvReg; }
    std::string strGetDBName() const { return m_dbName; }
    // The name's own characters, valid as long as this object.
    const char* lpGetDBName() const { return m_dbName.c_str(); }
    std::string GetQVHome() const { return m_qvHome; }

protected:
    void Initialize();
    void SetDBName();

private:
    int m_terminalServices = 0;
    std::string m_vxHomeDir; // nothing on this platform names a family home directory
    std::string m_session;
    CQVRegistry m_qvReg;
    std::string m_dbName;
    std::string m_qvHome;
};

// The process-wide instance, built by the first call even when several threads make it
// at once; it lives until the library is unloaded.
CQVData* GetQVDataPtr();

// Linux has no terminal-services sessions, so the machine never counts as one. Tests
// switch that on for the CQVData objects built afterwards.
void SetTerminalServicesForTesting(bool on);

} // namespace qvbase
