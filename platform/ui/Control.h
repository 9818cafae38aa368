#pragma once
// Control hosting on the automation layer. A control is an automation object that
// implements its own dispatch interface plus IQvControl: it hands its host the QWidget
// it draws in and fires its events, by DISPID, to the sinks (IDispatch) the host
// advised, synchronously: every sink's handler has run when the firing member goes on.
//
//   class CTestCtrl : public ui::Control<CTestCtrl, ITestCtrl> {
//       CTestCtrl() { setWidget(new QLabel); }
//       HRESULT Increment() { ...; fireEvent(kChanged, value_); return S_OK; }
//   };
//
// The control owns its widget. A host may put the widget into its own layout; whichever
// goes first, the widget is deleted once.
#include "platform/com/Object.h"
#include "platform/ui/EventSource.h"

#include <QPointer>
#include <QWidget>

namespace ui {

struct IQvControl : com::IUnknown {
    static constexpr com::IID kIid = com::makeGuid("{6C1F4B2E-8D3A-4E57-9B20-3A7C5E9D1F64}");

    // The control's widget; it stays the control's.
    virtual QWidget* Widget() = 0;
    // Connects an event sink; the cookie names the connection for Unadvise.
    virtual com::HRESULT Advise(com::IDispatch* sink, com::DWORD* cookie) = 0;
    virtual com::HRESULT Unadvise(com::DWORD cookie) = 0;

protected:
    ~IQvControl() = default;
};

template <class Derived, class Interface, class... More>
class Control : public com::Object<Derived, Interface, IQvControl, More...> {
public:
    QWidget* Widget() override { return widget_; }

    com::HRESULT Advise(com::IDispatch* sink, com::DWORD* cookie) override
    {
        if (!sink || !cookie) return win::E_POINTER;
        *cookie = events_.advise(sink);
        return win::S_OK;
    }

    com::HRESULT Unadvise(com::DWORD cookie) override
    {
        return events_.unadvise(cookie) ? win::S_OK : kNoConnection;
    }

protected:
    // CONNECT_E_NOCONNECTION: no connection has that cookie.
    static constexpr com::HRESULT kNoConnection = win::hresultFromBits(0x80040200u);

    Control() = default;
    ~Control() override { delete widget_.data(); }

    void setWidget(QWidget* widget) { widget_ = widget; }

    // Calls every advised sink with the event, in the order they were advised. The
    // control stays alive through the call even if a handler lets go of it.
    template <class... A> void fireEvent(com::DISPID event, A&&... args)
    {
        const com::ComPtr<Derived> keepAlive(static_cast<Derived*>(this));
        events_.fire(event, std::forward<A>(args)...);
    }
    const EventSource& events() const { return events_; }

private:
    QPointer<QWidget> widget_;
    EventSource events_;
};

} // namespace ui
