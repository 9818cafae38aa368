#include "desk/mainwin/MainWindowSettings.h"

#include "desk/mainwin/NodeKinds.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"

#include <algorithm>
#include <cmath>

namespace desk {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kEmpty = QStringLiteral("Empty");

std::optional<float> settingNumber(const QString& key, const QString& defaultValue)
{
    bool ok = false;
    const float value = ui::GetSetting(kSettings, key, defaultValue).trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool shownBySetting(const QString& key)
{
    const QString value = ui::GetSetting(kSettings, key, kEmpty);
    return value.compare(QLatin1String("1"), Qt::CaseInsensitive) == 0 ||
           kinds::same(value, kEmpty);
}

void saveShown(const QString& key, bool shown)
{
    ui::SaveSetting(kSettings, key, shown ? QStringLiteral("1") : QStringLiteral("0"));
}

void saveTwips(const QString& key, int pixels)
{
    ui::SaveSetting(kSettings, key, QString::number(ui::pixelsToTwips(pixels)));
}

} // namespace

QRect storedMainFrame(QRect frame, const std::optional<QRect>& room)
{
    if (const auto left = settingNumber(QStringLiteral("MainLeft"), QStringLiteral("1000")))
        frame.moveLeft(ui::twipsToPixels(*left));
    if (const auto top = settingNumber(QStringLiteral("MainTop"), QStringLiteral("1000")))
        frame.moveTop(ui::twipsToPixels(*top));
    if (const auto width = settingNumber(QStringLiteral("MainWidth"), QStringLiteral("6500")))
        frame.setWidth(std::max(1, ui::twipsToPixels(*width)));
    if (const auto height = settingNumber(QStringLiteral("MainHeight"), QStringLiteral("6500")))
        frame.setHeight(std::max(1, ui::twipsToPixels(*height)));
    if (room) {
        frame.setWidth(std::min(frame.width(), room->width()));
        frame.setHeight(std::min(frame.height(), room->height()));
        frame.moveLeft(std::clamp(frame.left(), room->left(), room->right() + 1 - frame.width()));
        frame.moveTop(std::clamp(frame.top(), room->top(), room->bottom() + 1 - frame.height()));
    }
    return frame;
}

std::optional<int> storedTreeWidth()
{
    if (const auto width = settingNumber(QStringLiteral("TreeWidth"), QStringLiteral("2500")))
        return std::max(0, ui::twipsToPixels(*width));
    return std::nullopt;
}

bool storedToolbarShown()
{
    return shownBySetting(QStringLiteral("MainToolBar"));
}

bool storedStatusBarShown()
{
    return shownBySetting(QStringLiteral("MainStatusBar"));
}

void saveToolbarShown(bool shown)
{
    saveShown(QStringLiteral("MainToolbar"), shown);
}

void saveStatusBarShown(bool shown)
{
    saveShown(QStringLiteral("MainStatusbar"), shown);
}

void saveMainFrame(QPoint position, QSize size, int treeWidth)
{
    saveTwips(QStringLiteral("MainLeft"), position.x());
    saveTwips(QStringLiteral("MainTop"), position.y());
    saveTwips(QStringLiteral("MainWidth"), size.width());
    saveTwips(QStringLiteral("MainHeight"), size.height());
    saveTwips(QStringLiteral("TreeWidth"), treeWidth);
}

} // namespace desk
