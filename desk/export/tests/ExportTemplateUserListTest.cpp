// The export template assignment: the report's templates split into assigned and available,
// moves that reach only the local list, a refused assignment, and OK that stores it; shown at
// 96 and 144 DPI, the move a mouse press offers, the order Tab takes and Esc for Help.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeUserTemplateList.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/common/tests/ReportStubs.h"
#include "desk/export/frmExportTemplateUserList.h"
#include "desk/export/tests/EscapeOpensHelp.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/server/clsServer.h"
#include "platform/com/ErrorInfo.h"
#include "platform/gdi/Dpi.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Tests the dialog that assigns a report's export templates to a user, first through its logic
// alone and then through the form. The stub version walks a fixed list of template names and hands
// out the user's list over an Assignments record that the fixture shares. A test sets that
// record's stored names and statuses, loads, makes moves, and then reads the record to see what
// reached the server's side. Moves change the logic's own list, and OK is the step that writes to
// the record.
class TemplateVersion : public ReportVersionStub<TemplateVersion> {
public:
    TemplateVersion(QStringList templates, std::shared_ptr<Assignments> a)
        : templates_(std::move(templates)), a_(std::move(a))
    {
    }
    HRESULT get_profile(BSTR* name) override { return giveText(name, u"INVOICE"); }
    HRESULT GetFirstExportTemplateInfo(VARIANT* name, VARIANT* n, VARIANT* o,
                                       std::int32_t* istat) override
    {
        at_ = 0;
        return GetNextExportTemplateInfo(name, n, o, istat);
    }
    HRESULT GetNextExportTemplateInfo(VARIANT* name, VARIANT*, VARIANT*,
                                      std::int32_t* istat) override
    {
        // Checked before the end of the list, and answered as a failed call without setting the
        // status. That keeps a walk that broke off apart from one that ended, which returns S_OK
        // with -1.
        if (breaksAt && *breaksAt == at_)
            return com::reportError(com::GUID_NULL,
                                    std::string_view("The server did not send the list"));
        *istat = at_ < templates_.size() ? 0 : -1;
        // Indexes run from 0 to size - 1. An empty list answers -1 on the first step, and the name
        // is then left untouched.
        if (*istat == 0) put(name, templates_.at(at_++));
        return win::S_OK;
    }

    // The step of the report's templates that fails as a call; none while unset.
    std::optional<qsizetype> breaksAt;
    HRESULT CreateUserExportTemplateList(VARIANT* out, std::int32_t* istat) override
    {
        // The user's list is made over the shared record, so a list created later sees the names
        // and statuses set there in the meantime.
        return giveUserList(a_, out, istat);
    }

private:
    QStringList templates_;
    std::shared_ptr<Assignments> a_;
    qsizetype at_ = 0;
};

class ExportTemplateUserListTest : public DeskTest {
protected:
    // Returns the logic ready but not loaded, so a test can still set statuses first. Each call
    // makes a new version over the same record, so what one logic stored is there for the next.
    frmExportTemplateUserListLogic logic(QStringList templates)
    {
        frmExportTemplateUserListLogic l;
        l.setServer(std::make_shared<clsServer>());
        l.setRptVersion(versionHandle(com::makeObject<TemplateVersion>(std::move(templates), a_)));
        return l;
    }
    std::shared_ptr<Assignments> a_ = std::make_shared<Assignments>();
};

TEST_F(ExportTemplateUserListTest, AssignedNamesLeaveTheAvailableList)
{
    // Stored and listed names are both given out of order, so the result also shows sorting: Zeta,
    // Totals, Amounts and Customers split into Amounts and Totals assigned, Customers and Zeta
    // available.
    a_->stored = {"Totals", "Amounts"};
    auto l = logic({"Zeta", "Totals", "Amounts", "Customers"});
    const ExportUserListOpening o = l.Load();
    EXPECT_FALSE(o.message);
    EXPECT_EQ(o.reportName, "INVOICE");
    EXPECT_EQ(o.assigned, (QStringList{"Amounts", "Totals"}));
    EXPECT_EQ(o.available, (QStringList{"Customers", "Zeta"}));
}

TEST_F(ExportTemplateUserListTest, AnAssignedNameTheReportNoLongerListsClosesTheDialog)
{
    // The name is missing once from a list with another entry and once from an empty one. A report
    // without templates has to give the same message, not pass as having nothing to check.
    for (const QStringList& templates : {QStringList{"Amounts"}, QStringList{}}) {
        a_->stored = {"Gone"};
        auto l = logic(templates);
        const ExportUserListOpening o = l.Load();
        ASSERT_TRUE(o.message);
        EXPECT_EQ(o.message->text, "Assigned profile: Gone not found in profile table");
        EXPECT_EQ(o.message->title, "Fatal Logic Error");
        EXPECT_TRUE(o.close);
    }
}

