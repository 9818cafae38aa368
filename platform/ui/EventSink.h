#pragma once
// The host's side of a control's events: an IDispatch sink that calls a C++ handler per
// event DISPID. Handler parameters are typed as in dispatch tables (com/DispatchTable.h):
// std::int32_t, std::int16_t, double, bool, VARIANT_BOOL, BSTR, IDispatch*, VARIANT,
// and pointers for by-reference arguments (VARIANT_BOOL* for a Cancel the host sets).
//
//   auto sink = ui::EventSink::create();
//   sink->on<std::int32_t>(kPageChanged, [this](std::int32_t page) { showPage(page); });
//   control->Advise(sink.get(), &cookie);
//
// An event without a handler answers DISP_E_MEMBERNOTFOUND; a handler that throws
// answers E_FAIL to the control, and the exception goes no further.
#include "platform/com/DispatchTable.h"
#include "platform/com/Object.h"

#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace ui {

class EventSink : public com::Object<EventSink, com::IDispatch> {
public:
    static com::ComPtr<EventSink> create() { return com::makeObject<EventSink>(); }

    // Replaces any handler of the event.
    template <class... A, class F> EventSink& on(com::DISPID event, F handler)
    {
        handlers_[event] = [handler = std::move(handler)](com::DISPPARAMS* params) mutable {
            return dispatchTo<A...>(handler, params, std::index_sequence_for<A...>{});
        };
        return *this;
    }
    void remove(com::DISPID event) { handlers_.erase(event); }

    com::HRESULT GetIDsOfNames(com::REFIID iid, com::LPOLESTR* names, com::UINT count, com::LCID,
                               com::DISPID* ids) override;
    com::HRESULT Invoke(com::DISPID id, com::REFIID iid, com::LCID, com::WORD flags,
                        com::DISPPARAMS* params, com::VARIANT* result, com::EXCEPINFO* exception,
                        com::UINT* argError) override;

private:
    template <class... A, class F, std::size_t... I>
    static com::HRESULT dispatchTo(F& handler, com::DISPPARAMS* params, std::index_sequence<I...>)
    {
        if (params->cArgs != sizeof...(A)) return win::DISP_E_BADPARAMCOUNT;
        std::tuple<com::detail::Slot<A>...> args;
        // Arguments arrive last first.
        const bool bound =
            (win::SUCCEEDED(std::get<I>(args).bind(&params->rgvarg[sizeof...(A) - 1 - I])) && ...);
        if (!bound) return win::DISP_E_TYPEMISMATCH;
        handler(std::get<I>(args).value()...);
        (finish(std::get<I>(args)), ...);
        return win::S_OK;
    }
    template <class S> static void finish(S& slot)
    {
        if constexpr (requires { slot.finish(); }) slot.finish();
    }

    std::map<com::DISPID, std::function<com::HRESULT(com::DISPPARAMS*)>> handlers_;
};

// The sink answers Invoke itself; its table is empty.
QV_DISPATCH_TABLE(EventSink)

} // namespace ui
