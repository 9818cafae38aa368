#pragma once
// Printer setup: the user chooses the printer and its page settings in the printer dialog;
// the chosen printer stays the program's current printer until it ends, and its copies,
// duplex mode, orientation and paper size are kept per user, to be applied again each time
// a print dialog opens. The settings are the platform's device-mode codes (ui/Printer.h).
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace ui {
class Printer;
}

namespace desk {

struct PrinterPageSettings {
    std::int16_t copies = 0;
    std::int16_t duplex = 0;
    std::int16_t orientation = 0;
    std::int16_t paperSize = 0;

    bool operator==(const PrinterPageSettings&) const = default;

    // The printer's own values.
    [[nodiscard]] static PrinterPageSettings of(const ui::Printer& printer);
    // The kept values ("PrinterCopies", "PrinterDuplex", "PrinterOrientation",
    // "PrinterPaperSize"), each absent one the default's; a kept text that is no number
    // reads 0, which no printer takes.
    [[nodiscard]] static PrinterPageSettings stored(const PrinterPageSettings& defaults);
    // Copies, duplex, orientation and paper size, in this order; a value the printer
    // refuses is skipped.
    void applyTo(ui::Printer& printer) const;
    void save() const;
};

// What a print dialog does as it opens: the current printer's device name, with the kept
// page settings applied to it; without a printer the box "Please install default printer."
// and nothing.
[[nodiscard]] std::optional<QString> prepareCurrentPrinter();

namespace PrintDlg {
// True when the user confirmed the dialog. Without a printer it says so and returns false.
bool PrinterSetup(QWidget* owner, std::int32_t flags);
} // namespace PrintDlg

} // namespace desk
