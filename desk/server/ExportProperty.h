#pragma once
// Reading and writing one property of an export template, field or test field: a write
// answers whether it went through. The reads give the empty value when they failed; they are
// kept for the report window's export pane alone, until it reads through the gateway's reads
// (ExportTemplateCalls.h), which answer with the failure. No other caller is to take them up.
#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"

#include "platform/com/Bstr.h"
#include "platform/win/HResult.h"

#include <QString>

#include <cstdint>

namespace desk {

template <class I> [[nodiscard]] QString readText(I& object, win::HRESULT (I::*get)(com::BSTR*))
{
    const auto value = serverRead(object, get);
    return value.answered() ? value.value() : QString();
}

template <class I, class N> [[nodiscard]] N readNumber(I& object, win::HRESULT (I::*get)(N*))
{
    const auto value = serverRead(object, get);
    return value.answered() ? value.value() : N{};
}

template <class I>
[[nodiscard]] bool writeText(I& object, win::HRESULT (I::*put)(com::BSTR), const QString& value)
{
    return serverInvoke(object, put, toBstr(value).get()).answered();
}

template <class I, class N>
[[nodiscard]] bool writeNumber(I& object, win::HRESULT (I::*put)(N), N value)
{
    return serverInvoke(object, put, value).answered();
}

} // namespace desk
