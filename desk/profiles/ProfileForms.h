#pragma once
// What the profile administration dialogs share: how a load ends (shown, or closed with or
// without a box), name boxes (letters become capitals; capitals, digits, "_" and
// backspace are taken, pasted text held to the same rule) and number boxes (digits, "."
// and backspace), each refusing other keys with a beep, and showing a box a logic asked for.
#include "desk/common/SelectAllOnEntry.h"
#include "desk/common/ShowBox.h"
#include "platform/ui/MessageBox.h"

#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace desk {

struct DialogLoad {
    bool shown = false;
    // The box shown before the dialog closes itself.
    std::optional<ui::MessageBoxRequest> box{};

    [[nodiscard]] static DialogLoad show() { return {true, std::nullopt}; }
    [[nodiscard]] static DialogLoad close(std::optional<ui::MessageBoxRequest> box = {})
    {
        return {false, std::move(box)};
    }
};

// `accepted` runs for every key the box takes, before it takes effect.
void installProfileNameBox(QLineEdit* box, std::function<void()> accepted = {});
void installProfileNumberBox(QLineEdit* box, std::function<void()> accepted = {});
// Descriptions: blanks, letters, digits, "_" and backspace, case kept.
void installDescriptionBox(QLineEdit* box);
// Counts: digits only (backspace beeps too; select the text and type over it).
void installDigitBox(QLineEdit* box);

// The topic of `context` in the help file the definition-mode dialogs name bare, "Quiv.hlp".
void showDefinitionHelp(std::int32_t context);
// The box a dialog's Load asked for, if any; then whether the dialog is to be shown.
[[nodiscard]] bool shownAfter(const DialogLoad& load, QWidget* owner);

} // namespace desk
