#pragma once
// What each right the version gives the user is needed for in the report window: the menu
// commands (and their keys), the toolbar buttons, and the reads the window makes on its own
// as pages change and it activates. One table: the window disables what a denied right
// needs from it, and a read of its own asks the table which right it needs before it is made,
// so that a user without the right is neither offered the command nor met by the server's
// refusal of a read nobody asked for.
#include "desk/server/ReportVersionRights.h"

#include <span>

namespace desk {

// The reads the window makes without a command: the note of each page shown, and whether any
// page has a note (the status bar's notes-list panel).
enum class OwnRead { PageNote, NotedPages };

struct DeniedButton {
    const char* toolbar; // "Standard" or "Export"
    const char* key;
    const char* tip; // the tip a disabled button shows; null: it keeps its own
};

struct RightNeeds {
    VersionRight right;
    std::span<const char* const> commands;
    std::span<const DeniedButton> buttons;
    std::span<const OwnRead> reads;
    // A menu item that shows a state the right decides: unchecked without it.
    const char* unchecked = nullptr;
};

// Every right with what it is needed for.
[[nodiscard]] std::span<const RightNeeds> rightNeeds();
// The right a read of the window's own needs.
[[nodiscard]] VersionRight rightFor(OwnRead read);

} // namespace desk
