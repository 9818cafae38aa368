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

} // namespace desk::fieldmembers
