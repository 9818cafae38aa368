#pragma once
// The place and look the note window and the note list window take from the note window's
// settings.
#include "desk/reportwin/frmAnnotationLogic.h"

#include <QColor>
#include <QPalette>

class QPlainTextEdit;
class QWidget;

namespace desk {

// A kept place (the frame's top left corner, as it is stored) stays on the screen; without
// one the window goes 50 twips inside its report window, below the report window's menu bar
// and toolbars. Neither ever covers those commands: the window goes down below them.
void placeNoteWindow(QWidget& window, const QWidget* reportWindow, const NoteWindowSettings& look);
// The designed look of a note box, the light yellow back colour, set as the box's own colour
// so that a kept colour replaces it the same way at every opening.
void applyDesignedNoteLook(QPlainTextEdit& box);
// The font only when a font name is kept; colours only when kept as plain colours.
void applyNoteLook(QPlainTextEdit& box, const NoteWindowSettings& look);
// The box's back or text colour.
void setNoteColor(QPlainTextEdit& box, QPalette::ColorRole role, const QColor& color);

[[nodiscard]] QColor colorOf(std::int64_t colorRef);
[[nodiscard]] std::int64_t colorRefOf(const QColor& color);

} // namespace desk
