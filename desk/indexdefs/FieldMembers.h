#pragma once
// Reading and writing one member of a QvLink field object, text or number, in the order the
// records load and save them.
#include "desk/common/AutomationText.h"
#include "platform/win/HResult.h"

#include <QString>

#include <cstdint>

namespace desk::fieldmembers {

template <class I> void read(I& object, win::HRESULT (I::*get)(com::BSTR*), QString& value)
{
    com::Bstr text;
    if (win::SUCCEEDED((object.*get)(text.out()))) value = fromBstr(text);
}

template <class I> void read(I& object, win::HRESULT (I::*get)(std::int32_t*), std::int32_t& value)
{
    (void)(object.*get)(&value);
}

template <class I>
[[nodiscard]] bool write(I& object, win::HRESULT (I::*put)(com::BSTR), const QString& value)
{
    const com::Bstr text = toBstr(value);
    return win::SUCCEEDED((object.*put)(text.get()));
}

template <class I>
[[nodiscard]] bool write(I& object, win::HRESULT (I::*put)(std::int32_t), std::int32_t value)
{
    return win::SUCCEEDED((object.*put)(value));
}

// The member's value; "" or 0 when it cannot be read.
template <class I> [[nodiscard]] QString text(I& object, win::HRESULT (I::*get)(com::BSTR*))
{
    QString value;
    read(object, get, value);
    return value;
}

template <class I>
[[nodiscard]] std::int32_t number(I& object, win::HRESULT (I::*get)(std::int32_t*))
{
    std::int32_t value = 0;
    read(object, get, value);
    return value;
}

} // namespace desk::fieldmembers
