// Pages page level security withholds, through the real QvLink, QvLens and the stand-in
// server: CLERK may see pages 1 to 5 of PAYROLL version 36's 25. The window counts and steps
// only to page 5 from the start; a printed or exported range holds what CLERK may see of it,
// byte for byte as the same pages named alone; a range or page of withheld pages alone is
// refused in words before a file is asked for or touched.
#include "desk/app/Wiring.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/StatusBar.h"
#include "testing/PdfTools.h"
#include "testing/TempDir.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

struct WithheldRange {
    const char* range;
    // The range naming the same pages, all of which CLERK may see; none when it names only
    // withheld pages and is refused.
    const char* seen;
};

const WithheldRange kRanges[] = {
    {"1-25", "1-5"},
    {"3-8", "3-5"},
    {"6-10", nullptr},
    {"7", nullptr},
};

class WithheldPagesTest : public DemoReportTest {
protected:
    frmReportView* openPayroll()
    {
        frmReportView* window = openDemoVersion(QStringLiteral("PAYROLL"), 36);
        installOpeners();
        return window;
    }
    QString file(const QString& name) const
    {
        return QString::fromStdString(dir_.path()) + QLatin1Char('/') + name;
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    static void plant(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("USER'S FILE");
    }
    void exportTo(frmReportView& window, const QString& path, const QString& range)
    {
        dialogs_->respond([&](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("edtExportFile"))->setText(path);
            d.findChild<QRadioButton*>(QStringLiteral("optRange"))->click();
            d.findChild<QLineEdit*>(QStringLiteral("edtRange"))->setText(range);
            d.findChild<QAbstractButton*>(QStringLiteral("btnExport"))->click();
            return d.result();
        });
        window.reportExport().ExportData();
    }
    static QString refusedText(const char* range)
    {
        return QStringLiteral("The range ") + QLatin1String(range) +
               QStringLiteral(" names only pages withheld from you: page level security lets "
                              "you see no page after page 5.");
    }

    qvtest::TempDir dir_;
};

// Before any step has found the end, the status bar counts to page 5 and Next and Last are
// not offered there: no page past it is promised.
TEST_F(WithheldPagesTest, TheCountAndStepsEndAtTheLastPageTheUserMaySeeFromTheStart)
{
    frmReportView* window = openPayroll();
    ASSERT_NE(window, nullptr);
    Viewer& viewer = window->QvLens1();
    const auto panel = [&] { return window->sbStatusBar().panel(QStringLiteral("Page")).text(); };
    EXPECT_EQ(panel(), QStringLiteral("Page 1 of 5 "));
    for (int step = 0; step < 4; ++step)
        window->mnuEditGotoNext_Click();
    EXPECT_EQ(viewer.pageNumber(), 5);
    EXPECT_EQ(panel(), QStringLiteral("Page 5 of 5 "));
    for (const char* key : {"Next", "Last"})
        EXPECT_FALSE(window->commandEnabled(
            frmReportView::buttonName(toolbars::Standard, QString::fromLatin1(key))))
            << key;
    EXPECT_FALSE(window->commandEnabled(QStringLiteral("mnuEditGotoNext")));
    // The steps back from it are the window's as ever.
    window->mnuEditGotoPrev_Click();
    EXPECT_EQ(viewer.pageNumber(), 4);
    EXPECT_TRUE(window->commandEnabled(QStringLiteral("mnuEditGotoNext")));
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_TRUE(window->close());
}

TEST_F(WithheldPagesTest, GoToAWithheldPageIsRefusedInWordsAndAsksNothing)
{
    frmReportView* window = openPayroll();
    ASSERT_NE(window, nullptr);
    window->mnuEditGotoNext_Click();
    const std::size_t sent = demo_->server().requestLog().size();
    dialogs_->respond([](QDialog& shown) {
        auto& d = dynamic_cast<frmGotoPage&>(shown);
        d.edtPageNumber().setText(QStringLiteral("7"));
        d.btnOK_Click();
        return d.result();
    });
    boxes_->answer(ui::vbOK);
    window->mnuEditGotoPage_Click();
    EXPECT_EQ(window->QvLens1().pageNumber(), 2);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Unable to go to page 7: page level security lets you see no page "
                             "after page 5."));
    EXPECT_EQ(demo_->server().requestLog().size(), sent);
    ASSERT_TRUE(window->close());
}

