// qvdesk-setup: what the setup program leaves for QvDesk, for a user's own registry.
//
//   qvdesk-setup [--setup-dir DIR] [--cache-dir DIR]
//                [--server NAME ADDRESS LOGON-PORT REPORT-PORT]
//
// --setup-dir and --cache-dir create the directory when missing and store its absolute
// path as the machine setting "Setup Files Path" or "CacheRes". --server registers a
// server through QvLink's Client (which must be registered), under the program's machine
// key, which the directory settings make: a new name is added, a name already registered
// gets the address and ports given, so running it again adds nothing.
// Exits 0 when everything was done, 1 when a step failed, 2 for a wrong command line.
#include "desk/common/StoredForm.h"
#include "desk/server/LogonSetupRegistrar.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/CodePage.h"
#include "platform/win/HiveFile.h"
#include "platform/win/Registry.h"
#include "platform/win/UserPath.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The text as the server list stores it: composed, as the dialogs compose what is typed.
std::string storedForm(const std::string& text)
{
    return desk::storedForm(QString::fromUtf8(text)).toStdString();
}

// The registration dialog's check of what it stores: a character the code page lacks would
// be stored as "?" and name another server or no address at all.
bool storable(const char* what, const std::string& text)
{
    const QString character = desk::unstorableCharacter(QString::fromUtf8(text));
    if (character.isEmpty()) return true;
    std::fprintf(stderr,
                 "qvdesk-setup: the server %s \"%s\" holds the character \"%s\" (%s), which "
                 "a registration cannot store\n",
                 what, text.c_str(), character.toStdString().c_str(),
                 desk::codePointText(character).toStdString().c_str());
    return false;
}

constexpr std::string_view kMachineKey = "Software\\Velmora\\QVDESK32";

struct Server {
    std::string name;
    std::string address;
    std::int32_t logonPort = 0;
    std::int32_t reportPort = 0;
};

desk::SetupServer setupServer(const Server& server)
{
    return {QString::fromStdString(server.name), QString::fromStdString(server.address),
            server.logonPort, server.reportPort};
}

struct Arguments {
    std::string setupDir;
    std::string cacheDir;
    std::optional<Server> server;
};

std::optional<std::int32_t> port(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 1 || value > 65535) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<Arguments> parse(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--setup-dir" || arg == "--cache-dir") && i + 1 < argc) {
            (arg == "--setup-dir" ? args.setupDir : args.cacheDir) = argv[++i];
        } else if (arg == "--server" && i + 4 < argc) {
            const auto logon = port(argv[i + 3]);
            const auto report = port(argv[i + 4]);
            // A logon finds a server by its name without the blanks around it.
            std::string name = argv[i + 1];
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            if (!logon || !report || name.empty() || !*argv[i + 2]) return std::nullopt;
            args.server = Server{storedForm(name), storedForm(argv[i + 2]), *logon, *report};
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return args;
}

bool storeDirectory(std::string_view valueName, const std::string& directory)
{
    std::error_code error;
    const bool made = win::makeUserFolders(directory, 0777) == 0;
    const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
    struct stat info {};
    if (!made || error || !win::lookUserPath(absolute.string(), info) || !S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "qvdesk-setup: cannot create %s\n", directory.c_str());
        return false;
    }
    win::RegKey key;
    win::LONG rc = key.create(win::HKEY_LOCAL_MACHINE, kMachineKey);
    if (rc == win::ERROR_SUCCESS) rc = key.setString(valueName, win::utf8ToAnsi(absolute.string()));
    if (rc != win::ERROR_SUCCESS) {
        std::fprintf(stderr, "qvdesk-setup: cannot store \"%.*s\": %s\n",
                     static_cast<int>(valueName.size()), valueName.data(),
                     win::hiveWriteFault(win::HiveId::LocalMachine, rc).c_str());
        return false;
    }
    // The settings hold text in the code page: a path it cannot carry would be stored with
    // "?" in its place and name no directory when QvDesk reads it.
    std::string stored;
    if (key.getString(valueName, stored) != win::ERROR_SUCCESS ||
        win::ansiToUtf8(stored) != absolute.string()) {
        (void)key.deleteValue(valueName);
        std::fprintf(stderr,
                     "qvdesk-setup: \"%.*s\" cannot hold %s: the path does not read back as "
                     "given (characters outside the Windows-1252 code page?)\n",
                     static_cast<int>(valueName.size()), valueName.data(),
                     absolute.string().c_str());
        return false;
    }
    return true;
}

