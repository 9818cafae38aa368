// libqvlink.so as a process that links nothing of QvLink sees it: registered with
// qvregsvr, created by ProgID and by CLSID from the registry, called by member name, and
// unregistered again.
#include "qvlink/automation/QvLinkLib.h"
#include "qvlink/automation/tests/ServerFixture.h"

#include "platform/com/Bstr.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Checks a COM-style in-process server from outside: its registry entries, its answers to another
// program, and its exported functions. The fixture registers the library before each test body.
// Three tests then judge child processes, started through one helper, by exit status and captured
// text; the first of them also walks the class registry and compares it with a stored listing. The
// last test loads the library into its own process and follows the unload answer as factories and
// objects come and go.
extern char** environ;

using namespace qvlink;

namespace {

struct ProgramRun {
    // Stays -1 when the pipe or the spawn fails or when the program dies from a signal, so a check
    // for 0 or 1 cannot pass by accident.
    int status = -1;
    std::string output;
};

// Runs a program with the test's environment (its registry) and collects its output.
ProgramRun run(std::vector<std::string> argv)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Just descriptor 1 goes to the pipe; what the program writes to stderr is not part of the
    // output.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> raw;
    // The pointers refer into argv's own strings, so argv must not change until the spawn has
    // returned. The null pointer after them marks the end of the list.
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does no PATH search, so the first argument must be a usable path to the program.
    const int spawned = ::posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    ProgramRun result;
    char buffer[4096];
    // Reading runs to end of file before the wait, since a child that fills the pipe would block
    // and never exit. End of file comes only once the parent's own write end is closed, which is
    // why that happens first. After a failed spawn no writer is left and the loop ends at once.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    if (spawned != 0) return result;
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string libraryPath()
{
    char resolved[PATH_MAX];
    // Without a resolvable path the configured one is used unchanged.
    return ::realpath(QVLINK_LIBRARY_PATH, resolved) ? resolved : QVLINK_LIBRARY_PATH;
}

// Every key and value below HKEY_CLASSES_ROOT, one line each, in the hive's order.
void listKeys(const std::string& path, std::ostringstream& out)
{
    win::RegKey key;
    if (key.open(win::HKEY_CLASSES_ROOT, path) != win::ERROR_SUCCESS) return;
    out << "[" << path << "]\n";
    std::vector<win::RegValue> values;
    key.values(values);
    for (const win::RegValue& value : values) {
        std::string text;
        key.getString(value.name, text);
        out << "  " << (value.name.empty() ? "@" : "\"" + value.name + "\"") << "=\"" << text
            << "\"\n";
    }
    std::vector<std::string> children;
    key.subKeyNames(children);
    for (const std::string& child : children)
        listKeys(path.empty() ? child : path + "\\" + child, out);
}

// Replaces the paths that depend on the build location with fixed marks, so the listing can be
// compared with a stored file.
std::string classesListing()
{
    std::ostringstream out;
    listKeys("", out);
    std::string text = out.str();
    const std::string library = libraryPath();
    // The full path must go before its folder, which is a prefix of it. With /x/lib/libqvlink.so,
    // replacing /x/lib first would leave "<lib>/libqvlink.so" and this search would find nothing.
    // Each search restarts at the front, so a mark must not contain the text it replaces.
    for (std::size_t at; (at = text.find(library)) != std::string::npos;)
        text.replace(at, library.size(), "<libqvlink.so>");
    const std::string folder = library.substr(0, library.find_last_of('/'));
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "<lib>");
    return text;
}

std::string registrationGolden()
{
    // A missing file gives an empty string, which shows up as a failed comparison with the
    // listing.
    std::ifstream file(QVLINK_GOLDEN_REGISTRATION);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class Registration : public qvtest::StandInServerTest {
protected:
    void SetUp() override
    {
        StandInServerTest::SetUp();
        // The base SetUp comes first because qvregsvr inherits the environment as it stands at
        // this point. A fatal failure here keeps the test body from running.
        ASSERT_EQ(run({QVREGSVR_PATH, QVLINK_LIBRARY_PATH}).status, 0);
    }
    ProgramRun qvcall(std::vector<std::string> arguments)
    {
        // The program path must be argument zero, because run takes the program to start from
        // there.
        arguments.insert(arguments.begin(), QVCALL_PATH);
        return run(std::move(arguments));
    }
};

} // namespace