TEST_F(ExportTemplateUserListTest, MovesStayLocalUntilOkAndARefusedOneIsReported)
{
    auto l = logic({"Amounts", "Customers", "Totals"});
    (void)l.Load();
    // The moved names come back in the order they were asked for, not sorted.
    EXPECT_EQ(l.Assign({"Totals", "Amounts"}).moved, (QStringList{"Totals", "Amounts"}));
    EXPECT_EQ(l.Remove({"Totals"}).moved, QStringList{"Totals"});
    // Two moves are done and the record is still empty: nothing is written before OK.
    EXPECT_TRUE(a_->stored.isEmpty());
    a_->assignStatus = -2;
    const ExportUserListMove refused = l.Assign({"Customers"});
    // A refused move reports no moved names, so a caller that shifts rows by this list leaves
    // Customers where it is.
    EXPECT_TRUE(refused.moved.isEmpty());
    ASSERT_TRUE(refused.message);
    EXPECT_EQ(refused.message->text, "AssignUserExportTemplateList Failure");

    a_->updateStatus = -1;
    const auto failed = l.OK();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, "Assign Templates to User Update Failure");
    EXPECT_FALSE(l.OKay());
    a_->updateStatus = 0;
    // OK returns a message when it fails and nothing when it succeeds, so a false result here is
    // the success. The failed attempt above kept the moves, and the same logic can store them now.
    EXPECT_FALSE(l.OK());
    EXPECT_TRUE(l.OKay());
    // Totals was taken back and Customers refused, so of the three names Amounts alone is stored.
    EXPECT_EQ(a_->stored, QStringList{"Amounts"});
}

// The report's templates break off after the first: the dialog does not offer what it read
// of them, which a move and OK would store as the whole; it says so and closes.
TEST_F(ExportTemplateUserListTest, TemplatesThatBreakOffAreReportedAndNothingIsOffered)
{
    // Set up by hand instead of through logic(), because the test needs the version itself to set
    // breaksAt.
    frmExportTemplateUserListLogic l;
    l.setServer(std::make_shared<clsServer>());
    const auto version =
        com::makeObject<TemplateVersion>(QStringList{"Amounts", "Customers", "Totals"}, a_);
    // Step 0 gives Amounts and step 1 fails, so Customers and Totals are never read.
    version->breaksAt = 1;
    l.setRptVersion(versionHandle(version));
    const ExportUserListOpening opened = l.Load();
    EXPECT_TRUE(opened.close);
    ASSERT_TRUE(opened.message);
    EXPECT_EQ(opened.message->text, QStringLiteral("The export templates of the report could not "
                                                   "be read from the server."));
    // Amounts was read before the break, yet it is not offered either.
    EXPECT_TRUE(opened.available.isEmpty());
}

TEST_F(ExportTemplateUserListTest, TheDialogMovesEverySelectedNameAndCancelStoresNothing)
{
    frmExportTemplateUserList d;
    d.logic().setServer(std::make_shared<clsServer>());
    d.logic().setRptVersion(
        versionHandle(com::makeObject<TemplateVersion>(QStringList{"B", "A", "C"}, a_)));
    ASSERT_TRUE(d.Load());
    EXPECT_FALSE(d.btnOK().isEnabled());
    ASSERT_EQ(d.AvailableTemplateList().count(), 3);
    EXPECT_EQ(d.AvailableTemplateList().item(0)->text(), "A");
    // The list shows A, B, C although the version gave B, A, C, so rows 0 and 2 are A and C, and B
    // stays behind.
    d.AvailableTemplateList().item(0)->setSelected(true);
    d.AvailableTemplateList().item(2)->setSelected(true);
    d.btnAssign_Click();
    ASSERT_EQ(d.AssignedTemplateList().count(), 2);
    EXPECT_EQ(d.AssignedTemplateList().item(0)->text(), "A");
    EXPECT_EQ(d.AssignedTemplateList().item(1)->text(), "C");
    EXPECT_EQ(d.AvailableTemplateList().count(), 1);
    EXPECT_TRUE(d.btnOK().isEnabled());
    d.reject();
    EXPECT_FALSE(d.OKay());
    // Counts the writes to the user's list; a cancelled dialog leaves it at 0 even though two
    // names had moved on screen.
    EXPECT_EQ(a_->updates, 0);
}

