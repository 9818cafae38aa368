// Report Archive, Form Overlay, Save As and the two properties dialogs as shown, at 96 and
// 144 DPI: centred on their owner, where the focus starts and the order Tab takes (disabled
// controls passed over), and the archive dialog's frames following Separation only.
#include "desk/server/clsServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/profiles/PropertiesDialogs.h"
#include "desk/profiles/frmFormOverlay.h"
#include "desk/profiles/frmReportArchive.h"
#include "desk/profiles/frmReportProfileSaveAs.h"
#include "desk/profiles/tests/ProfileHandles.h"
#include "platform/gdi/Dpi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Opens each of four profile dialogs over a shown owner window and checks what a keyboard user
// meets first. A test hands its dialog's logic the profile or server it needs, calls Load, and
// then uses shownActive to show, activate and measure the form. Focus and Tab checks follow, since
// focus can be relied on only once the window is active.
class DefinitionDialogFormsTest : public DeskTest, public ::testing::WithParamInterface<int> {
protected:
    DefinitionDialogFormsTest()
    {
        // The owner ends at x 800 and y 640; a dialog pushed back onto the screen would miss its
        // centre.
        owner_.setGeometry(100, 80, 700, 560);
        owner_.show();
        script_->archiveGroups = {QStringLiteral("MONTHLY")};
        script_->profiles = {{"PAYROLL", "Payroll"}};
        server_->setName(QStringLiteral("ALPHA"));
        server_->setServerConnection(fakeClient());
    }
    void shownActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        // On failure ASSERT_TRUE leaves only this helper, skipping the centring check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        const QPoint gap = form.frameGeometry().center() - owner_.frameGeometry().center();
        // The sum of both offsets may reach 2 pixels, which absorbs rounding when sizes are odd: a
        // gap of 1, -1 passes, 2, 1 does not.
        EXPECT_LE(gap.manhattanLength(), 2) << gap.x() << ", " << gap.y();
    }

    // Declared ahead of owner_, so it is constructed before that window and destroyed after it.
    gdi::ScopedDpi formDpi_{GetParam()};
    QWidget owner_;
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
    com::ComPtr<FakeProfile> profile_ = com::makeObject<FakeProfile>(u"PAYROLL");
};

TEST_P(DefinitionDialogFormsTest, ArchiveStartsOnTheDescriptionAndTabsOverWhatIsEnabled)
{
    frmReportArchive dialog(&owner_);
    dialog.logic().setReportProfile(profileHandle(profile_));
    dialog.logic().setServer(server_);
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtDescription());
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtDescription", "chkSeparateOnly", "cbArchiveGroup",
                           "chkLimitCachedVersions", "chkLimitCachedIndexes", "chkCacheReport",
                           "chkAutoPurge", "btnOK", "btnCancel", "btnHelp"}));
    dialog.chkSeparateOnly().click();
    // Ticking the box takes five controls out of the ten and lets edtSeparationVersions in, which
    // leaves six.
    EXPECT_EQ(tabOrder(), (QStringList{"edtDescription", "chkSeparateOnly", "edtSeparationVersions",
                                       "btnOK", "btnCancel", "btnHelp"}));
}

TEST_P(DefinitionDialogFormsTest, OverlayWithoutAPictureTabsPastItsDisabledBoxes)
{
    frmFormOverlay dialog(&owner_);
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtFormOverlay());
    EXPECT_TRUE(dialog.fileBoxFocused());
    EXPECT_EQ(tabOrder(),
              (QStringList{"edtFormOverlay", "btnBrowse", "btnOK", "btnCancel", "btnHelp"}));
    // Esc is no Cancel here.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // QDialog by default rejects on Esc and hides, so staying visible shows that this form handles
    // the key differently.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_P(DefinitionDialogFormsTest, SaveAsStartsOnTheNameSelected)
{
    frmReportProfileSaveAs dialog(&owner_);
    dialog.logic().setServer(server_);
    dialog.logic().setProfileName(QStringLiteral("PAYROLL"));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtProfileName());
    // The selection may arrive only after further events, so this keeps processing them until it
    // matches or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return dialog.edtProfileName().selectedText() == QLatin1String("PAYROLL"); }));
    EXPECT_EQ(tabOrder(), (QStringList{"edtProfileName", "btnOK", "btnCancel"}));
}

TEST_P(DefinitionDialogFormsTest, PropertiesShowTheirLabelsWholeAndCloseWithOk)
{
    frmReportProfileProp dialog(&owner_);
    dialog.logic().setServer(server_);
    dialog.logic().setRptProfile(QStringLiteral("PAYROLL"));
    ASSERT_TRUE(dialog.Load());
    shownActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("btnOK")));
    const QLabel& caption = *dialog.findChild<QLabel*>(QStringLiteral("lblSepOnlyCaption"));
    // A label narrower than its size hint would cut its text off.
    EXPECT_GE(caption.width(), caption.sizeHint().width());
    // The key goes to the dialog rather than to the focused button, so the dialog's own handling
    // of Return is what closes it.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}

// 144 is one and a half times 96, so the four tests make eight runs.
INSTANTIATE_TEST_SUITE_P(Dpi, DefinitionDialogFormsTest, ::testing::Values(96, 144));

} // namespace
} // namespace desk::test
