// The up-down control bound to a text box, as the Go To Page dialog uses it.
#include "platform/ui/UpDown.h"
#include "platform/ui/ControlError.h"
#include "testing/QtPrinters.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace ui {
namespace {

// Checks that an up-down control and its bound line edit stay in step: setting or stepping the
// value rewrites the text, and a step starts from a number found there.
TEST(UpDownTest, TheValueIsShownInTheBoxAndArrowsStepWithinTheRange)
{
    QLineEdit box;
    UpDown upDown;
    upDown.setBuddy(&box);
    upDown.setMin(1);
    upDown.setMax(10);
    upDown.setValue(8);
    EXPECT_EQ(box.text(), "8");

    // 8 + 5 = 13 exceeds 10; the step is dropped whole, not cut down to 10.
    upDown.step(5);
    EXPECT_EQ(box.text(), "8") << "a step past Max is not taken";
    upDown.step(1);
    EXPECT_EQ(box.text(), "9");
    upDown.step(-5);
    EXPECT_EQ(box.text(), "4");
    upDown.step(-5);
    EXPECT_EQ(box.text(), "4");
    EXPECT_THROW(upDown.setValue(11), ControlError);
    EXPECT_EQ(upDown.value(), 4);
}

TEST(UpDownTest, ANumberTypedIntoTheBoxIsWhereTheArrowsStartFrom)
{
    QLineEdit box;
    UpDown upDown;
    upDown.setMin(1);
    upDown.setMax(20);
    upDown.setBuddy(&box);
    upDown.setValue(3);
    box.setText("12");
    upDown.step(1);
    EXPECT_EQ(upDown.value(), 13);
    box.setText("letters");
    // The value is still 13 from the step before, so this gives 13 + 1 = 14.
    upDown.step(1);
    EXPECT_EQ(box.text(), "14") << "text that is no number leaves the value as the start";
}

} // namespace
} // namespace ui