// A refused user's list does not stop the dialog: Load still returns true and shows the report's
// templates. Both ways of moving a row, the button and the double-click, then have to do nothing.
TEST_F(ExportTemplateUserListTest, WithoutTheUsersListNothingMovesAndOkStaysOff)
{
    a_->createStatus = -1;
    frmExportTemplateUserList d;
    d.logic().setServer(std::make_shared<clsServer>());
    d.logic().setRptVersion(
        versionHandle(com::makeObject<TemplateVersion>(QStringList{"B", "A"}, a_)));
    // Queued before Load, since the box comes up while it runs.
    boxes_->answer(ui::vbOK);
    ASSERT_TRUE(d.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "CreateUserExportTemplateList Failure");
    EXPECT_EQ(d.AssignedTemplateList().count(), 0);
    QListWidget& available = d.AvailableTemplateList();
    ASSERT_EQ(available.count(), 2);

    d.show();
    const QPoint first = available.visualItemRect(available.item(0)).center();
    QTest::mouseClick(available.viewport(), Qt::LeftButton, {}, first);
    EXPECT_FALSE(d.btnAssign().isEnabled());
    // A double-click does not go through the Assign button, so it is tried separately from the
    // button's disabled state.
    QTest::mouseDClick(available.viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(available.count(), 2);
    EXPECT_EQ(d.AssignedTemplateList().count(), 0);
    EXPECT_FALSE(d.btnOK().isEnabled());
    d.hide();
}

// Neither server nor version is set, and the box names the server. Unlike a refused user's list,
// this makes Load return false.
TEST_F(ExportTemplateUserListTest, WithoutAServerOrVersionTheDialogClosesWithItsBox)
{
    frmExportTemplateUserList d;
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(d.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Server Class is Nothing");
    EXPECT_EQ(boxes_->boxes()[0].title, "Fatal Error");
}

class ExportTemplateUserListFormTest : public ExportTemplateUserListTest,
                                       public ::testing::WithParamInterface<int> {
protected:
    // The user has B of the templates B, A and C.
    [[nodiscard]] bool loadBAndC(frmExportTemplateUserList& d)
    {
        // Load reads the stored names, so they are set first. B is then assigned, which leaves A
        // and C as rows 0 and 1 of the available list.
        a_->stored = {"B"};
        d.logic().setServer(std::make_shared<clsServer>());
        d.logic().setRptVersion(
            versionHandle(com::makeObject<TemplateVersion>(QStringList{"B", "A", "C"}, a_)));
        return d.Load();
    }

    // The tests build their dialog as a local, after this member, so it is constructed, loaded and
    // shown under the test's DPI.
    gdi::ScopedDpi formDpi_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Dpi, ExportTemplateUserListFormTest, ::testing::Values(96, 144));

TEST_P(ExportTemplateUserListFormTest, AMousePressOffersTheMoveAndEscOpensHelp)
{
    frmExportTemplateUserList d;
    ASSERT_TRUE(loadBAndC(d));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(QApplication::focusWidget(), &d.AssignedTemplateList());
    // With no row selected both move buttons are disabled and missing from the order.
    EXPECT_EQ(tabOrder(), (QStringList{"AssignedTemplateList", "AvailableTemplateList", "btnCancel",
                                       "btnHelp"}));

    QListWidget& available = d.AvailableTemplateList();
    QTest::mouseClick(available.viewport(), Qt::LeftButton, {},
                      available.visualItemRect(available.item(0)).center());
    EXPECT_TRUE(d.btnAssign().isEnabled());
    // The selected row is in the available list, so Assign is offered and Remove is not.
    EXPECT_FALSE(d.btnRemove().isEnabled());
    // The click moved the focus to the available list; it goes back to the assigned one, where the
    // expected order starts.
    d.AssignedTemplateList().setFocus();
    EXPECT_EQ(tabOrder(), (QStringList{"AssignedTemplateList", "btnAssign", "AvailableTemplateList",
                                       "btnCancel", "btnHelp"}));

    expectEscapeOpensHelp(d, d.AssignedTemplateList(), 459);
    EXPECT_FALSE(d.OKay());
    d.hide();
}

// The keyboard alone offers and makes the move: a row reached by a key enables its list's
// button, and Enter moves the highlighted row as a double-click does.
TEST_P(ExportTemplateUserListFormTest, KeysOfferTheMoveAndEnterMovesTheHighlightedRow)
{
    frmExportTemplateUserList d;
    ASSERT_TRUE(loadBAndC(d));
    d.show();
    QListWidget& available = d.AvailableTemplateList();
    // Clears the current row, so that any row current afterwards was reached by the keys.
    available.setCurrentRow(-1);
    QTest::keyClick(&available, Qt::Key_Down);
    QTest::keyClick(&available, Qt::Key_Down);
    ASSERT_NE(available.currentItem(), nullptr);
    // The text is kept because Enter takes the row out of this list, and its item may not outlive
    // the move. Reading it here also spares the test from fixing which row two presses reach.
    const QString highlighted = available.currentItem()->text();
    EXPECT_TRUE(d.btnAssign().isEnabled());
    EXPECT_FALSE(d.btnRemove().isEnabled());
    QTest::keyClick(&available, Qt::Key_Return);
    EXPECT_EQ(available.findItems(highlighted, Qt::MatchExactly).size(), 0);
    // Gone from one list and present exactly once in the other: the row was moved, neither lost
    // nor doubled.
    EXPECT_EQ(d.AssignedTemplateList().findItems(highlighted, Qt::MatchExactly).size(), 1);
    EXPECT_FALSE(d.btnAssign().isEnabled());
    d.hide();
}

} // namespace
} // namespace desk::test
