// The whole-version print options, the e-mail dialogs and the PDF strip as the user sees them
// at 96 and 144 DPI: the rows shown, where the focus starts and the order Tab takes, where
// the strip lies.
#include "desk/reportwin/frmChooseEmailSource.h"
#include "desk/reportwin/frmPrintBatch.h"
#include "desk/reportwin/frmReportPdfNav.h"
#include "desk/reportwin/frmSendEmail.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ToolBar.h"
#include "testing/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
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

TEST_P(OutputFormsTest, ThePdfStripLiesAcrossTheTopOfTheScreenWithEveryButtonWhole)
{
    frmReportPdfNav strip;
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    const QRect screen = strip.screen()->geometry();
    // Whatever size it is given, it keeps to the top of the screen, as tall as its buttons.
    for (const QSize given : {QSize(), QSize(300, 400)}) {
        if (given.isValid()) strip.resize(given);
        QCoreApplication::processEvents();
        EXPECT_EQ(strip.frameGeometry().topLeft(), screen.topLeft());
        EXPECT_EQ(strip.frameGeometry().width(), screen.width()) << "its frame spans it";
        EXPECT_GE(strip.height(), strip.Toolbar1().sizeHint().height());
        EXPECT_LT(strip.height(), 2 * strip.Toolbar1().sizeHint().height());
    }
    for (int i = 1; i <= strip.Toolbar1().count(); ++i) {
        const ui::ToolButton& button = strip.Toolbar1().button(i);
        const QWidget* shown = strip.Toolbar1().widgetForAction(button.action());
        ASSERT_NE(shown, nullptr) << button.key().toStdString();
        EXPECT_TRUE(shown->isVisible()) << button.key().toStdString();
        EXPECT_TRUE(strip.rect().contains(shown->geometry())) << button.key().toStdString();
    }
    // Through twips at this resolution and back: the reader's top is the strip's height.
    EXPECT_EQ(strip.readerTop(), strip.frameGeometry().height());
}

} // namespace
} // namespace desk::test
