#pragma once
// Values across the members of the desk's fakes, as QvLink's own objects pass them: the text
// of a string argument, and strings, numbers and objects handed out through out-parameters
// (which the caller then owns).
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace desk::test {

[[nodiscard]] QString bstrText(com::BSTR value);

// Stores the value in the slot (a new string the caller frees); S_OK, as a member that
// answers with it returns.
com::HRESULT giveText(com::BSTR* out, const QString& value);
// The name the client library hands for a file of the program's own folder below the cache
// directory (`PdfReport`, `PdfPage`): the path below the cache directory.
[[nodiscard]] QString cacheNameOf(const QString& file);
com::HRESULT giveText(com::BSTR* out, std::u16string_view value);
com::HRESULT giveNumber(std::int32_t* out, std::int32_t value);

// Replaces what the VARIANT holds.
void put(com::VARIANT* out, const QString& value);
void put(com::VARIANT* out, std::int32_t value);
void put(com::VARIANT* out, com::IDispatch* object);
template <class T> void put(com::VARIANT* out, const com::ComPtr<T>& object)
{
    put(out, static_cast<com::IDispatch*>(object.get()));
}

} // namespace desk::test
