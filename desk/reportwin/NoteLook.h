#pragma once
// The place and look the note window and the note list window take from the note window's
// settings.
#include "desk/reportwin/frmAnnotationLogic.h"

#include <QColor>

class QPlainTextEdit;
class QWidget;

namespace desk {

// A kept place stays on the screen; without one the window goes 50 twips inside its report
// window.
void placeNoteWindow(QWidget& window, const QWidget* reportWindow, const NoteWindowSettings& look);
// The font only when a font name is kept; colours only when kept as plain colours.
void applyNoteLook(QPlainTextEdit& box, const NoteWindowSettings& look);

[[nodiscard]] QColor colorOf(std::int64_t colorRef);
[[nodiscard]] std::int64_t colorRefOf(const QColor& color);

} // namespace desk
