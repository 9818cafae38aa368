#pragma once
// What the access dialogs share: their help topics, and Esc pressing Help in the dialogs
// whose cancel button Help is.
#include <cstdint>

class QWidget;

namespace desk {

// The topic of the program's help file, as a context-help request.
void showHelpTopic(QWidget* owner, std::int32_t context);
// Esc shows the topic and leaves the dialog open.
void escapeShowsHelp(QWidget* dialog, std::int32_t context);

} // namespace desk