TEST_F(WithheldPagesTest, APrintedRangeHoldsWhatTheUserMaySeeOfIt)
{
    frmReportView* window = openPayroll();
    ASSERT_NE(window, nullptr);
    const auto print = [&](const QString& path, const QString& range) {
        commonDialogs_->chooseFile(ui::CommonDialogKind::Save, path);
        window->printing().print({false, true, false, range, false, true});
    };
    for (const WithheldRange& c : kRanges) {
        SCOPED_TRACE(c.range);
        const QString path = file(QStringLiteral("print-") + QString::number(&c - kRanges));
        const std::size_t boxes = boxes_->boxes().size();
        const std::size_t asked = commonDialogs_->shown().size();
        if (c.seen == nullptr) {
            plant(path);
            boxes_->answer(ui::vbOK);
            window->printing().print(
                {false, true, false, QString::fromLatin1(c.range), false, true});
            ASSERT_EQ(boxes_->boxes().size(), boxes + 1);
            EXPECT_EQ(boxes_->boxes().back().text,
                      refusedText(c.range) + QStringLiteral("\r\n\r\nNothing was printed."));
            // No file was asked for, and the user's file is as it was.
            EXPECT_EQ(commonDialogs_->shown().size(), asked);
            EXPECT_EQ(contents(path), QByteArray("USER'S FILE"));
            continue;
        }
        print(path, QString::fromLatin1(c.range));
        const QString seen = path + QStringLiteral("-seen");
        print(seen, QString::fromLatin1(c.seen));
        EXPECT_EQ(boxes_->boxes().size(), boxes) << boxes_->boxes().back().text.toStdString();
        ASSERT_GT(qvtest::pdfPageCount(seen), 0);
        EXPECT_EQ(qvtest::pdfPageCount(path), qvtest::pdfPageCount(seen));
        EXPECT_EQ(qvtest::pdfText(path), qvtest::pdfText(seen));
    }
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);
    ASSERT_TRUE(window->close());
}

TEST_F(WithheldPagesTest, AnExportedRangeHoldsWhatTheUserMaySeeOfIt)
{
    frmReportView* window = openPayroll();
    ASSERT_NE(window, nullptr);
    for (const WithheldRange& c : kRanges) {
        SCOPED_TRACE(c.range);
        const QString path = file(QStringLiteral("export-") + QString::number(&c - kRanges));
        const std::size_t boxes = boxes_->boxes().size();
        if (c.seen == nullptr) {
            plant(path);
            boxes_->answer(ui::vbOK);
            exportTo(*window, path, QString::fromLatin1(c.range));
            ASSERT_EQ(boxes_->boxes().size(), boxes + 1);
            EXPECT_EQ(boxes_->boxes().back().text, refusedText(c.range));
            EXPECT_EQ(contents(path), QByteArray("USER'S FILE"));
            continue;
        }
        exportTo(*window, path, QString::fromLatin1(c.range));
        const QString seen = path + QStringLiteral("-seen");
        exportTo(*window, seen, QString::fromLatin1(c.seen));
        EXPECT_EQ(boxes_->boxes().size(), boxes) << boxes_->boxes().back().text.toStdString();
        ASSERT_FALSE(contents(seen).isEmpty());
        EXPECT_NE(contents(seen), QByteArray("(none)"));
        EXPECT_EQ(contents(path), contents(seen));
    }
    EXPECT_EQ(window->QvLens1().pageNumber(), 1);
    ASSERT_TRUE(window->close());
}

} // namespace
} // namespace desk::test
