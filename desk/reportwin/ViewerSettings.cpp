#include "desk/reportwin/ViewerSettings.h"

#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"

#include <cmath>
#include <utility>
#include <vector>

namespace desk {

namespace {

const QString kSettings = QStringLiteral("Settings");

// A stored number; a text that reads as none keeps the default, as the window itself
// only ever writes numbers there.
double numberOf(const QString& key, double defaultValue)
{
    bool ok = false;
    const double value =
        ui::GetSetting(kSettings, key, QString::number(defaultValue)).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

} // namespace

bool settingIsOn(const QString& key)
{
    bool ok = false;
    const double value =
        ui::GetSetting(kSettings, key, QStringLiteral("1")).trimmed().toDouble(&ok);
    return ok && value == 1.0;
}

namespace {

QString onOffText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void saveOnOffSetting(const QString& key, bool on)
{
    ui::SaveSetting(kSettings, key, onOffText(on));
}

void savePrintVersionChoices(bool fitToPage, bool skipLastPage)
{
    (void)ui::SaveSettings(kSettings,
                           {{QStringLiteral("PrinterFitToPage"), onOffText(fitToPage)},
                            {QStringLiteral("PrinterSkipLastPage"), onOffText(skipLastPage)}});
}

ViewerSettings ViewerSettings::read()
{
    ViewerSettings s;
    // A file may hold any number: sizes stay within the screens.
    s.width =
        static_cast<float>(ui::clampedToScreen(numberOf(QStringLiteral("ViewerWidth"), 6500)));
    s.height =
        static_cast<float>(ui::clampedToScreen(numberOf(QStringLiteral("ViewerHeight"), 6500)));
    // A state outside the three known ones opens the window maximised, like no setting.
    const double state = numberOf(QStringLiteral("ViewerWindowState"), kStateMaximized);
    s.windowState = state == kStateNormal || state == kStateMinimized ? static_cast<int>(state)
                                                                      : kStateMaximized;
    s.standardToolbar = settingIsOn(QStringLiteral("ViewStandardToolbar"));
    s.browseToolbar = settingIsOn(QStringLiteral("ViewBrowseToolbar"));
    s.exportToolbar = settingIsOn(QStringLiteral("ViewExportToolbar"));
    s.definitionToolbar = settingIsOn(QStringLiteral("ViewDefinitionToolbar"));
    s.statusBar = settingIsOn(QStringLiteral("ViewStatusbar"));
    s.annotations = settingIsOn(QStringLiteral("ViewAnnotations"));
    s.overlay = settingIsOn(QStringLiteral("ViewOverlay"));
    s.reportFields = settingIsOn(QStringLiteral("ViewReportFields"));
    s.indexFields = settingIsOn(QStringLiteral("ViewIndexFields"));
    s.exportFields = settingIsOn(QStringLiteral("ViewExportFields"));
    s.font = ui::GetSetting(kSettings, QStringLiteral("ViewFont"), QString());
    if (!s.font.isEmpty())
        s.fontSize = ui::GetSetting(kSettings, QStringLiteral("ViewFontSize"), QStringLiteral("9"))
                         .trimmed()
                         .replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

void saveViewerFont(const QString& name, double size)
{
    // Seven digits, as a single-precision number is written, in the one form every locale
    // reads back (a user's locale may write digits or a decimal mark no other one reads).
    (void)ui::SaveSettings(
        kSettings, {{QStringLiteral("ViewFont"), name},
                    {QStringLiteral("ViewFontSize"),
                     QString::number(static_cast<double>(static_cast<float>(size)), 'g', 7)}});
}

void saveViewerPlacement(std::int32_t windowState, double width, double height)
{
    if (windowState == kStateMinimized) return;
    std::vector<std::pair<QString, QString>> values{
        {QStringLiteral("ViewerWindowState"), QString::number(windowState)}};
    if (windowState == kStateNormal) {
        values.emplace_back(QStringLiteral("ViewerWidth"), QString::number(width));
        values.emplace_back(QStringLiteral("ViewerHeight"), QString::number(height));
    }
    (void)ui::SaveSettings(kSettings, values);
}

} // namespace desk
