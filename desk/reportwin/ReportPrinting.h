#pragma once
// Printing pages of the report window's version through its viewer on the current
// printer: File > Print and the toolbar's Print button ask the Print dialog what to print,
// then the viewer prints it, on the printer or into a PDF file.
#include <QString>

#include <cstdint>

namespace desk {

class frmReportView;
struct ViewerFont;

// The viewer prints in the font of the context it is given: the current printer takes the
// viewer's font. False when the printer has no such font; it then keeps its own.
[[nodiscard]] bool printInViewerFont(const ViewerFont& font);
QString fontNotAvailableText();

// What the Print dialog answered.
struct PrintRequest {
    bool current = false;
    bool range = false;
    bool filter = false; // otherwise all pages
    QString pages;       // the range as typed
    bool fitToPage = false;
    bool toFile = false;
};

class ReportPrinting {
public:
    explicit ReportPrinting(frmReportView& window) : window_(window) {}

    void mnuFilePrint_Click();
    // Prints what the dialog answered; a file to print into is asked for first.
    void print(const PrintRequest& request);

private:
    // Says so and answers true while versions are being printed.
    [[nodiscard]] bool refusedWhileVersionsPrint();
    frmReportView& window_;
};

} // namespace desk
