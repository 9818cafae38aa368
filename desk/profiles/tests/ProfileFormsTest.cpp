// The profile administration dialogs as shown, at 96 and 144 DPI: where the focus starts
// and the order Tab takes (each option group is one stop, and arrow keys move within it;
// disabled controls are passed over), and the rows a stored import profile hides.
#include "desk/common/DropDownCombo.h"
#include "desk/server/clsServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/profiles/frmImportProfile.h"
#include "desk/profiles/frmReportSetRetrievalLimit.h"
#include "desk/profiles/frmServerImport.h"
#include "platform/gdi/Dpi.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Runs each dialog test once for every DPI given as the parameter, with a server named ALPHA that
// is logged on through a fake as ADA. The script supplies one report profile and one stored import
// profile. The tests show a dialog, give its first control the focus and compare the names Tab
// passes with a fixed list.
class ProfileFormsTest : public DeskTest, public ::testing::WithParamInterface<int> {
protected:
    ProfileFormsTest()
    {
        server_->setName(QStringLiteral("ALPHA"));
        server_->setServerConnection(fakeLogon(QStringLiteral("ADA"), 1));
        script_->profiles = {{"PAYROLL", "Payroll"}};
        script_->importRecords[QStringLiteral("PAYIMP")] = {"PAYIMP", "PAY*.TXT", "PAYROLL", "1",
                                                            "2",      "Y",        133};
    }
    // The window must be active before the focus is set, since Qt gives a widget the keyboard
    // focus only in the active window. The helper returns void because ASSERT_TRUE needs that.
    static void showActive(QWidget& form, QWidget& first)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        first.setFocus();
    }

    // Held as a member so that the DPI is in force before a test body makes its dialog and until
    // that dialog is gone.
    gdi::ScopedDpi dpi_{GetParam()};
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
};

TEST_P(ProfileFormsTest, ImportProfileTabsThroughItsFieldsAndOptionGroups)
{
    frmImportProfile dialog;
    dialog.logic().setServer(server_);
    ASSERT_TRUE(dialog.Load());
    showActive(dialog, dialog.edtImportProfileName());
    type(dialog.edtImportProfileName(), QStringLiteral("N"));
    EXPECT_EQ(tabOrder(), (QStringList{"edtImportProfileName", "cbFileName", "cbReportName",
                                       "chkAutoImport", "rbASCII", "rbPC", "btnOK", "btnCancel"}));

    frmImportProfile stored;
    // A stored profile is opened by name, and its name shows as a label and no longer as a box to
    // type in.
    stored.logic().setServer(server_);
    stored.logic().setImportProfile(QStringLiteral("PAYIMP"));
    ASSERT_TRUE(stored.Load());
    stored.show();
    EXPECT_FALSE(stored.edtImportProfileName().isVisible());
    EXPECT_TRUE(stored.lblImportProfileName().isVisible());
    EXPECT_TRUE(stored.options().edtLRECL->isVisible());
    EXPECT_TRUE(stored.options().edtLRECL->isEnabled());
}

TEST_P(ProfileFormsTest, ImportFileTabsFromTheReportListToItsButtons)
{
    frmServerImport dialog;
    dialog.logic().setServer(server_);
    ASSERT_TRUE(dialog.Load());
    showActive(dialog, dialog.cbReportProfileName());
    dialog.edtFileName().setText(QStringLiteral("X"));
    // Choosing this option sends the focus to edtLRECL, so the focus is put back on the report
    // list before the Tab order is taken.
    dialog.options().rbEBCDIC->click();
    EXPECT_EQ(QApplication::focusWidget(), dialog.options().edtLRECL);
    dialog.cbReportProfileName().setFocus();
    EXPECT_EQ(tabOrder(),
              (QStringList{"cbReportProfileName", "edtFileName", "cmbBrowse", "rbASCII", "edtLRECL",
                           "rbANSI", "btnImportNow", "btnCancel", "btnHelp"}));
}

TEST_P(ProfileFormsTest, RetrievalLimitTabsThroughTheOptionsAndTheLimit)
{
    frmReportSetRetrievalLimit dialog;
    dialog.Load(QStringLiteral("ALPHA"), QStringLiteral("AllReports"));
    showActive(dialog, dialog.rbLimit());
    EXPECT_EQ(tabOrder(), (QStringList{"rbLimit", "edtVersionLimit", "btnOK", "btnCancel"}));
}

// 96 DPI is 100% scaling on Windows and 144 is 150%, so the three tests make six runs.
INSTANTIATE_TEST_SUITE_P(Dpi, ProfileFormsTest, ::testing::Values(96, 144));

} // namespace
} // namespace desk::test
