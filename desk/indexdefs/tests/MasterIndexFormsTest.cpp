// The master index dialogs offscreen over QvLink and the stand-in server with the demo
// catalogue: the name box's rule for typed and pasted text, Cancel's question, the window
// frame, the "Assign Index" and prompt boxes, and at 96 and 144 DPI the rows each dialog
// shows, where the focus starts and the order Tab takes.
#include "desk/common/BoxWidth.h"
#include "qvlink/automation/QvLinkLib.h"

#include "desk/common/ObjectOf.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/indexdefs/frmMasterIndexDef.h"
#include "desk/indexdefs/frmMasterIndexProperties.h"
#include "desk/indexdefs/frmPrompt.h"
#include "desk/indexdefs/frmVersionsToKeep.h"
#include "desk/server/HandleAccess.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ListView.h"
#include "testserver/Fault.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace desk::test {
namespace {

class MasterIndexFormsTest : public DeskTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        server_ = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // server_ without checking it.
        ASSERT_TRUE(server_);
    }
    // Waits until the window is really active; until then there is no focus widget or Tab order to
    // check.
    static void showActive(QDialog& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Set while the fixture is constructed, so the DPI is in force before a test body builds its
    // dialog. Members are destroyed in reverse order, so server_ lets go of its connection object
    // before demo_ ends.
    gdi::ScopedDpi formDpi_{GetParam()};
    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
};

INSTANTIATE_TEST_SUITE_P(Dpi, MasterIndexFormsTest, ::testing::Values(96, 144));

TEST_P(MasterIndexFormsTest, ANewDefinitionStartsInItsNameBoxWhichTakesCapitalsOnly)
{
    frmMasterIndexDef dialog;
    dialog.logic().setServer(server_);
    ASSERT_TRUE(dialog.Load());
    showActive(dialog);
    EXPECT_TRUE(dialog.edtMasterIndexName().isVisible());
    EXPECT_FALSE(dialog.lblMasterIndexName().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtMasterIndexName());
    EXPECT_EQ(tabOrder(), (QStringList{"edtMasterIndexName", "lvReports", "lvIndexes",
                                       "lvAssignedIndexes", "btnOK", "btnCancel"}));

    type(dialog.edtMasterIndexName(), QStringLiteral("ab-c d"));
    EXPECT_EQ(dialog.edtMasterIndexName().text(), QStringLiteral("ABCD"));
    // The hyphen and the space are dropped with a beep for each, and the letters are raised to
    // capitals.
    EXPECT_EQ(beeps_->count(), 2);
    dialog.edtMasterIndexName().setCursorPosition(1);
    dialog.edtMasterIndexName().insert(QStringLiteral("x y"));
    EXPECT_EQ(dialog.edtMasterIndexName().text(), QStringLiteral("AXYBCD"));
    // Inserted text counts as one action: "x y" loses its space with a single beep, making three
    // in all, and XY lands after the A.
    EXPECT_EQ(beeps_->count(), 3);
    // The box holds six characters, so two of these four fit before the limit of eight.
    type(dialog.edtMasterIndexName(), QStringLiteral("efgh"));
    EXPECT_EQ(dialog.edtMasterIndexName().text().size(), 8);

    // Changed: Cancel asks; Yes runs OK, whose check keeps the dialog open, as Cancel does.
    boxes_->answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbCancel);
    dialog.btnCancel_Click();
    dialog.btnCancel_Click();
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("The Master Index Definition has changed."
                                                      "\r\n\r\nSave Master Index Definition?"));
    EXPECT_EQ(boxes_->boxes()[1].text,
              QStringLiteral("Cannot save a Master Index Definition without any Index Fields."));
    EXPECT_TRUE(dialog.isVisible());
    // The window's frame closes it without asking or saving.
    demo_.server().clearRequestLog();
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(boxes_->boxes().size(), 3u);
    EXPECT_TRUE(demo_.server().requestLog().empty());
}

TEST_P(MasterIndexFormsTest, AnExistingDefinitionShowsItsNameAndItsReportsSelected)
{
    com::Variant item;
    std::int32_t istat = -1;
    ASSERT_EQ(
        server_->ServerConnection()->GetMasterIndexDef(com::Bstr(u"REGION").get(), &item, &istat),
        0);
    frmMasterIndexDef dialog;
    dialog.logic().setServer(server_);
    // Handing over an existing definition before Load is what turns the dialog from new to edit:
    // the name appears in a label and the name box is hidden.
    dialog.logic().setMasterIndex(handleOf(objectOf<qvlink::IMasterIndexDef>(item)));
    ASSERT_TRUE(dialog.Load());
    showActive(dialog);
    EXPECT_FALSE(dialog.edtMasterIndexName().isVisible());
    EXPECT_EQ(dialog.lblMasterIndexName().text(), QStringLiteral("REGION"));
    EXPECT_TRUE(dialog.btnPrompts().isEnabled());
    EXPECT_EQ(dialog.lvAssignedIndexes().count(), 2);
    EXPECT_EQ(dialog.lvAssignedIndexes().item(1)->subItem(2), QStringLiteral("REGION AND DATE"));
    EXPECT_EQ(dialog.lvAssignedIndexes().item(1)->subItem(3), QStringLiteral("Detailed"));
    int selected = 0;
    // List rows are numbered from 1, so the loop runs up to and including count().
    for (int i = 1; i <= dialog.lvReports().count(); ++i)
        selected += dialog.lvReports().item(i)->selected() ? 1 : 0;
    EXPECT_EQ(selected, 2);
    // Nothing changed: Esc closes at once.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Loading selects reports and fills the assigned list, and this must not count as a change, or
    // Esc would ask to save.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(boxes_->boxes().empty());
}

