/*
 * Lays out a small fixed-size question box by hand and reports which button ended it. Ask builds
 * the dialog at the caller's last position and runs it; a click goes to choose, which notes the
 * window's frame before ending the dialog, and Ask copies that frame back for the next question.
 */
#include "lens/ExportConfirmDlg.h"

#include "platform/ui/ModalDialog.h"
#include "platform/ui/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>

namespace lens {

namespace {

// Dialog units of an 8-point MS Sans Serif dialog in pixels: 6 by 13 per 4 by 8 units.
int unitsX(int units)
{
    // Integer division drops the fraction: 213 units are 1278 / 4, so 319 pixels.
    return units * 6 / 4;
}

int unitsY(int units)
{
    return units * 13 / 8;
}

QRect inPixels(int x, int y, int width, int height)
{
    return {unitsX(x), unitsY(y), unitsX(width), unitsY(height)};
}

} // namespace

CExportConfirmDlg::CExportConfirmDlg(const gdi::RECT& placed) : placed_(placed)
{
    setObjectName(QStringLiteral("CExportConfirmDlg"));
    setWindowTitle(QStringLiteral("Interactive Export"));
    setFixedSize(unitsX(213), unitsY(79));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The icon control is given no picture.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("201"));
    icon->setGeometry(inPixels(26, 20, 20, 20));
    auto* text = new QLabel(QStringLiteral("Export this page?"), this);
    text->setGeometry(inPixels(79, 28, 69, 11));
    const struct {
        const char* caption;
        int id;
        int x;
    } buttons[] = {{"&Yes", kYes, 7},
                   {"Yes to &All", kYesToAll, 58},
                   {"&No", kNo, 109},
                   {"Cancel", kCancel, 160}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::number(b.id));
        button->setGeometry(inPixels(b.x, 58, 46, 14));
        button->setDefault(b.id == kYes);
        button->setAutoDefault(b.id == kYes);
        // The id is copied because the button table is local to the constructor and gone by the
        // time of a click.
        const int id = b.id;
        QObject::connect(button, &QPushButton::clicked, this, [this, id] { choose(id); });
    }
    if (placed_.left >= 1 && placed_.top >= 1) move(placed_.left, placed_.top);
}

void CExportConfirmDlg::choose(int id)
{
    const QRect frame = ui::outerFrame(*this);
    // QRect's right and bottom are the last pixels inside, so one is added for the exclusive edges
    // of a RECT.
    placed_ = {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
    done(id);
}

int CExportConfirmDlg::Ask(gdi::RECT& placed)
{
    CExportConfirmDlg dialog(placed);
    const int chosen = ui::runModal(dialog);
    // Cancel and closing the window both return here, so placed changes only after Yes, No or Yes
    // to All.
    if (chosen != kYes && chosen != kNo && chosen != kYesToAll) return kCancel;
    placed = dialog.Placed();
    return chosen;
}

} // namespace lens
