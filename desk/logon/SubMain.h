#pragma once
// QvDesk's start: the program-wide values every window reads, the start procedure and the
// cleanup of the PDF files that the client library leaves in the cache directory.
#include <QString>

namespace desk {
class frmReportSelMain;
}

namespace desk::SubMain {

// Written once by Main and read by every window.
struct ProgramValues {
    QString PdfViewerPath;      // the PDF viewer program, "" when none was found
    QString HelpFilePath;       // setup directory + "/quiv.hlp", or "quiv.hlp"
    QString SecondHelpFilePath; // the same followed by ">Second"
    frmReportSelMain* MainWindow = nullptr;
};
const ProgramValues& Program();

// The main window tells when it is gone.
void ForgetMainWindow();

// Finds the PDF viewer, clears the PDF cache, sets the help paths, then creates and shows
// the main window, which then runs until it is closed.
void Main();

// Deletes the regular files named "*.pdf" (in any case) in the cache directory. Symbolic
// links are never followed or removed, and a file that cannot be deleted stays.
void ClearPdfCache();

} // namespace desk::SubMain
