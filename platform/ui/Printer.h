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
#include "platform/gdi/Types.h"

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

// The installed printers in the order the system lists them.
std::vector<PrinterInfo> installedPrinters();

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
    // On the system's default printer, or on no device when none is installed.
    Printer();
    ~Printer(); // a document still open is printed
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // ---- device ----
    // Empty when no printer is installed or chosen.
    std::optional<QString> deviceName() const;
    QString driverName() const;
    QString port() const;
    // Makes the installed printer of that name the device; false when there is none.
    bool selectDevice(const QString& deviceName);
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
    // The name as set: the font system draws an unknown name with a substitute, on
    // the printer as on the screen, so a name set is a name the printer has.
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
    bool newPage();
    // The number of the page being drawn: 1 until a page break.
    int page() const { return page_; }
    bool endDoc();
    // Discards the document.
    bool killDoc();

    // The device context (for code that draws on it itself). The printer keeps it; its
    // current font is the printer's font.
    gdi::HDC hDC() const { return dc_; }
    std::shared_ptr<QPrinter> qprinter() const { return printer_; }

    // Test seam: documents are drawn on `dc` (a recording context, say), measured at its
    // resolution, until it is given 0, which returns to the device. A document still open
    // is discarded. The caller keeps the context.
    void drawOn(gdi::HDC dc);

private:
    bool ensurePage();
    void applyFont();
    int dpi() const;
    int toPixels(double twips) const;

    std::shared_ptr<QPrinter> printer_;
    gdi::HDC deviceDc_ = 0; // owned: the context on the device
    gdi::HDC dc_ = 0;       // the one drawn on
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
};

// The program's one printer object.
Printer& currentPrinter();

} // namespace ui
