// Message boxes: the style numbers, the scripted service tests rely on, and the Qt box
// that users see.
#include "platform/ui/MessageBox.h"
#include "platform/ui/AppTitle.h"
#include "testing/ScriptedMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace ui {
namespace {

using Answers = std::vector<std::int32_t>;

// Checks how one style number, made by combining button, icon and default flags, is taken apart
// into the buttons shown, the answer of the default button and the answer given by Esc.
TEST(MessageBox, StylesGiveTheirButtonsDefaultsAndWaysOut)
{
    struct Case {
        std::int32_t style;
        Answers answers;
        std::int32_t defaultAnswer;
        std::int32_t escape;
    };
    for (const Case& c : {
             Case{vbOKOnly, {vbOK}, vbOK, vbOK},
             Case{vbOKCancel | vbQuestion, {vbOK, vbCancel}, vbOK, vbCancel},
             Case{vbYesNoCancel | vbExclamation | vbDefaultButton3,
                  {vbYes, vbNo, vbCancel},
                  vbCancel,
                  vbCancel},
             Case{vbYesNo | vbDefaultButton2, {vbYes, vbNo}, vbNo, 0},
             Case{vbYesNo | vbDefaultButton3, {vbYes, vbNo}, vbYes, 0},
             Case{vbAbortRetryIgnore | vbCritical, {vbAbort, vbRetry, vbIgnore}, vbAbort, 0},
             Case{vbRetryCancel | vbInformation, {vbRetry, vbCancel}, vbRetry, vbCancel},
         }) {
        EXPECT_EQ(messageBoxAnswers(c.style), c.answers) << c.style;
        // The default flag counts buttons from the first. Asking for the third of only two falls
        // back to the first, so Yes/No with vbDefaultButton3 gives Yes.
        EXPECT_EQ(messageBoxDefaultAnswer(c.style), c.defaultAnswer) << c.style;
        // Esc gives Cancel where there is such a button and OK where OK is the only one. For
        // Yes/No and Abort/Retry/Ignore it is 0, meaning no way out but a button.
        EXPECT_EQ(messageBoxEscapeAnswer(c.style), c.escape) << c.style;
    }
}

TEST(MessageBox, ScriptedBoxesAnswerFromTheQueueAndRecordWhatWasAsked)
{
    auto boxes = std::make_shared<qvtest::ScriptedMessageBoxes>();
    ScopedService<MessageBoxService> scope(boxes);
    // Answers are handed out in the order queued, one for each box, so No goes to the delete
    // question and OK to the logon message.
    boxes->answer(vbNo).answer(vbOK);

    EXPECT_EQ(MsgBox(QStringLiteral("Delete PAYROLL?"), vbYesNo | vbQuestion), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Logon failed"), vbExclamation, QStringLiteral("Logon Error")),
              vbOK);
    ASSERT_EQ(boxes->boxes().size(), 2u);
    EXPECT_EQ(boxes->boxes()[0].text, QStringLiteral("Delete PAYROLL?"));
    EXPECT_EQ(boxes->boxes()[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(boxes->boxes()[0].title, QStringLiteral("QvDesk")) << "no title: the program's";
    EXPECT_EQ(boxes->boxes()[1].title, QStringLiteral("Logon Error"));
    // Nothing left in the queue shows that as many boxes appeared as were scripted.
    EXPECT_EQ(boxes->pending(), 0u);
}

TEST(MessageBox, AnUnscriptedBoxFailsTheTest)
{
    auto boxes = std::make_shared<qvtest::ScriptedMessageBoxes>();
    ScopedService<MessageBoxService> scope(boxes);
    // Starts at 0, which is none of the box's answers, so the later check proves that MsgBox
    // returned one.
    std::int32_t answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = MsgBox(QStringLiteral("surprise"), vbYesNo | vbDefaultButton2),
                            "unexpected message box \"surprise\"");
    EXPECT_EQ(answer, vbNo) << "the default button answers";
}

// Runs `work` on the box once it is up, from the box's own event loop.
void whenBoxShows(std::function<void(QMessageBox&)> work)
{
    // Must be called before MsgBox, which blocks until the box closes. The zero timer waits in the
    // queue and fires once the box runs its own event loop.
    QTimer::singleShot(0, [work = std::move(work)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        work(*box);
    });
}

// Compares captions without their mnemonic marks, so "&No" matches "No". text() returns a copy, so
// the button keeps its mark. Gives null when no caption matches.
QAbstractButton* buttonNamed(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text().remove(QLatin1Char('&')) == text) return button;
    return nullptr;
}

TEST(MessageBox, TheQtBoxShowsTheStyleAndGivesTheClickedAnswer)
{
    ScopedService<MessageBoxService> real(nullptr); // back to the box users see
    whenBoxShows([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("QvDesk"));
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_EQ(box.textFormat(), Qt::PlainText) << "text is never markup";
        // Each "\r\n" arrives as a single "\n", and the tags stay visible as typed.
        EXPECT_EQ(box.text(), QStringLiteral("Can't find program '<b>x</b>'\n\nWon't be able"));
        ASSERT_EQ(box.buttons().size(), 3);
        // vbDefaultButton2 picks the second of Yes, No and Cancel.
        EXPECT_EQ(box.defaultButton(), buttonNamed(box, QStringLiteral("No")));
        buttonNamed(box, QStringLiteral("Cancel"))->click();
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Can't find program '<b>x</b>'\r\n\r\nWon't be able"),
                     vbYesNoCancel | vbExclamation | vbDefaultButton2),
              vbCancel);

    whenBoxShows([](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Error"));
        // The style names no buttons, which means OK alone, so leaving with Esc answers OK.
        box.reject(); // Esc
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Error printing report"), vbCritical, QStringLiteral("Error")),
              vbOK);
}

// The box is wide enough for its whole title, even when its text is short.
TEST(MessageBox, TheQtBoxIsWideEnoughForItsWholeTitle)
{
    ScopedService<MessageBoxService> real(nullptr);
    const QString title = QStringLiteral("New or Changed Export Template");
    int width = 0;
    whenBoxShows([&width](QMessageBox& box) {
        // The width is read while the box is up, since it cannot be asked once MsgBox has
        // returned. Were the box not shown, width would stay 0 and fail the check.
        width = box.width();
        box.reject();
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Save Changes?"), vbYesNoCancel | vbExclamation, title),
              vbCancel);
    // The short text alone would make a narrow box. The title's width in the application font plus
    // 100 pixels is the least accepted.
    EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(title) + 100);
}

} // namespace
} // namespace ui
