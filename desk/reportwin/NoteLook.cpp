#include "desk/reportwin/NoteLook.h"

#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace desk {

namespace {

// Where the report window's commands lie on the screen: its menu bar and its toolbars, those
// in sight; empty when it shows none.
QRect commandsOf(const QWidget* reportWindow)
{
    QRect commands;
    if (!reportWindow) return commands;
    const auto* main = qobject_cast<const QMainWindow*>(reportWindow);
    std::vector<const QWidget*> bars;
    if (main && main->menuWidget()) bars.push_back(main->menuWidget());
    for (const QToolBar* bar : reportWindow->findChildren<QToolBar*>())
        bars.push_back(bar);
    for (const QWidget* bar : bars)
        if (bar->isVisibleTo(reportWindow) && !bar->size().isEmpty())
            commands |= QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    return commands;
}

} // namespace

void placeNoteWindow(QWidget& window, const QWidget* reportWindow, const NoteWindowSettings& look)
{
    const QRect owner = reportWindow ? reportWindow->geometry() : QRect();
    const QRect commands = commandsOf(reportWindow);
    const int inside = ui::twipsToPixels(50);
    const int below = commands.isEmpty() ? owner.top() : commands.bottom() + 1;
    // The stored place is the frame's, as the window's own position is.
    QRect frame(look.left ? ui::twipsToPixels(*look.left) : owner.left() + inside,
                look.top ? ui::twipsToPixels(*look.top) : below + inside,
                std::max(1, ui::twipsToPixels(look.width)),
                std::max(1, ui::twipsToPixels(look.height)));
    if (!commands.isEmpty() && frame.intersects(commands)) frame.moveTop(commands.bottom() + 1);
    // Below the commands it keeps to the room the screen has there: kept on the screen by
    // moving it up, it would cover them again. Shorter, it keeps them and the screen's edge.
    if (const auto room = ui::availableAreaAt(frame); room && !commands.isEmpty()) {
        const QMargins edge = ui::knownFrame(window);
        const int roomBelow = room->bottom() - edge.bottom() - frame.top() + 1;
        const int least = ui::twipsToPixels(1000);
        if (frame.bottom() > room->bottom() - edge.bottom() && roomBelow >= least)
            frame.setHeight(roomBelow);
    }
    ui::placeOnScreen(window, frame);
}

void applyDesignedNoteLook(QPlainTextEdit& box)
{
    setNoteColor(box, QPalette::Base, QColor(255, 255, 128));
}

void setNoteColor(QPlainTextEdit& box, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    box.setPalette(palette);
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
    if (look.backColor && *look.backColor >= 0)
        setNoteColor(box, QPalette::Base, colorOf(*look.backColor));
    if (look.textColor && *look.textColor >= 0)
        setNoteColor(box, QPalette::Text, colorOf(*look.textColor));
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
