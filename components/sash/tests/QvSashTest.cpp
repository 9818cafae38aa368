// The splitter as the main window hosts it: registered, created by ProgID, given the
// host's widgets by DISPID, and dragged with the mouse. Geometry is checked at 120 DPI
// (12 twips a pixel), where a pointer step is finer than the 15-twip snap distance.
#include "components/sash/SashTypes.h"
#include "platform/com/Activation.h"
#include "platform/com/DispatchDriver.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/Control.h"
#include "platform/ui/HostedWidget.h"
#include "platform/ui/Twips.h"
#include "testing/RegisterLibrary.h"
#include "testing/TempRegistry.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace sash {
namespace {

using com::ComPtr;

constexpr com::DISPID kTop = 0x68030003;
constexpr com::DISPID kBottom = 0x68030002;
constexpr com::DISPID kLeft = 0x68030001;
constexpr com::DISPID kRight = 0x68030000;

class QvSashTest : public qvtest::TempRegistryTest {
protected:
    QvSashTest()
    {
        EXPECT_TRUE(qvtest::registerLibrary(QVSASH_LIBRARY_PATH));
        createSash();
    }

    // A new splitter in the hands of the test, holding the two widgets.
    void createSash()
    {
        com::CLSID clsid{};
        EXPECT_EQ(com::CLSIDFromProgID(u"QvSash_Control.QvSash", &clsid), win::S_OK);
        EXPECT_EQ(clsid, CLSID_QvSash);
        EXPECT_EQ(com::CoCreateInstance(clsid, sash_), win::S_OK);
        control_ = sash_.as<ui::IQvControl>();
        area_ = control_ ? dynamic_cast<ui::HostContainer*>(control_->Widget()) : nullptr;
        if (!area_) {
            ADD_FAILURE() << "the control's widget is not a container";
            return;
        }
        area_->resize(400, 300);
        first_ = new QWidget;
        second_ = new QWidget;
        for (QWidget* widget : {first_, second_}) {
            widget->resize(100, 80);
            area_->takeIn(widget);
        }
        area_->show();
    }

    com::HRESULT set(com::DISPID member, QWidget* widget)
    {
        return com::DispatchDriver(sash_.get()).putRef(member, ui::hostedWidget(widget)).hr;
    }

    QWidget* bar() const { return area_->findChild<QWidget*>(QStringLiteral("picSplitBar")); }

    // Pointer positions are given in the area's pixels; the bar holds the pointer.
    void press(Qt::MouseButton button, QPoint at)
    {
        QTest::mousePress(bar(), button, {}, bar()->mapFrom(area_, at));
    }
    void moveTo(QPoint at) { QTest::mouseMove(bar(), bar()->mapFrom(area_, at)); }
    void release(Qt::MouseButton button, QPoint at)
    {
        QTest::mouseRelease(bar(), button, {}, bar()->mapFrom(area_, at));
    }

    static int px(double twips) { return ui::twipsToPixels(twips); }

