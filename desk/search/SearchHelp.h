#pragma once
// The Help buttons of the index search dialogs: the help file's secondary window at the
// dialog's context.
#include <cstdint>

class QWidget;

namespace desk {

void showSearchHelp(QWidget* dialog, std::int32_t context);

} // namespace desk
