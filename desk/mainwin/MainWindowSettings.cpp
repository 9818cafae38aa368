/*
 * Reads and saves the main window's place, size, tree width and bar visibility, converting between
 * stored twips and pixels. Reads pass through one number parser, so a text that is no usable
 * number comes back as nothing and each caller decides what then stands in for it. Saving gathers
 * the values first and hands them over in a single call. A size goes through a read of its stored
 * text before it is written, so that a window nobody resized does not drift by rounding.
 */
#include "desk/mainwin/MainWindowSettings.h"

#include "desk/mainwin/NodeKinds.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace desk {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kEmpty = QStringLiteral("Empty");

// Empty text fails to parse and gives nothing, and so do "nan" and "inf", which Qt parses as
// numbers and the finite check turns away.
std::optional<float> numberIn(const QString& text)
{
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return static_cast<float>(ui::clampedToScreen(value));
}

std::optional<float> settingNumber(const QString& key, const QString& defaultValue)
{
    return numberIn(ui::GetSetting(kSettings, key, defaultValue));
}

// An absent setting reads as the default "Empty" and counts as shown; "0" or any text other than
// these two hides the bar.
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

using Values = std::vector<std::pair<QString, QString>>;

void addTwips(Values& values, const QString& key, int pixels)
{
    values.emplace_back(key, QString::number(std::lround(ui::pixelsToTwips(pixels))));
}

// A size that still converts to the pixels shown keeps the twips it was read as, so that
// stored sizes read back unchanged at any font; another is saved as whole design twips.
// The kept text is saved again with the others, so that the frame stays one program's.
void addDesignTwips(Values& values, const QString& key, int pixels, int (*toPixels)(double),
                    double (*toTwips)(int))
{
    // Read once: the text kept is the text that was measured.
    const QString text = ui::GetSetting(kSettings, key);
    if (const auto stored = numberIn(text); stored && toPixels(*stored) == pixels) {
        values.emplace_back(key, text);
        return;
    }
    values.emplace_back(key, QString::number(std::lround(toTwips(pixels))));
}

} // namespace

QRect storedMainFrame(QRect frame)
{
    // Moving the left and top edges keeps the size, and setting width and height keeps the corner,
    // so one unreadable value leaves the other three in force.
    if (const auto left = settingNumber(QStringLiteral("MainLeft"), QStringLiteral("1000")))
        frame.moveLeft(ui::twipsToPixels(*left));
    if (const auto top = settingNumber(QStringLiteral("MainTop"), QStringLiteral("1000")))
        frame.moveTop(ui::twipsToPixels(*top));
    // At least one pixel, so that a stored zero or negative size cannot make the rectangle empty.
    if (const auto width = settingNumber(QStringLiteral("MainWidth"), QStringLiteral("6500")))
        frame.setWidth(std::max(1, ui::designTwipsToPixelsX(*width)));
    if (const auto height = settingNumber(QStringLiteral("MainHeight"), QStringLiteral("6500")))
        frame.setHeight(std::max(1, ui::designTwipsToPixelsY(*height)));
    return frame;
}

bool storedMainWidth()
{
    // The empty default makes an absent setting fail to parse, where a numeric default would
    // report a width nobody stored.
    return settingNumber(QStringLiteral("MainWidth"), QString()).has_value();
}

bool storedTreeWidthGiven()
{
    return settingNumber(QStringLiteral("TreeWidth"), QString()).has_value();
}

std::optional<int> storedTreeWidth(int windowWidth)
{
    // For a window 1000 pixels wide the tree gets at most 750. The inner max keeps the upper bound
    // from falling below 0, since std::clamp needs its bounds in order.
    if (const auto width = settingNumber(QStringLiteral("TreeWidth"), QStringLiteral("2500")))
        return std::clamp(ui::designTwipsToPixelsX(*width), 0, std::max(0, windowWidth * 3 / 4));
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

void saveMainFrame(QPoint position, QSize size, std::optional<int> treeWidth)
{
    Values values;
    addTwips(values, QStringLiteral("MainLeft"), position.x());
    addTwips(values, QStringLiteral("MainTop"), position.y());
    addDesignTwips(values, QStringLiteral("MainWidth"), size.width(), ui::designTwipsToPixelsX,
                   ui::pixelsToDesignTwipsX);
    addDesignTwips(values, QStringLiteral("MainHeight"), size.height(), ui::designTwipsToPixelsY,
                   ui::pixelsToDesignTwipsY);
    if (treeWidth)
        addDesignTwips(values, QStringLiteral("TreeWidth"), *treeWidth, ui::designTwipsToPixelsX,
                       ui::pixelsToDesignTwipsX);
    (void)ui::SaveSettings(kSettings, values);
}

} // namespace desk
