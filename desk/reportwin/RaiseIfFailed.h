#pragma once
// The report window's steps end at a failure and report it (frmReportView::reported): a call
// that failed raises ViewerError with what could not be done and what the call said of
// itself, and is never taken for a value.
#include "desk/reportwin/Viewer.h"
#include "desk/server/ServerResult.h"

namespace desk {

// Raises when the call failed.
inline void raiseIfFailed(const ServerResult& result, const QString& sentence)
{
    if (result.failed()) throw ViewerError(sentence, result);
}

// The value read; raises when it could not be read.
template <class T> [[nodiscard]] T valueOrRaise(ServerValue<T> read, const QString& sentence)
{
    raiseIfFailed(read, sentence);
    return read.take();
}

} // namespace desk
