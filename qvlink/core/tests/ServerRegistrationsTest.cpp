// Server registrations in the machine registry and in INI files.
#include "qvlink/core/servers/CQuivMasterServer.h"
#include "qvlink/core/settings/CQVRegKey.h"
#include "qvlink/core/settings/MachineSettings.h"
#include "qvlink/core/settings/MessageBoxHook.h"

#include "platform/win/Hive.h"
#include "platform/win/HiveFile.h"
#include "platform/win/Registry.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

using namespace qvlink;

namespace {

constexpr const char* kConfig = "SOFTWARE\\Velmora\\QvDesk32\\ServerConfig";

struct Entry {
    std::optional<std::string> name;
    std::optional<std::string> address;
    std::optional<win::DWORD> rsPort;
    std::optional<win::DWORD> lgnPort;
};

void writeEntry(const std::string& subkey, const Entry& e)
{
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, std::string(kConfig) + "\\" + subkey), 0);
    if (e.name) key.setString("ServerName", *e.name);
    if (e.address) key.setString("ServerAddress", *e.address);
    if (e.rsPort) key.setDword("RSPort", *e.rsPort);
    if (e.lgnPort) key.setDword("LgnPort", *e.lgnPort);
}

// The registry's subkeys of ServerConfig as written, with each entry's name.
std::vector<std::pair<std::string, std::string>> savedEntries()
{
    std::vector<std::pair<std::string, std::string>> out;
    win::RegKey config;
    if (config.open(win::HKEY_LOCAL_MACHINE, kConfig) != 0) return out;
    std::vector<std::string> names;
    config.subKeyNames(names);
    for (const auto& n : names) {
        win::RegKey entry;
        entry.open(config.get(), n);
        std::string name;
        entry.getString("ServerName", name);
        out.emplace_back(n, name);
    }
    return out;
}

std::vector<std::string> namesOf(const CQuivServerVector& list)
{
    std::vector<std::string> out;
    for (const auto& s : list)
        out.push_back(s.Name());
    return out;
}

class ServerRegistrations : public qvtest::TempRegistryTest {
protected:
    void TearDown() override { setMessageBoxHook(nullptr); }

    // Records the boxes shown and answers OK.
    void recordBoxes()
    {
        setMessageBoxHook([this](std::string_view text, int style) {
            boxes.emplace_back(text);
            EXPECT_EQ(style, kMbOk);
            return kIdOk;
        });
    }
    std::vector<std::string> boxes;
};

} // namespace

TEST_F(ServerRegistrations, ReadingStopsAtTheFirstGapInTheNumbering)
{
    writeEntry("SERVER1", {"ALPHA", "alpha.host", 7002, 7001});
    writeEntry("SERVER3", {"GAMMA", "gamma.host", 7002, 7001});
    CQuivMasterServer directory;
    ASSERT_EQ(directory.Servers().size(), 1u);
    const CQuivServer& alpha = directory.Servers()[0];
    EXPECT_EQ(alpha.Name(), "ALPHA");
    EXPECT_EQ(alpha.HostName(), "alpha.host");
    EXPECT_EQ(alpha.ReportServerPort(), 7002);
    EXPECT_EQ(alpha.LogonServerPort(), 7001);
    EXPECT_EQ(alpha.DBConnectString(), "");
}

TEST_F(ServerRegistrations, SubkeyNamesInAnyCaseAreReadAndSavedRenumberedFromOne)
{
    writeEntry("server1", {"ALPHA", "a", 1, 2});
    writeEntry("SERVER2", {"BETA", "b", 3, 4});
    writeEntry("Server3", {"GAMMA", "c", 5, 6});
    CQuivMasterServer directory;
    EXPECT_EQ(namesOf(directory.Servers()), (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));

    EXPECT_EQ(directory.DeleteServer("ALPHA"), 1);
    using Saved = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(savedEntries(), (Saved{{"Server1", "BETA"}, {"Server2", "GAMMA"}}));
    EXPECT_EQ(directory.AddServer("DELTA", "d", 7, 8), 1);
    EXPECT_EQ(savedEntries(),
              (Saved{{"Server1", "BETA"}, {"Server2", "GAMMA"}, {"Server3", "DELTA"}}));
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"BETA", "GAMMA", "DELTA"}));
}

