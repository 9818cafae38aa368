#pragma once
// Printer device contexts over QPrinter: a system printer, the PDF-file printer, or a PDF
// file. A document whose DOCINFO names an output file (and every document of a PDF
// context) replaces that file by the rule of every file the user names
// (platform/win/ReplacedFile.h): written as PDF to a temporary and put in place at EndDoc,
// so an aborted or failed job leaves the file as it was; a pipe or device gets the PDF as
// it is; an existing file keeps its mode and hard links.
#include "platform/gdi/Types.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace gdi {

// A context on `printer`, which the caller keeps configuring (orientation, paper,
// copies); the context reads it at each document.
HDC createPrinterDC(std::shared_ptr<QPrinter> printer);

// Documents that name no output file go to the PDF file `path` (empty: to the device).
BOOL setPrinterOutputFile(HDC dc, const QString& path);

// Asks the user where a document goes; gets the document's name, answers the path, empty
// for a cancel, or nothing when there is no PDF-file printer to print on.
using PrinterFileChooser = std::function<std::optional<QString>(const QString& docName)>;
// A printer context whose QPrinter is in PDF format is the PDF-file printer: a document
// that names no output file goes to the file the QPrinter names (chosen in a print dialog,
// for that one document), else to the one `chooser` answers; a cancel fails StartDoc with
// ERROR_CANCELLED, no chooser or no answer with ERROR_INVALID_PRINTER_NAME.
BOOL setPrinterFileChooser(HDC dc, PrinterFileChooser chooser);
// Puts `printer` on the PDF-file printer with the file chosen for its next document
// (empty: none, the chooser asks).
void setPdfFilePrinter(QPrinter& printer, const QString& chosenFile);

// The page of a PDF context when none is given: US Letter, portrait, with the quarter
// inch margins of a typical printer.
QPageLayout defaultPdfPageLayout();
// A context whose documents go to the PDF file `path`, at `dpi` pixels per inch.
HDC createPdfDC(const QString& path, const QPageLayout& layout = defaultPdfPageLayout(),
                int dpi = 1200);

} // namespace gdi
