#pragma once
// Reading and writing one member of a QvLink field object, text or number, in the order the
// records load and save them, through the gateway. A member that could not be read leaves
// the value as it was and says so: it is never taken for an empty one.
#include "desk/server/ServerCall.h"
#include "platform/win/HResult.h"

#include <QString>

#include <cstdint>

namespace desk::fieldmembers {

template <class I>
[[nodiscard]] bool read(I& object, win::HRESULT (I::*get)(com::BSTR*), QString& value)
{
    const ServerValue<QString> read = serverRead(object, get);
    if (read.failed()) return false;
    value = read.value();
    return true;
}

template <class I>
[[nodiscard]] bool read(I& object, win::HRESULT (I::*get)(std::int32_t*), std::int32_t& value)
{
    const ServerValue<std::int32_t> read = serverRead(object, get);
    if (read.failed()) return false;
    value = read.value();
    return true;
}

template <class I>
[[nodiscard]] bool write(I& object, win::HRESULT (I::*put)(com::BSTR), const QString& value)
{
    return serverInvoke(object, put, toBstr(value).get()).answered();
}

template <class I>
[[nodiscard]] bool write(I& object, win::HRESULT (I::*put)(std::int32_t), std::int32_t value)
{
    return serverInvoke(object, put, value).answered();
}

} // namespace desk::fieldmembers
