// A test control hosted the way forms host the viewer and the splitter: its widget in the
// host's layout, its members called late-bound, its events fired to the host's sink.
#include "platform/ui/Control.h"
#include "platform/com/DispatchDriver.h"
#include "platform/ui/EventSink.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using com::ComPtr;
using com::DispatchDriver;

// Late-bound interface of the test control. The destructor is protected and not virtual, so nobody
// can delete a control through this pointer; its life goes by reference count alone.
struct ITestCtrl : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{2F8D6A41-93C7-4B1E-A5D0-7E6B3C9F2A18}");
    virtual com::HRESULT get_Value(std::int32_t* value) = 0;
    virtual com::HRESULT Increment() = 0;
    virtual com::HRESULT Commit(com::VARIANT_BOOL* committed) = 0;

protected:
    ~ITestCtrl() = default;
};

// Ties each member to the number and name a host calls it by. The constants below look their
// numbers up here by name, so they follow the table if it is renumbered. Marking Commit's
// parameter as com::retval lets a caller read it as the result of the call, as
// host.call<bool>(kCommit) does.
QV_DISPATCH_TABLE(ITestCtrl, com::propget<&ITestCtrl::get_Value>(1, "Value"),
                  com::method<&ITestCtrl::Increment>(2, "Increment"),
                  com::method<&ITestCtrl::Commit, com::retval>(3, "Commit"))

constexpr com::DISPID kValue = com::dispidOf<ITestCtrl>("Value");
constexpr com::DISPID kIncrement = com::dispidOf<ITestCtrl>("Increment");
constexpr com::DISPID kCommit = com::dispidOf<ITestCtrl>("Commit");
// The control's events.
constexpr com::DISPID kChanged = 1;      // (Value long)
constexpr com::DISPID kBeforeCommit = 2; // (Cancel boolean, by reference)

// Goes up in the constructor and down in the destructor, so a test can tell exactly when the last
// reference to a control was dropped.
int g_liveControls = 0;

class CTestCtrl : public Control<CTestCtrl, ITestCtrl> {
public:
    CTestCtrl()
    {
        ++g_liveControls;
        setWidget(new QLabel(QStringLiteral("0")));
    }
    ~CTestCtrl() override { --g_liveControls; }

    com::HRESULT get_Value(std::int32_t* value) override
    {
        *value = value_;
        return win::S_OK;
    }
    com::HRESULT Increment() override
    {
        // The value and the label change before the event goes out, so a handler that reads Value
        // from inside the event gets the number it was just passed.
        ++value_;
        static_cast<QLabel*>(Widget())->setText(QString::number(value_));
        // The host may drop its last reference during this call, so the control can be gone once
        // it returns. Nothing of the object is touched after it.
        fireEvent(kChanged, value_);
        return win::S_OK;
    }
    com::HRESULT Commit(com::VARIANT_BOOL* committed) override
    {
        // Starts as "not cancelled": with no sink advised, or no handler that writes to it, the
        // commit goes ahead.
        com::VARIANT_BOOL cancel = com::VARIANT_FALSE;
        // The address is passed, not the value, and the handlers run before this returns, so the
        // next line reads their answer.
        fireEvent(kBeforeCommit, &cancel);
        *committed = com::toVariantBool(cancel == com::VARIANT_FALSE);
        return win::S_OK;
    }

private:
    std::int32_t value_ = 0;
};

class ControlTest : public ::testing::Test {
protected:
    ControlTest()
    {
        // This reference ends with the constructor. From then on dispatch and control hold the
        // only ones, which the test that lets go inside an event relies on.
        const ComPtr<CTestCtrl> made = com::makeObject<CTestCtrl>();
        made->QueryInterface(com::IID_IDispatch, dispatch.outVoid());
        control = dispatch.as<IQvControl>();
    }
    ComPtr<com::IDispatch> dispatch; // what activation hands a host
    ComPtr<IQvControl> control;
    ComPtr<EventSink> sink = EventSink::create();
    std::vector<std::string> log;
};

// Follows a host through the whole cycle: place the widget, advise a sink, call a member
// late-bound, unadvise. The log holds both the event and the return of the call, so its order
// shows which came first.
TEST_F(ControlTest, EventsReachTheAdvisedSinkBeforeTheMemberReturns)
{
    ASSERT_TRUE(control);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    // The layout already belongs to the form, so adding the widget makes the form its parent.
    layout->addWidget(control->Widget());
    EXPECT_EQ(control->Widget()->parentWidget(), &form);

    sink->on<std::int32_t>(
        kChanged, [&](std::int32_t value) { log.push_back("changed " + std::to_string(value)); });
    com::DWORD cookie = 0;
    ASSERT_EQ(control->Advise(sink.get(), &cookie), win::S_OK);
    EXPECT_NE(cookie, 0u);

    const DispatchDriver host(dispatch);
    ASSERT_TRUE(host.call(kIncrement).ok());
    // Logged only after the call is back; an event delivered later would come second in the log or
    // be missing from it.
    log.push_back("returned");
    EXPECT_EQ(log, (std::vector<std::string>{"changed 1", "returned"}));
    EXPECT_EQ(static_cast<QLabel*>(control->Widget())->text(), QStringLiteral("1"));

    EXPECT_EQ(control->Unadvise(cookie), win::S_OK);
    // A cookie is good for one Unadvise. Using it again fails with this code instead of passing
    // silently.
    EXPECT_EQ(control->Unadvise(cookie), win::hresultFromBits(0x80040200u));
    host.call(kIncrement);
    EXPECT_EQ(log.size(), 2u) << "no events after Unadvise";
    EXPECT_EQ(control->Advise(nullptr, &cookie), win::E_POINTER);
}

