// Font enumeration as fitting a page to a width uses it.
#include "platform/gdi/FontEnum.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gdi::test {
namespace {

TEST(FontEnum, AFaceListsItsStylesAsScalableFixedPitchFonts)
{
    std::vector<LOGFONT> fonts;
    std::vector<TEXTMETRIC> metrics;
    // Returning 1 from the callback asks for the next style; the fonts are collected first and
    // checked after the enumeration.
    const int result = EnumFontFamilies(0, "Courier New",
                                        [&](const LOGFONT& lf, const TEXTMETRIC& tm, DWORD type) {
                                            EXPECT_EQ(type, TRUETYPE_FONTTYPE);
                                            fonts.push_back(lf);
                                            metrics.push_back(tm);
                                            return 1;
                                        });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(fonts.size(), 4u) << "regular, bold, italic, bold italic";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(fonts[i].lfFaceName, "Courier New") << "the face as asked for";
        // The flag's sense is the reverse of its name: a set bit means variable pitch, so zero is
        // what a fixed-pitch font must give.
        EXPECT_EQ(metrics[i].tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "fixed pitch";
        EXPECT_GT(metrics[i].tmAveCharWidth, 100) << "measured large for precise ratios";
        // Internal leading is the cell height minus the em height, so this pins the em at 256: a
        // cell of 290 would have to report 34.
        EXPECT_EQ(metrics[i].tmInternalLeading, metrics[i].tmHeight - 256);
    }
    // Searching the whole list keeps the test independent of the order in which the styles arrive.
    EXPECT_TRUE(std::any_of(metrics.begin(), metrics.end(), [](const TEXTMETRIC& tm) {
        return tm.tmWeight == FW_BOLD && tm.tmItalic;
    }));
    EXPECT_TRUE(std::any_of(metrics.begin(), metrics.end(), [](const TEXTMETRIC& tm) {
        return tm.tmWeight == FW_NORMAL && !tm.tmItalic;
    }));

    int calls = 0;
    // The comma expression counts the call and then yields 0, which must both end the enumeration
    // and become its result.
    EXPECT_EQ(EnumFontFamilies(0, "Courier New", [&](auto&, auto&, DWORD) { return ++calls, 0; }),
              0);
    EXPECT_EQ(calls, 1) << "a zero answer stops";
    // This callback would raise the count if it ran, so a count still at 1 shows that the result
    // came without any callback.
    EXPECT_EQ(
        EnumFontFamilies(0, "No Such Face Anywhere", [&](auto&, auto&, DWORD) { return ++calls; }),
        1);
    EXPECT_EQ(calls, 1) << "an unknown face lists nothing";
}

TEST(FontEnum, FixedPitchFamiliesHoldTheTestFacesOnly)
{
    const std::vector<std::string> families = fixedPitchFamilies();
    const auto has = [&](const char* name) {
        return std::find(families.begin(), families.end(), name) != families.end();
    };
    EXPECT_TRUE(has("Liberation Mono"));
    EXPECT_TRUE(has("DejaVu Sans Mono"));
    // A proportional face must be filtered out even though it belongs to the same font family
    // group as Liberation Mono.
    EXPECT_FALSE(has("Liberation Sans"));
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));

    int all = 0;
    bool sawMono = false;
    EnumFontFamilies(0, "", [&](const LOGFONT& lf, const TEXTMETRIC& tm, DWORD) {
        ++all;
        // The flag starts false and is set from Liberation Mono entries alone, so the final check
        // also proves that the face was listed. With several styles the last one decides.
        if (lf.lfFaceName == "Liberation Mono")
            sawMono = (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
        return 1;
    });
    EXPECT_GT(all, 2);
    EXPECT_TRUE(sawMono);
}

} // namespace
} // namespace gdi::test
