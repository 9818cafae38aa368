#pragma once
// The report window's reads through the gateway inside its steps, which end at a failure and
// tell it (frmReportView::reported): a read that failed raises ViewerError with what could
// not be done and what the call said of itself, and is never taken for a value.
#include "desk/reportwin/RaiseIfFailed.h"
#include "desk/server/ServerCall.h"

#include <utility>

namespace desk {

// The property's value; raises when it could not be read.
template <class R, class I, class T>
[[nodiscard]] auto readOrRaise(R&& object, win::HRESULT (I::*get)(T*), const QString& sentence)
{
    auto read = serverRead(std::forward<R>(object), get);
    raiseIfFailed(read, sentence);
    return read.take();
}

} // namespace desk
