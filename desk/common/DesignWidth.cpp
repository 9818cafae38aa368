#include "desk/common/DesignWidth.h"

#include "platform/ui/Twips.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>

#include <algorithm>

namespace desk {

int captionWidth(const QWidget& window)
{
    // Title bars show their caption in a bold face; the picture and the close button take
    // about two lines' height each.
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window.windowTitle()) + 4 * metrics.height();
}

void widenToCaption(QWidget& window)
{
    // A window manager's title bar may use a larger face than the window's own and puts more
    // buttons beside it (minimise, maximise): room for three more lines' height.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics title(font);
    const int needed = std::max(captionWidth(window),
                                title.horizontalAdvance(window.windowTitle()) +
                                    7 * std::max(title.height(), window.fontMetrics().height()));
    if (window.width() < needed) window.resize(needed, window.height());
}

void keepCaptionWidth(QDialog& dialog)
{
    auto* box = qobject_cast<QBoxLayout*>(dialog.layout());
    if (!box) return;
    const QMargins margins = box->contentsMargins();
    box->addStrut(captionWidth(dialog) - margins.left() - margins.right());
}

void keepDesignWidth(QDialog& dialog, QWidget& rule, double designTwips)
{
    int margins = 0;
    if (const QLayout* layout = dialog.layout())
        margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    const int width = std::max(ui::designTwipsToPixelsX(designTwips), captionWidth(dialog));
    rule.setMinimumWidth(width - margins);
}

} // namespace desk
