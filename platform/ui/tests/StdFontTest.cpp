// The standard font object, driven late-bound as hosts and controls pass it around.
#include "platform/ui/StdFont.h"
#include "platform/com/DispatchDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

TEST(StdFont, PropertiesByDispidWithBoldAndWeightAsOneSetting)
{
    const auto font = StdFont::create(QStringLiteral("Courier New"), 10);
    std::vector<com::DISPID> changes;
    // Notices are kept in order, so the list compared below shows which puts raised one and which
    // did not.
    font->setChangeHandler([&](com::DISPID id) { changes.push_back(id); });
    const com::DispatchDriver driver(static_cast<com::IDispatch*>(font.get()));

    EXPECT_EQ(driver.get<std::u16string>(u"name").value, u"Courier New");
    EXPECT_TRUE(driver.put(DISPID_FONT_SIZE, 10.5).ok());
    EXPECT_TRUE(driver.put(DISPID_FONT_SIZE, 10.5).ok()); // unchanged: no notice
    // Bold and weight are two views of one value: bold reads back as weight 700, and weight 400
    // clears bold. Each put reports only the id it was made with.
    EXPECT_TRUE(driver.put(DISPID_FONT_BOLD, true).ok());
    EXPECT_EQ(driver.get<std::int16_t>(DISPID_FONT_WEIGHT).value, 700);
    EXPECT_TRUE(driver.put(DISPID_FONT_WEIGHT, std::int16_t{400}).ok());
    EXPECT_FALSE(driver.get<bool>(DISPID_FONT_BOLD).value);
    EXPECT_TRUE(driver.put(u"Italic", true).ok());
    EXPECT_EQ(changes, (std::vector<com::DISPID>{DISPID_FONT_SIZE, DISPID_FONT_BOLD,
                                                 DISPID_FONT_WEIGHT, DISPID_FONT_ITALIC}));

    // A refused put leaves the font as it was: the description below still has 10.5 points.
    EXPECT_EQ(driver.put(DISPID_FONT_SIZE, 0.0).error.scode, win::E_INVALIDARG);
    EXPECT_EQ(driver.put(DISPID_FONT_NAME, u"").error.scode, win::E_INVALIDARG);

    FontDescription description;
    ASSERT_TRUE(describeFont(driver.object(), description));
    EXPECT_EQ(description.name, QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(description.points, 10.5);
    EXPECT_FALSE(description.bold);
    EXPECT_TRUE(description.italic);
}

TEST(StdFont, LogicalFontsAtAResolution)
{
    const auto font = StdFont::create(QStringLiteral("Courier New"), 10);
    font->put_Bold(com::VARIANT_TRUE);
    const gdi::LOGFONT at96 = font->logFont(96);
    // 10 * 96 / 72 = 13.33 pixels, rounded to 13; at 120 dpi 16.67 becomes 17. The minus sign
    // marks a character height, without internal leading.
    EXPECT_EQ(at96.lfHeight, -13);
    EXPECT_EQ(at96.lfWeight, 700);
    EXPECT_EQ(at96.lfFaceName, "Courier New");
    EXPECT_EQ(font->logFont(120).lfHeight, -17);

    // Back from a height: tenths of a point, cut, as a control sets its stock font.
    gdi::LOGFONT lf = at96;
    lf.lfFaceName = "Liberation Mono";
    lf.lfWeight = 400;
    font->setLogFont(lf, 96);
    double points = 0;
    font->get_Size(&points);
    // 13 * 72 / 96 = 9.75 is cut to 9.7, so a trip through pixels does not bring back the original
    // 10 points.
    EXPECT_DOUBLE_EQ(points, 9.7);
    // It starts as true so that the check fails unless get_Bold() writes the cleared value.
    com::VARIANT_BOOL bold = com::VARIANT_TRUE;
    font->get_Bold(&bold);
    EXPECT_EQ(bold, com::VARIANT_FALSE);
    lf.lfHeight = -17;
    font->setLogFont(lf, 120);
    font->get_Size(&points);
    EXPECT_DOUBLE_EQ(points, 10.2);
}

} // namespace
} // namespace ui
