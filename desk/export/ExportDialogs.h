#pragma once
// What the export dialogs' widgets share: name boxes (capitals, digits, underscore and,
// in the item editors, a space; pasted text held to the same rule), number boxes (digits
// and one point), boxes that select their text when entered, Help as the dialog's cancel
// button (Esc opens help), and help at a context of the program's help file.
#include "desk/common/SelectAllOnEntry.h"
#include "desk/common/ShowBox.h"
#include <QtGlobal>

#include <cstdint>
#include <functional>

namespace ui {
struct MessageBoxRequest;
}

class QDialog;
class QLineEdit;
class QWidget;

namespace desk {

// `typed` runs for every key typed into the box, refused ones too.
void installNameBox(QLineEdit* box, bool spaceAllowed, std::function<void()> typed = {});
void installNumberBox(QLineEdit* box, std::function<void()> typed = {});
void escapeOpensHelp(QDialog* dialog, std::function<void()> help);

} // namespace desk