// The registration of that name given the values: another program of the machine may change
// it while this one runs, and what it changed that the command line leaves as it was read
// survives. Not done when there is none or it was not stored.
desk::SetupStep updateServer(const desk::SetupRegistrar& registrar, const Server& server)
{
    // A value both this run and another program changed meanwhile takes the command line's:
    // the registration is asked to hold exactly it.
    const desk::Ask takeGiven = [&](const ui::MessageBoxRequest&) {
        std::fprintf(stderr,
                     "qvdesk-setup: another program changed the registration of %s meanwhile; "
                     "the values given are stored\n",
                     server.name.c_str());
        return ui::vbYes;
    };
    return registrar.update(setupServer(server), takeGiven);
}

// A machine settings file that cannot be read is where QvLink's registration and the server
// registrations live: named, with what is wrong with it, it says why they cannot be found.
bool namedUnreadableMachineSettings()
{
    const win::HiveFault fault = win::hiveFault(win::HiveId::LocalMachine);
    if (fault.none()) return false;
    std::fprintf(stderr, "qvdesk-setup: the settings file %s %s\n",
                 win::hiveFilePath(win::HiveId::LocalMachine).c_str(), fault.text.c_str());
    return true;
}

// QvLink registers a server only under the program's machine key, which the directory
// settings make; without it a registration is kept in memory alone, and nothing says why.
std::string missingProgramKey()
{
    win::RegKey key;
    if (key.open(win::HKEY_LOCAL_MACHINE, kMachineKey, win::KEY_READ) != win::ERROR_FILE_NOT_FOUND)
        return {};
    return "the machine settings hold no key " + std::string(kMachineKey) +
           " to register it under (--setup-dir or --cache-dir makes it)";
}

// QvLink's own box (a registration the settings file did not take, and why) is printed:
// qvdesk-setup has no window to show it in. OK is the only answer its boxes have.
int printLibraryBox(const char* ansiText, int /*style*/)
{
    std::fprintf(stderr, "qvdesk-setup: %s\n", win::ansiToUtf8(ansiText ? ansiText : "").c_str());
    return 1;
}

bool registerServer(const Server& server)
{
    if (!storable("name", server.name) || !storable("address", server.address)) return false;
    const std::optional<desk::SetupRegistrar> registrar =
        desk::SetupRegistrar::connect(&printLibraryBox);
    if (!registrar) {
        if (!namedUnreadableMachineSettings())
            std::fprintf(stderr, "qvdesk-setup: QvLink's Client is not registered\n");
        return false;
    }
    // A name registered by another program between the look-up and the add is updated.
    desk::SetupStep step = updateServer(*registrar, server);
    if (!step.done) {
        const desk::SetupStep added = registrar->add(setupServer(server));
        step = added.done ? added : updateServer(*registrar, server);
        // The add's reason is the one to tell when the last look-up names none.
        if (!step.done && step.said.empty()) step.said = added.said;
    }
    if (!step.done) {
        // Said with what failed, where the library or the settings file tells it.
        std::string why = step.said;
        if (const std::string missing = missingProgramKey(); !missing.empty()) why = missing;
        std::fprintf(stderr, "qvdesk-setup: cannot register the server %s%s%s\n",
                     server.name.c_str(), why.empty() ? "" : ": ", why.c_str());
        (void)namedUnreadableMachineSettings();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const auto args = parse(argc, argv);
    if (!args) {
        std::fprintf(stderr, "usage: qvdesk-setup [--setup-dir DIR] [--cache-dir DIR] "
                             "[--server NAME ADDRESS LOGON-PORT REPORT-PORT]\n");
        return 2;
    }
    bool ok = true;
    if (!args->setupDir.empty()) ok = storeDirectory("Setup Files Path", args->setupDir) && ok;
    if (!args->cacheDir.empty()) ok = storeDirectory("CacheRes", args->cacheDir) && ok;
    if (args->server) ok = registerServer(*args->server) && ok;
    return ok ? 0 : 1;
}