TEST_F(ServerRegistrations, PortsAreHeldAsTheirLow16Bits)
{
    writeEntry("SERVER1", {"ALPHA", "a", 70000, 65535});
    CQuivMasterServer directory;
    EXPECT_EQ(directory.Servers()[0].ReportServerPort(), 4464);
    EXPECT_EQ(directory.Servers()[0].LogonServerPort(), 65535);

    EXPECT_EQ(directory.AddServer("BETA", "b", 131073, 70001), 1);
    CQuivMasterServer reread;
    const CQuivServer* beta = reread.GetServer("BETA");
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->ReportServerPort(), 1);
    EXPECT_EQ(beta->LogonServerPort(), 4465);
}

TEST_F(ServerRegistrations, NamesCompareExactly)
{
    writeEntry("SERVER1", {"Alpha", "a", 1, 2});
    CQuivMasterServer directory;
    CQuivServer* found = nullptr;
    EXPECT_EQ(directory.ServerExists("alpha", found), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(directory.Servers().FindServer("ALPHA"), directory.Servers().end());
    EXPECT_EQ(directory.ServerExists("Alpha", found), 1);
    EXPECT_EQ(found, directory.GetServer("Alpha"));

    EXPECT_EQ(directory.AddServer("Alpha", "x", 1, 2), 0);
    EXPECT_EQ(directory.AddServer("alpha", "x", 1, 2), 1);
    EXPECT_EQ(directory.UpdateServer("ALPHA", "y", 3, 4), 0);
    EXPECT_EQ(directory.DeleteServer("ALPHA"), 0);
    EXPECT_EQ(directory.Servers().size(), 2u);
}

TEST_F(ServerRegistrations, UpdateReplacesAddressAndPortsAndIsSaved)
{
    writeEntry("SERVER1", {"ALPHA", "a", 1, 2});
    CQuivMasterServer directory;
    EXPECT_EQ(directory.UpdateServer("ALPHA", "new.host", 9002, 9001), 1);
    CQuivMasterServer reread;
    const CQuivServer* alpha = reread.GetServer("ALPHA");
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->HostName(), "new.host");
    EXPECT_EQ(alpha->ReportServerPort(), 9002);
    EXPECT_EQ(alpha->LogonServerPort(), 9001);

    const CQuivServer whole("ALPHA", "ignored", "other.host", 5, 6);
    EXPECT_EQ(directory.UpdateServer(&whole), 1);
    EXPECT_EQ(reread.RetrieveServerList()->FindServer("ALPHA")->HostName(), "other.host");
}

// Ports are numbers: a port kept as text ("555" with its terminator is four bytes, as a
// number's) is not read as one, and a change to another registration writes it back as it
// was, with the values this program does not read; only a value the change sets is written.
TEST_F(ServerRegistrations, AValueOfAnotherTypeIsNotReadAndIsLeftAsItIs)
{
    writeEntry("SERVER1", {"ALPHA", "alpha.host", std::nullopt, std::nullopt});
    {
        win::RegKey alpha;
        ASSERT_EQ(alpha.open(win::HKEY_LOCAL_MACHINE, std::string(kConfig) + "\\SERVER1",
                             win::KEY_ALL_ACCESS),
                  0);
        ASSERT_EQ(alpha.setString("RSPort", "555"), 0);
        ASSERT_EQ(alpha.setString("LgnPort", "5559"), 0);
        ASSERT_EQ(alpha.setString("Comment", "kept"), 0);
    }
    writeEntry("SERVER2", {"BETA", "beta.host", 3, 4});
    const auto alphaValue = [](const char* name) {
        win::RegKey alpha;
        win::RegValue value;
        EXPECT_EQ(alpha.open(win::HKEY_LOCAL_MACHINE, std::string(kConfig) + "\\Server1"), 0);
        EXPECT_EQ(alpha.getValue(name, value), 0) << name;
        return std::make_pair(value.type, value.data);
    };
    CQuivMasterServer directory;
    EXPECT_EQ(directory.GetServer("ALPHA")->ReportServerPort(), 0);
    EXPECT_EQ(directory.GetServer("ALPHA")->LogonServerPort(), 0);

    EXPECT_EQ(directory.UpdateServer("BETA", "beta2.host", 7, 8), 1);
    EXPECT_EQ(directory.GetServer("ALPHA")->ReportServerPort(), 0) << "text read as a number";
    EXPECT_EQ(alphaValue("RSPort"), std::make_pair(win::REG_SZ, std::string("555\0", 4)));
    EXPECT_EQ(alphaValue("LgnPort"), std::make_pair(win::REG_SZ, std::string("5559\0", 5)));
    EXPECT_EQ(alphaValue("Comment"), std::make_pair(win::REG_SZ, std::string("kept\0", 5)));
    EXPECT_EQ(CQuivMasterServer().GetServer("BETA")->HostName(), "beta2.host");

    // A port the user sets is stored as the number it is; the other stays as it was.
    EXPECT_EQ(directory.UpdateServer("ALPHA", "alpha.host", 5557, 0), 1);
    EXPECT_EQ(alphaValue("RSPort"), std::make_pair(win::REG_DWORD, win::dwordData(5557)));
    EXPECT_EQ(alphaValue("LgnPort"), std::make_pair(win::REG_SZ, std::string("5559\0", 5)));
    EXPECT_EQ(CQuivMasterServer().GetServer("ALPHA")->ReportServerPort(), 5557);
}

