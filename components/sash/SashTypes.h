#pragma once
// The "type library" of the splitter (QvSash_Control): the class QvSash, its dispatch
// interface _QvSash and its event interface __QvSash, which has no events. Hosts set the
// four controls by DISPID.
#include "platform/com/DispatchTable.h"

namespace sash {

using com::HRESULT;
using com::IDispatch;

inline constexpr com::GUID LIBID_QvSash_Control =
    com::makeGuid("{3D7A9E14-6B2C-4F58-A1E3-5C8B0D2F7A61}");
inline constexpr com::CLSID CLSID_QvSash = com::makeGuid("{3D7A9E14-6B2C-4F58-A1E3-5C8B0D2F7A62}");
inline constexpr com::IID DIID___QvSash = com::makeGuid("{3D7A9E14-6B2C-4F58-A1E3-5C8B0D2F7A64}");

struct _QvSash : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{3D7A9E14-6B2C-4F58-A1E3-5C8B0D2F7A63}");
    // Set only: the control is held until the splitter is destroyed.
    virtual HRESULT putref_TopControl(IDispatch* control) = 0;
    virtual HRESULT putref_BottomControl(IDispatch* control) = 0;
    virtual HRESULT putref_LeftControl(IDispatch* control) = 0;
    virtual HRESULT putref_RightControl(IDispatch* control) = 0;

protected:
    ~_QvSash() = default;
};

QV_DISPATCH_TABLE(_QvSash, com::propput<&_QvSash::putref_TopControl>(0x68030003, "TopControl"),
                  com::propput<&_QvSash::putref_BottomControl>(0x68030002, "BottomControl"),
                  com::propput<&_QvSash::putref_LeftControl>(0x68030001, "LeftControl"),
                  com::propput<&_QvSash::putref_RightControl>(0x68030000, "RightControl"))

} // namespace sash
