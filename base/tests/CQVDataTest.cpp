/*
 * Checks what CQVData says about the terminal-services session, the database name and the home
 * directory. Two guards set up the machine a test needs, one through the library's testing switch
 * and one through SESSIONNAME. They are declared before the CQVData under test, and their
 * destructors turn the state off again. Settings are stored in the registry first and then looked
 * up through a newly built object.
 */
#include "base/CQVData.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr const char* kDal = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\QVDAL";

class TerminalServices {
public:
    TerminalServices() { qvbase::SetTerminalServicesForTesting(true); }
    ~TerminalServices() { qvbase::SetTerminalServicesForTesting(false); }
};

// A null value removes the variable instead of setting it. The destructor leaves it unset,
// whatever it held before.
class SessionName {
public:
    explicit SessionName(const char* value)
    {
        if (value)
            ::setenv("SESSIONNAME", value, 1);
        else
            ::unsetenv("SESSIONNAME");
    }
    ~SessionName() { ::unsetenv("SESSIONNAME"); }
};

using CQVDataTest = qvtest::TempRegistryTest;

TEST_F(CQVDataTest, SessionIsTheTextAfterTheFirstHashOnATerminalServicesMachine)
{
    TerminalServices ts;
    // The text is cut at the first hash only, so "A#B#C" gives "B#C". A hash in first place does
    // not count: "#5" gives no session.
    struct Case {
        const char* variable;
        const char* session;
    } cases[] = {
        {"RDP-Tcp#12", "12"}, {"Console", ""}, {"#5", ""}, {"A#B#C", "B#C"}, {nullptr, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable ? c.variable : "(unset)");
        SessionName name(c.variable);
        qvbase::CQVData data;
        EXPECT_EQ(data.TerminalServicesSession(), 1);
        EXPECT_EQ(data.GetTSPrefix(), "Global\\");
        EXPECT_EQ(data.GetTSSession(), c.session);
    }
}

TEST_F(CQVDataTest, WithoutTerminalServicesThereIsNoSessionAndNoPrefix)
{
    SessionName name("RDP-Tcp#12");
    qvbase::CQVData data;
    EXPECT_EQ(data.TerminalServicesSession(), 0);
    EXPECT_EQ(data.GetTSPrefix(), "");
    EXPECT_EQ(data.GetTSSession(), "");
    EXPECT_EQ(data.VXHomeDir(), "");
}

TEST_F(CQVDataTest, DatabaseNameIsReadWithoutCreatingItsKey)
{
    {
        qvbase::CQVData data;
        EXPECT_EQ(data.strGetDBName(), "NOTSET");
        EXPECT_STREQ(data.lpGetDBName(), "NOTSET");
        // Opening must still fail after both getters have run, which shows that neither created
        // the key.
        win::RegKey dal;
        EXPECT_EQ(dal.open(win::HKEY_LOCAL_MACHINE, kDal), win::ERROR_FILE_NOT_FOUND);
    }
    win::RegKey dal;
    ASSERT_EQ(dal.create(win::HKEY_LOCAL_MACHINE, kDal), win::ERROR_SUCCESS);
    // A key without the value gives the same default as no key.
    EXPECT_EQ(qvbase::CQVData().strGetDBName(), "NOTSET");
    dal.setString("DBName", "QVPROD");
    qvbase::CQVData data;
    EXPECT_EQ(data.strGetDBName(), "QVPROD");
    EXPECT_STREQ(data.lpGetDBName(), "QVPROD");
}

TEST_F(CQVDataTest, HomeDirectoryAndSettingsComeFromTheRegistry)
{
    EXPECT_EQ(qvbase::CQVData().GetQVHome(), "notset");
    win::RegKey product;
    product.create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Velmora\\VOXMERE\\Quivra");
    product.setString("QVHOME", "/opt/quivra");
    product.setString("Execute Dir", "/opt/quivra/bin");
    qvbase::CQVData data;
    EXPECT_EQ(data.GetQVHome(), "/opt/quivra");
    EXPECT_EQ(data.GetQVReg()->ExecuteDir(), "/opt/quivra/bin");
}

TEST_F(CQVDataTest, EveryThreadGetsTheSameProcessWideInstance)
{
    // Sized beforehand, so each thread writes only its own element and no lock is needed.
    std::vector<qvbase::CQVData*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = qvbase::GetQVDataPtr(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(std::set<qvbase::CQVData*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(seen[0], qvbase::GetQVDataPtr());
}

} // namespace