// The machine settings are read by type: a number kept as text and a text kept as a number
// are not read, so that their defaults stand.
TEST_F(ServerRegistrations, AMachineSettingOfAnotherTypeIsNotRead)
{
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, kMachineKey), 0);
    ASSERT_EQ(key.setString("Socket Buffer", "4"), 0);
    ASSERT_EQ(key.setDword("CacheRes", 0x706D742F), 0); // "/tmp" as a number's bytes
    EXPECT_EQ(readMachineDword("Socket Buffer"), std::nullopt);
    EXPECT_EQ(readMachineString("CacheRes"), std::nullopt);
    ASSERT_EQ(key.setDword("Socket Buffer", 4), 0);
    EXPECT_EQ(readMachineDword("Socket Buffer"), 4u);
}

// A change to the registrations leaves what it does not read as it is: an entry without a
// name it reads (none, or one kept as a number), an entry past a gap in the numbering, and
// ServerConfig's own values and keys that are no entry. The list keeps its order and reads
// back as it was saved.
TEST_F(ServerRegistrations, AChangeLeavesEntriesItDoesNotReadAsTheyAre)
{
    writeEntry("SERVER1", {"ALPHA", "alpha.host", 7002, 7001});
    writeEntry("SERVER2", {std::nullopt, "nameless.host", 1, 2});
    writeEntry("SERVER3", {std::nullopt, "numbered.host", 3, 4});
    writeEntry("SERVER4", {"BETA", "beta.host", 5, 6});
    writeEntry("SERVER6", {"GAMMA", "gamma.host", 7, 8}); // past the gap at 5
    {
        win::RegKey numbered;
        ASSERT_EQ(numbered.open(win::HKEY_LOCAL_MACHINE, std::string(kConfig) + "\\SERVER3",
                                win::KEY_ALL_ACCESS),
                  0);
        ASSERT_EQ(numbered.setDword("ServerName", 42), 0);
        win::RegKey config;
        ASSERT_EQ(config.open(win::HKEY_LOCAL_MACHINE, kConfig, win::KEY_ALL_ACCESS), 0);
        ASSERT_EQ(config.setString("Comment", "kept"), 0);
        win::RegKey defaults;
        ASSERT_EQ(defaults.create(win::HKEY_LOCAL_MACHINE, std::string(kConfig) + "\\Defaults"), 0);
        ASSERT_EQ(defaults.setDword("Port", 5555), 0);
    }
    const auto text = [](const std::string& key, const char* name) {
        win::RegKey entry;
        std::string value;
        if (entry.open(win::HKEY_LOCAL_MACHINE, std::string(kConfig) + "\\" + key) != 0)
            return std::string("<no key>");
        if (entry.getString(name, value) != 0) return std::string("<no text>");
        return value;
    };
    const auto expectKept = [&] {
        EXPECT_EQ(text("SERVER2", "ServerAddress"), "nameless.host");
        EXPECT_EQ(text("SERVER3", "ServerAddress"), "numbered.host");
        EXPECT_EQ(text("SERVER6", "ServerName"), "GAMMA");
        EXPECT_EQ(text("SERVER6", "ServerAddress"), "gamma.host");
        EXPECT_EQ(text("", "Comment"), "kept");
        win::RegKey defaults;
        win::DWORD port = 0;
        EXPECT_EQ(defaults.open(win::HKEY_LOCAL_MACHINE, std::string(kConfig) + "\\Defaults"), 0);
        EXPECT_EQ(defaults.getDword("Port", port), 0);
        EXPECT_EQ(port, 5555u);
    };
    CQuivMasterServer directory;
    ASSERT_EQ(namesOf(directory.Servers()), (std::vector<std::string>{"ALPHA", "BETA"}));

    EXPECT_EQ(directory.UpdateServer("ALPHA", "alpha2.host", 7002, 7001), 1);
    expectKept();
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"ALPHA", "BETA"}));
    EXPECT_EQ(CQuivMasterServer().GetServer("ALPHA")->HostName(), "alpha2.host");

    EXPECT_EQ(directory.DeleteServer("ALPHA"), 1);
    expectKept();
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"BETA"}));
    EXPECT_EQ(CQuivMasterServer().GetServer("BETA")->HostName(), "beta.host");
}

