#pragma once
// Writes into one object that only mean something together (a field's row, column and
// length; an editor's edit of a field and its test field), made whole or not at all: each
// write first reads the value it replaces, and a read or write that fails puts back those
// made before it, last first, so that the object holds the whole change or what it had
// before. A write whose answer was lost may have been made, and is put back too. A profile or
// template stored later then never carries half a change the box said had failed.
#include "desk/server/ServerResult.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

class WholeWrite {
public:
    // `read` answers the value the object holds now (a ServerValue<T>); `write(value)` writes
    // one. Does nothing once a read or write has failed.
    template <class T, class Read, class Write> void write(Read read, Write write, const T& value)
    {
        if (failed_) return;
        ServerValue<T> before = read();
        if (before.failed()) {
            failed_.emplace(std::move(before));
            return;
        }
        ServerResult written = write(value);
        // A write whose answer was lost may have been made: it is put back with those before.
        const std::optional<ErrorKind> error = written.error();
        if (!error || *error == ErrorKind::NotReceived || *error == ErrorKind::CutShort)
            undo_.push_back(
                [write, previous = before.take()] { return write(previous).answered(); });
        if (error) failed_.emplace(std::move(written));
    }

    // Answered when every write went through. Else the first read or write that failed,
    // after the writes made before it were put back; `putBack` tells whether they all were.
    // Each finish ends a run: the writes after it are a run of their own.
    [[nodiscard]] ServerResult finish();
    [[nodiscard]] bool putBack() const { return putBack_; }

private:
    std::vector<std::function<bool()>> undo_;
    std::optional<ServerResult> failed_;
    bool putBack_ = true;
};

} // namespace desk
