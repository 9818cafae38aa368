#pragma once
// What the viewer's print and export runs answer, told apart once for every window that
// starts one: the run went through (and whether the page shown before came back), the user
// cancelled it, chose no page, the server refused a page part-way, or it failed otherwise
// (the number then says why). Each end but the first two leaves the user's file as it was and
// prints nothing.
#include <QString>

#include <cstdint>

namespace desk {

enum class RunEnd {
    Done,
    DoneButNotShownAgain,
    Cancelled,
    NothingChosen,
    PageRefused,
    Failed,
};

[[nodiscard]] RunEnd runEndOf(std::int32_t result);

// What a run is, in the boxes' words.
enum class RunKind { Export, Print };

// The box of a cancelled run, of an export with no page chosen, and the words after a
// failure's first line when a page was refused part-way.
[[nodiscard]] QString runCancelledText(RunKind kind);
[[nodiscard]] QString nothingChosenText();
[[nodiscard]] QString pageRefusedText(RunKind kind);

} // namespace desk
