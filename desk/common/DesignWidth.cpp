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
    // Title bars show their caption in a bold face, a window manager's perhaps larger than the
    // window's own, with the window's picture and its buttons beside it (close, and minimise
    // and maximise where it puts them on every window): about seven lines' height.
    QFont own = window.font();
    own.setBold(true);
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics ownMetrics(own);
    const QFontMetrics titleMetrics(title);
    const QString caption = window.windowTitle();
    return std::max(ownMetrics.horizontalAdvance(caption),
                    titleMetrics.horizontalAdvance(caption)) +
           7 * std::max(ownMetrics.height(), titleMetrics.height());
}

void widenToCaption(QWidget& window)
{
    const int needed = captionWidth(window);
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
