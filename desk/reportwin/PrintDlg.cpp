/*
 * Moves page settings between the current printer and the user's stored settings. Both entry
 * points read the printer's values first, let stored ones replace them, and put the result back on
 * the printer. PrinterSetup then shows the printer dialog: a confirmed dialog writes the printer's
 * resulting values to the settings, while a cancelled one restores the setup taken beforehand.
 * Both work on the one shared printer from ui::currentPrinter(), so a change made here stays in
 * effect for later printing.
 */
#include "desk/reportwin/PrintDlg.h"

#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Settings.h"

#include <QCoreApplication>

#include <limits>

namespace desk {

namespace {

const QString kSection = QStringLiteral("Settings");

// Reads one stored code. The fallback is used only when the key is absent: a stored text that is
// empty, not a number or out of the 16-bit range gives 0 instead. So " 9 " reads as 9, while
// "70000" reads as 0.
std::int16_t storedCode(const char* key, std::int16_t fallback)
{
    // The one-character default marks an absent key, which an empty default could not tell from a
    // key stored with an empty text.
    const QString text = ui::GetSetting(kSection, QString::fromLatin1(key), QStringLiteral("\x01"));
    if (text == QStringLiteral("\x01")) return fallback;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<std::int16_t>(value);
}

} // namespace

PrinterPageSettings PrinterPageSettings::of(const ui::Printer& printer)
{
    return {printer.copies(), printer.duplex(), printer.orientation(), printer.paperSize()};
}

PrinterPageSettings PrinterPageSettings::stored(const PrinterPageSettings& defaults)
{
    PrinterPageSettings s;
    s.orientation = storedCode("PrinterOrientation", defaults.orientation);
    s.duplex = storedCode("PrinterDuplex", defaults.duplex);
    s.paperSize = storedCode("PrinterPaperSize", defaults.paperSize);
    s.copies = storedCode("PrinterCopies", defaults.copies);
    return s;
}

void PrinterPageSettings::applyTo(ui::Printer& printer) const
{
    (void)printer.setCopies(copies);
    (void)printer.setDuplex(duplex);
    (void)printer.setOrientation(orientation);
    (void)printer.setPaperSize(paperSize);
}

void PrinterPageSettings::save() const
{
    (void)ui::SaveSettings(kSection,
                           {{QStringLiteral("PrinterCopies"), QString::number(copies)},
                            {QStringLiteral("PrinterDuplex"), QString::number(duplex)},
                            {QStringLiteral("PrinterOrientation"), QString::number(orientation)},
                            {QStringLiteral("PrinterPaperSize"), QString::number(paperSize)}});
}

std::optional<QString> prepareCurrentPrinter()
{
    ui::Printer& printer = ui::currentPrinter();
    std::optional<QString> device = printer.deviceName();
    if (!device) {
        (void)ui::MsgBox(QStringLiteral("Please install default printer."), ui::vbExclamation);
        return std::nullopt;
    }
    // The printer's own values serve as defaults, so a setting that was never stored is set back
    // to what the printer already had.
    PrinterPageSettings::stored(PrinterPageSettings::of(printer)).applyTo(printer);
    return device;
}

bool PrintDlg::PrinterSetup(QWidget* owner, std::int32_t flags)
{
    ui::Printer& printer = ui::currentPrinter();
    if (!printer.deviceName()) {
        (void)ui::MsgBox(QStringLiteral("Please install default printer."), ui::vbExclamation);
        return false;
    }
    // The dialog works on the current printer: it opens on the kept values, and a Cancel
    // gives the printer back its own, the device as well as its settings.
    const ui::Printer::Setup own = printer.setup();
    PrinterPageSettings::stored(PrinterPageSettings::of(printer)).applyTo(printer);
    ui::CommonDialog dialog(owner);
    dialog.Flags = flags;
    dialog.PrinterDefault = true;
    // Read back from the printer after the stored values were applied, so the dialog opens on the
    // number of copies the printer really holds.
    dialog.Copies = PrinterPageSettings::of(printer).copies;
    if (!dialog.ShowPrinter()) {
        printer.restore(own);
        return false;
    }
    QCoreApplication::processEvents();
    (void)printer.setCopies(dialog.Copies);
    // The settings are read back from the printer instead of taken from the dialog, so a number of
    // copies the printer refused is not stored.
    PrinterPageSettings::of(printer).save();
    return true;
}

} // namespace desk
