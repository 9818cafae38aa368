#pragma once
// The directory of registered servers: read from the machine registry (HKEY_LOCAL_MACHINE
// SOFTWARE\Velmora\QvDesk32\ServerConfig, one subkey per server numbered from 1) or, for
// a caller that names one, from an INI file (section SERVERS). Additions, updates and
// removals change their own entry in the list as it is stored when they write it (inside
// the registry's locked write, so two programs that write at once lose nothing of each
// other's) and rewrite the list whole; a list read from an INI file is never saved. Names are kept
// without the blanks around them.
#include "qvlink/core/servers/CQuivServer.h"
#include "qvlink/core/servers/CQuivServerVector.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qvlink {

class CQuivMasterServer {
public:
    // Reads the registry list.
    CQuivMasterServer();
    // Reads the INI list of that file.
    explicit CQuivMasterServer(const std::string& iniPath);

    // Each empties the list first and returns the number of entries read.
    int CreateServerList();
    int CreateServerList(const std::string& iniPath);
    void ClearServerList() { list_.clear(); }
    // A copy of the list after reading it again: from the INI file when a path is given,
    // else from the registry.
    [[nodiscard]] std::unique_ptr<CQuivServerVector>
    RetrieveServerList(const std::string& iniPath = {});

    // 0 when an entry of that name exists; else appended and the result of the save.
    int AddServer(const CQuivServer* server);
    int AddServer(const std::string& name, const std::string& address,
                  std::int32_t reportServerPort, std::int32_t logonServerPort);
    // 0 when no entry of that name exists; else changed and the result of the save.
    int UpdateServer(const CQuivServer* server);
    int UpdateServer(const std::string& name, const std::string& address,
                     std::int32_t reportServerPort, std::int32_t logonServerPort);
    int DeleteServer(const CQuivServer* server);
    int DeleteServer(const std::string& name);

    // 1 and the entry when found; else 0 and null.
    int ServerExists(std::string_view name, CQuivServer*& entry);
    int ServerExists(const CQuivServer* server, CQuivServer*& entry);
    CQuivServer* GetServer(std::string_view name);
    const CQuivServerVector& Servers() const { return list_; }
    // The last read found the registrations but could not read them (the settings file
    // cannot be opened or is damaged): the empty list is no answer.
    [[nodiscard]] bool Unreadable() const { return unreadable_; }

private:
    [[nodiscard]] static std::unique_ptr<CQuivServer> CreateServer(const std::string& section,
                                                                   const std::string& iniPath);
    // Applies the edit to the list as it is stored, inside the locked write, and saves the
    // result when the edit says it changed the list. 1 saved; 0 when the edit changed
    // nothing or the list could not be saved. Afterwards the list in memory is the stored
    // one with the change.
    using ListEdit = std::function<bool(CQuivServerVector& list)>;
    int ChangeStoredList(const ListEdit& edit);

    CQuivServerVector list_;
    // Only a list read from the registry, while the program's key was there, is written
    // back to it.
    bool fromRegistry_ = false;
    bool unreadable_ = false;
};

} // namespace qvlink
