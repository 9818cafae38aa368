#pragma once
// The client library shows no window of its own: where it has something to tell the user
// it asks the host through this hook (QvDesk wires it to its message-box service). The
// style and answer numbers are the classic ones (OK 0, OK/Cancel 1, Yes/No/Cancel 3,
// Yes/No 4; answers OK 1, Cancel 2, Yes 6, No 7). Without a hook no box is shown and the
// caller's default answer is taken. Text is ANSI.
#include <functional>
#include <string_view>

namespace qvlink {

inline constexpr int kMbOk = 0;
inline constexpr int kIdOk = 1;

using MessageBoxHook = std::function<int(std::string_view text, int style)>;

// Installs the hook for the whole process; an empty function removes it.
void setMessageBoxHook(MessageBoxHook hook);
// The hook's answer, or `defaultAnswer` when no hook is installed.
int showMessageBox(std::string_view text, int style, int defaultAnswer);

} // namespace qvlink
