// A report window's boxes within one command once its version's connection is lost: a
// failure's box reports the loss, the first one alone; a notice is shown as itself.
#include "desk/reportwin/ReportPrinting.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/MessageBox.h"
#include "testing/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace desk::test {
namespace {

// Scripts of failures and notices are run against a window whose fake version is marked
// disconnected, and the boxes that come up are compared with the expected ones. Each table row is
// one command: its steps go through reportFailure or ask, and the recorded boxes are read back
// from where the row began. A separate case sends a print with a missing font through the same
// kind of window. Answers must be queued before the command that shows the boxes.
const QString kLost = QStringLiteral("\r\n\r\nThe connection to the server is lost. Close this "
                                     "window and open the report again.");
const QString kNoMatch = QStringLiteral("No matching index values found.");
const QString kNotOpened = QStringLiteral("Error opening Index");
const QString kNoSelection = QStringLiteral("GetSelectedText Failed!");

// With failure set, the text goes to reportFailure, otherwise to ask; style is passed on unchanged
// in both cases.
struct Step {
    bool failure;
    QString text;
    std::int32_t style;
};

struct Shown {
    QString text;
    std::int32_t style;
};

struct Row {
    const char* name;
    std::vector<Step> steps;
    std::vector<Shown> shown;
};

// Must stay below the strings above: they are initialized in order of definition, and the rows
// copy them.
const Row kRows[] = {
    {"a notice is shown as itself",
     {{false, kNoMatch, ui::vbOKOnly + ui::vbInformation}},
     {{kNoMatch, ui::vbOKOnly + ui::vbInformation}}},
    {"a failure without an icon reports the loss",
     {{true, kNoSelection, ui::vbOKOnly}},
     {{kNoSelection + kLost, ui::vbOKOnly}}},
    {"a second failure is not shown",
     {{true, kNotOpened, ui::vbOKOnly + ui::vbExclamation}, {true, kNoSelection, ui::vbOKOnly}},
     {{kNotOpened + kLost, ui::vbOKOnly + ui::vbExclamation}}},
    {"a notice after the reported loss is still shown, as itself",
     {{true, kNotOpened, ui::vbOKOnly + ui::vbExclamation},
      {false, kNoMatch, ui::vbOKOnly + ui::vbInformation},
      {true, kNoSelection, ui::vbOKOnly}},
     {{kNotOpened + kLost, ui::vbOKOnly + ui::vbExclamation},
      {kNoMatch, ui::vbOKOnly + ui::vbInformation}}},
};

class ReportFailureBoxesTest : public ReportWindowTest {
protected:
    // A window whose version's connection is lost.
    frmReportView* lostWindow()
    {
        frmReportView* window = open(version_.get());
        window->Activate();
        // Set only after Activate, so the window opens and loads while still connected.
        version_->disconnected = true;
        return window;
    }

    // The boxes shown since `from`, as text and style.
    std::vector<Shown> shownSince(std::size_t from) const
    {
        std::vector<Shown> shown;
        // Boxes pile up over the rows, which show 1, 1, 1 and 2, so the last row starts at 3 and
        // reads boxes 3 and 4.
        for (std::size_t i = from; i < boxes_->boxes().size(); ++i)
            shown.push_back({boxes_->boxes()[i].text, boxes_->boxes()[i].style});
        return shown;
    }

    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>(3);
};

TEST_F(ReportFailureBoxesTest, OneCommandReportsTheLossOnceAndItsNoticesAsThemselves)
{
    frmReportView* window = lostWindow();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::size_t before = boxes_->boxes().size();
        // One answer for each expected box, not for each step: the last row has three steps but
        // queues two.
        for (std::size_t i = 0; i < row.shown.size(); ++i)
            boxes_->answer(ui::vbOK);
        // All steps share one command, because the loss is reported once per command; the same
        // window reports it again in the next row.
        window->RunCommand([&] {
            for (const Step& step : row.steps) {
                if (step.failure)
                    window->reportFailure(step.text, step.style);
                else
                    (void)window->ask(step.text, step.style);
            }
        });
        const std::vector<Shown> shown = shownSince(before);
        // Stops here on a mismatch, since the loop below indexes both lists by one count.
        ASSERT_EQ(shown.size(), row.shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, row.shown[i].text);
            EXPECT_EQ(shown[i].style, row.shown[i].style);
        }
        EXPECT_EQ(boxes_->pending(), 0u);
    }
}

TEST_F(ReportFailureBoxesTest, APrinterWithoutTheFontIsSaidAsItselfOverALostConnection)
{
    const qvtest::RecordingPrinter printer;
    frmReportView* window = lostWindow();
    window->QvLens1().setFont({QStringLiteral("No Such Face Sans"), 10, false, false});
    boxes_->answer(ui::vbOK);
    window->RunCommand([&] {
        window->printing().print({true, false, false, QString(), false, false});
    });
    EXPECT_TRUE(printer.context().calls().empty());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    // An exact match, so the loss text must not be appended.
    EXPECT_EQ(boxes_->boxes()[0].text, fontNotAvailableText());
}

} // namespace
} // namespace desk::test
