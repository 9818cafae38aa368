#pragma once
// Opening a document with the program associated with its type, with the result codes of
// the platform's shell: a code below 0 or above 32 is success, 0 to 32 a failure that
// ShellErrorText describes. The opener is the program the machine setting "Document
// Opener" names (the desktop's xdg-open by default), started with the path as its one
// argument; its exit status becomes the code: 0 success, 2 (no such file) 2, 3 (no program
// for the type) 31, anything else 0.
#include <QString>

#include <cstdint>

namespace desk::RunAsscApp {

inline constexpr std::int32_t kOpened = 33;

[[nodiscard]] constexpr bool succeeded(std::int32_t code)
{
    return code < 0 || code > 32;
}

// Waits for the opener's answer (a few seconds at most) without letting other events in.
[[nodiscard]] std::int32_t OpenDocument(const QString& path);
// The same: no event is processed while the opener answers, so nothing can run in between.
// `openerPid` (may be null) receives the opener's process id, which is also the session the
// programs it starts stay in (0 when not known).
[[nodiscard]] std::int32_t OpenDocumentAndWait(const QString& path, qint64* openerPid = nullptr);
[[nodiscard]] QString ShellErrorText(std::int32_t code);
// The title of the box that reports a failure: "Run Associated Application Error: " and
// the code.
[[nodiscard]] QString ErrorTitle(std::int32_t code);

} // namespace desk::RunAsscApp
