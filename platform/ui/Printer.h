#pragma once
// The toolkit's printer object: one current printer for the program with its device,
// page settings, font and device context, and printing in twips (1/1440 inch) measured
// from the top-left corner of the printable area: a current position, text that ends
// its line, lines and boxes, page breaks, the page number and the end of the document.
// Everything it draws goes through its device context (gdi), the same context that
// hDC() hands to code that draws itself (the viewer control), so both measure alike.
//
// The first drawing starts the document and its first page; endDoc() prints it.
// Output goes to the printer device, or to a PDF file when one is set.
//
// Beside the system's printers there is always the PDF-file printer, as every print
// dialog here offers it; it is the default printer of a system without one. Each of its
// documents goes to a file the user chooses: in the print dialog shown for that job, or
// else in a save dialog as the document starts.
#include "platform/gdi/Types.h"
#include "platform/win/Types.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace ui {

struct PrinterInfo {
    QString deviceName;
    QString driverName; // the printer's make and model
    QString port;       // its location
};

// The PDF-file printer's device name, as the print dialog lists it.
QString pdfFilePrinterName();

// Asks the user for the file a document of the PDF-file printer goes to (a save dialog
// named for the document); empty after a cancel, nothing when that printer is not offered.
[[nodiscard]] std::optional<QString> choosePdfFile(const QString& docName);

// The installed printers in the order the system lists them, then the PDF-file printer,
// then the devices added below.
std::vector<PrinterInfo> installedPrinters();

// A print device beside the system's (a test's recording device): listed among the
// installed printers and chosen like them; its documents are drawn on `dc`, which the
// caller keeps. Removing it returns the program's printer to its default device when
// it was on it.
void addPrintDevice(const PrinterInfo& info, gdi::HDC dc);
void removePrintDevice(const QString& deviceName);

// Test seam: whether the PDF-file printer is offered (it is unless a test says otherwise);
// without it a system without printers leaves the printer on no device.
void offerPdfFilePrinter(bool offered);

// Orientation, duplex and paper size use the platform's device-mode numbers.
constexpr std::int16_t vbPRORPortrait = 1;
constexpr std::int16_t vbPRORLandscape = 2;
constexpr std::int16_t vbPRDPSimplex = 1;
constexpr std::int16_t vbPRDPVertical = 2;
constexpr std::int16_t vbPRDPHorizontal = 3;
constexpr std::int16_t vbPRPSLetter = 1;
constexpr std::int16_t vbPRPSLegal = 5;
constexpr std::int16_t vbPRPSA4 = 9;
constexpr std::int16_t vbPRPSUser = 256;

class Printer {
public:
    // The device and the page settings a print dialog can change, to be given back after
    // a cancel.
    struct Setup {
        std::optional<QString> deviceName;
        QString chosenFile; // the file a print dialog named for the PDF-file printer
        std::int16_t copies = 1;
        std::int16_t duplex = vbPRDPSimplex;
        std::int16_t orientation = vbPRORPortrait;
        std::int16_t paperSize = vbPRPSLetter;
    };

    // On the system's default printer, else on the PDF-file printer.
    Printer();
    ~Printer(); // a document still open is printed
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // ---- device ----
    // Empty when there is no device to print on.
    std::optional<QString> deviceName() const;
    QString driverName() const;
    QString port() const;
    // Makes the installed printer of that name the device; false when there is none or a
    // document is open.
    bool selectDevice(const QString& deviceName);
    // The system's default printer, else the PDF-file printer, else no device.
    void selectDefaultDevice();

    [[nodiscard]] Setup setup() const;
    // The device (when it is still there) and each page setting the printer takes.
    void restore(const Setup& setup);
    // Documents go to this PDF file instead of the device; empty returns to the device.
    void setOutputFile(const QString& path);
    QString outputFile() const { return outputFile_; }
    void setDocName(const QString& name) { docName_ = name; }

