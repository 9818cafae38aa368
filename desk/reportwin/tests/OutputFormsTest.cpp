// The whole-version print options and the e-mail dialogs as the user sees them at 96 and
// 144 DPI: the rows shown, where the focus starts and the order Tab takes.
#include "desk/reportwin/frmChooseEmailSource.h"
#include "desk/reportwin/frmPrintBatch.h"
#include "desk/reportwin/frmSendEmail.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/gdi/Dpi.h"
#include "testing/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

void showOutputForm(QWidget& form)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

class OutputFormsTest : public ReportWindowTest, public ::testing::WithParamInterface<int> {
protected:
    gdi::ScopedDpi formDpi_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Dpi, OutputFormsTest, ::testing::Values(96, 144));

TEST_P(OutputFormsTest, ThePrintOptionsShowThePrinterAndBothChecksAndPrintTakesEnter)
{
    frmPrintBatch dialog(nullptr);
    showOutputForm(dialog);
    for (const QWidget* row : std::initializer_list<const QWidget*>{
             &dialog.lblPrinter(), &dialog.chkFitToPage(), &dialog.chkSkipLastPage()})
        EXPECT_TRUE(row->isVisible()) << row->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "btnPrint");
    EXPECT_EQ(tabOrder(), (QStringList{"btnPrint", "btnCancel", "btnHelp", "btnSetup",
                                       "chkFitToPage", "chkSkipLastPage"}));
}

TEST_P(OutputFormsTest, TheSendDialogShowsTheRangeBoxOnlyForAPageRange)
{
    frmSendEmail dialog(nullptr);
    showOutputForm(dialog);
    EXPECT_FALSE(dialog.edtText().isVisible());
    EXPECT_TRUE(dialog.chkLandscape().isVisible());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "radAllPages");
    dialog.radPageRange().click();
    EXPECT_TRUE(dialog.edtText().isVisible());
    dialog.radPageRange().setFocus();
    EXPECT_EQ(tabOrder(), (QStringList{"radPageRange", "edtText", "radPDF", "chkFitToPage",
                                       "chkLandscape", "btnSendEmail", "btnCancel"}));

    // The PDF itself: the range box shows as the dialog opens.
    frmSendEmail pdf(nullptr);
    pdf.logic().SetReportIsPdf = true;
    showOutputForm(pdf);
    EXPECT_TRUE(pdf.edtText().isVisible());
    EXPECT_FALSE(pdf.radText().isEnabled());
}

TEST_P(OutputFormsTest, TheSourceChoiceStartsOnPdfAndEscCancels)
{
    frmChooseEmailSource dialog(nullptr);
    showOutputForm(dialog);
    EXPECT_TRUE(dialog.radEmailPdf().isChecked());
    // The first stop: the PDF choice.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "radEmailPdf");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace desk::test
