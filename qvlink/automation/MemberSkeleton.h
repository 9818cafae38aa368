#pragma once
// The skeleton every member that reads or changes server data runs: a null status
// pointer answers E_POINTER and changes nothing; otherwise the status is set to its
// starting value (-1, or 0 for the logon members) before the body runs, and no C++
// exception leaves the member, whether it is called through Invoke or its interface.
#include "platform/com/Guard.h"

#include <cstdint>
#include <utility>

namespace qvlink {

inline constexpr std::int32_t kIstatFailed = -1;
inline constexpr std::int32_t kIstatOk = 0;

template <class F>
com::HRESULT istatMember(const com::CLSID& clsid, std::int32_t* istat, std::int32_t start,
                         F&& body) noexcept
{
    if (!istat) return win::E_POINTER;
    *istat = start;
    return com::guardedMember(clsid, std::forward<F>(body));
}

// A property get: a null result pointer answers E_POINTER.
template <class T, class F>
com::HRESULT getterMember(const com::CLSID& clsid, T* result, F&& body) noexcept
{
    if (!result) return win::E_POINTER;
    return com::guardedMember(clsid, std::forward<F>(body));
}

} // namespace qvlink