    // ---- page settings; a setter returns false for a value the printer refuses ----
    std::int16_t orientation() const;
    bool setOrientation(std::int16_t orientation);
    std::int16_t paperSize() const;
    bool setPaperSize(std::int16_t paperSize);
    std::int16_t duplex() const;
    bool setDuplex(std::int16_t duplex);
    std::int16_t copies() const;
    bool setCopies(std::int16_t copies);

    // ---- font ----
    // The face the printer prints in: the name as set when the font system has it (by
    // itself or by a metric-compatible alias), else the family it falls back to.
    QString fontName() const { return fontName_; }
    void setFontName(const QString& name);
    double fontSize() const { return fontSize_; }
    void setFontSize(double points);
    bool fontBold() const { return fontWeight_ >= 700; }
    void setFontBold(bool bold);
    bool fontItalic() const { return fontItalic_; }
    void setFontItalic(bool italic);
    bool fontUnderline() const { return fontUnderline_; }
    void setFontUnderline(bool underline);
    std::int16_t fontWeight() const { return fontWeight_; }
    void setFontWeight(std::int16_t weight);

    // ---- geometry in twips ----
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    double scaleWidth() const;
    double scaleHeight() const;
    double textWidth(const QString& text) const;
    // The height of the text's lines, each the font's line height.
    double textHeight(const QString& text) const;

    // ---- drawing; each returns false when the operation failed ----
    // Starts the document and its first page now rather than at the first drawing, so a
    // caller learns whether the job can start at all; true when a document is open.
    bool startDoc();
    // Prints at the current position and ends the line: x back to 0, y down one line
    // per line of the text ("\n" or "\r\n" separated).
    bool print(const QString& text);
    // A line from (x1, y1) to (x2, y2); the current position moves to its end.
    bool line(double x1, double y1, double x2, double y2);
    // An unfilled rectangle with those corners.
    bool box(double x1, double y1, double x2, double y2);
    // False when the next sheet could not be started: the document is cut short there, and
    // its end drops it rather than hand on what was drawn before.
    bool newPage();
    // The number of the page being drawn: 1 until a page break.
    int page() const { return page_; }
    // False when the document was not taken (a printer that refused it, a PDF file that
    // could not be put in place) or was cut short by a sheet that did not start: nothing was
    // printed, and the last error says why.
    [[nodiscard]] bool endDoc();
    // Discards the document.
    bool killDoc();

    // The device context (for code that draws on it itself). The printer keeps it; its
    // current font is the printer's font.
    gdi::HDC hDC() const { return dc_; }
    // The page settings of every device, and the device itself for the system's printers
    // and the PDF-file printer, which a print dialog works on.
    std::shared_ptr<QPrinter> qprinter() const { return printer_; }

private:
    // The installed printer's entry of the device; empty without one.
    PrinterInfo deviceInfo() const;
    // The device's own QPrinter is in PDF format: on the PDF-file printer, or on no device
    // when that is not offered.
    bool onPdfFormat() const;
    // Draws on `dc` (an added device's) or, given 0, on the device's own context.
    void drawOn(gdi::HDC dc);
    bool ensurePage();
    void applyFont();
    int dpi() const;
    int toPixels(double twips) const;

    std::shared_ptr<QPrinter> printer_;
    gdi::HDC deviceDc_ = 0; // owned: the context on the device
    gdi::HDC dc_ = 0;       // the one drawn on
    QString addedDevice_;   // the added device drawn on, if any
    gdi::HFONT font_ = 0;
    QString outputFile_;
    QString docName_;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10.0;
    std::int16_t fontWeight_ = 400;
    bool fontItalic_ = false;
    bool fontUnderline_ = false;
    double currentX_ = 0;
    double currentY_ = 0;
    bool inDocument_ = false;
    int page_ = 1;
    // Why the document was cut short (a sheet that did not start); 0 while it is whole.
    win::DWORD cutShort_ = 0;
};

// The program's one printer object.
Printer& currentPrinter();

} // namespace ui
