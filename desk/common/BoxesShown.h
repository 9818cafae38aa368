#pragma once
// How many boxes one user action showed. A command that showed none went through or was
// cancelled; one that showed a box over a lost connection failed for that cause, and a window
// stops offering it rather than let each further click fail and say so again.
#include <functional>

namespace desk {

// Runs the command with every box it shows counted (its dialogs' boxes too, each shown as it
// came) and answers how many it showed. Nested calls count for the outer one as well.
[[nodiscard]] int boxesShown(const std::function<void()>& command);

} // namespace desk
