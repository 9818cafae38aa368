// A deletion whose request got no answer (the server dropped the connection) in each access
// dialog that deletes through a pending list: the check "does the server still hold it?"
// cannot be made either, so nothing counts as deleted, the dialog stays open, the box says
// the server could not be asked and that the deletion may have been made all the same, and
// the server (which dropped it unread) still holds what was to be deleted.
#include "desk/access/frmSecurityFieldValuesLogic.h"
#include "desk/access/frmSecurityFieldsLogic.h"
#include "desk/access/frmSecurityIndexMaintLogic.h"
#include "desk/access/frmSupervisingUserMaint.h"
#include "desk/access/frmSupervisingUserMaintLogic.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/common/tests/TryAgainPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace desk::test {
namespace {

constexpr std::uint8_t kDeleteSecurityFieldRequest = 139;

struct DeletionCase;

class UnansweredDeletionTest : public AccessDemoTest,
                               public ::testing::WithParamInterface<DeletionCase> {
public:
    bool holdsField(const std::string& name)
    {
        bool found = false;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& f : s.catalogue.security.fields)
                if (f.name == name) found = true;
        });
        return found;
    }
    using AccessDemoTest::boxes_;
    using AccessDemoTest::indexesOf;
    using AccessDemoTest::server_;
    using AccessDemoTest::supervised;
    using AccessDemoTest::valuesOf;
};

struct DeletionCase {
    const char* name;
    std::uint8_t deleteRequest;
    // Deletes the object, presses OK and answers the box it shows ("" for none) and
    // whether the dialog closed as after success.
    std::function<std::pair<QString, bool>(UnansweredDeletionTest&)> deleteAndOk;
    // Whether the server still holds the object.
    std::function<bool(UnansweredDeletionTest&)> onServer;
};

QString textOf(const std::optional<ui::MessageBoxRequest>& box)
{
    return box ? box->text : QString();
}

const DeletionCase kCases[] = {
    {"SecurityFields", kDeleteSecurityFieldRequest,
     [](UnansweredDeletionTest& t) {
         frmSecurityFieldsLogic logic;
         logic.setServer(t.server_);
         EXPECT_FALSE(logic.Load());
         const auto row = static_cast<std::size_t>(logic.names().indexOf("REGION"));
         EXPECT_LT(row, static_cast<std::size_t>(logic.names().size()));
         logic.Deleted({row});
         const QString box = textOf(logic.Apply());
         EXPECT_FALSE(logic.pending().deleted().empty()) << "the deletion stays pending";
         return std::pair{box, logic.Ok()};
     },
     [](UnansweredDeletionTest& t) { return t.holdsField("REGION"); }},
    {"SecurityFieldValues", kDeleteSecurityFieldValueRequest,
     [](UnansweredDeletionTest& t) {
         frmSecurityFieldValuesLogic logic;
         logic.setServer(t.server_);
         logic.setUserID(QStringLiteral("SALES"));
         EXPECT_FALSE(logic.Load().message);
         EXPECT_EQ(logic.rows().size(), 1U);
         logic.Removed({0});
         const QString box = textOf(logic.Apply());
         EXPECT_FALSE(logic.pending().deleted().empty()) << "the deletion stays pending";
         return std::pair{box, logic.Ok()};
     },
     [](UnansweredDeletionTest& t) { return !t.valuesOf("SALES").empty(); }},
    {"SecurityIndexes", kDeleteSecurityIndexRequest,
     [](UnansweredDeletionTest& t) {
         frmSecurityIndexMaintLogic logic;
         logic.setServer(t.server_);
         logic.setSecurityGroup(QStringLiteral("PAYVIEW"));
         EXPECT_FALSE(logic.Load().close);
         EXPECT_FALSE(logic.rows().empty());
         EXPECT_FALSE(logic.Deleted({0}));
         const QString box = textOf(logic.Apply());
         EXPECT_FALSE(logic.pending().deleted().empty()) << "the deletion stays pending";
         // Apply lets the dialog close when it answers no box.
         return std::pair{box, box.isEmpty()};
     },
     [](UnansweredDeletionTest& t) { return !t.indexesOf("PAYVIEW").empty(); }},
    {"InheritedAccess", kUnassignSupervisorRequest,
     [](UnansweredDeletionTest& t) {
         frmSupervisingUserMaint dialog;
         dialog.setServer(t.server_);
         dialog.setSupervisor(QStringLiteral("DEPTADM"));
         EXPECT_TRUE(dialog.Load());
         select(dialog.lbAssignedUsers(), {"SALES"});
         dialog.pair().Remove();
         const std::size_t before = t.boxes_->boxes().size();
         t.boxes_->answer(ui::vbOK);
         dialog.btnOK_Click();
         EXPECT_EQ(dialog.logic().pendingRemovals(), QStringList{"SALES"})
             << "the move stays pending";
         const QString box =
             t.boxes_->boxes().size() > before ? t.boxes_->boxes().back().text : QString();
         return std::pair{box, dialog.result() == QDialog::Accepted};
     },
     [](UnansweredDeletionTest& t) {
         const auto users = t.supervised("DEPTADM");
         return std::find(users.begin(), users.end(), "SALES") != users.end();
     }},
};

TEST_P(UnansweredDeletionTest, IsNeverReportedDone)
{
    const DeletionCase& c = GetParam();
    ASSERT_TRUE(c.onServer(*this));
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(c.deleteRequest));
    const auto [box, closed] = c.deleteAndOk(*this);
    EXPECT_FALSE(closed) << "not reported done";
    EXPECT_TRUE(box.contains(QStringLiteral("the server could not be asked"), Qt::CaseInsensitive))
        << box.toStdString();
    EXPECT_TRUE(box.contains(unansweredStoreSentence())) << box.toStdString();
    EXPECT_TRUE(c.onServer(*this)) << "the server still holds it";
    // The dropped connection is gone for good: a dialog that would offer OK to send the change
    // again says instead that the connection is lost.
    const auto rows = rowsOfTable(kTryAgainPlaces, "access");
    if (std::find(rows.begin(), rows.end(), c.name) != rows.end()) {
        EXPECT_FALSE(box.contains(QStringLiteral("Press OK to send it again")))
            << box.toStdString();
        EXPECT_TRUE(box.endsWith(QStringLiteral(
            "The connection to the server is lost. Log off and log on to the server again.")))
            << box.toStdString();
    }
}

// Every access dialog that offers to send a change again has its row above.
TEST(UnansweredDeletionTable, EveryDialogThatOffersAChangeAgainHasARow)
{
    for (const std::string& row : rowsOfTable(kTryAgainPlaces, "access"))
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [&](const DeletionCase& c) {
            return row == c.name;
        })) << row;
}

INSTANTIATE_TEST_SUITE_P(AccessDialogs, UnansweredDeletionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace desk::test
