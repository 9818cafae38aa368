#pragma once
// What MsgBox and InputBox show. The host's default goes through the forms toolkit's
// services (message boxes and modal dialogs), so tests script the answers.
#include "platform/script/Value.h"

#include <memory>
#include <optional>

namespace script {

class ScriptUi {
public:
    virtual ~ScriptUi() = default;
    // The answer number of the button pressed. An empty title means the program's.
    virtual std::int32_t msgBox(const Text& prompt, std::int32_t style, const Text& title) = 0;
    // The text entered, or nothing when cancelled.
    virtual std::optional<Text> inputBox(const Text& prompt, const Text& title,
                                         const Text& initial) = 0;
};

std::shared_ptr<ScriptUi> toolkitScriptUi();

// What a box shows of a text a script made: its first kShownTextLength characters, and "..."
// when there were more. A box laid out over millions of characters freezes its window for
// minutes before it appears; the language's own prompts hold about a thousand.
constexpr std::size_t kShownTextLength = 1024;
[[nodiscard]] Text shownText(std::u16string_view text);

} // namespace script