    gdi::ScopedDpi dpi_{120};
    ComPtr<_QvSash> sash_;
    ComPtr<ui::IQvControl> control_;
    ui::HostContainer* area_ = nullptr;
    QWidget* first_ = nullptr;
    QWidget* second_ = nullptr;
};

TEST_F(QvSashTest, APairLaysOutOnceCompleteAndTheFirstPairDecidesTheDirection)
{
    ASSERT_TRUE(area_);
    ASSERT_EQ(set(kLeft, first_), win::S_OK);
    EXPECT_FALSE(bar()->isVisible()) << "half a pair lays nothing out";
    EXPECT_EQ(second_->geometry(), QRect(0, 0, 100, 80));

    ASSERT_EQ(set(kRight, second_), win::S_OK);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(first_->geometry(), QRect(0, 0, 100, 300)) << "the bar starts at the left's edge";
    EXPECT_EQ(bar()->geometry(), QRect(100, 0, px(30), 300));
    EXPECT_EQ(second_->geometry(), QRect(px(1230), 0, px(4800 - 1230), 300));
    EXPECT_EQ(bar()->cursor().shape(), Qt::SizeHorCursor);

    auto* third = new QWidget;
    third->resize(50, 40);
    area_->takeIn(third);
    ASSERT_EQ(set(kTop, third), win::S_OK);
    ASSERT_EQ(set(kBottom, first_), win::S_OK);
    EXPECT_EQ(third->geometry(), QRect(0, 0, 50, 40)) << "the other pair is only stored";
    EXPECT_EQ(bar()->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(QvSashTest, ResizingKeepsTheBarInsideAndStretchesTheFarControl)
{
    ASSERT_TRUE(area_);
    ASSERT_EQ(set(kTop, first_), win::S_OK);
    ASSERT_EQ(set(kBottom, second_), win::S_OK);
    EXPECT_EQ(bar()->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(first_->geometry(), QRect(0, 0, 400, 80));

    area_->resize(500, 400);
    EXPECT_EQ(first_->geometry(), QRect(0, 0, 500, 80)) << "growing leaves the bar";
    EXPECT_NEAR(second_->geometry().bottom(), 399, 1) << "and stretches the far control";

    area_->resize(500, 50);
    EXPECT_EQ(first_->height(), px(600 - 30)) << "the bar lies flush with the bottom";
    EXPECT_EQ(second_->height(), 0);

    area_->resize(500, 1);
    EXPECT_EQ(first_->height(), 0) << "an area thinner than the bar passes no negative size";
    EXPECT_EQ(second_->height(), 0);
}

// An area that shrinks to nothing for a moment (a window narrowed away and widened again)
// keeps its split: the bar comes back where it was placed or dragged to, in both directions.
TEST_F(QvSashTest, ASplitSqueezedToNothingComesBackWhenTheAreaGrows)
{
    ASSERT_TRUE(area_);
    const struct {
        const char* what;
        com::DISPID near, far;
        bool across;
    } cases[] = {{"upright", kLeft, kRight, false}, {"across", kTop, kBottom, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        createSash();
        ASSERT_TRUE(area_);
        ASSERT_EQ(set(c.near, first_), win::S_OK);
        ASSERT_EQ(set(c.far, second_), win::S_OK);
        const auto nearExtent = [&] { return c.across ? first_->height() : first_->width(); };
        ASSERT_EQ(nearExtent(), c.across ? 80 : 100);
        for (const QSize squeezed : {QSize(0, 0), QSize(40, 30)}) {
            area_->resize(squeezed);
            EXPECT_LE(nearExtent(), c.across ? squeezed.height() : squeezed.width());
            area_->resize(400, 300);
            EXPECT_EQ(nearExtent(), c.across ? 80 : 100) << "the split is lost";
        }
        // A split the user dragged comes back likewise.
        const QPoint grab = c.across ? QPoint(200, 81) : QPoint(101, 150);
        const QPoint to = c.across ? QPoint(200, 151) : QPoint(201, 150);
        press(Qt::LeftButton, grab);
        moveTo(to);
        release(Qt::LeftButton, to);
        const int dragged = nearExtent();
        EXPECT_GT(dragged, c.across ? 80 : 100);
        area_->resize(0, 0);
        area_->resize(400, 300);
        EXPECT_EQ(nearExtent(), dragged);
    }
}

TEST_F(QvSashTest, DraggingSnapsToTheNearEdgeAndStopsAtTheFarOne)
{
    ASSERT_TRUE(area_);
    ASSERT_EQ(set(kLeft, first_), win::S_OK);
    ASSERT_EQ(set(kRight, second_), win::S_OK);

    // Grabbed one pixel (12 twips) into the bar, which keeps that spot under the pointer.
    press(Qt::LeftButton, {101, 10});
    moveTo({151, 10});
    EXPECT_EQ(first_->width(), 150) << "both controls follow the bar as it moves";
    EXPECT_EQ(second_->x(), px(150 * 12 + 30));

    struct Case {
        int pointer;  // pixels
        double barAt; // twips
    };
    for (const Case& c :
         {Case{3, 24}, Case{2, 0}, Case{-40, 0}, Case{399, 4770}, Case{900, 4770}}) {
        moveTo({c.pointer, 10});
        EXPECT_EQ(first_->width(), px(c.barAt)) << "pointer at " << c.pointer;
        EXPECT_EQ(second_->x(), px(c.barAt + 30)) << "pointer at " << c.pointer;
        EXPECT_GE(second_->width(), 0);
    }
    release(Qt::LeftButton, {900, 10});

    moveTo({200, 10});
    EXPECT_EQ(first_->width(), px(4770)) << "no move without a press";
}

TEST_F(QvSashTest, OnlyTheLeftButtonDragsAndAnyReleaseEndsTheDrag)
{
    ASSERT_TRUE(area_);
    ASSERT_EQ(set(kTop, first_), win::S_OK);
    ASSERT_EQ(set(kBottom, second_), win::S_OK);

    press(Qt::RightButton, {10, 80});
    moveTo({10, 200});
    release(Qt::RightButton, {10, 200});
    EXPECT_EQ(first_->height(), 80) << "a right press starts no drag";

    press(Qt::LeftButton, {10, 80});
    moveTo({10, 120});
    EXPECT_EQ(first_->height(), 120);
    press(Qt::RightButton, {10, 120});
    release(Qt::RightButton, {10, 120});
    moveTo({10, 200});
    EXPECT_EQ(first_->height(), 120) << "the right release ended the drag";
    release(Qt::LeftButton, {10, 200});
}

// Notes the order in which the two widgets are moved or resized.
class MoveLog : public QObject {
public:
    MoveLog(QWidget* first, QWidget* second) : first_(first), second_(second)
    {
        first->installEventFilter(this);
        second->installEventFilter(this);
    }
    std::string take() { return std::exchange(log_, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Resize && event->type() != QEvent::Move) return false;
        const char name = watched == first_ ? '1' : watched == second_ ? '2' : '?';
        if (log_.empty() || log_.back() != name) log_ += name;
        return false;
    }

private:
    QObject* first_;
    QObject* second_;
    std::string log_;
};

// Both directions move both controls, each in its fixed order, and a control that fails
// does not keep the other from moving.
TEST_F(QvSashTest, BothDirectionsMoveBothControlsAlikeEvenWhenOneFails)
{
    struct Case {
        com::DISPID nearMember, farMember;
        std::string placed, resized; // the order of the moves: 1 near, 2 far
        QRect nearAfterFailure;
    };
    const Case cases[] = {
        {kTop, kBottom, "21", "12", QRect(0, 0, 400, 80)},
        {kLeft, kRight, "21", "12", QRect(0, 0, 100, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nearMember == kTop ? "across" : "upright");
        createSash();
        ASSERT_TRUE(area_);
        {
            MoveLog log(first_, second_);
            ASSERT_EQ(set(c.nearMember, first_), win::S_OK);
            ASSERT_EQ(set(c.farMember, second_), win::S_OK);
            EXPECT_EQ(log.take(), c.placed) << "the far control first as the bar is placed";
            area_->resize(410, 310);
            EXPECT_EQ(log.take(), c.resized) << "the near control first on a resize";
        }

        createSash();
        ASSERT_TRUE(area_);
        auto* gone = new QWidget;
        const ComPtr<ui::IHostedWidget> hosted = ui::hostedWidget(gone);
        delete gone;
        ASSERT_EQ(set(c.nearMember, first_), win::S_OK);
        const com::CallStatus failed = com::DispatchDriver(sash_.get()).putRef(c.farMember, hosted);
        EXPECT_EQ(failed.error.scode, win::E_UNEXPECTED) << "the far control's failure";
        EXPECT_EQ(first_->geometry(), c.nearAfterFailure) << "the near control still moved";
        EXPECT_TRUE(bar()->isVisible());
    }
}

TEST_F(QvSashTest, AFailingHostedControlFailsTheSetThatCompletesThePair)
{
    ASSERT_TRUE(area_);
    auto* gone = new QWidget;
    const ComPtr<ui::IHostedWidget> hosted = ui::hostedWidget(gone);
    delete gone;
    const com::DispatchDriver driver(sash_.get());
    ASSERT_EQ(set(kRight, second_), win::S_OK);
    const com::CallStatus failed = driver.putRef(kLeft, hosted);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error.scode, win::E_UNEXPECTED) << "the hosted control's own failure";
    area_->resize(300, 200); // its own events pass over the failure
    EXPECT_EQ(second_->height(), 200);
}

// A near control larger than the area put the bar outside it, where it could be neither
// seen nor dragged: the bar lies flush with the far edge instead, in both directions, and
// goes back to where it was asked once the area has room.
TEST_F(QvSashTest, ANearControlLargerThanTheAreaKeepsTheBarInside)
{
    struct Case {
        com::DISPID nearMember, farMember;
        QSize nearSize;
        bool across;
    };
    const Case cases[] = {
        {kTop, kBottom, QSize(100, 500), true},
        {kLeft, kRight, QSize(500, 80), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.across ? "across" : "upright");
        createSash();
        ASSERT_TRUE(area_);
        first_->resize(c.nearSize);
        ASSERT_EQ(set(c.nearMember, first_), win::S_OK);
        ASSERT_EQ(set(c.farMember, second_), win::S_OK);
        const QRect inside = area_->rect();
        EXPECT_TRUE(inside.contains(bar()->geometry())) << "the bar can be seen and dragged";
        if (c.across) {
            EXPECT_EQ(bar()->geometry().top(), px(3600 - 30));
            EXPECT_EQ(first_->height(), px(3600 - 30));
            EXPECT_EQ(second_->height(), 0);
        } else {
            EXPECT_EQ(bar()->geometry().left(), px(4800 - 30));
            EXPECT_EQ(first_->width(), px(4800 - 30));
            EXPECT_EQ(second_->width(), 0);
        }
        area_->resize(600, 600);
        EXPECT_EQ(c.across ? first_->height() : first_->width(), 500)
            << "with room the bar goes where it was asked";
    }
}

// Nothing, or a control that fails, in place of a control of a complete pair fails the Set,
// and the pair goes on working with the control it had: the Set dropped the control before.
TEST_F(QvSashTest, NothingInPlaceOfAControlOfACompletePairFailsAndKeepsTheControl)
{
    for (const bool nothing : {true, false})
        for (const com::DISPID member : {kTop, kBottom}) {
            SCOPED_TRACE(nothing ? "Nothing" : "a control that fails");
            createSash();
            ASSERT_TRUE(area_);
            ASSERT_EQ(set(kTop, first_), win::S_OK);
            ASSERT_EQ(set(kBottom, second_), win::S_OK);
            auto* gone = new QWidget;
            const ComPtr<ui::IHostedWidget> failing = ui::hostedWidget(gone);
            delete gone;
            const com::DispatchDriver driver(sash_.get());
            const com::CallStatus cleared =
                nothing ? driver.putRef(member, static_cast<com::IDispatch*>(nullptr))
                        : driver.putRef(member, failing);
            EXPECT_FALSE(cleared.ok()) << member;
            area_->resize(500, 200);
            EXPECT_EQ(first_->geometry(), QRect(0, 0, 500, 80)) << member;
            EXPECT_EQ(second_->geometry(), QRect(0, px(990), 500, px(2400 - 990))) << member;
        }
    // Half a pair may be cleared: nothing is laid out from it.
    createSash();
    ASSERT_TRUE(area_);
    ASSERT_EQ(set(kLeft, first_), win::S_OK);
    EXPECT_TRUE(
        com::DispatchDriver(sash_.get()).putRef(kLeft, static_cast<com::IDispatch*>(nullptr)).ok());
}

} // namespace
} // namespace sash
