// The report window and its note window over a demo version, at the desktop's font: the
// index mode's value box shows a whole value of its field (the demo's CUSTOMER holds 24
// characters), the note window is wide enough for its caption of profile, version and page,
// even where the user once made it narrower, and no other text of either is cut.
#include "desk/common/tests/CutTexts.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/Menu.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

using ReportWindowTextsTest = DemoReportTest;

TEST_F(ReportWindowTextsTest, TheValueBoxAndTheNoteWindowShowTheirTextsWhole)
{
    // A note window the user once made narrow.
    setting("AnnotationWidth", "2250");
    frmReportView* window = openDemoVersion(QStringLiteral("INVOICE"), 24);
    ASSERT_NE(window, nullptr);
    showForm(*window);
    QComboBox& modes = window->cbIndexMode();
    modes.setCurrentIndex(modes.findText(QStringLiteral("CUSTOMER")));
    window->cbIndexMode_Click();
    ASSERT_TRUE(window->state().InIndexMode);
    window->edtIndexField(0).setText(QStringLiteral("WALLACE TIMBER"));
    showForm(*window);
    EXPECT_TRUE(textBoxShowsWhole(window->edtIndexField(0)));
    EXPECT_EQ(cutTexts(*window).join(u'|').toStdString(), "");

    (void)window->QvLens1().goToPage(12);
    window->menu(QStringLiteral("mnuEditAnnotation")).click();
    frmAnnotation* notes = window->notes().NoteWindow();
    ASSERT_NE(notes, nullptr);
    showForm(*notes);
    EXPECT_EQ(cutTexts(*notes).join(u'|').toStdString(), "");
    EXPECT_TRUE(boxes_->boxes().empty());
    ASSERT_TRUE(window->close());
}

} // namespace
} // namespace desk::test