// An entry past a gap in the numbering is not read; a server added must neither fill the gap
// and so make it read, nor drop it.
TEST_F(ServerRegistrations, AServerAddedLeavesAnEntryPastTheGapUnreadAndKept)
{
    writeEntry("SERVER1", {"ALPHA", "alpha.host", 7002, 7001});
    writeEntry("SERVER3", {"GAMMA", "gamma.host", 7, 8}); // past the gap at 2
    writeEntry("SERVER5", {"OMEGA", "omega.host", 9, 10});
    const auto keptPastTheGap = [] {
        std::vector<std::string> past;
        for (const auto& [key, name] : savedEntries())
            if (name == "GAMMA" || name == "OMEGA") past.push_back(name);
        return past;
    };
    CQuivMasterServer directory;
    ASSERT_EQ(namesOf(directory.Servers()), (std::vector<std::string>{"ALPHA"}));

    EXPECT_EQ(directory.AddServer("DELTA", "delta.host", 1, 2), 1);
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"ALPHA", "DELTA"}));
    EXPECT_EQ(keptPastTheGap(), (std::vector<std::string>{"GAMMA", "OMEGA"}));

    EXPECT_EQ(directory.AddServer("EPSILON", "epsilon.host", 3, 4), 1);
    EXPECT_EQ(directory.AddServer("ZETA", "zeta.host", 5, 6), 1);
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"ALPHA", "DELTA", "EPSILON", "ZETA"}));
    EXPECT_EQ(keptPastTheGap(), (std::vector<std::string>{"GAMMA", "OMEGA"}));
}

// An entry past a gap in the numbering is not read, and a list that grows as far as the gap
// still reads back as it was saved: the entry kept past the gap does not join it as a server
// the user never added, and keeps what it holds, past the gap the list leaves.
TEST_F(ServerRegistrations, AListThatGrowsToAGapReadsBackAsItWasSaved)
{
    writeEntry("SERVER1", {"ALPHA", "alpha.host", 7002, 7001});
    writeEntry("SERVER3", {"GAMMA", "gamma.host", 7, 8}); // past the gap at 2
    CQuivMasterServer directory;
    ASSERT_EQ(namesOf(directory.Servers()), (std::vector<std::string>{"ALPHA"}));
    EXPECT_EQ(directory.AddServer("BETA", "beta.host", 5, 6), 1);
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"ALPHA", "BETA"}));
    EXPECT_EQ(directory.AddServer("DELTA", "delta.host", 3, 4), 1);
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"ALPHA", "BETA", "DELTA"}));
    win::RegKey kept;
    std::string name, address;
    ASSERT_EQ(kept.open(win::HKEY_LOCAL_MACHINE, std::string(kConfig) + "\\SERVER5"), 0);
    EXPECT_EQ(kept.getString("ServerName", name), 0);
    EXPECT_EQ(name, "GAMMA");
    EXPECT_EQ(kept.getString("ServerAddress", address), 0);
    EXPECT_EQ(address, "gamma.host");
}