// Assign over a connection that drops under it: the report profile's read fails first, in a box
// with no icon, and that box alone reports the loss, once.
TEST_P(MasterIndexFormsTest, AnAssignWhoseConnectionDropsReportsTheLossOnce)
{
    frmMasterIndexDef dialog;
    dialog.logic().setServer(server_);
    ASSERT_TRUE(dialog.Load());
    // Finds a row by its first column, trimmed because the list text may carry padding, and both
    // makes it the list's selected item and marks the row itself. Returns false when no row
    // matches, so the test stops at the selection and not later at Assign.
    const auto selectRow = [](ui::ListView& list, const QString& first) {
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i)->text().trimmed() == first) {
                list.setSelectedItem(list.item(i));
                list.item(i)->setSelected(true);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(selectRow(dialog.lvReports(), QStringLiteral("INVOICE")));
    ASSERT_TRUE(selectRow(dialog.lvIndexes(), QStringLiteral("INVOICE")));
    ASSERT_TRUE(dialog.btnAssign().isEnabled());
    ASSERT_TRUE(boxes_->boxes().empty());

    // Queued for the versions dialog that Assign opens. The cast to a reference throws if some
    // other dialog appears, so a wrong dialog cannot pass unnoticed.
    dialogs_->respond([](QDialog& shown) {
        auto& versions = dynamic_cast<frmVersionsToKeep&>(shown);
        versions.edtVersionsToKeep().setText(QStringLiteral("3"));
        versions.btnOK_Click();
        return versions.result();
    });
    // Injected after loading and selecting, so the drop falls on the requests of Assign and not on
    // those that fill the lists.
    demo_.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop));
    boxes_->answer(ui::vbOK);
    dialog.btnAssign_Click();

    const QString lost = QStringLiteral(
        "The connection to the server is lost. Log off and log on to the server again.");
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "one box for the action";
    const auto& reported = boxes_->boxes().front();
    EXPECT_TRUE(reported.text.startsWith(QStringLiteral("Error getting Report Profile.")))
        << reported.text.toStdString();
    // The loss is looked for inside the one box, as an addition to the read error, and must not be
    // repeated there.
    EXPECT_EQ(reported.text.count(lost), 1) << reported.text.toStdString();
    EXPECT_EQ(dialog.lvAssignedIndexes().count(), 0);
}

TEST_P(MasterIndexFormsTest, AssignIndexTakesDecimalKeysAndEscDoesNotCancel)
{
    frmVersionsToKeep dialog;
    showActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtVersionsToKeep());
    EXPECT_EQ(tabOrder(), (QStringList{"edtVersionsToKeep", "btnOK", "btnCancel"}));
    // The x is refused with a beep while the decimal point is let through, so whether the number
    // is whole is left for OK to check.
    type(dialog.edtVersionsToKeep(), QStringLiteral("1x2.5"));
    EXPECT_EQ(dialog.edtVersionsToKeep().text(), QStringLiteral("12.5"));
    EXPECT_EQ(beeps_->count(), 1);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.edtVersionsToKeep().setText(QStringLiteral("0.4"));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    // -1 stands for no accepted number. It is still there after the refusal, and the focus returns
    // to the box for another try.
    EXPECT_EQ(dialog.VersionsToKeep(), -1);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtVersionsToKeep());
    // A fraction is refused whole, not read as its first digits.
    dialog.edtVersionsToKeep().setText(QStringLiteral("12.5"));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    EXPECT_EQ(dialog.VersionsToKeep(), -1);
    EXPECT_TRUE(dialog.isVisible());
    dialog.edtVersionsToKeep().setText(QStringLiteral("12"));
    dialog.btnOK_Click();
    // The value is taken over and the dialog closes once the number is whole.
    EXPECT_EQ(dialog.VersionsToKeep(), 12);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(MasterIndexFormsTest, ThePromptBoxTakesThirtyCharactersAndRefusesBlanks)
{
    frmPrompt dialog;
    dialog.logic().setIndexField(QStringLiteral("ACCOUNT"));
    dialog.logic().setDisplayPrompt(QStringLiteral("Account"));
    ASSERT_TRUE(dialog.Load());
    showActive(dialog);
    EXPECT_EQ(dialog.lblMasterindexField().text(), QStringLiteral("ACCOUNT"));
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtDisplayPrompt());
    EXPECT_EQ(boxLimit(dialog.edtDisplayPrompt()), 30);
    // Three spaces are not an empty string, so this shows that the check ignores blanks.
    dialog.edtDisplayPrompt().setText(QStringLiteral("   "));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Display Prompt cannot be blank."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.logic().Ok());

    // No index field is set here, so Load itself refuses and the dialog is not shown.
    frmPrompt nameless;
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(nameless.Load());
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Master Index Field is required."));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly);
    // The first dialog stayed open after its refusal and is put away before the test ends.
    dialog.hide();
}

TEST_P(MasterIndexFormsTest, PropertiesOfAnUnknownNameOpenWithTheirDesignCaptions)
{
    frmMasterIndexProperties dialog;
    dialog.logic().setServer(server_);
    dialog.logic().setMasterIndex(QStringLiteral("NOSUCH"));
    boxes_->answer(ui::vbOK);
    // The result of Load is not checked: the point is that the dialog can still be shown after the
    // error box, with its labels left as designed.
    dialog.Load();
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Error"));
    EXPECT_EQ(dialog.lblMasterIndexName().text(), QStringLiteral("Master Index Name"));
    EXPECT_EQ(dialog.lblServerName().text(), QStringLiteral("Server"));
    EXPECT_EQ(dialog.lblMasterIndexFieldCount().text(), QStringLiteral("xxxxx"));
    showActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.btnOK());
    dialog.btnOK().click();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace desk::test
