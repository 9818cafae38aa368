#pragma once
// The common dialog control: one set of properties for the open, save, printer, font
// and colour dialogs and for help, as a form's `CommonDlg` holds it. The Show methods
// go through the CommonDialogService, so tests answer dialogs from a script. A Show
// method returns false when the user cancelled (or the dialog failed) and then leaves
// the result properties as they were.
#include "platform/gdi/Types.h"
#include "platform/ui/Service.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

namespace ui {

// File dialog flags.
constexpr std::int32_t cdlOFNReadOnly = 0x1;
constexpr std::int32_t cdlOFNOverwritePrompt = 0x2;
constexpr std::int32_t cdlOFNHideReadOnly = 0x4;
constexpr std::int32_t cdlOFNNoChangeDir = 0x8;
constexpr std::int32_t cdlOFNAllowMultiselect = 0x200;
constexpr std::int32_t cdlOFNPathMustExist = 0x800;
constexpr std::int32_t cdlOFNFileMustExist = 0x1000;
// Printer dialog flags.
constexpr std::int32_t cdlPDAllPages = 0x0;
constexpr std::int32_t cdlPDSelection = 0x1;
constexpr std::int32_t cdlPDPageNums = 0x2;
constexpr std::int32_t cdlPDNoSelection = 0x4;
constexpr std::int32_t cdlPDNoPageNums = 0x8;
constexpr std::int32_t cdlPDCollate = 0x10;
constexpr std::int32_t cdlPDPrintToFile = 0x20;
constexpr std::int32_t cdlPDPrintSetup = 0x40;
constexpr std::int32_t cdlPDDisablePrintToFile = 0x80000;
constexpr std::int32_t cdlPDHidePrintToFile = 0x100000;
// Font dialog flags.
constexpr std::int32_t cdlCFScreenFonts = 0x1;
constexpr std::int32_t cdlCFPrinterFonts = 0x2;
constexpr std::int32_t cdlCFBoth = 0x3;
constexpr std::int32_t cdlCFEffects = 0x100;
constexpr std::int32_t cdlCFFixedPitchOnly = 0x4000;
// Colour dialog flags.
constexpr std::int32_t cdlCCRGBInit = 0x1;
constexpr std::int32_t cdlCCFullOpen = 0x2;

enum class CommonDialogKind { Open, Save, Printer, Font, Color };

// The control's properties, under the control's names.
struct CommonDialogData {
    std::int32_t Flags = 0;
    // Open and save.
    QString DialogTitle;
    QString FileName; // with several files chosen: the first; all in FileNames
    QStringList FileNames;
    QString FileTitle;            // the chosen file's name without its directory
    QString Filter;               // "Text (*.txt)|*.txt|All Files (*.*)|*.*"
    std::int32_t FilterIndex = 0; // 1-based; 0 means the first
    QString InitDir;
    QString DefaultExt;
    // Printer. With PrinterDefault the dialog works on the program's current printer
    // (ui::currentPrinter()), so what the user chooses is what the next print uses.
    std::int16_t Copies = 1;
    std::int16_t FromPage = 0;
    std::int16_t ToPage = 0;
    std::int16_t Min = 0;
    std::int16_t Max = 0;
    bool PrinterDefault = true;
    // Font.
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    // Colour (and the font's colour with cdlCFEffects).
    gdi::COLORREF Color = 0;
    // Help.
    QString HelpFile;
    std::int32_t HelpCommand = 0;
    std::int32_t HelpContext = 0;
};

class CommonDialogService : public Service<CommonDialogService> {
public:
    // Shows the dialog of `kind` preset from `data`; on OK writes the results into it
    // and returns true.
    virtual bool show(CommonDialogKind kind, CommonDialogData& data, QWidget* owner) = 0;
};
template <> ServiceSlot<CommonDialogService>& Service<CommonDialogService>::slot();

class CommonDialog : public CommonDialogData {
public:
    explicit CommonDialog(QWidget* owner = nullptr) : owner_(owner) {}

    bool ShowOpen() { return show(CommonDialogKind::Open); }
    bool ShowSave() { return show(CommonDialogKind::Save); }
    bool ShowPrinter() { return show(CommonDialogKind::Printer); }
    bool ShowFont() { return show(CommonDialogKind::Font); }
    bool ShowColor() { return show(CommonDialogKind::Color); }
    // Help with HelpFile, HelpCommand and HelpContext (ui/Help.h).
    void ShowHelp();

private:
    bool show(CommonDialogKind kind);
    QWidget* owner_;
};

// "Text (*.txt)|*.txt|Reports|*.rpt;*.bak" -> {"Text (*.txt)", "Reports (*.rpt *.bak)"}:
// the name filters of a file dialog, one per description and pattern pair.
QStringList fileDialogFilters(const QString& filter);

} // namespace ui
