// Validate with Cancel, emulated on focus leave, in an active window.
#include "platform/ui/Validation.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace ui {
namespace {

// Sends real key and mouse events to a window of two line edits and two buttons, to check a
// callback that can refuse to let the focus go. The fixture's callback counts its calls and
// cancels unless the field holds exactly "OK". A refused leave keeps the focus in the field and
// swallows the click that caused it, while a target marked as not causing validation is reached
// unchecked. Setup waits for the window to be active, because the focus widget is only meaningful
// then.
class ValidationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(other),
                           static_cast<QWidget*>(ok), static_cast<QWidget*>(clear)}) {
            // Strong focus accepts both Tab and click, so pressing a button takes the focus off
            // the field whatever the platform's default for buttons.
            w->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(w);
        }
        setCausesValidation(clear, false);
        onValidate(field, [this](bool& cancel) {
            ++validations;
            cancel = field->text() != QStringLiteral("OK");
        });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), field);
    }

    QWidget window;
    // The window owns these as their parent; it is declared first because the initialisers need
    // its address.
    QLineEdit* field = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &window);
    QPushButton* clear = new QPushButton(QStringLiteral("Clear"), &window);
    int validations = 0;
};

TEST_F(ValidationTest, CancelKeepsTheFocusUntilTheValueIsAccepted)
{
    field->setText(QStringLiteral("bad"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(validations, 1);

    field->setText(QStringLiteral("OK"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(validations, 2);
}

TEST_F(ValidationTest, ACancelledClickIsNotDeliveredAndNonValidatingTargetsSkipTheCheck)
{
    field->setText(QStringLiteral("bad"));
    QSignalSpy okClicks(ok, &QPushButton::clicked);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(okClicks.count(), 0);
    EXPECT_EQ(validations, 1);

    QSignalSpy clearClicks(clear, &QPushButton::clicked);
    // The field still holds "bad", so the unchanged count of 1 comes from the target alone.
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(clearClicks.count(), 1);
    EXPECT_EQ(validations, 1) << "Clear does not cause validation";

    // A later click on OK, once the value is good, goes through.
    field->setFocus(Qt::OtherFocusReason);
    field->setText(QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(okClicks.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), ok);
}

TEST_F(ValidationTest, TwoRefusingFieldsKeepTheFocusWhereItWas)
{
    // The second field refuses its value too: taking the focus back from it is no leave.
    int others = 0;
    onValidate(other, [&](bool& cancel) {
        ++others;
        cancel = true;
    });
    field->setText(QStringLiteral("bad"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field);
    // Still 1, so returning the focus did not run the first check again.
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(others, 0);
}

} // namespace
} // namespace ui
