/*
 * Takes a control's events through Invoke and runs the handler registered for the DISPID,
 * answering failures with result codes.
 */
#include "platform/ui/EventSink.h"

namespace ui {

com::HRESULT EventSink::GetIDsOfNames(com::REFIID, com::LPOLESTR*, com::UINT count, com::LCID,
                                      com::DISPID* ids)
{
    // Events reach a sink by DISPID only.
    for (com::UINT i = 0; ids && i < count; ++i)
        ids[i] = com::DISPID_UNKNOWN;
    return win::DISP_E_UNKNOWNNAME;
}

com::HRESULT EventSink::Invoke(com::DISPID id, com::REFIID, com::LCID, com::WORD flags,
                               com::DISPPARAMS* params, com::VARIANT*, com::EXCEPINFO*, com::UINT*)
{
    // A call flagged only as a property access is refused, even when its id has a handler.
    if (!(flags & com::DISPATCH_METHOD)) return win::DISP_E_MEMBERNOTFOUND;
    const auto it = handlers_.find(id);
    if (it == handlers_.end()) return win::DISP_E_MEMBERNOTFOUND;
    // Stands in for null params, as dispatchTo reads cArgs unchecked: a handler without parameters
    // runs, one with two answers DISP_E_BADPARAMCOUNT.
    com::DISPPARAMS none{nullptr, nullptr, 0, 0};
    // The handler may replace itself; call a copy.
    const auto handler = it->second;
    try {
        return handler(params ? params : &none);
    } catch (...) {
        return win::E_FAIL;
    }
}

} // namespace ui