TEST_F(Registration, WritesExactlyTheKeysOfTheObjectMapAndUnregisteringRemovesThem)
{
    const std::string listing = classesListing();
    EXPECT_EQ(listing, registrationGolden());

    // The listing was taken before this step; the checks below need a fresh one.
    ASSERT_EQ(run({QVREGSVR_PATH, "-u", QVLINK_LIBRARY_PATH}).status, 0);
    const std::string left = classesListing();
    // The type library and its interfaces stay, the CLSID key stays empty.
    EXPECT_EQ(left.find("QVBASE"), std::string::npos) << left;
    EXPECT_EQ(left.find("QVLINK"), std::string::npos);
    EXPECT_EQ(left.find("InprocServer32"), std::string::npos);
    // The line break in the search text is not needed for the match, but the bracket is: it pins
    // the CLSID key itself and not a subkey such as "[CLSID\...]".
    EXPECT_NE(left.find("[CLSID]\n"), std::string::npos);
    EXPECT_NE(left.find("[TypeLib\\" + com::guidToString(LIBID_QvLinkLib) + "\\1.0]"),
              std::string::npos);
}

TEST_F(Registration, ClientByProgIdLogsOnAndAnswersByName)
{
    // The calls, separated by "--", share one object, so their order matters: UserName fails
    // before Logon and gives CLERK after it. The refused LogonLanClient in between leaves the
    // first logon in force.
    const ProgramRun r = qvcall({kProgIdClient,
                                 "GetFirstServer",
                                 "@",
                                 "--",
                                 "UserName",
                                 "--",
                                 "Logon",
                                 "TEST",
                                 "CLERK",
                                 "clerk1",
                                 "--",
                                 "LogonLanClient",
                                 "TEST",
                                 "CLERK",
                                 "wrong",
                                 "-",
                                 "-",
                                 "--",
                                 "UserName",
                                 "--",
                                 "AuthorityLevel",
                                 "--",
                                 "PassWord",
                                 "--",
                                 "ServerName=",
                                 "OTHER",
                                 "--",
                                 "NoSuchMember"});
    // One failed call is enough for status 1, yet the calls after it still run, as the lines
    // following the first UserName error show.
    EXPECT_EQ(r.status, 1);
    // A refused logon is not a COM error: hr stays 0 and the negative number arrives as the
    // result. 0x80020009 means the member raised an exception, whose own code follows; 0xFFFFFC15
    // is -1003 as a signed number. An unknown name fails earlier, at the lookup, with 0x80020006.
    EXPECT_EQ(r.output, "GetFirstServer hr=0x00000000 result=I4 0 out1=BSTR TEST\n"
                        "UserName hr=0x80020009 error=0xFFFFFC15 User not logged on\n"
                        "Logon hr=0x00000000 result=I4 0\n"
                        "LogonLanClient hr=0x00000000 result=I4 -4\n"
                        "UserName hr=0x00000000 result=BSTR CLERK\n"
                        "AuthorityLevel hr=0x00000000 result=I4 3\n"
                        "PassWord hr=0x00000000 result=BSTR \n"
                        "ServerName hr=0x80020009 error=0x800A017F Set not supported "
                        "(read-only property)\n"
                        "NoSuchMember hr=0x80020006 unknown member\n");
}

TEST_F(Registration, ClientByClsidAndServerInfoByProgId)
{
    const ProgramRun byClsid = qvcall({com::guidToString(CLSID_Client), "CreateServerInfo", "@"});
    EXPECT_EQ(byClsid.status, 0);
    EXPECT_EQ(byClsid.output, "CreateServerInfo hr=0x00000000 result=I4 0 out1=DISPATCH object\n");

    const ProgramRun serverInfo = qvcall({kProgIdServerInfo, "Add"});
    EXPECT_EQ(serverInfo.output, "Add hr=0x00000000 result=I4 -1\n");
}

