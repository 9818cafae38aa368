#include "qvlink/core/servers/CQuivMasterServer.h"

#include "platform/win/Hive.h"
#include "platform/win/HiveFile.h"
#include "platform/win/IniFile.h"
#include "platform/win/Registry.h"
#include "qvlink/core/settings/CQVRegKey.h"
#include "qvlink/core/settings/MachineSettings.h"
#include "qvlink/core/settings/MessageBoxHook.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace qvlink {

namespace {

constexpr std::string_view kServerConfig = "ServerConfig";
constexpr std::size_t kReserved = 10;
// Widths of the INI fields, as the list has always been read.
constexpr win::DWORD kSectionNameSize = 51;
constexpr win::DWORD kNodeSize = 33;

std::string numbered(std::string_view prefix, std::size_t n)
{
    return std::string(prefix) + std::to_string(n);
}

// A port setting is held as its low 16 bits.
std::uint16_t port16(std::uint32_t value)
{
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

// Blanks around a name are no part of it: logons look a server up by its name without
// them, so a name kept with them would be a second entry that no logon reaches.
std::string trimmedName(std::string_view name)
{
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string();
    const auto last = name.find_last_not_of(" \t");
    return std::string(name.substr(first, last - first + 1));
}

std::string profileString(const std::string& path, std::string_view section, std::string_view key,
                          win::DWORD size)
{
    std::string buffer(size, '\0');
    const win::DWORD n = win::GetPrivateProfileString(section, key, "", buffer.data(), size, path);
    buffer.resize(n);
    return buffer;
}

// A stored text value; empty when the value is missing, holds no text, or holds a NUL inside
// its text (cut there, it would be another value).
std::string storedText(const win::HiveKey& key, std::string_view name)
{
    const win::HiveValue* value = key.findValue(name);
    if (!value || (value->type != win::REG_SZ && value->type != win::REG_EXPAND_SZ)) return {};
    return win::storedString(value->data).value_or(std::string());
}

// A stored 32-bit number; 0 when the value is missing or is no such number (a text of four
// bytes, "555" and its terminator, is no port).
win::DWORD storedNumber(const win::HiveKey& key, std::string_view name)
{
    const win::HiveValue* value = key.findValue(name);
    if (!value || value->type != win::REG_DWORD || value->data.size() != 4) return 0;
    win::DWORD number = 0;
    for (int i = 3; i >= 0; --i)
        number =
            (number << 8) | static_cast<unsigned char>(value->data[static_cast<std::size_t>(i)]);
    return number;
}

// The registrations below the program's key as they are stored, read as CreateServerList
// reads them through the registry's handles.
CQuivServerVector storedServers(const win::HiveKey& client)
{
    CQuivServerVector list;
    const win::HiveKey* config = client.findSubKey(kServerConfig);
    if (!config) return list;
    for (std::size_t n = 1;; ++n) {
        const win::HiveKey* entry = config->findSubKey(numbered("SERVER", n));
        if (!entry) break;
        std::string name = storedText(*entry, "ServerName");
        if (name.empty()) continue;
        list.emplace_back(std::move(name), std::string(), storedText(*entry, "ServerAddress"),
                          port16(storedNumber(*entry, "RSPort")),
                          port16(storedNumber(*entry, "LgnPort")));
    }
    return list;
}

// The registration of that name as it was stored, or null.
const win::HiveKey* storedEntry(const std::vector<win::HiveKey>& entries, const std::string& name)
{
    if (name.empty()) return nullptr;
    for (const win::HiveKey& entry : entries)
        if (storedText(entry, "ServerName") == name) return &entry;
    return nullptr;
}

// The first number the reader finds no entry at, where it stops.
std::size_t firstGap(const win::HiveKey& config)
{
    std::size_t n = 1;
    while (config.findSubKey(numbered("SERVER", n)))
        ++n;
    return n;
}

// The number of an entry's key ("SERVER12", in any case), or 0 for a key no number reaches.
std::size_t entryNumber(std::string_view name)
{
    constexpr std::string_view kPrefix = "SERVER";
    if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 9) return 0;
    for (std::size_t i = 0; i < kPrefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != kPrefix[i]) return 0;
    std::size_t n = 0;
    for (const char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9' || (n == 0 && c == '0')) return 0;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

// The list written into ServerConfig, one subkey per entry numbered from 1 in list order.
// Only the entries the list was read from are replaced: what the reader does not read (an
// entry without a name it reads, one past a gap in the numbering, ServerConfig's own values
// and keys of another program) stays as it is, each entry at its number but for one past
// the gap, which moves on only as far as keeps a gap before it, and the list's entries take
// in order the numbers no such entry holds, so that the list reads back as it was written. An entry
// that was stored before keeps what it held, and only a value the list changed is written: a value
// this program does not read (a port kept as text, a value of another program) is left as it is,
// not written back as what it read in its place.
void writeServers(win::HiveKey& client, const CQuivServerVector& list)
{
    win::HiveKey& config = client.subKey(kServerConfig);
    // The entries the list was read from, as storedServers reads them.
    std::vector<win::HiveKey> before;
    const std::size_t gap = firstGap(config);
    for (std::size_t n = 1; n < gap; ++n) {
        const win::HiveKey* entry = config.findSubKey(numbered("SERVER", n));
        if (!storedText(*entry, "ServerName").empty()) before.push_back(*entry);
    }
    for (const win::HiveKey& entry : before)
        config.removeSubKey(entry.name);
    // The entries past the gap are set aside and put back past the gap the list leaves: a list
    // grown as far as they stand would otherwise read them as servers of its own.
    std::vector<std::pair<std::size_t, win::HiveKey>> pastGap;
    for (const win::HiveKey& entry : config.subKeys)
        if (const std::size_t n = entryNumber(entry.name); n > gap) pastGap.emplace_back(n, entry);
    for (const auto& [n, entry] : pastGap)
        config.removeSubKey(entry.name);
    bool ignored = false;
    std::size_t number = 0;
    for (const CQuivServer& server : list) {
        ++number;
        while (config.findSubKey(numbered("SERVER", number)))
            ++number;
        win::HiveKey& entry = config.subKey(numbered("Server", number));
        const win::HiveKey* old = storedEntry(before, server.Name());
        if (old) {
            entry.values = old->values;
            entry.subKeys = old->subKeys;
        }
        const auto store = [&](std::string_view name, win::DWORD type, std::string data,
                               bool same) {
            if (!old || !same) (void)win::storeValue(entry, name, type, std::move(data), ignored);
        };
        store("ServerName", win::REG_SZ, server.Name(), true);
        store("ServerAddress", win::REG_SZ, server.HostName(),
              old && storedText(*old, "ServerAddress") == server.HostName());
        store("RSPort", win::REG_DWORD, win::dwordData(server.ReportServerPort()),
              old && port16(storedNumber(*old, "RSPort")) == server.ReportServerPort());
        store("LgnPort", win::REG_DWORD, win::dwordData(server.LogonServerPort()),
              old && port16(storedNumber(*old, "LgnPort")) == server.LogonServerPort());
    }
    // Each keeps what it holds and its place among the others; only its number moves, and
    // only as far as a gap needs.
    const std::size_t newGap = firstGap(config);
    std::size_t lowest = 0;
    for (const auto& [n, entry] : pastGap)
        lowest = lowest == 0 ? n : std::min(lowest, n);
    const std::size_t shift = lowest != 0 && lowest <= newGap ? newGap + 1 - lowest : 0;
    for (auto& [n, entry] : pastGap) {
        if (shift != 0) entry.name = entry.name.substr(0, 6) + std::to_string(n + shift);
        config.subKeys.push_back(std::move(entry));
    }
}

} // namespace

CQuivMasterServer::CQuivMasterServer()
{
    CreateServerList();
}

CQuivMasterServer::CQuivMasterServer(const std::string& iniPath)
{
    CreateServerList(iniPath);
}

int CQuivMasterServer::CreateServerList()
{
    list_.clear();
    list_.reserve(kReserved);
    fromRegistry_ = false;
    unreadable_ = false;
    // Only a key that is not there means no registrations; any other failure is no list.
    const auto absent = [&](win::LONG rc) {
        unreadable_ = rc != win::ERROR_FILE_NOT_FOUND;
        return 0;
    };

    // Reading needs read access only: a user who may not change the registrations still
    // sees them.
    CQVRegKey client;
    CQVRegKey config;
    if (const win::LONG rc = client.Open(win::HKEY_LOCAL_MACHINE, kMachineKey, win::KEY_READ);
        rc != win::ERROR_SUCCESS)
        return absent(rc);
    // The program's key is there: saving may create ServerConfig below it, never the
    // program's key itself, which belongs to its installation.
    fromRegistry_ = true;
    if (const win::LONG rc = config.Open(client, kServerConfig, win::KEY_READ);
        rc != win::ERROR_SUCCESS)
        return absent(rc);

    for (std::size_t n = 1;; ++n) {
        CQVRegKey entry;
        if (entry.Open(config, numbered("SERVER", n), win::KEY_READ) != win::ERROR_SUCCESS) break;
        // A value that is missing stays empty (0 for a port); an entry without a name
        // cannot be chosen or addressed and is left out.
        std::string name;
        std::string host;
        win::DWORD logonPort = 0;
        win::DWORD reportPort = 0;
        entry.QueryValue(name, "ServerName");
        entry.QueryValue(host, "ServerAddress");
        entry.QueryValue(logonPort, "LgnPort");
        entry.QueryValue(reportPort, "RSPort");
        if (name.empty()) continue;
        list_.emplace_back(std::move(name), std::string(), std::move(host), port16(reportPort),
                           port16(logonPort));
    }
    return static_cast<int>(list_.size());
}

int CQuivMasterServer::CreateServerList(const std::string& iniPath)
{
    list_.clear();
    list_.reserve(kReserved);
    fromRegistry_ = false;
    for (std::size_t n = 1;; ++n) {
        const std::string section =
            profileString(iniPath, "SERVERS", numbered("SERVER", n), kSectionNameSize);
        if (section.empty()) break;
        if (auto server = CreateServer(section, iniPath)) list_.push_back(std::move(*server));
    }
    return static_cast<int>(list_.size());
}

std::unique_ptr<CQuivServer> CQuivMasterServer::CreateServer(const std::string& section,
                                                             const std::string& iniPath)
{
    const std::string node = profileString(iniPath, section, "VXSrvNode", kNodeSize);
    const std::string database = profileString(iniPath, section, "DBNode", kNodeSize);
    const win::UINT logonPort = win::GetPrivateProfileInt(section, "VXLgnPort", 0, iniPath);
    const win::UINT reportPort = win::GetPrivateProfileInt(section, "VXRSPort", 0, iniPath);
    if (node.empty() || database.empty() || logonPort == 0 || reportPort == 0) return nullptr;
    // The section names the entry; the server node is where it is reached.
    return std::make_unique<CQuivServer>(section, database, node, port16(reportPort),
                                         port16(logonPort));
}

std::unique_ptr<CQuivServerVector> CQuivMasterServer::RetrieveServerList(const std::string& iniPath)
{
    if (iniPath.empty())
        CreateServerList();
    else
        CreateServerList(iniPath);
    return std::make_unique<CQuivServerVector>(list_);
}

int CQuivMasterServer::ChangeStoredList(const ListEdit& edit)
{
    // A list read from an INI file changes in memory alone and is never saved.
    if (!fromRegistry_) {
        (void)edit(list_);
        return 0;
    }
    // The change is applied to the registrations as they are stored when the write takes
    // place, under the writer's lock: another program (the setup, a second desktop) may
    // have added, changed or removed one since this list was read, and a list read before
    // the lock and written back whole would put back what it missed or lose what it did
    // not know. The whole list is still one registry write: a failure or a crash leaves the
    // previous registrations whole, and another process never sees half a list.
    CQuivServerVector stored;
    bool applied = false;
    bool ran = false;
    win::RegTransaction save(win::HKEY_LOCAL_MACHINE);
    save.edit(kMachineKey, [&](win::HiveKey& client, bool& changed) {
        ran = true;
        stored = storedServers(client);
        applied = edit(stored);
        if (!applied) return win::LONG(win::ERROR_SUCCESS);
        writeServers(client, stored);
        changed = true;
        return win::LONG(win::ERROR_SUCCESS);
    });
    const win::LONG rc = save.commit();
    // The change never reached the stored list: the program's key removed since the list
    // was read (ServerConfig is not created again without it), or a settings file that can
    // no longer be read. The change stays in memory alone.
    const bool keyRemoved = !ran && rc == win::LONG(win::ERROR_FILE_NOT_FOUND);
    if (ran) {
        // The list in memory is the stored one with the change, whether or not it was saved.
        list_ = std::move(stored);
    } else {
        (void)edit(list_);
    }
    if (rc != win::ERROR_SUCCESS && !keyRemoved) {
        // Said with what failed: a damaged or unwritable settings file, a full disk.
        showMessageBox("Cannot create key ServerConfig: " +
                           win::hiveWriteFault(win::HiveId::LocalMachine, rc),
                       kMbOk, kIdOk);
        return 0;
    }
    return ran && applied ? 1 : 0;
}

int CQuivMasterServer::AddServer(const CQuivServer* server)
{
    if (server == nullptr) return 0;
    CQuivServer added = *server;
    added.Name(trimmedName(added.Name()));
    if (added.Name().empty()) return 0;
    return ChangeStoredList([&](CQuivServerVector& list) {
        if (list.FindServer(added.Name()) != list.end()) return false;
        list.push_back(added);
        return true;
    });
}

int CQuivMasterServer::AddServer(const std::string& name, const std::string& address,
                                 std::int32_t reportServerPort, std::int32_t logonServerPort)
{
    const CQuivServer server(trimmedName(name), std::string(), address,
                             port16(static_cast<std::uint32_t>(reportServerPort)),
                             port16(static_cast<std::uint32_t>(logonServerPort)));
    return AddServer(&server);
}

int CQuivMasterServer::UpdateServer(const CQuivServer* server)
{
    if (server == nullptr) return 0;
    const CQuivServer changed = *server; // the entry may be one of the list replaced below
    return ChangeStoredList([&](CQuivServerVector& list) {
        const auto it = list.FindServer(changed.Name());
        if (it == list.end()) return false;
        *it = changed;
        return true;
    });
}

int CQuivMasterServer::UpdateServer(const std::string& name, const std::string& address,
                                    std::int32_t reportServerPort, std::int32_t logonServerPort)
{
    const std::string updated = name; // the name may be an entry's of the list replaced below
    return ChangeStoredList([&](CQuivServerVector& list) {
        const auto it = list.FindServer(updated);
        if (it == list.end()) return false;
        it->HostName(address);
        it->ReportServerPort(port16(static_cast<std::uint32_t>(reportServerPort)));
        it->LogonServerPort(port16(static_cast<std::uint32_t>(logonServerPort)));
        return true;
    });
}

int CQuivMasterServer::DeleteServer(const CQuivServer* server)
{
    return server == nullptr ? 0 : DeleteServer(server->Name());
}

int CQuivMasterServer::DeleteServer(const std::string& name)
{
    const std::string removed = name; // the name may be an entry's of the list replaced below
    return ChangeStoredList([&](CQuivServerVector& list) {
        const auto it = list.FindServer(removed);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    });
}

int CQuivMasterServer::ServerExists(std::string_view name, CQuivServer*& entry)
{
    entry = GetServer(name);
    return entry != nullptr ? 1 : 0;
}

int CQuivMasterServer::ServerExists(const CQuivServer* server, CQuivServer*& entry)
{
    entry = nullptr;
    return server == nullptr ? 0 : ServerExists(server->Name(), entry);
}

CQuivServer* CQuivMasterServer::GetServer(std::string_view name)
{
    const auto it = list_.FindServer(name);
    return it == list_.end() ? nullptr : &*it;
}

} // namespace qvlink