TEST_F(ServerRegistrations, EntryWithMissingValuesTakesNothingFromAnotherEntry)
{
    writeEntry("SERVER1", {"ALPHA", "alpha.host", 7002, 7001});
    writeEntry("SERVER2", {"BETA", std::nullopt, std::nullopt, 8001});
    writeEntry("SERVER3", {std::nullopt, "nameless.host", 1, 2});
    writeEntry("SERVER4", {"DELTA", "delta.host", 9002, std::nullopt});
    CQuivMasterServer directory;
    EXPECT_EQ(namesOf(directory.Servers()), (std::vector<std::string>{"ALPHA", "BETA", "DELTA"}));
    const CQuivServer* beta = directory.GetServer("BETA");
    EXPECT_EQ(beta->HostName(), "");
    EXPECT_EQ(beta->ReportServerPort(), 0);
    EXPECT_EQ(beta->LogonServerPort(), 8001);
    EXPECT_EQ(directory.GetServer("DELTA")->LogonServerPort(), 0);
}

// The program's key belongs to its installation: without it nothing is saved and the key
// is not made; with it, the first registration creates ServerConfig.
TEST_F(ServerRegistrations, FirstRegistrationNeedsTheProgramsKey)
{
    recordBoxes();
    CQuivMasterServer uninstalled;
    EXPECT_EQ(uninstalled.AddServer("ALPHA", "a", 1, 2), 0);
    win::RegKey key;
    EXPECT_NE(key.open(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
    EXPECT_TRUE(boxes.empty());

    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
    CQuivMasterServer directory;
    EXPECT_TRUE(directory.Servers().empty());
    EXPECT_EQ(directory.AddServer("ALPHA", "a", 1, 2), 1);
    EXPECT_EQ(namesOf(CQuivMasterServer().Servers()), std::vector<std::string>{"ALPHA"});
}

TEST_F(ServerRegistrations, FailedWriteKeepsThePreviousRegistrationsWhole)
{
    writeEntry("SERVER1", {"ALPHA", "a", 1, 2});
    writeEntry("SERVER2", {"BETA", "b", 3, 4});
    recordBoxes();
    CQuivMasterServer directory;
    win::failNextRegistryWrites(1);
    EXPECT_EQ(directory.DeleteServer("ALPHA"), 0);
    // The box says what failed, naming the file.
    EXPECT_EQ(boxes, std::vector<std::string>{"Cannot create key ServerConfig: the settings file " +
                                              win::hiveFilePath(win::HiveId::LocalMachine) +
                                              " cannot be written (error " +
                                              std::to_string(win::ERROR_CANTWRITE) + ')'});
    // The list in memory keeps the change; the registry keeps the old list whole.
    EXPECT_EQ(namesOf(directory.Servers()), std::vector<std::string>{"BETA"});
    EXPECT_EQ(namesOf(CQuivMasterServer().Servers()), (std::vector<std::string>{"ALPHA", "BETA"}));
    win::failNextRegistryWrites(0);
}

TEST_F(ServerRegistrations, AChangeToASettingsFileThatCannotBeReadSaysWhy)
{
    // Another program damaged the file, or put something else in its place, after the list
    // was read: no change is stored, and the box names the file and what is wrong with it.
    namespace fs = std::filesystem;
    const std::string file = win::hiveFilePath(win::HiveId::LocalMachine);
    struct Case {
        const char* what;
        std::function<void()> spoil;
        // What is wrong with the file, given what it held.
        std::function<std::string(const std::string& held)> fault;
    };
    const Case cases[] = {
        {"damaged", [&] { std::ofstream(file, std::ios::app) << "\nthis is no setting\n"; },
         [](const std::string& held) {
             // The line after the blank one appended.
             const auto line = std::count(held.begin(), held.end(), '\n') + 2;
             return "is damaged: line " + std::to_string(line) + " cannot be read";
         }},
        {"a folder in its place",
         [&] {
             fs::remove(file);
             fs::create_directory(file);
         },
         [](const std::string&) { return std::string("cannot be read: Is a directory"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        writeEntry("SERVER1", {"ALPHA", "a", 1, 2});
        std::string good;
        {
            std::ifstream in(file);
            good.assign(std::istreambuf_iterator<char>(in), {});
        }
        recordBoxes();
        CQuivMasterServer directory;
        c.spoil();
        EXPECT_EQ(directory.AddServer("BETA", "b", 3, 4), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Cannot create key ServerConfig: the settings file " + file + ' ' +
                                c.fault(good));
        // The cause gone, the same change is stored.
        fs::remove_all(file);
        std::ofstream(file) << good;
        boxes.clear();
        EXPECT_EQ(directory.AddServer("BETA", "b", 3, 4), 1);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(namesOf(CQuivMasterServer().Servers()),
                  (std::vector<std::string>{"ALPHA", "BETA"}));
        ASSERT_EQ(directory.DeleteServer("BETA"), 1);
    }
}

namespace {

// Runs `body` as a user who may read the registry but not write it: the result, or
// nothing when such a user cannot be arranged here.
std::optional<int> asReadOnlyUser(const std::string& registryDir, const std::function<int()>& body)
{
    namespace fs = std::filesystem;
    const auto setModes = [&](fs::perms dir, fs::perms file) {
        fs::permissions(registryDir, dir);
        for (const auto& f : fs::directory_iterator(registryDir))
            fs::permissions(f.path(), file);
    };
    using P = fs::perms;
    const P readDir = P::owner_read | P::owner_exec | P::group_read | P::group_exec |
                      P::others_read | P::others_exec;
    const P readFile = P::owner_read | P::group_read | P::others_read;
    if (::geteuid() != 0) {
        setModes(readDir, readFile);
        const int result = body();
        setModes(readDir | P::owner_write, readFile | P::owner_write);
        return result;
    }
    // Root writes anyway: the body runs in a child as the unprivileged user "nobody".
    setModes(readDir | P::owner_write, readFile | P::owner_write);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return std::nullopt;
    return WEXITSTATUS(status);
}

} // namespace

TEST_F(ServerRegistrations, ReadOnlyRegistryStillListsTheServers)
{
    writeEntry("SERVER1", {"ALPHA", "a", 1, 2});
    writeEntry("SERVER2", {"BETA", "b", 3, 4});
    const auto result = asReadOnlyUser(registry.path(), [] {
        CQuivMasterServer directory;
        const int listed = static_cast<int>(directory.Servers().size());
        const int saved = directory.AddServer("GAMMA", "c", 5, 6);
        return listed * 10 + saved;
    });
    if (!result) GTEST_SKIP() << "no unprivileged user to read the registry with";
    EXPECT_EQ(*result, 20); // both listed; the addition could not be saved
    EXPECT_EQ(namesOf(CQuivMasterServer().Servers()), (std::vector<std::string>{"ALPHA", "BETA"}));
}

TEST_F(ServerRegistrations, IniListLeavesOutSectionsThatLackAField)
{
    qvtest::TempDir dir;
    const std::string ini = dir.write("servers.ini", R"([SERVERS]
SERVER1=PROD
SERVER2=NOPORT
SERVER3=NONODE
SERVER4=NODB
SERVER5=MISSING
SERVER6=TEST
SERVER8=AFTERGAP

[PROD]
VXSrvNode=prod.example
DBNode=PRODDB
VXLgnPort=7001
VXRSPort=7002

[NOPORT]
VXSrvNode=x
DBNode=y
VXLgnPort=0
VXRSPort=7002

[NONODE]
DBNode=y
VXLgnPort=1
VXRSPort=2

[NODB]
VXSrvNode=x
DBNode=
VXLgnPort=1
VXRSPort=2

[TEST]
VXSrvNode=127.0.0.1
DBNode=TESTDB
VXLgnPort=70001
VXRSPort=5

[AFTERGAP]
VXSrvNode=z
DBNode=z
VXLgnPort=1
VXRSPort=2
)");
    writeEntry("SERVER1", {"REGISTERED", "r", 1, 2});
    CQuivMasterServer directory(ini);
    EXPECT_EQ(namesOf(directory.Servers()), (std::vector<std::string>{"PROD", "TEST"}));
    const CQuivServer* prod = directory.GetServer("PROD");
    EXPECT_EQ(prod->HostName(), "prod.example");
    EXPECT_EQ(prod->DBConnectString(), "PRODDB");
    EXPECT_EQ(prod->LogonServerPort(), 7001);
    EXPECT_EQ(prod->ReportServerPort(), 7002);
    EXPECT_EQ(directory.GetServer("TEST")->LogonServerPort(), 4465);

    // A list read from an INI file is never saved to the registry.
    EXPECT_EQ(directory.AddServer("NEW", "n", 1, 2), 0);
    EXPECT_NE(directory.GetServer("NEW"), nullptr);
    EXPECT_EQ(namesOf(CQuivMasterServer().Servers()), std::vector<std::string>{"REGISTERED"});

    // Reading the registry again makes it savable again.
    EXPECT_EQ(namesOf(*directory.RetrieveServerList()), std::vector<std::string>{"REGISTERED"});
    EXPECT_EQ(namesOf(*directory.RetrieveServerList(ini)),
              (std::vector<std::string>{"PROD", "TEST"}));
}

TEST_F(ServerRegistrations, RegKeyWrapperOwnsItsHandle)
{
    CQVRegKey root;
    ASSERT_EQ(root.Create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora"), 0);
    EXPECT_EQ(root.SetKeyValue("QvDesk32\\Sub", "text", "Name"), 0);

    CQVRegKey sub;
    ASSERT_EQ(sub.Open(root, "QvDesk32\\Sub"), 0);
    std::string text = "unchanged";
    EXPECT_EQ(sub.QueryValue(text, "Name"), 0);
    EXPECT_EQ(text, "text");
    win::DWORD number = 7;
    EXPECT_NE(sub.QueryValue(number, "Missing"), 0);
    EXPECT_EQ(number, 7u);

    CQVRegKey moved;
    moved = std::move(sub);
    EXPECT_EQ(static_cast<win::HKEY>(sub), nullptr);
    EXPECT_EQ(moved.Close(), 0);

    EXPECT_EQ(root.RecurseDeleteKey("QvDesk32"), 0);
    EXPECT_NE(sub.Open(root, "QvDesk32\\Sub"), 0);
}

// A string value holding a NUL inside its text ("/imp\0/etc") is refused by the raw read as by
// the text read, and the buffer is left as it was, where the raw read gave its bytes and a
// caller took them as "/imp"; bytes and a text without one are read as they are stored.
TEST_F(ServerRegistrations, TheRawReadRefusesAStringHoldingANulAndKeepsBytesWhole)
{
    win::RegKey key;
    ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\Raw"), 0);
    const std::string cut("/imp\0/etc\0", 10);
    for (const win::DWORD type : {win::REG_SZ, win::REG_EXPAND_SZ})
        ASSERT_EQ(win::RegSetValueEx(key.get(), type == win::REG_SZ ? "Text" : "Expand", type,
                                     reinterpret_cast<const win::BYTE*>(cut.data()),
                                     static_cast<win::DWORD>(cut.size())),
                  0);
    ASSERT_EQ(key.setBinary("Bytes", cut), 0);
    ASSERT_EQ(key.setString("Whole", "/imp"), 0);

    CQVRegKey raw;
    ASSERT_EQ(raw.Open(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\Raw"), 0);
    for (const char* name : {"Text", "Expand"}) {
        SCOPED_TRACE(name);
        char buffer[32] = "unchanged";
        win::DWORD length = sizeof buffer;
        EXPECT_EQ(raw.QueryValue(buffer, name, &length), win::LONG(win::ERROR_INVALID_DATA));
        EXPECT_STREQ(buffer, "unchanged");
        length = 0;
        EXPECT_EQ(raw.QueryValue(nullptr, name, &length), win::LONG(win::ERROR_INVALID_DATA));
    }
    char buffer[32] = {};
    win::DWORD length = sizeof buffer;
    ASSERT_EQ(raw.QueryValue(buffer, "Bytes", &length), 0);
    EXPECT_EQ(std::string(buffer, length), cut);
    length = sizeof buffer;
    ASSERT_EQ(raw.QueryValue(buffer, "Whole", &length), 0);
    EXPECT_EQ(std::string(buffer, length), std::string("/imp\0", 5));
}

// Two programs hold the list at once (a second desktop, the setup): each change starts
// from what is stored when it is made, so it changes its own entry and loses no other.
TEST_F(ServerRegistrations, AChangeKeepsWhatAnotherProgramRegisteredMeanwhile)
{
    writeEntry("SERVER1", {"ALPHA", "a", 1, 2});
    writeEntry("SERVER2", {"BETA", "b", 3, 4});
    CQuivMasterServer first;
    CQuivMasterServer second;
    EXPECT_EQ(second.AddServer("GAMMA", "c", 5, 6), 1);
    EXPECT_EQ(second.UpdateServer("BETA", "b2", 7, 8), 1);

    EXPECT_EQ(first.UpdateServer("ALPHA", "a2", 9, 10), 1);
    CQuivMasterServer stored;
    EXPECT_EQ(namesOf(stored.Servers()), (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));
    EXPECT_EQ(stored.GetServer("ALPHA")->HostName(), "a2");
    EXPECT_EQ(stored.GetServer("BETA")->HostName(), "b2") << "the other program's update stays";

    EXPECT_EQ(second.DeleteServer("ALPHA"), 1);
    EXPECT_EQ(first.AddServer("DELTA", "d", 11, 12), 1);
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"BETA", "GAMMA", "DELTA"}));
    // A registration removed meanwhile is no longer there to update.
    EXPECT_EQ(first.UpdateServer("ALPHA", "a3", 1, 2), 0);
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"BETA", "GAMMA", "DELTA"}));
}

// Four programs registering different servers at the same moment (four runs of the setup,
// say): every registration is stored, and each program is told so.
TEST_F(ServerRegistrations, ConcurrentWritersLoseNoRegistration)
{
    writeEntry("SERVER1", {"ALPHA", "a", 1, 2});
    constexpr int kWriters = 4;
    constexpr int kEach = 10;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(go[1]);
            char c;
            if (::read(go[0], &c, 1) != 0) ::_exit(2); // all start together at the close
            for (int i = 0; i < kEach; ++i) {
                CQuivMasterServer directory; // each registration a program of its own
                const std::string name = "W" + std::to_string(w) + "N" + std::to_string(i);
                if (directory.AddServer(name, "10.0.0." + std::to_string(i), 5557, 5559) != 1)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        writers.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t child : writers) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every add reports success";
    }
    CQuivMasterServer stored;
    EXPECT_EQ(stored.Servers().size(), std::size_t{1 + kWriters * kEach});
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kEach; ++i) {
            const std::string name = "W" + std::to_string(w) + "N" + std::to_string(i);
            EXPECT_NE(stored.GetServer(name), nullptr) << name;
        }
}

TEST_F(ServerRegistrations, NamesAreStoredWithoutTheBlanksAroundThem)
{
    win::RegKey program;
    ASSERT_EQ(program.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\QvDesk32"), 0);
    CQuivMasterServer directory;
    EXPECT_EQ(directory.AddServer(" DEMO ", "a", 1, 2), 1);
    EXPECT_EQ(directory.AddServer("DEMO", "b", 3, 4), 0) << "one name is one server";
    EXPECT_EQ(directory.AddServer("   ", "c", 5, 6), 0) << "a blank name names nothing";
    const CQuivServer padded("DEMO\t", "", "d", 7, 8);
    EXPECT_EQ(directory.AddServer(&padded), 0);
    EXPECT_EQ(namesOf(*CQuivMasterServer().RetrieveServerList()),
              (std::vector<std::string>{"DEMO"}));
    EXPECT_EQ(CQuivMasterServer().GetServer("DEMO")->HostName(), "a");
}
