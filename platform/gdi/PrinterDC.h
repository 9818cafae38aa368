#pragma once
// Printer device contexts over QPrinter: a system printer, or a PDF file. A document
// whose DOCINFO names an output file (and every document of a PDF context) is written
// as PDF to a temporary file beside the target and renamed into place at EndDoc, so an
// aborted or failed job leaves no half-written file.
#include "platform/gdi/Types.h"

#include <QPageLayout>
#include <QString>

#include <memory>

class QPrinter;

namespace gdi {

// A context on `printer`, which the caller keeps configuring (orientation, paper,
// copies); the context reads it at each document.
HDC createPrinterDC(std::shared_ptr<QPrinter> printer);

// Documents that name no output file go to the PDF file `path` (empty: to the device).
BOOL setPrinterOutputFile(HDC dc, const QString& path);

// The page of a PDF context when none is given: US Letter, portrait, with the quarter
// inch margins of a typical printer.
QPageLayout defaultPdfPageLayout();
// A context whose documents go to the PDF file `path`, at `dpi` pixels per inch.
HDC createPdfDC(const QString& path, const QPageLayout& layout = defaultPdfPageLayout(),
                int dpi = 1200);

} // namespace gdi
