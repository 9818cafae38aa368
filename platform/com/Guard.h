#pragma once
// The body of an automation member, run so that no C++ exception leaves it: a member is
// called through its interface as often as through Invoke, and neither caller can catch
// an exception thrown across the boundary. A failure becomes error information with the
// member's class as its source and a failing HRESULT.
#include "platform/com/ErrorInfo.h"

#include <exception>
#include <new>
#include <string_view>
#include <utility>

namespace com {

template <class F> HRESULT guardedMember(REFCLSID source, F&& body) noexcept
{
    try {
        try {
            return std::forward<F>(body)();
        } catch (const std::bad_alloc&) {
            return reportError(source, std::string_view("Out of memory"), GUID_NULL,
                               win::E_OUTOFMEMORY);
        } catch (const std::exception& e) {
            return reportError(source, std::string_view(e.what()), GUID_NULL, win::E_FAIL);
        } catch (...) {
            return reportError(source, std::string_view("Unexpected failure"), GUID_NULL,
                               win::E_FAIL);
        }
    } catch (...) {
        // Reporting failed as well (no memory left for the text): the code alone.
        return win::E_OUTOFMEMORY;
    }
}

} // namespace com
