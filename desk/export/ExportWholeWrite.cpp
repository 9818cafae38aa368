/*
 * Writes several values to export objects as one change: each write first reads the old value and
 * keeps a way to put it back. After the first failure later writes do nothing, so callers can
 * issue them all and look only at finish, which undoes the earlier ones if any failed.
 */
#include "desk/export/ExportWholeWrite.h"

#include <type_traits>
#include <utility>

namespace desk {

template <class Handle, class Which, class T>
void ExportWholeWrite::write(const Handle& object, Which which, const T& value)
{
    if (failed_) return;
    // What the object holds now, to put back should a later write fail.
    ServerValue<T> before = [&] {
        // Chosen at compile time, since which names a text or a number and fits only one of the
        // two reads.
        if constexpr (std::is_same_v<T, QString>)
            return readText(object, which);
        else
            return readNumber(object, which);
    }();
    // An old value that cannot be read stops the change before writing, as it could not be put
    // back.
    if (before.failed()) {
        failed_.emplace(std::move(before));
        return;
    }
    if (ServerResult written = writeValue(object, which, value); written.failed()) {
        failed_.emplace(std::move(written));
        return;
    }
    // Recorded only after the write succeeded, with its own copy of the old value.
    undo_.push_back([object, which, held = before.take()] {
        return writeValue(object, which, held).answered();
    });
}

void ExportWholeWrite::text(const ExportFieldHandle& object, ExportFieldText which,
                            const QString& value)
{
    write(object, which, value);
}

void ExportWholeWrite::number(const ExportFieldHandle& object, ExportFieldNumber which,
                              std::int32_t value)
{
    write(object, which, value);
}

void ExportWholeWrite::text(const ExportTestFieldHandle& object, ExportTestFieldText which,
                            const QString& value)
{
    write(object, which, value);
}

void ExportWholeWrite::number(const ExportTestFieldHandle& object, ExportTestFieldNumber which,
                              std::int32_t value)
{
    write(object, which, value);
}

// Undoing runs backwards so that a value written twice, A to B to C, goes back to B and then to A.
ServerResult ExportWholeWrite::finish()
{
    if (!failed_) return ServerResult(win::S_OK);
    // Every put-back is tried, whichever failed.
    for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo)
        putBack_ = (*undo)() && putBack_;
    undo_.clear();
    ServerResult failed = std::move(*failed_);
    failed_.reset();
    return failed;
}

} // namespace desk