TEST_F(Registration, ExportsAnswerForTheLibraryAlone)
{
    // RTLD_NOW resolves functions at load time, so a missing one fails here and not in a later
    // call.
    void* library = ::dlopen(QVLINK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    using GetClassObject = com::HRESULT (*)(const com::CLSID&, const com::IID&, void**);
    using CanUnloadNow = com::HRESULT (*)();
    // dlsym returns an untyped address, so the compiler cannot check these signatures against the
    // library; they must be kept in step by hand.
    const auto getClassObject =
        reinterpret_cast<GetClassObject>(::dlsym(library, "DllGetClassObject"));
    const auto canUnloadNow = reinterpret_cast<CanUnloadNow>(::dlsym(library, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnloadNow);
    // Nothing but the four exports leaves the library.
    EXPECT_EQ(::dlsym(library, "_ZN6qvlink9logonIstatEi"), nullptr);

    EXPECT_EQ(canUnloadNow(), win::S_OK);
    {
        com::ComPtr<com::IClassFactory> factory;
        ASSERT_EQ(getClassObject(CLSID_Client, com::IID_IClassFactory, factory.outVoid()),
                  win::S_OK);
        // A live factory alone keeps the library loaded.
        EXPECT_EQ(canUnloadNow(), win::S_FALSE);
        com::ComPtr<IClient> client;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IClient, client.outVoid()), win::S_OK);
        // With the factory released, the client is the one object left, so the next S_FALSE shows
        // that objects count too.
        factory = nullptr;
        EXPECT_EQ(canUnloadNow(), win::S_FALSE);
        std::int32_t istat = 0;
        com::Variant name;
        EXPECT_EQ(client->GetFirstServer(&name, &istat), win::S_OK);
        EXPECT_EQ(com::bstrView(name.bstrVal), u"TEST");
    }
    // The block's end has released the client, and the answer returns to S_OK. All such pointers
    // must be gone before dlclose, since their Release code lives in the library.
    EXPECT_EQ(canUnloadNow(), win::S_OK);

    {
        // The desktop program makes its search criteria by CLSID.
        com::ComPtr<com::IClassFactory> factory;
        ASSERT_EQ(getClassObject(CLSID_SearchCriteriaCollection, com::IID_IClassFactory,
                                 factory.outVoid()),
                  win::S_OK);
        com::ComPtr<ISearchCriteriaCollection> criteria;
        ASSERT_EQ(
            factory->CreateInstance(nullptr, IID_ISearchCriteriaCollection, criteria.outVoid()),
            win::S_OK);
        // The temporary Bstr lives until the end of this full expression, so its pointer is valid
        // for the call and not beyond it.
        EXPECT_EQ(criteria->AddCriteria(1, 1, 3, com::Bstr(u"ACME").get()), win::S_OK);
        std::int32_t count = 0;
        EXPECT_EQ(criteria->get_Count(&count), win::S_OK);
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(canUnloadNow(), win::S_OK);

    // A non-null start value, never dereferenced, lets a later nullptr prove that the call itself
    // cleared the pointer.
    void* object = reinterpret_cast<void*>(1);
    // The two master index collections are never created by class: they have no factory.
    for (const com::CLSID& collection : {CLSID_MasterIndexDefCol, CLSID_MasterIndexRptCol}) {
        // Set again on each pass, because the first pass leaves nullptr behind and the second
        // check would then prove nothing.
        object = reinterpret_cast<void*>(1);
        EXPECT_EQ(getClassObject(collection, com::IID_IClassFactory, &object),
                  win::CLASS_E_CLASSNOTAVAILABLE);
        EXPECT_EQ(object, nullptr);
    }
    // An interface identifier passed as a class must be refused like an unknown class, even though
    // the library implements that interface.
    EXPECT_EQ(getClassObject(IID_IClient, com::IID_IClassFactory, &object),
              win::CLASS_E_CLASSNOTAVAILABLE);
    ::dlclose(library);
}