// Increment is entered three times, each from the handler of the one before. Value goes 1, 2, 3,
// and each level logs before it calls on, so the log rises although the calls return in reverse.
TEST_F(ControlTest, AHandlerMayCallBackIntoTheControlAndAnswerByReference)
{
    const DispatchDriver host(dispatch);
    sink->on<std::int32_t>(kChanged, [&](std::int32_t value) {
        log.push_back("changed " + std::to_string(value));
        // Re-entered from inside the control's own member.
        EXPECT_EQ(host.get<std::int32_t>(kValue).value, value);
        // Ends the recursion: the event for 3 makes no further call.
        if (value < 3) {
            EXPECT_TRUE(host.call(kIncrement).ok());
        }
    });
    // The handler captures this by reference, so setting it to false further down changes the
    // answer without a new handler.
    bool refuse = true;
    sink->on<com::VARIANT_BOOL*>(
        kBeforeCommit, [&](com::VARIANT_BOOL* cancel) { *cancel = com::toVariantBool(refuse); });
    com::DWORD cookie = 0;
    control->Advise(sink.get(), &cookie);

    ASSERT_TRUE(host.call(kIncrement).ok());
    EXPECT_EQ(log, (std::vector<std::string>{"changed 1", "changed 2", "changed 3"}));
    EXPECT_EQ(host.get<std::int32_t>(kValue).value, 3);

    // The handler writes true into cancel, so Commit reports false while the call itself succeeds.
    EXPECT_FALSE(host.call<bool>(kCommit).value) << "the host cancelled";
    refuse = false;
    EXPECT_TRUE(host.call<bool>(kCommit).value);
}

TEST_F(ControlTest, AHostMayLetGoOfTheControlInsideAnEvent)
{
    // Becomes null when the widget is destroyed, so the test can ask about it after the control
    // has gone.
    QPointer<QWidget> widget = control->Widget();
    const auto second = EventSink::create();
    int secondCalls = 0;
    second->on<std::int32_t>(kChanged, [&](std::int32_t) { ++secondCalls; });
    com::DWORD first = 0;
    com::DWORD other = 0;
    control->Advise(sink.get(), &first);
    control->Advise(second.get(), &other);
    // Set after Advise and still in force: the sink looks for a handler when an event arrives.
    sink->on<std::int32_t>(kChanged, [&](std::int32_t) {
        control->Unadvise(first);
        control->Unadvise(other); // the event still reaches it: it was advised when it began
        control = nullptr;        // the host's last references go
        dispatch = nullptr;
        EXPECT_EQ(g_liveControls, 1) << "kept alive until the event is over";
    });
    // Called on a borrowed pointer: during the event the host's references are the only ones.
    ITestCtrl* borrowed = dispatch.as<ITestCtrl>().get();
    // The pointer that as returned was released at the end of its statement, so borrowed adds no
    // reference and the handler really drops the last ones.
    ASSERT_EQ(g_liveControls, 1);
    EXPECT_EQ(borrowed->Increment(), win::S_OK);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(g_liveControls, 0) << "gone with the end of the event, and its widget with it";
    EXPECT_TRUE(widget.isNull());
}

// The widget has two possible owners, the control and the form it was put in. When the form
// deletes it first, the control must notice and not delete it a second time.
TEST_F(ControlTest, AWidgetDeletedWithItsFormIsNotDeletedAgain)
{
    {
        QWidget form;
        // The form now owns the label and deletes it at the end of this block.
        control->Widget()->setParent(&form);
    }
    EXPECT_EQ(control->Widget(), nullptr);
    control = nullptr;
    dispatch = nullptr;
    EXPECT_EQ(g_liveControls, 0);

    // A sink without a handler for an event answers that it has no such member.
    DispatchDriver events(static_cast<com::IDispatch*>(sink.get()));
    EXPECT_EQ(events.call(kChanged, 1).hr, win::DISP_E_MEMBERNOTFOUND);
    // An exception must not leave the sink through the dispatch call; the caller gets a failure
    // code in its place.
    sink->on<std::int32_t>(kChanged, [](std::int32_t) { throw std::runtime_error("handler bug"); });
    EXPECT_EQ(events.call(kChanged, 1).hr, win::E_FAIL);
    // The handler takes one value and none is passed. The count is checked before the handler
    // runs, otherwise its exception would give E_FAIL here too.
    EXPECT_EQ(events.call(kChanged).hr, win::DISP_E_BADPARAMCOUNT);
}

} // namespace
} // namespace ui
