// The whole path a deliverable takes: the test server library is registered with the
// qvregsvr tool (a separate process), created by CLSID and ProgID from the registry,
// called early- and late-bound, and unregistered again.
#include "platform/com/tests/TestServerTypes.h"

#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/DispatchDriver.h"
#include "platform/com/ErrorInfo.h"
#include "platform/win/Registry.h"
#include "testing/RegisterLibrary.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. The spawned tool is handed the same environment
// the test process has, including variables set while the tests run.
extern char** environ;

namespace {

using namespace com;
using qvtest::CLSID_Calculator;
using qvtest::CLSID_Echo;
using qvtest::ICalculator;
using qvtest::IEcho;

const std::string kServerPath = QVCOM_TEST_SERVER_PATH;

// Runs the registration tool to its end and returns its exit code. The result is -1 when the tool
// cannot be started or is ended by a signal, so a caller that expects 0 fails in both cases.
int runRegsvr(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{QVREGSVR_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    // The pointers are taken once argv has all its strings. Growing the vector afterwards could
    // move the strings and leave raw pointing at freed text.
    for (std::string& a : argv)
        raw.push_back(a.data());
    // posix_spawn finds the end of the argument list by this null pointer.
    raw.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn reports failure through its return value, not errno, and takes raw[0] as a path
    // without searching PATH.
    if (::posix_spawn(&pid, raw[0], nullptr, nullptr, raw.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Tells whether the key can be opened, whatever values it holds. A key without a default value
// therefore counts as present.
bool keyExists(const std::string& subKey)
{
    win::RegKey key;
    return key.open(win::HKEY_CLASSES_ROOT, subKey) == win::ERROR_SUCCESS;
}

// Resolves links and relative parts, because the registered InprocServer32 path is compared in its
// resolved form. A path that cannot be resolved comes back unchanged. The result is a std::string
// copy, so nothing points into the local buffer after the return.
std::string realPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? resolved : path;
}

// The exports of the loaded test server, looked up through a handle of our own.
struct ServerExports {
    // Opening a library that is already loaded yields the same image with one more reference. The
    // exports therefore see the same object counts as the activation code, and the library stays
    // mapped until the destructor gives this reference back, even across CoFreeUnusedLibraries.
    void* handle = ::dlopen(kServerPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    ~ServerExports()
    {
        if (handle) ::dlclose(handle);
    }
    HRESULT canUnloadNow() const
    {
        // A library without the export gives E_FAIL, which differs from both S_OK and S_FALSE, so
        // either expectation fails instead of calling through a null pointer.
        auto fn = reinterpret_cast<HRESULT (*)()>(::dlsym(handle, "DllCanUnloadNow"));
        return fn ? fn() : win::E_FAIL;
    }
    HRESULT getClassObject(const CLSID& clsid, const IID& iid, void** out) const
    {
        auto fn = reinterpret_cast<HRESULT (*)(const CLSID&, const IID&, void**)>(
            ::dlsym(handle, "DllGetClassObject"));
        return fn ? fn(clsid, iid, out) : win::E_FAIL;
    }
};

class ActivationTest : public qvtest::TempRegistryTest {
protected:
    // ASSERT_EQ needs a function that returns void. A failure leaves this helper but not the test
    // that called it, which runs on with the failure recorded.
    void registerServer() { ASSERT_EQ(runRegsvr({kServerPath}), 0); }
};

TEST_F(ActivationTest, RegistrationWritesTheClassKeys)
{
    registerServer();
    const std::string calc = guidToString(CLSID_Calculator);
    const std::string echo = guidToString(CLSID_Echo);
    const std::string full = guidToString(qvtest::CLSID_FullEcho);
    const std::string libid = guidToString(qvtest::LIBID_QvComTestLib);
    struct Expect {
        std::string key, name, value;
    };
    // An empty name stands for the key's default value, and "<no key>" is the text expected when
    // the key itself is absent. Calculator has CurVer but no CLSID below its version-independent
    // ProgID, while Echo has CLSID and no CurVer; both layouts must resolve later.
    const Expect expected[] = {
        {"QVCOMTEST.Calculator.1", "", "Calculator Class"},
        {"QVCOMTEST.Calculator.1\\CLSID", "", calc},
        {"QVCOMTEST.Calculator", "", "Calculator Class"},
        {"QVCOMTEST.Calculator\\CurVer", "", "QVCOMTEST.Calculator.1"},
        {"QVCOMTEST.Calculator\\CLSID", "", "<no key>"},
        {"CLSID\\" + calc, "", "Calculator Class"},
        {"CLSID\\" + calc + "\\ProgID", "", "QVCOMTEST.Calculator.1"},
        {"CLSID\\" + calc + "\\VersionIndependentProgID", "", "QVCOMTEST.Calculator"},
        {"CLSID\\" + calc + "\\InprocServer32", "", realPath(kServerPath)},
        {"CLSID\\" + calc + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {"QVCOMTEST.Echo\\CLSID", "", echo},
        {"QVCOMTEST.Echo\\CurVer", "", "<no key>"},
        {"CLSID\\" + echo + "\\InprocServer32", "ThreadingModel", "both"},
        {"CLSID\\" + calc + "\\TypeLib", "", "<no key>"},
        {"QVCOMTEST.FullEcho", "", "FullEcho Class"},
        {"QVCOMTEST.FullEcho\\CLSID", "", full},
        {"QVCOMTEST.FullEcho\\CurVer", "", "QVCOMTEST.FullEcho.1"},
        {"CLSID\\" + full + "\\TypeLib", "", libid},
        {"TypeLib\\" + libid + "\\1.0", "", "QvComTest 1.0 Type Library"},
        {"Interface\\" + guidToString(IEcho::kIid), "", "IEcho"},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(qvtest::classesValue(e.key, e.name), e.value) << e.key << " " << e.name;
    // The Programmable keys are checked for presence alone. Echo registers without one, so the
    // check also shows that the key is not written for every class.
    EXPECT_TRUE(keyExists("CLSID\\" + calc + "\\Programmable"));
    EXPECT_FALSE(keyExists("CLSID\\" + echo + "\\Programmable"));
    EXPECT_TRUE(keyExists("CLSID\\" + full + "\\Programmable"));
}

TEST_F(ActivationTest, RegistrationReplacesAnOldClassKey)
{
    // A subkey the server does not write itself is planted under Echo's class key. Registration
    // that merely added its own keys would leave it there, so its absence afterwards shows that
    // the old class key was removed first.
    win::RegKey stale;
    ASSERT_EQ(stale.create(win::HKEY_CLASSES_ROOT,
                           "CLSID\\" + guidToString(CLSID_Echo) + "\\LocalServer32"),
              win::ERROR_SUCCESS);
    // The handle is closed before the other process removes the key it refers to.
    stale.close();
    registerServer();
    EXPECT_FALSE(keyExists("CLSID\\" + guidToString(CLSID_Echo) + "\\LocalServer32"));
}

TEST_F(ActivationTest, CreatedByClsidAndProgIdAndCalledBothWays)
{
    registerServer();
    CLSID clsid;
    // The lookup goes from QVCOMTEST.Calculator by CurVer to QVCOMTEST.Calculator.1 and reads the
    // CLSID there. The versioned name below needs no such step, and QVCOMTEST.Echo has its CLSID
    // directly.
    EXPECT_EQ(CLSIDFromProgID(u"QVCOMTEST.Calculator", &clsid), win::S_OK); // through CurVer
    EXPECT_EQ(clsid, CLSID_Calculator);
    EXPECT_EQ(CLSIDFromProgID(u"QVCOMTEST.Calculator.1", &clsid), win::S_OK);
    EXPECT_EQ(clsid, CLSID_Calculator);
    EXPECT_EQ(CLSIDFromProgID(u"QVCOMTEST.Echo", &clsid), win::S_OK);
    EXPECT_EQ(clsid, CLSID_Echo);

    ComPtr<ICalculator> calc;
    ASSERT_EQ(CoCreateInstance(CLSID_Calculator, calc), win::S_OK);
    std::int32_t sum = 0;
    EXPECT_EQ(calc->Add(2, 40, &sum), win::S_OK);
    EXPECT_EQ(sum, 42);

    // The driver wraps the same object as calc, so a value put late-bound must be readable through
    // the vtable: Memory is set to 9 by name and read back with get_Memory.
    DispatchDriver late(calc.get());
    EXPECT_EQ(late.call<std::int32_t>(dispidOf<ICalculator>("Add"), 5, 6).value, 11);
    EXPECT_TRUE(late.put(u"Memory", 9).ok());
    std::int32_t memory = 0;
    EXPECT_EQ(calc->get_Memory(&memory), win::S_OK);
    EXPECT_EQ(memory, 9);

    // Error information names the class by its registered ProgID.
    auto failed = late.call<std::int32_t>(dispidOf<ICalculator>("Fail"));
    // Late-bound, the error information travels back inside the call result, together with the
    // HRESULT the member returned as scode.
    EXPECT_EQ(failed.hr, win::DISP_E_EXCEPTION);
    EXPECT_EQ(failed.error.scode, win::DISP_E_EXCEPTION);
    EXPECT_EQ(failed.error.source, u"QVCOMTEST.Calculator.1");
    EXPECT_EQ(failed.error.description, u"Calculator object not initialized");
    std::int32_t istat = 0;
    // Called through the vtable, the same failure leaves its error information with the thread
    // instead, and the caller has to fetch it with GetErrorInfo.
    EXPECT_EQ(calc->Fail(&istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(istat, -1);
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.out()), win::S_OK);

    ComPtr<IEcho> echo;
    ASSERT_EQ(CoCreateInstance(CLSID_Echo, echo), win::S_OK);
    Bstr said;
    EXPECT_EQ(echo->Echo(Bstr(u"hi").get(), said.out()), win::S_OK);
    EXPECT_EQ(said.view(), u"hi");
    // The late call uses Echo's DISPID 1 directly and must return the text just as the early-bound
    // call above does.
    EXPECT_EQ(DispatchDriver(echo.get()).call<Bstr>(1, u"late").value.view(), u"late");
    auto support = echo.as<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IEcho::kIid), win::S_OK);
    // S_FALSE is the answer for an interface whose errors the object does not describe. Calculator
    // does not offer ISupportErrorInfo at all, although its Fail method sets error information.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(ICalculator::kIid), win::S_FALSE);
    EXPECT_FALSE(calc.as<ISupportErrorInfo>());
}

TEST_F(ActivationTest, LibraryStaysWhileAnObjectLives)
{
    registerServer();
    ComPtr<IEcho> echo;
    ASSERT_EQ(CoCreateInstance(CLSID_Echo, echo), win::S_OK);
    // Loaded after the object exists, so the first answer already has a live object to count.
    ServerExports server;
    ASSERT_TRUE(server.handle);
    EXPECT_EQ(server.canUnloadNow(), win::S_FALSE);
    echo.reset();
    EXPECT_EQ(server.canUnloadNow(), win::S_OK);

    // The factory and LockServer hold the library too.
    ComPtr<IClassFactory> factory;
    // No Echo object is alive here, so the S_FALSE that follows is owed to the factory reference
    // alone.
    ASSERT_EQ(CoGetClassObject(CLSID_Echo, IID_IClassFactory, factory.outVoid()), win::S_OK);
    EXPECT_EQ(server.canUnloadNow(), win::S_FALSE);
    EXPECT_EQ(factory->LockServer(win::TRUE_), win::S_OK);
    factory.reset();
    // The lock outlasts the factory it was taken through: with no object and no factory left, the
    // library must still refuse to unload.
    EXPECT_EQ(server.canUnloadNow(), win::S_FALSE);
    // A newly fetched factory releases the lock taken through the earlier one, so the lock count
    // belongs to the library and not to one factory pointer. Each LockServer(TRUE_) needs its
    // matching FALSE_ or the library would stay in use.
    ASSERT_EQ(CoGetClassObject(CLSID_Echo, IID_IClassFactory, factory.outVoid()), win::S_OK);
    EXPECT_EQ(factory->LockServer(win::FALSE_), win::S_OK);
    factory.reset();
    EXPECT_EQ(server.canUnloadNow(), win::S_OK);

    // Unused libraries go, and come back on the next creation.
    CoFreeUnusedLibraries();
    // The registered path must lead to a working server again after the unused libraries were let
    // go.
    ASSERT_EQ(CoCreateInstance(CLSID_Echo, echo), win::S_OK);
    EXPECT_EQ(server.canUnloadNow(), win::S_FALSE);
    CoFreeUnusedLibraries(); // an object lives: the library stays
    EXPECT_EQ(DispatchDriver(echo.get()).call<Bstr>(1, u"still here").value.view(), u"still here");
}

TEST_F(ActivationTest, FactoryRefusesAggregationAndUnknownClasses)
{
    registerServer();
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(CLSID_Calculator, IID_IClassFactory, factory.outVoid()), win::S_OK);
    // Aggregation needs a non-null outer object, and the factory's own IUnknown serves as one. The
    // request must be refused with CLASS_E_NOAGGREGATION.
    ComPtr<IUnknown> outer = factory.as<IUnknown>();
    ComPtr<IUnknown> object;
    EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, object.outVoid()),
              win::CLASS_E_NOAGGREGATION);
    // Calculator can be created but has no IEcho, so the failure is about the interface and not
    // the class. The out pointer must stay null after both refusals.
    EXPECT_EQ(factory->CreateInstance(nullptr, IEcho::kIid, object.outVoid()), win::E_NOINTERFACE);
    EXPECT_FALSE(object);

    ServerExports server;
    // Starts with a non-null value so that the check below proves the failing call wrote null. A
    // pointer left as it was would look like a valid object to a caller.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(server.getClassObject(GUID_NULL, IID_IClassFactory, &out),
              win::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ActivationTest, ActivationErrors)
{
    // One unregistered class id is used throughout, and its registration is built up step by step
    // so that each stage fails with its own code.
    const CLSID unknown = makeGuid("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(unknown, object), win::REGDB_E_CLASSNOTREG);

    win::RegKey key;
    const std::string server = "CLSID\\" + guidToString(unknown) + "\\InprocServer32";
    ASSERT_EQ(key.create(win::HKEY_CLASSES_ROOT, server), win::ERROR_SUCCESS);
    // A key without a server path counts as not registered, the same answer as for no key at all.
    EXPECT_EQ(CoCreateInstance(unknown, object), win::REGDB_E_CLASSNOTREG); // no path
    ASSERT_EQ(key.setString("", "/nonexistent/libnothing.so"), win::ERROR_SUCCESS);
    // With a path present the class counts as registered, and the failure moves on to loading the
    // library.
    EXPECT_EQ(CoCreateInstance(unknown, object), win::CO_E_DLLNOTFOUND);
    // This library loads, but it is no COM server, so the activation finds no class object export
    // to call and reports an error in the library.
    ASSERT_EQ(key.setString("", "libc.so.6"), win::ERROR_SUCCESS);
    EXPECT_EQ(CoCreateInstance(unknown, object), win::CO_E_ERRORINDLL);
    // A library that serves other classes only.
    ASSERT_EQ(key.setString("", kServerPath), win::ERROR_SUCCESS);
    // Here loading and the export both work, and the server's own refusal must reach the caller
    // unchanged.
    EXPECT_EQ(CoCreateInstance(unknown, object), win::CLASS_E_CLASSNOTAVAILABLE);

    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"QVCOMTEST.Nothing.1", &clsid), win::CO_E_CLASSSTRING);
    // A backslash makes the name a path through the registry instead of a single key. It is
    // answered like an unknown ProgID.
    EXPECT_EQ(CLSIDFromProgID(u"CLSID\\"
                              u"x",
                              &clsid),
              win::CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(u"", &clsid), win::CO_E_CLASSSTRING);
    // CurVer points back at its own key. The lookup has to give up with an error instead of
    // following the chain without end.
    ASSERT_EQ(key.create(win::HKEY_CLASSES_ROOT, "Loop\\CurVer"), win::ERROR_SUCCESS);
    ASSERT_EQ(key.setString("", "Loop"), win::ERROR_SUCCESS);
    EXPECT_EQ(CLSIDFromProgID(u"Loop", &clsid), win::CO_E_CLASSSTRING);
    Bstr progId;
    EXPECT_EQ(ProgIDFromCLSID(unknown, progId.out()), win::REGDB_E_CLASSNOTREG);
}

// Registrations are texts: a library path or a class id kept as a number is not read as
// text, and the activation says the registration could not be read.
TEST_F(ActivationTest, ARegistrationValueOfAnotherTypeIsNotRead)
{
    const CLSID unknown = makeGuid("{00112233-4455-6677-8899-AABBCCDDEEF0}");
    win::RegKey key;
    ASSERT_EQ(
        key.create(win::HKEY_CLASSES_ROOT, "CLSID\\" + guidToString(unknown) + "\\InprocServer32"),
        win::ERROR_SUCCESS);
    // The default value exists but is a number, so the result differs from the absent path above:
    // REGDB_E_READREGDB instead of REGDB_E_CLASSNOTREG.
    ASSERT_EQ(key.setDword("", 0x6F732E61), win::ERROR_SUCCESS);
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(unknown, object), win::REGDB_E_READREGDB);

