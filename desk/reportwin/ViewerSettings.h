#pragma once
// The report window's per-user settings in the section "Settings": the window's size and
// state (read at load, written when it closes) and the View menu's check items and font.
#include <QString>

#include <cstdint>

namespace desk {

// The window states the settings store.
inline constexpr std::int32_t kStateNormal = 0;
inline constexpr std::int32_t kStateMinimized = 1;
inline constexpr std::int32_t kStateMaximized = 2;

struct ViewerSettings {
    double width = 6500;  // twips
    double height = 6500; // twips
    std::int32_t windowState = kStateMaximized;
    bool standardToolbar = true;
    bool browseToolbar = true;
    bool exportToolbar = true;
    bool definitionToolbar = true;
    bool statusBar = true;
    bool annotations = true;
    bool overlay = true;
    bool reportFields = true;
    bool indexFields = true;
    bool exportFields = true;
    QString font;           // empty: the viewer keeps its own
    QString fontSize = "9"; // read only with a font; "." before its decimals

    [[nodiscard]] static ViewerSettings read();
};

// An on/off setting: on exactly when the stored text reads as the number 1 (an absent key
// is on).
[[nodiscard]] bool settingIsOn(const QString& key);
void saveOnOffSetting(const QString& key, bool on);
// The choices of Print Version, "PrinterFitToPage" and "PrinterSkipLastPage", saved as one
// change of the settings file.
void savePrintVersionChoices(bool fitToPage, bool skipLastPage);

// The font the user chose: "ViewFont" and "ViewFontSize", the size as the decimal text of a
// single-precision number in the user's own format. Reading takes "." or "," as its point.
void saveViewerFont(const QString& name, double size);

// What a closing window stores: its state unless minimised, its size when normal.
void saveViewerPlacement(std::int32_t windowState, double width, double height);

} // namespace desk
