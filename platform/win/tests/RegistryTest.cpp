#include "platform/win/Registry.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/Errors.h"
#include "platform/win/HiveFile.h"
#include "platform/win/OrdinaryFile.h"
#include "platform/win/Paths.h"
#include "platform/win/UserPath.h"
#include "testing/HexBytes.h"
#include "testing/InChild.h"
#include "testing/PlantedLinks.h"
#include "testing/TempRegistry.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace win;
using qvtest::fromHex;

namespace {

const BYTE* bytes(std::string_view s)
{
    return reinterpret_cast<const BYTE*>(s.data());
}

LONG setRaw(HKEY key, std::string_view name, DWORD type, std::string_view data)
{
    return RegSetValueEx(key, name, type, bytes(data), static_cast<DWORD>(data.size()));
}

// Type and data of a value through the Win32 query, asking for the size first.
LONG queryRaw(HKEY key, std::string_view name, DWORD& type, std::string& data)
{
    DWORD size = 0;
    LONG rc = RegQueryValueEx(key, name, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS) return rc;
    data.assign(size, '\0');
    rc = RegQueryValueEx(key, name, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    data.resize(size);
    return rc;
}

std::vector<std::string> subKeyNames(HKEY key)
{
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        if (RegEnumKeyEx(key, i, name, &size) != ERROR_SUCCESS) return names;
        names.emplace_back(name, size);
    }
}

std::vector<std::string> valueNames(HKEY key)
{
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        if (RegEnumValue(key, i, name, &size, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.emplace_back(name, size);
    }
}

// Restores an environment variable when it goes.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name)
    {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~ScopedEnv()
    {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class RegistryTest : public qvtest::TempRegistryTest {
protected:
    std::string machineHive() const { return registry.hiveFile("HKEY_LOCAL_MACHINE"); }

    std::string machineHiveText() const
    {
        // A hive not written yet reads as empty.
        std::string text;
        if (!readWholeFile(machineHive(), text)) text.clear();
        return text;
    }

    // Puts a hive file in place as another program would.
    void replaceMachineHive(std::string_view text) const
    {
        ASSERT_TRUE(writeFileAtomically(machineHive(), text));
    }

    // A fresh copy of the file on a new inode, so that the next read parses the file
    // instead of reusing this process's parse of it.
    void reparseFromDisk() const { replaceMachineHive(machineHiveText()); }

    RegKey create(std::string_view path, REGSAM access = KEY_ALL_ACCESS) const
    {
        RegKey key;
        EXPECT_EQ(key.create(HKEY_LOCAL_MACHINE, path, access), ERROR_SUCCESS) << path;
        return key;
    }
};

} // namespace

TEST_F(RegistryTest, NamesCompareWithoutCaseAndKeepTheirCreationCase)
{
    RegKey key = create("Software\\Velmora\\QvDesk32");
    ASSERT_EQ(key.setString("PdfViewer", "reader"), ERROR_SUCCESS);
    ASSERT_EQ(key.setString("PDFVIEWER", "other"), ERROR_SUCCESS); // the same value

    RegKey again;
    ASSERT_EQ(again.open(HKEY_LOCAL_MACHINE, "SOFTWARE\\velmora\\qvdesk32"), ERROR_SUCCESS);
    std::string text;
    ASSERT_EQ(again.getString("pdfviewer", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "other");
    EXPECT_EQ(valueNames(again.get()), std::vector<std::string>{"PdfViewer"});

    RegKey software;
    ASSERT_EQ(software.open(HKEY_LOCAL_MACHINE, "software"), ERROR_SUCCESS);
    EXPECT_EQ(subKeyNames(software.get()), std::vector<std::string>{"Velmora"});

    // Folding is Windows-1252's: A-umlaut and a-umlaut are one name.
    create("Software\\\xC4rger");
    EXPECT_EQ(again.open(HKEY_LOCAL_MACHINE, "software\\\xE4RGER"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, MissingKeyAndMissingValueAreReported)
{
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Nothing", KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);

    RegKey existing = create("Software\\Velmora");
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueEx(existing.get(), "Missing", &type, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(existing.get(), "Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(existing.get(), "Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTree(existing.get(), "Missing"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, QueryTellsTheSizeAndRefusesSmallBuffers)
{
    RegKey key = create("Software\\Velmora");
    ASSERT_EQ(key.setString("Name", "Quivra"), ERROR_SUCCESS); // 7 bytes with the NUL

    const struct {
        bool withBuffer;
        DWORD size;
        LONG rc;
        DWORD sizeAfter;
    } cases[] = {
        {false, 0, ERROR_SUCCESS, 7},  // size only
        {true, 0, ERROR_MORE_DATA, 7}, // no room
        {true, 6, ERROR_MORE_DATA, 7}, // no room for the NUL
        {true, 7, ERROR_SUCCESS, 7},   // exact
        {true, 64, ERROR_SUCCESS, 7},  // more than enough
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        char buf[64] = "untouched";
        DWORD type = 0, size = c.size;
        EXPECT_EQ(RegQueryValueEx(key.get(), "Name", &type,
                                  c.withBuffer ? reinterpret_cast<BYTE*>(buf) : nullptr, &size),
                  c.rc);
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(size, c.sizeAfter);
        EXPECT_EQ(std::string(buf), c.rc == ERROR_SUCCESS && c.withBuffer ? "Quivra" : "untouched");
    }
    BYTE buf[4];
    EXPECT_EQ(RegQueryValueEx(key.get(), "Name", nullptr, buf, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, EachTypeComesBackAsItWasStored)
{
    const struct {
        const char* name;
        DWORD type;
        std::string given;
        std::string stored;
    } cases[] = {
        {"Text", REG_SZ, std::string("C:\\Quivra \"x\"\xE9\x80\0", 16),
         std::string("C:\\Quivra \"x\"\xE9\x80\0", 16)},
        {"NoNul", REG_SZ, "abc", std::string("abc\0", 4)},
        {"Empty", REG_SZ, "", std::string("\0", 1)},
        {"Expand", REG_EXPAND_SZ, std::string("%HOME%\\x\0", 9), std::string("%HOME%\\x\0", 9)},
        {"Dword", REG_DWORD, fromHex("1a 00 00 80"), fromHex("1a 00 00 80")},
        {"Multi", REG_MULTI_SZ, std::string("a\0bc\0\0", 6), std::string("a\0bc\0\0", 6)},
        {"Binary", REG_BINARY, fromHex("00 ff 0a 0d"), fromHex("00 ff 0a 0d")},
        {"None", REG_NONE, "", ""},
        {"Odd", 0x12345, fromHex("01"), fromHex("01")},
    };
    RegKey key = create("Software\\Types");
    for (const auto& c : cases)
        ASSERT_EQ(setRaw(key.get(), c.name, c.type, c.given), ERROR_SUCCESS);
    reparseFromDisk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD type = 0;
        std::string data;
        ASSERT_EQ(queryRaw(key.get(), c.name, type, data), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_BYTES_EQ(c.stored, data);
    }
}

TEST_F(RegistryTest, ConvenienceAccessorsCheckTheType)
{
    RegKey key = create("Software\\Velmora");
    ASSERT_EQ(key.setDword("Port", 0x1a), ERROR_SUCCESS);
    ASSERT_EQ(key.setMultiString("List", {"one", "two"}), ERROR_SUCCESS);
    ASSERT_EQ(key.setBinary("Blob", fromHex("01 02")), ERROR_SUCCESS);
    ASSERT_EQ(key.setString("Text", "x"), ERROR_SUCCESS);

    DWORD port = 0;
    EXPECT_EQ(key.getDword("Port", port), ERROR_SUCCESS);
    EXPECT_EQ(port, 0x1au);
    std::string text;
    EXPECT_EQ(key.getString("Port", text), ERROR_INVALID_DATA);
    EXPECT_EQ(key.getDword("Text", port), ERROR_INVALID_DATA);
    RegValue list;
    EXPECT_EQ(key.getValue("LIST", list), ERROR_SUCCESS);
    EXPECT_EQ(list.name, "List");
    EXPECT_EQ(list.data, std::string("one\0two\0\0", 9));

    std::vector<RegValue> values;
    ASSERT_EQ(key.values(values), ERROR_SUCCESS);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[2].name, "Blob");
    EXPECT_EQ(values[2].type, REG_BINARY);

    EXPECT_EQ(key.deleteValue("port"), ERROR_SUCCESS);
    EXPECT_EQ(key.getDword("Port", port), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(machineHiveText().find("\"List\"=multi:\"one\",\"two\"\n"), std::string::npos);

    RegKey moved = std::move(key);
    EXPECT_FALSE(key);
    EXPECT_EQ(moved.getString("Text", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "x");
}

TEST_F(RegistryTest, TheEmptyNameIsTheDefaultValue)
{
    RegKey key = create("Software\\Classes\\Quivra.Client");
    ASSERT_EQ(key.setString("", "Quivra client"), ERROR_SUCCESS);
    EXPECT_NE(machineHiveText().find("[Software\\Classes\\Quivra.Client]\n@=\"Quivra client\"\n"),
              std::string::npos);
    reparseFromDisk();
    std::string text;
    EXPECT_EQ(key.getString("", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "Quivra client");
    EXPECT_EQ(valueNames(key.get()), std::vector<std::string>{""});
}

TEST_F(RegistryTest, KeyWithSubkeysNeedsDeleteTree)
{
    create("Software\\Velmora\\ServerConfig\\Server1").setString("ServerName", "A");
    RegKey velmora = create("Software\\Velmora");
    EXPECT_EQ(RegDeleteKey(velmora.get(), "ServerConfig"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(velmora.get(), ""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKey(velmora.get(), "serverconfig\\SERVER1"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(velmora.get(), "ServerConfig"), ERROR_SUCCESS);

    create("Software\\Velmora\\ServerConfig\\Server1\\Deep").setDword("x", 1);
    EXPECT_EQ(RegDeleteTree(velmora.get(), "ServerConfig"), ERROR_SUCCESS);
    EXPECT_TRUE(subKeyNames(velmora.get()).empty());

    // An empty subkey clears the key itself and keeps it.
    velmora.setDword("v", 1);
    create("Software\\Velmora\\Sub");
    EXPECT_EQ(RegDeleteTree(velmora.get(), ""), ERROR_SUCCESS);
    DWORD subKeys = 9, values = 9;
    ASSERT_EQ(RegQueryInfoKey(velmora.get(), &subKeys, &values), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    EXPECT_EQ(values, 0u);
}

TEST_F(RegistryTest, EnumerationKeepsCreationOrder)
{
    RegKey key = create("Software\\Order");
    for (const char* name : {"b", "C", "a"})
        create(std::string("Software\\Order\\") + name);
    for (const char* name : {"z", "Y", "x"})
        key.setDword(name, 1);
    key.setDword("y", 2); // replacing keeps the place
    reparseFromDisk();
    EXPECT_EQ(subKeyNames(key.get()), (std::vector<std::string>{"b", "C", "a"}));
    EXPECT_EQ(valueNames(key.get()), (std::vector<std::string>{"z", "Y", "x"}));

    char name[2];
    DWORD size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key.get(), 0, name, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(RegEnumKeyEx(key.get(), 3, name, &size), ERROR_NO_MORE_ITEMS);
    create("Software\\Order\\Long");
    size = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key.get(), 3, name, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 5u);

    DWORD type = 0, dataSize = 0;
    size = sizeof name;
    BYTE data[1];
    EXPECT_EQ(RegEnumValue(key.get(), 1, name, &size, &type, data, &dataSize), ERROR_MORE_DATA);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(dataSize, 4u);
}

TEST_F(RegistryTest, ReadOnlyHandleRefusesChanges)
{
    create("Software\\Velmora\\Sub").setDword("v", 1);
    RegKey reader;
    ASSERT_EQ(reader.open(HKEY_LOCAL_MACHINE, "Software\\Velmora", KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(reader.setDword("v", 2), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reader.deleteValue("v"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(reader.get(), "Sub"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteTree(reader.get(), "Sub"), ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyEx(reader.get(), "New", KEY_ALL_ACCESS, &sub), ERROR_ACCESS_DENIED);
    // Opening through it needs no right; what the new handle may do is its own.
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(reader.get(), "Sub", KEY_WRITE, &sub, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegKey writer(sub);
    DWORD v = 0;
    EXPECT_EQ(writer.getDword("v", v), ERROR_ACCESS_DENIED);
    EXPECT_EQ(writer.setDword("v", 3), ERROR_SUCCESS);
    EXPECT_EQ(RegTransaction(reader.get()).commit(), ERROR_SUCCESS); // nothing queued
    RegTransaction change(reader.get());
    change.setDword("", "w", 1);
    EXPECT_EQ(change.commit(), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, HandleToADeletedKeyIsReported)
{
    RegKey doomed = create("Software\\Velmora\\Doomed");
    doomed.setDword("v", 1);
    ASSERT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "software\\velmora\\doomed"), ERROR_SUCCESS);
    DWORD v = 0;
    EXPECT_EQ(doomed.getDword("v", v), ERROR_KEY_DELETED);
    EXPECT_EQ(doomed.setDword("v", 2), ERROR_KEY_DELETED);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyEx(doomed.get(), "Sub", KEY_ALL_ACCESS, &sub), ERROR_KEY_DELETED);
    EXPECT_EQ(RegOpenKeyEx(doomed.get(), "", KEY_READ, &sub), ERROR_KEY_DELETED);
    std::vector<std::string> names;
    EXPECT_EQ(doomed.subKeyNames(names), ERROR_KEY_DELETED);
}

TEST_F(RegistryTest, HandlesAreCheckedAndCreationIsReported)
{
    DWORD disposition = 0;
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\A\\B", KEY_ALL_ACCESS, &key, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS); // roots stay usable
    EXPECT_EQ(RegSetValueEx(nullptr, "v", REG_DWORD, nullptr, 0), ERROR_INVALID_HANDLE);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software\\a\\b\\", KEY_READ, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);

    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "\\Leading", KEY_READ, &key), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "A\\\\B", KEY_READ, &key), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Tab\there", KEY_READ, &key),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, std::string(256, 'k'), KEY_READ, &key),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(setRaw(HKEY_CURRENT_USER, std::string("a\0b", 3), REG_SZ, "x"),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(machineHiveText(), ""); // HKEY_CURRENT_USER has a file of its own
    EXPECT_TRUE(std::filesystem::exists(registry.hiveFile("HKEY_CURRENT_USER")));
}

TEST_F(RegistryTest, ClassesRootIsMachineSoftwareClasses)
{
    RegKey progId;
    ASSERT_EQ(progId.create(HKEY_CLASSES_ROOT, "Quivra.Client\\CLSID"), ERROR_SUCCESS);
    ASSERT_EQ(progId.setString("", "{0001}"), ERROR_SUCCESS);
    RegKey viaMachine;
    ASSERT_EQ(viaMachine.open(HKEY_LOCAL_MACHINE, "SOFTWARE\\CLASSES\\quivra.client\\clsid"),
              ERROR_SUCCESS);
    std::string clsid;
    EXPECT_EQ(viaMachine.getString("", clsid), ERROR_SUCCESS);
    EXPECT_EQ(clsid, "{0001}");
    EXPECT_EQ(subKeyNames(HKEY_CLASSES_ROOT), std::vector<std::string>{"Quivra.Client"});

    // Without Software\Classes the root is still there, empty.
    ASSERT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "Software"), ERROR_SUCCESS);
    DWORD subKeys = 9;
    EXPECT_EQ(RegQueryInfoKey(HKEY_CLASSES_ROOT, &subKeys, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
}

TEST_F(RegistryTest, DirectoryComesFromTheEnvironmentAndIsMadeOnFirstWrite)
{
    const std::string nested = registry.path() + "/a/b";
    ::setenv("QUIVRA_REGISTRY", nested.c_str(), 1);
    EXPECT_EQ(registryDirectory(), nested);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(nested)); // reading creates nothing
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(std::filesystem::exists(nested + "/HKEY_CURRENT_USER.reg"));

    const ScopedEnv home("HOME"), config("XDG_CONFIG_HOME");
    ::unsetenv("QUIVRA_REGISTRY");
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(registryDirectory(), "/xdg/quivra/registry");
    ::setenv("XDG_CONFIG_HOME", "relative", 1); // not absolute: ignored
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(registryDirectory(), "/home/someone/.config/quivra/registry");
}

TEST_F(RegistryTest, ChangesOfOtherProcessesAreSeen)
{
    RegKey key = create("Software\\Velmora");
    ASSERT_EQ(key.setString("State", "1"), ERROR_SUCCESS);
    std::string state;
    ASSERT_EQ(key.getString("State", state), ERROR_SUCCESS); // now parsed and kept
    ASSERT_EQ(qvtest::inChild([] {
                  RegKey child;
                  return child.open(HKEY_LOCAL_MACHINE, "Software\\Velmora", KEY_WRITE) ||
                         child.setString("State", "2");
              }),
              0);
    ASSERT_EQ(key.getString("State", state), ERROR_SUCCESS);
    EXPECT_EQ(state, "2");
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing)
{
    constexpr int kWrites = 200;
    create("Software\\Race");
    // Two processes, each with two threads, write values of their own at the same time.
    auto writer = [](char process) {
        return [process] {
            auto thread = [process](int first) {
                RegKey key;
                if (key.open(HKEY_LOCAL_MACHINE, "Software\\Race", KEY_ALL_ACCESS)) return false;
                for (int i = first; i < kWrites; i += 2)
                    if (key.setDword(process + std::to_string(i), DWORD(i))) return false;
                return true;
            };
            bool ok1 = false, ok2 = false;
            std::thread t([&] { ok1 = thread(0); });
            ok2 = thread(1);
            t.join();
            return ok1 && ok2 ? 0 : 1;
        };
    };
    const pid_t a = ::fork();
    if (a == 0) ::_exit(writer('a')());
    const int statusB = qvtest::inChild(writer('b'));
    int statusA = 0;
    ::waitpid(a, &statusA, 0);
    ASSERT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0);
    ASSERT_EQ(statusB, 0);

    RegKey key;
    ASSERT_EQ(key.open(HKEY_LOCAL_MACHINE, "Software\\Race"), ERROR_SUCCESS);
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKey(key.get(), nullptr, &values), ERROR_SUCCESS);
    EXPECT_EQ(values, 2u * kWrites);
    for (const char process : {'a', 'b'})
        for (int i = 0; i < kWrites; ++i) {
            DWORD v = 0;
            ASSERT_EQ(key.getDword(process + std::to_string(i), v), ERROR_SUCCESS) << process << i;
            EXPECT_EQ(v, DWORD(i));
        }
}

TEST_F(RegistryTest, WriterKilledMidWayLeavesTheOldHive)
{
    create("Software\\Velmora").setString("State", "old");
    const std::string before = machineHiveText();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // A writer that holds the lock and has written half of its temporary file.
        const int lock = ::open((machineHive() + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0) ::_exit(1);
        AtomicFileWriter temp(machineHive());
        if (!temp.write("[Software\\Velmora]\n\"State\"=\"ne")) ::_exit(1);
        if (::write(ready[1], "x", 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    EXPECT_EQ(machineHiveText(), before);
    // The dead writer's temporary is left; so is one of the other hive, whose writers hold
    // another lock (one may be writing this moment).
    const auto temporaries = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(registry.path()))
            if (e.path().filename().string().starts_with(".HKEY_"))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::string userTemporary = ".HKEY_CURRENT_USER.reg.Ab12Cd";
    ::close(::open((registry.path() + "/" + userTemporary).c_str(), O_WRONLY | O_CREAT, 0600));
    ASSERT_EQ(temporaries().size(), 2u);
    RegKey key;
    ASSERT_EQ(key.open(HKEY_LOCAL_MACHINE, "Software\\Velmora", KEY_ALL_ACCESS), ERROR_SUCCESS);
    std::string state;
    EXPECT_EQ(key.getString("State", state), ERROR_SUCCESS);
    EXPECT_EQ(state, "old");
    EXPECT_EQ(temporaries().size(), 2u) << "a reader removes nothing";
    EXPECT_EQ(key.setString("State", "new"), ERROR_SUCCESS); // the dead writer's lock is gone
    EXPECT_EQ(key.getString("State", state), ERROR_SUCCESS);
    EXPECT_EQ(state, "new");
    // The next writer of the hive holds its lock, so no temporary of it can be a live one's.
    EXPECT_EQ(temporaries(), std::vector<std::string>{userTemporary});
}

TEST_F(RegistryTest, FailedWriteChangesNothing)
{
    RegKey key = create("Software\\Velmora");
    key.setString("State", "old");
    const std::string before = machineHiveText();
    failNextRegistryWrites(1);
    EXPECT_EQ(key.setString("State", "new"), ERROR_CANTWRITE);
    EXPECT_EQ(machineHiveText(), before);
    std::string state;
    EXPECT_EQ(key.getString("State", state), ERROR_SUCCESS);
    EXPECT_EQ(state, "old");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(registry.path()))
        ++files;
    EXPECT_EQ(files, 2u); // the hive and its lock file, no temporary left behind
    EXPECT_EQ(key.setString("State", "new"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, TransactionAppliesAllOrNothing)
{
    RegKey client = create("Software\\Velmora\\QvDesk32");
    for (const char* n : {"1", "2", "3"})
        create(std::string("Software\\Velmora\\QvDesk32\\ServerConfig\\Server") + n)
            .setString("ServerName", n);
    const std::string before = machineHiveText();

    auto rewrite = [&](RegTransaction& t) {
        t.deleteTree("ServerConfig");
        t.setString("ServerConfig\\Server1", "ServerName", "B");
        t.setDword("ServerConfig\\Server1", "RSPort", 5001);
        t.createKey("Empty");
    };
    RegTransaction failing(client.get());
    rewrite(failing);
    failNextRegistryWrites(1);
    EXPECT_EQ(failing.commit(), ERROR_CANTWRITE);
    EXPECT_EQ(machineHiveText(), before);

    RegTransaction invalid(client.get());
    rewrite(invalid);
    invalid.setString("Bad\\\\Path", "v", "x"); // the last change fails: none is made
    EXPECT_EQ(invalid.commit(), ERROR_BAD_PATHNAME);
    EXPECT_EQ(machineHiveText(), before);

    EXPECT_EQ(failing.commit(), ERROR_SUCCESS); // the queue survived the failure
    RegKey config;
    ASSERT_EQ(config.open(client.get(), "ServerConfig"), ERROR_SUCCESS);
    EXPECT_EQ(subKeyNames(config.get()), std::vector<std::string>{"Server1"});
    RegKey server;
    ASSERT_EQ(server.open(config.get(), "Server1"), ERROR_SUCCESS);
    std::string name;
    DWORD port = 0;
    EXPECT_EQ(server.getString("ServerName", name), ERROR_SUCCESS);
    EXPECT_EQ(name, "B");
    EXPECT_EQ(server.getDword("RSPort", port), ERROR_SUCCESS);
    EXPECT_EQ(port, 5001u);
    EXPECT_EQ(subKeyNames(client.get()), (std::vector<std::string>{"ServerConfig", "Empty"}));

    // Deleting a tree that is not there is no fault.
    RegTransaction again(client.get());
    again.deleteTree("NotThere");
    EXPECT_EQ(again.commit(), ERROR_SUCCESS);
}

TEST_F(RegistryTest, MalformedHiveIsAnErrorAndIsNotOverwritten)
{
    const char* malformed[] = {
        "\"x\"=\"no key\"\n",
        "[Software]\n\"x\"=dword:zz\n",
        "[Software]\n\"x\"=\"unterminated\n",
        "[Software\n",
        "[Software]\n\"\xF0\x9F\x98\x80\"=\"outside the code page\"\n",
        "\x01\x02 binary",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        replaceMachineHive(text);
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", KEY_READ, &key),
                  ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Other", KEY_ALL_ACCESS, &key),
                  ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(setRaw(HKEY_LOCAL_MACHINE, "v", REG_SZ, "x"), ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, ""), ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(machineHiveText(), text);
    }
    // The other hive is not affected.
    EXPECT_EQ(setRaw(HKEY_CURRENT_USER, "v", REG_SZ, "x"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ReadOnlyDirectoryStillReads)
{
    create("Software\\Velmora").setString("State", "kept");
    auto readOnly = [this] {
        // Root writes anywhere; a user without rights to the directory is what is wanted.
        // Working inside the directory spares that user the search rights on its parents.
        if (::chdir(registry.path().c_str()) != 0) return 11;
        ::setenv("QUIVRA_REGISTRY", ".", 1);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 10;
        RegKey key;
        if (key.open(HKEY_LOCAL_MACHINE, "Software\\Velmora", KEY_ALL_ACCESS)) return 1;
        std::string state;
        if (key.getString("State", state) || state != "kept") return 2;
        RegKey existing;
        if (existing.create(HKEY_LOCAL_MACHINE, "Software\\Velmora")) return 3;
        if (key.setString("State", "changed") != LONG(ERROR_ACCESS_DENIED)) return 4;
        if (existing.create(HKEY_LOCAL_MACHINE, "Software\\New") != LONG(ERROR_ACCESS_DENIED))
            return 5;
        if (key.setString("State", "kept")) return 6; // no change, no write
        return 0;
    };
    // With the lock file of earlier writers, and without one (a hive put there by hand).
    for (const bool withLockFile : {true, false}) {
        SCOPED_TRACE(withLockFile);
        if (!withLockFile) std::filesystem::remove(machineHive() + ".lock");
        ASSERT_EQ(::chmod(registry.path().c_str(), 0555), 0);
        const int status = qvtest::inChild(readOnly);
        ::chmod(registry.path().c_str(), 0700);
        EXPECT_EQ(status, 0);
    }
}

// A settings file the administrator gave a mode and a group (the machine's settings read by
// one group and kept from others, or a user's kept from everyone) keeps them when a program
// saves a change, whatever the saver's own mask; one kept elsewhere behind a symbolic link
// is changed where it is, and the link stays.
TEST_F(RegistryTest, ASavedSettingsFileKeepsItsModeItsGroupAndItsLink)
{
    create("Software\\Velmora").setString("State", "first");
    const std::string hive = machineHive();
    ASSERT_EQ(::chmod(hive.c_str(), 0640), 0);
    const bool regroup = ::chown(hive.c_str(), static_cast<uid_t>(-1), 4242) == 0;
    const mode_t mask = ::umask(077); // an administrator's strict mask
    EXPECT_EQ(create("Software\\Velmora").setString("State", "second"), ERROR_SUCCESS);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(hive.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the file's mode was lost";
    if (regroup) {
        EXPECT_EQ(info.st_gid, 4242u) << "the file's group was lost";
    }

    const std::string kept = registry.path() + "/kept/machine.reg";
    std::filesystem::create_directories(registry.path() + "/kept");
    std::filesystem::rename(hive, kept);
    std::filesystem::create_symlink(kept, hive);
    EXPECT_EQ(create("Software\\Velmora").setString("State", "third"), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_symlink(hive)) << "the link was replaced by a file";
    std::string text;
    ASSERT_TRUE(readWholeFile(kept, text));
    EXPECT_NE(text.find("third"), std::string::npos) << "the file behind the link is stale";
    RegKey key;
    std::string state;
    ASSERT_EQ(key.open(HKEY_LOCAL_MACHINE, "Software\\Velmora"), ERROR_SUCCESS);
    EXPECT_EQ(key.getString("State", state), ERROR_SUCCESS);
    EXPECT_EQ(state, "third");

    // A link another user planted in a shared settings folder is not followed: the file it
    // points at stays as it was, and the save puts a file of the user's in its place.
    const std::string planted = registry.path() + "/kept/planted.reg";
    std::filesystem::copy_file(kept, planted);
    std::filesystem::remove(hive);
    std::filesystem::create_symlink(planted, hive);
    if (::lchown(hive.c_str(), 4242, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "only the superuser gives a link to another user";
    EXPECT_EQ(create("Software\\Velmora").setString("State", "fourth"), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::is_symlink(hive)) << "another user's link was followed";
    ASSERT_TRUE(readWholeFile(planted, text));
    EXPECT_EQ(text.find("fourth"), std::string::npos) << "written through another user's link";
}

// A settings folder reached through a link another user planted at any part of its name
// (QUIVRA_REGISTRY in a shared folder): the user's own settings file behind it is neither read
// nor written, and nothing is made in the user's folder; the same links of the user's own
// are followed.
TEST_F(RegistryTest, ASettingsFileBehindAnotherUsersFolderLinkIsNeitherReadNorWritten)
{
    const ScopedEnv keep("QUIVRA_REGISTRY");
    for (const qvtest::LinkPlace& place : qvtest::kLinkPlaces) {
        SCOPED_TRACE(place.where);
        qvtest::TempDir dir;
        qvtest::plantLinks(dir);
        const std::string own = "[Software\\Velmora]\n\"State\"=\"own\"\n";
        const std::string ownHive = "own/a/b/HKEY_LOCAL_MACHINE.reg";
        dir.write(ownHive, own);
        // The settings folder is the folder of the planted name; at the last part the
        // settings file itself is the link.
        const std::string folder = dir.file(dirName(place.name));
        const bool fileIsTheLink = place.name == std::string(qvtest::kLinkPlaces[2].name);
        if (fileIsTheLink) {
            ASSERT_EQ(
                ::symlink(dir.file(ownHive).c_str(), (folder + "/HKEY_LOCAL_MACHINE.reg").c_str()),
                0);
        }
        ::setenv("QUIVRA_REGISTRY", folder.c_str(), 1);
        {
            // The same links of the user's own are followed.
            RegKey key;
            std::string state;
            ASSERT_EQ(key.open(HKEY_LOCAL_MACHINE, "Software\\Velmora"), ERROR_SUCCESS);
            EXPECT_EQ(key.getString("State", state), ERROR_SUCCESS);
            EXPECT_EQ(state, "own");
        }
        const LinksTakenAsAnotherUsers planted(::geteuid());
        RegKey key;
        EXPECT_NE(key.open(HKEY_LOCAL_MACHINE, "Software\\Velmora"), ERROR_SUCCESS)
            << "read through the link";
        RegKey made;
        // A link as the file's own name is replaced by a file of the user's; one on the way
        // to the folder refuses the save.
        EXPECT_EQ(made.create(HKEY_LOCAL_MACHINE, "Software\\Velmora\\New") == ERROR_SUCCESS,
                  fileIsTheLink);
        EXPECT_EQ(dir.read(ownHive), own) << "written through the link";
        EXPECT_FALSE(dir.exists(ownHive + ".lock")) << "a lock made through the link";
    }
}

namespace {

// Whether a process waits for the flock on the file `path` (a waiter shows in the kernel's
// list of locks as "->" before the lock it waits behind).
bool someoneWaitsForLock(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    std::string locks;
    if (!readWholeFile("/proc/locks", locks)) return false;
    char inode[64];
    std::snprintf(inode, sizeof inode, ":%lu ", static_cast<unsigned long>(info.st_ino));
    std::size_t at = 0;
    while ((at = locks.find("-> FLOCK", at)) != std::string::npos) {
        const std::size_t end = locks.find('\n', at);
        if (locks.substr(at, end - at).find(inode) != std::string::npos) return true;
        at = end;
    }
    return false;
}

// A settings file kept behind a link of the user's is also written by its own name, by a
// program whose settings folder holds it (the machine's settings shared by two installs). A
// save through the link waits for that program's save, as for any other writer of the file,
// rather than taking away the temporary it is writing and putting its own file in place
// meanwhile.
TEST_F(RegistryTest, ASaveThroughALinkWaitsForAWriterOfTheFileByItsOwnName)
{
    create("Software\\Velmora").setString("State", "first");
    const std::string hive = machineHive();
    const std::string kept =
        registry.path() + "/kept/" + std::filesystem::path(hive).filename().string();
    std::filesystem::create_directories(registry.path() + "/kept");
    std::filesystem::rename(hive, kept);
    std::filesystem::create_symlink(kept, hive);

    // The other program, in the middle of its save: it holds the lock every writer of its
    // file takes, and writes its temporary.
    const UniqueFd lock(::open((kept + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(lock);
    ASSERT_EQ(::flock(lock.get(), LOCK_EX), 0);
    std::string text;
    ASSERT_TRUE(readWholeFile(kept, text));
    std::string temporary = writerTemporaryTemplate(kept);
    const UniqueFd written(::mkstemp(temporary.data()));
    ASSERT_TRUE(written);
    ASSERT_EQ(::write(written.get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));

    auto saving = std::async(std::launch::async, [&] {
        RegKey key;
        LONG rc = key.create(HKEY_LOCAL_MACHINE, "Software\\Velmora", KEY_ALL_ACCESS);
        if (rc == ERROR_SUCCESS) rc = key.setString("Mine", "through the link");
        return rc;
    });
    // Bounded: the save either ends without waiting or waits behind the other program's lock.
    for (int i = 0; i < 600; ++i) {
        if (saving.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready) break;
        if (someoneWaitsForLock(kept + ".lock")) break;
    }
    EXPECT_TRUE(std::filesystem::exists(temporary))
        << "the running save's temporary was taken away";
    EXPECT_EQ(::rename(temporary.c_str(), kept.c_str()), 0) << "the other program's save failed";
    ASSERT_EQ(::flock(lock.get(), LOCK_UN), 0);
    ASSERT_EQ(saving.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(saving.get(), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_symlink(hive));
    ASSERT_TRUE(readWholeFile(kept, text));
    EXPECT_NE(text.find("through the link"), std::string::npos);
}

// A settings file the user may not write (the administrator's, read by all) in a folder the user
// may write stays as it is: a save is refused as the file's own mode says, as a write into the
// file would be, rather than a file of the user's put in its place, with the administrator's
// mode kept and the administrator shut out of it. The same through a link of the user's that
// names the administrator's file.
TEST_F(RegistryTest, ASettingsFileTheUserMayNotWriteIsNotReplacedThroughItsFolder)
{
    create("Software\\Velmora").setString("State", "the administrator's");
    const std::string hive = machineHive();
    const std::string text = machineHiveText();
    ASSERT_EQ(::chmod(hive.c_str(), 0644), 0);
    const auto save = [this](const std::string& name) {
        return [this, name] {
            if (::chdir(registry.path().c_str()) != 0) return 11;
            ::setenv("QUIVRA_REGISTRY", name.c_str(), 1);
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 10;
            RegKey key;
            if (key.open(HKEY_LOCAL_MACHINE, "Software\\Velmora", KEY_ALL_ACCESS)) return 1;
            if (key.setString("State", "a user's") != LONG(ERROR_ACCESS_DENIED)) return 2;
            return 0;
        };
    };
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser acts as another user here";
    // The folder is open to all, as a shared settings folder may be.
    ASSERT_EQ(::chmod(registry.path().c_str(), 0777), 0);
    EXPECT_EQ(qvtest::inChild(save(".")), 0);
    EXPECT_EQ(machineHiveText(), text);
    struct stat info {};
    ASSERT_EQ(::stat(hive.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "the administrator's file was replaced by the user's";

    // The user's own settings folder, whose link names the administrator's file.
    const std::string own = registry.path() + "/own";
    std::filesystem::create_directories(own);
    const std::string link = own + "/" + std::filesystem::path(hive).filename().string();
    std::filesystem::create_symlink(hive, link);
    ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    EXPECT_EQ(qvtest::inChild(save("own")), 0);
    EXPECT_EQ(machineHiveText(), text);
    ASSERT_EQ(::stat(hive.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "written through the user's link";
    ::chmod(registry.path().c_str(), 0700);
}

} // namespace

namespace {

// The owner who made the settings file read-only on purpose is told the save was refused, the
// file and what reads back stay as they were, and the save goes once the owner makes it
// writable again.
TEST_F(RegistryTest, ASettingsFileItsOwnerMadeReadOnlyIsRefusedThenStoredOnceWritable)
{
    create("Software\\Velmora").setString("State", "kept");
    const std::string hive = machineHive();
    const std::string text = machineHiveText();
    ASSERT_EQ(::chmod(hive.c_str(), 0444), 0);
    RegKey key;
    ASSERT_EQ(key.open(HKEY_LOCAL_MACHINE, "Software\\Velmora", KEY_ALL_ACCESS), ERROR_SUCCESS);
    EXPECT_EQ(key.setString("State", "changed"), LONG(ERROR_ACCESS_DENIED));
    EXPECT_EQ(machineHiveText(), text);
    std::string value;
    EXPECT_EQ(key.getString("State", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "kept");
    ASSERT_EQ(::chmod(hive.c_str(), 0644), 0);
    EXPECT_EQ(key.setString("State", "changed"), ERROR_SUCCESS);
    EXPECT_EQ(key.getString("State", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "changed");
    struct stat info {};
    ASSERT_EQ(::stat(hive.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

} // namespace

// A caller that decides by what keeps a settings file from being read (the program tells a
// folder that is none once for both files) reads its kind: each planted fault has its own.
TEST_F(RegistryTest, EachFaultThatKeepsASettingsFileFromBeingReadHasItsKind)
{
    const ScopedEnv keep("QUIVRA_REGISTRY");
    const std::string plain = registry.path() + "/plain";
    const struct {
        const char* what;
        std::function<void(const std::string& hive)> plant;
        HiveFaultKind kind;
    } cases[] = {
        {"missing", [](const std::string&) {}, HiveFaultKind::None},
        {"damaged",
         [](const std::string& hive) {
             ASSERT_TRUE(writeFileAtomically(hive, "[Software\\Velmora\nnot a setting\n"));
         },
         HiveFaultKind::Damaged},
        {"a folder",
         [](const std::string& hive) { ASSERT_TRUE(std::filesystem::create_directory(hive)); },
         HiveFaultKind::NotOrdinary},
        {"a pipe", [](const std::string& hive) { ASSERT_EQ(::mkfifo(hive.c_str(), 0600), 0); },
         HiveFaultKind::NotOrdinary},
        {"its lock file a pipe",
         [](const std::string& hive) { ASSERT_EQ(::mkfifo((hive + ".lock").c_str(), 0600), 0); },
         HiveFaultKind::LockFile},
        {"its folder a file",
         [&](const std::string&) {
             ASSERT_TRUE(writeFileAtomically(plain, "no folder"));
             ::setenv("QUIVRA_REGISTRY", (plain + "/registry").c_str(), 1);
         },
         HiveFaultKind::NoFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("QUIVRA_REGISTRY", registry.path().c_str(), 1);
        std::filesystem::remove_all(machineHive());
        std::filesystem::remove(machineHive() + ".lock");
        std::filesystem::remove(plain);
        c.plant(machineHive());
        const HiveFault fault = hiveFault(HiveId::LocalMachine);
        EXPECT_EQ(fault.kind, c.kind) << fault.text;
        EXPECT_EQ(fault.none(), fault.text.empty()) << fault.text;
    }
}
