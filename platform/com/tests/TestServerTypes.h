#pragma once
// The "type library" of the test automation server: two dual interfaces, their
// classes and DISPIDs. The tests include it to bind early and late.
#include "platform/com/DispatchTable.h"

#include <cstdint>

namespace qvtest {

using com::BSTR;
using com::HRESULT;

inline constexpr com::GUID LIBID_QvComTestLib =
    com::makeGuid("{6C1F3E52-1D4B-4E0A-9A57-3B0C2E9D1A01}");
inline constexpr com::CLSID CLSID_Calculator =
    com::makeGuid("{6C1F3E52-1D4B-4E0A-9A57-3B0C2E9D1A02}");
inline constexpr com::CLSID CLSID_Echo = com::makeGuid("{6C1F3E52-1D4B-4E0A-9A57-3B0C2E9D1A03}");
// The echo object once more, registered with every key a class can have.
inline constexpr com::CLSID CLSID_FullEcho =
    com::makeGuid("{6C1F3E52-1D4B-4E0A-9A57-3B0C2E9D1A06}");

struct ICalculator : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{6C1F3E52-1D4B-4E0A-9A57-3B0C2E9D1A04}");
    virtual HRESULT Add(std::int32_t a, std::int32_t b, std::int32_t* sum) = 0;
    virtual HRESULT get_Memory(std::int32_t* value) = 0;
    virtual HRESULT put_Memory(std::int32_t value) = 0;
    // Always fails with error information, as an unbound object of the system does.
    virtual HRESULT Fail(std::int32_t* istat) = 0;

protected:
    ~ICalculator() = default;
};

QV_DISPATCH_TABLE(ICalculator, com::method<&ICalculator::Add, com::retval>(1, "Add"),
                  com::propget<&ICalculator::get_Memory>(2, "Memory"),
                  com::propput<&ICalculator::put_Memory>(2, "Memory"),
                  com::method<&ICalculator::Fail, com::retval>(3, "Fail"))

struct IEcho : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{6C1F3E52-1D4B-4E0A-9A57-3B0C2E9D1A05}");
    virtual HRESULT Echo(BSTR text, BSTR* result) = 0;

protected:
    ~IEcho() = default;
};

QV_DISPATCH_TABLE(IEcho, com::method<&IEcho::Echo, com::retval>(1, "Echo"))

inline constexpr const char* kCalculatorFailure = "Calculator object not initialized";

} // namespace qvtest
