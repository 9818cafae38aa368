#pragma once
// A version stored as PDF shown in the external PDF reader: at the window's first
// activation and by the "PDF Document" button. The server's PDF file of the whole version
// goes to the configured reader (its one argument), or, without one, to the program
// associated with PDF files. A password that came with the file is typed into the
// reader's own password window (ReaderPassword).
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <memory>

namespace desk {

class frmReportView;
class ReaderPassword;

// The name of a PDF file the version fetched into the cache directory (get_PdfReport or
// get_PdfPage); "" when there is none. A failing call throws ViewerError.
[[nodiscard]] QString pdfFileOf(qvlink::IReportVersion& version,
                                com::HRESULT (qvlink::IReportVersion::*get)(com::BSTR*));

class ReportPdf {
public:
    explicit ReportPdf(frmReportView& window);
    ~ReportPdf();

    // Throws ViewerError when a call fails or the reader cannot be started.
    void ShowPdfVersion();
    // Whether a password still waits for the reader's window.
    [[nodiscard]] bool passwordPending() const;

private:
    frmReportView& window_;
    std::unique_ptr<ReaderPassword> password_;
};

} // namespace desk
