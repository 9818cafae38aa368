#include "desk/reportwin/NoteLook.h"

#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QPlainTextEdit>

#include <algorithm>

namespace desk {

void placeNoteWindow(QWidget& window, const QWidget* reportWindow, const NoteWindowSettings& look)
{
    const QRect owner = reportWindow ? reportWindow->geometry() : QRect();
    const int inside = ui::twipsToPixels(50);
    ui::placeOnScreen(window,
                      QRect(look.left ? ui::twipsToPixels(*look.left) : owner.left() + inside,
                            look.top ? ui::twipsToPixels(*look.top) : owner.top() + inside,
                            std::max(1, ui::twipsToPixels(look.width)),
                            std::max(1, ui::twipsToPixels(look.height))));
}

void applyNoteLook(QPlainTextEdit& box, const NoteWindowSettings& look)
{
    if (!look.fontName.isEmpty()) {
        QFont font(look.fontName);
        font.setPointSizeF(look.fontSize > 0 ? look.fontSize : 10);
        font.setBold(look.fontBold);
        font.setItalic(look.fontItalic);
        box.setFont(font);
    }
    QPalette palette = box.palette();
    if (look.backColor && *look.backColor >= 0) {
        box.setStyleSheet(QString());
        palette.setColor(QPalette::Base, colorOf(*look.backColor));
    }
    if (look.textColor && *look.textColor >= 0)
        palette.setColor(QPalette::Text, colorOf(*look.textColor));
    box.setPalette(palette);
}

QColor colorOf(std::int64_t colorRef)
{
    const auto c = static_cast<std::uint32_t>(colorRef);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

std::int64_t colorRefOf(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace desk
