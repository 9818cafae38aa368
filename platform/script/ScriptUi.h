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

} // namespace script
