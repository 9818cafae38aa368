// The gateway's calls of the viewer control reach the member each names: a switch set on
// turns that property alone on, and a state read is that property's.
#include "desk/server/ViewerControlCalls.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "lens/QvLensTypes.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace desk::test {
namespace {

using Getter = com::HRESULT (lens::_DQvLens::*)(com::VARIANT_BOOL*);

// Ties a switch to the control's own getter for the same property, so what setViewerSwitch wrote
// is checked without going through viewerState.
struct SwitchRow {
    ViewerSwitch which;
    Getter get;
    // The overlay's resizing stays off while no report is open: set on, it turns nothing on.
    bool takenWithoutReport = true;
};

// Keep the size equal to the number of rows: a missing row would leave a last entry with a null
// getter, which on() would call through.
constexpr std::array<SwitchRow, 6> kSwitches{{
    {ViewerSwitch::HasChanged, &lens::_DQvLens::get_HasChanged},
    {ViewerSwitch::ResizeOverlay, &lens::_DQvLens::get_ResizeOverlay, false},
    {ViewerSwitch::ViewOverlay, &lens::_DQvLens::get_ViewOverlay},
    {ViewerSwitch::ViewReportFields, &lens::_DQvLens::get_ViewReportFields},
    {ViewerSwitch::ViewIndexFields, &lens::_DQvLens::get_ViewIndexFields},
    {ViewerSwitch::ViewExportFields, &lens::_DQvLens::get_ViewExportFields},
}};

class ViewerControlCallsTest : public ReportWindowTest {
protected:
    // gtest's ASSERT macros cannot be used in a constructor, so a failed creation is only recorded
    // here and each test asserts control_ again before dereferencing it.
    ViewerControlCallsTest()
    {
        QString error;
        control_ = createViewerControl(error);
        EXPECT_TRUE(control_) << error.toStdString();
    }

    bool on(Getter get) const
    {
        // Starts as false so that a failed call reads as off, besides failing the test.
        com::VARIANT_BOOL value = com::VARIANT_FALSE;
        EXPECT_TRUE(win::SUCCEEDED(((*control_).*get)(&value)));
        return value != com::VARIANT_FALSE;
    }

    com::ComPtr<lens::_DQvLens> control_;
};

TEST_F(ViewerControlCallsTest, EachSwitchSetsItsOwnPropertyAlone)
{
    ASSERT_TRUE(control_);
    // Clears every switch first, so a property that starts on is not mistaken for one turned on by
    // another switch.
    for (const SwitchRow& row : kSwitches)
        ASSERT_TRUE(setViewerSwitch(*control_, row.which, false).answered());
    for (const SwitchRow& row : kSwitches) {
        ASSERT_TRUE(setViewerSwitch(*control_, row.which, true).answered());
        // Reads all six properties after each set: in the ViewOverlay round only its getter may
        // give true, while in the ResizeOverlay round all six must give false.
        for (const SwitchRow& other : kSwitches)
            EXPECT_EQ(on(other.get), other.which == row.which && row.takenWithoutReport)
                << "after switch " << static_cast<int>(row.which) << ", switch "
                << static_cast<int>(other.which);
        ASSERT_TRUE(setViewerSwitch(*control_, row.which, false).answered());
    }
}

TEST_F(ViewerControlCallsTest, EachStateReadsItsOwnProperty)
{
    ASSERT_TRUE(control_);
    const std::pair<ViewerState, ViewerSwitch> settable[] = {
        {ViewerState::HasChanged, ViewerSwitch::HasChanged},
        {ViewerState::ViewOverlay, ViewerSwitch::ViewOverlay},
    };
    for (const auto& [state, which] : settable)
        for (const bool value : {true, false}) {
            ASSERT_TRUE(setViewerSwitch(*control_, which, value).answered());
            // With HasChanged set to true, HasChanged must read true and ViewOverlay false; in the
            // false pass both must read false.
            for (const auto& other : settable) {
                const ServerValue<bool> read = viewerState(*control_, other.first);
                ASSERT_TRUE(read.answered());
                EXPECT_EQ(read.value(), other.first == state && value)
                    << "state " << static_cast<int>(other.first);
            }
            ASSERT_TRUE(setViewerSwitch(*control_, which, false).answered());
        }
    // A control with no profile is in no definition mode.
    const ServerValue<bool> definition = viewerState(*control_, ViewerState::DefinitionMode);
    // Stops here if the call failed, so that a missing answer cannot pass for false.
    ASSERT_TRUE(definition.answered());
    EXPECT_FALSE(definition.value());
}

} // namespace
} // namespace desk::test
