#include "desk/common/DesignWidth.h"

#include "platform/ui/Twips.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLayout>

#include <algorithm>

namespace desk {

int captionWidth(const QDialog& dialog)
{
    // Title bars show their caption in a bold face; the picture and the close button take
    // about two lines' height each.
    QFont font = dialog.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(dialog.windowTitle()) + 4 * metrics.height();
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
