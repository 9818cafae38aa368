// libtypomat.so as its one user reaches it: registered with qvregsvr, created by ProgID,
// called late-bound by member name, unregistered again.
#include "components/typomat/TypomatLib.h"
#include "platform/com/Activation.h"
#include "platform/com/DispatchDriver.h"
#include "platform/com/Guid.h"
#include "testing/RegisterLibrary.h"
#include "testing/TempRegistry.h"
#include "testing/XTestWindow.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using typomat::CLSID_QVTypomat;

int runRegsvr(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), QVREGSVR_PATH);
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string realPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? resolved : path;
}

class TypomatRegistration : public qvtest::TempRegistryTest {};

TEST_F(TypomatRegistration, WritesTheProgIdsAndTheClassKeyAndRemovesThem)
{
    ASSERT_EQ(runRegsvr({TYPOMAT_PATH}), 0);
    const std::string clsid = com::guidToString(CLSID_QVTypomat);
    struct Expect {
        std::string key, name, value;
    };
    const Expect expected[] = {
        {"Typomat.QVTypomat.1", "", "QVTypomat Class"},
        {"Typomat.QVTypomat.1\\CLSID", "", clsid},
        {"Typomat.QVTypomat", "", "QVTypomat Class"},
        {"Typomat.QVTypomat\\CLSID", "", clsid},
        {"Typomat.QVTypomat\\CurVer", "", "Typomat.QVTypomat.1"},
        {"CLSID\\" + clsid, "", "QVTypomat Class"},
        {"CLSID\\" + clsid + "\\ProgID", "", "Typomat.QVTypomat.1"},
        {"CLSID\\" + clsid + "\\VersionIndependentProgID", "", "Typomat.QVTypomat"},
        {"CLSID\\" + clsid + "\\Programmable", "", "<no value>"},
        {"CLSID\\" + clsid + "\\InprocServer32", "", realPath(TYPOMAT_PATH)},
        {"CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {"CLSID\\" + clsid + "\\TypeLib", "", com::guidToString(typomat::LIBID_TYPOMATLib)},
        {"TypeLib\\" + com::guidToString(typomat::LIBID_TYPOMATLib) + "\\1.0", "",
         "Typomat 1.0 Type Library"},
        {"Interface\\" + com::guidToString(typomat::IQVTypomat::kIid), "", "IQVTypomat"},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(qvtest::classesValue(e.key, e.name), e.value) << e.key << " " << e.name;

    ASSERT_EQ(runRegsvr({"-u", TYPOMAT_PATH}), 0);
    EXPECT_EQ(qvtest::classesValue("Typomat.QVTypomat.1"), "<no key>");
    EXPECT_EQ(qvtest::classesValue("Typomat.QVTypomat"), "<no key>");
    EXPECT_EQ(qvtest::classesValue("CLSID\\" + clsid), "<no key>");
}

TEST_F(TypomatRegistration, CreatedByProgIdItTypesIntoThePasswordWindowLateBound)
{
    const std::optional<qvtest::XServer> server = qvtest::xServer(qvtest::XServerKind::Bare);
    if (!server) GTEST_SKIP() << "no X server";
    qvtest::UseXServer use(*server);
    ASSERT_EQ(runRegsvr({TYPOMAT_PATH}), 0);

    com::CLSID clsid{};
    ASSERT_EQ(com::CLSIDFromProgID(u"Typomat.QVTypomat", &clsid), win::S_OK);
    EXPECT_EQ(clsid, CLSID_QVTypomat);
    com::ComPtr<com::IDispatch> object;
    ASSERT_EQ(com::CoCreateInstance(clsid, object), win::S_OK);

    qvtest::XTestWindow password(*server, "Password");
    password.focus();
    com::DispatchDriver typomat(object);
    EXPECT_TRUE(typomat.call(u"Typomat", u"{DELAY=1}s3cret{ENTER}", std::int32_t{0}).ok());
    EXPECT_EQ(password.takeText(), "s3cret<Return>");
    EXPECT_TRUE(typomat.call(u"AppActivateByWindowTitle", u"Password").ok());
}

} // namespace