    win::RegKey progId;
    ASSERT_EQ(progId.create(win::HKEY_CLASSES_ROOT, "QVCOMTEST.Number\\CLSID"), win::ERROR_SUCCESS);
    // The bytes spell a well-formed class id and only the value type is wrong, so a lookup that
    // ignored the type would succeed here. The test asks for a failure without fixing its code.
    ASSERT_EQ(progId.setBinary("", guidToString(unknown)), win::ERROR_SUCCESS);
    CLSID clsid;
    EXPECT_TRUE(win::FAILED(CLSIDFromProgID(u"QVCOMTEST.Number", &clsid)));
}

TEST_F(ActivationTest, UnregistrationRemovesItsKeysAndKeepsClsid)
{
    registerServer();
    win::RegKey other;
    // A neighbouring class key that the server does not own. Unregistration must delete below
    // CLSID by class id and leave the shared parent and this key alone.
    ASSERT_EQ(other.create(win::HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000001}"),
              win::ERROR_SUCCESS);
    other.close();
    // The same library path is passed with -u, so the server removes what it registered before.
    ASSERT_EQ(runRegsvr({"-u", kServerPath}), 0);
    for (const std::string& key :
         {std::string("QVCOMTEST.Calculator.1"), std::string("QVCOMTEST.Calculator"),
          std::string("QVCOMTEST.Echo.1"), std::string("QVCOMTEST.Echo"),
          std::string("QVCOMTEST.FullEcho.1"), std::string("QVCOMTEST.FullEcho"),
          "CLSID\\" + guidToString(CLSID_Calculator), "CLSID\\" + guidToString(CLSID_Echo),
          "CLSID\\" + guidToString(qvtest::CLSID_FullEcho)})
        EXPECT_FALSE(keyExists(key)) << key;
    EXPECT_TRUE(keyExists("CLSID"));
    EXPECT_TRUE(keyExists("CLSID\\{00000000-0000-0000-0000-000000000001}"));
    // The type library stays registered.
    EXPECT_TRUE(keyExists("TypeLib\\" + guidToString(qvtest::LIBID_QvComTestLib)));

    ComPtr<ICalculator> calc;
    // Activation after the removal must give the same answers as for a class that was never
    // registered, both by CLSID and by ProgID.
    EXPECT_EQ(CoCreateInstance(CLSID_Calculator, calc), win::REGDB_E_CLASSNOTREG);
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"QVCOMTEST.Calculator", &clsid), win::CO_E_CLASSSTRING);
    // Unregistering again finds nothing to remove and still succeeds.
    EXPECT_EQ(runRegsvr({"-u", kServerPath}), 0);
}

TEST_F(ActivationTest, ToolReportsFailures)
{
    // No library named, a path that does not exist, and a library without registration exports
    // must each give a non-zero exit code.
    EXPECT_NE(runRegsvr({}), 0);
    EXPECT_NE(runRegsvr({"/nonexistent/libnothing.so"}), 0);
    EXPECT_NE(runRegsvr({"libc.so.6"}), 0);
    // One bad library fails the run, the good one is still registered.
    EXPECT_NE(runRegsvr({"/nonexistent/libnothing.so", kServerPath}), 0);
    // The good library comes after the bad one, so this shows that the tool goes on after a
    // failure.
    EXPECT_TRUE(keyExists("CLSID\\" + guidToString(CLSID_Echo)));
}

} // namespace
