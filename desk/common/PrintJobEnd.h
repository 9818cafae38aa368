#pragma once
// The end of a print job is where a printer takes the document and where the PDF-file
// printer puts its file in place: a job whose end failed printed nothing, and is told.
#include <QString>

class QWidget;

namespace ui {
class Printer;
}

namespace desk {

// Ends the printer's document; when that fails, says "Unable to finish printing " + `what`
// with the error number, and answers false.
[[nodiscard]] bool endPrintJob(ui::Printer& printer, const QString& what, QWidget* owner);

} // namespace desk
