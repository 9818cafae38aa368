#pragma once
// Reading and writing one property of an export template, field or test field: a failed
// read gives the empty value, a write answers whether it went through.
#include "desk/common/AutomationText.h"

#include "platform/com/Bstr.h"
#include "platform/win/HResult.h"

#include <QString>

#include <cstdint>

namespace desk {

template <class I> [[nodiscard]] QString readText(I& object, win::HRESULT (I::*get)(com::BSTR*))
{
    com::Bstr value;
    if (!win::SUCCEEDED((object.*get)(value.out()))) return {};
    return fromBstr(value);
}

template <class I, class N> [[nodiscard]] N readNumber(I& object, win::HRESULT (I::*get)(N*))
{
    N value{};
    if (!win::SUCCEEDED((object.*get)(&value))) return N{};
    return value;
}

template <class I>
[[nodiscard]] bool writeText(I& object, win::HRESULT (I::*put)(com::BSTR), const QString& value)
{
    return win::SUCCEEDED((object.*put)(toBstr(value).get()));
}

template <class I, class N>
[[nodiscard]] bool writeNumber(I& object, win::HRESULT (I::*put)(N), N value)
{
    return win::SUCCEEDED((object.*put)(value));
}

} // namespace desk
