#pragma once
// The end of a print job is where a printer takes the document and where the PDF-file
// printer puts its file in place: a job whose end failed printed nothing, and is reported;
// so is one that could not start.
#include <QString>

class QWidget;

namespace ui {
class Printer;
}

namespace desk {

// Starts the printer's document; when that fails, says "Unable to start printing " + `what`
// with the error number, unless the user cancelled choosing the PDF-file printer's file,
// and answers false.
[[nodiscard]] bool startPrintJob(ui::Printer& printer, const QString& what, QWidget* owner);
// Ends the printer's document; when that fails, says "Unable to finish printing " + `what`
// with the error number, and answers false.
[[nodiscard]] bool endPrintJob(ui::Printer& printer, const QString& what, QWidget* owner);

} // namespace desk
