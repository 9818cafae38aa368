#pragma once
// The program-wide values every window reads: written once by the start procedure
// (desk/app's SubMain::Main), which lives above every window, while the values live here
// below them. Also the cleanup of the PDF files that the client library leaves in the cache
// directory, which the start and the main window's end both run.
#include <QString>

class QWidget;

namespace desk::SubMain {

struct ProgramValues {
    QString PdfViewerPath;      // the PDF viewer program, "" when none was found
    QString HelpFilePath;       // setup directory + "/quiv.hlp", or "quiv.hlp"
    QString SecondHelpFilePath; // the same followed by ">Second"
    QWidget* MainWindow = nullptr;
};
const ProgramValues& Program();
// For the start procedure alone.
ProgramValues& WritableProgram();

// The main window tells when it is gone.
void ForgetMainWindow();

// Deletes the regular files named "*.pdf" (in any case) in the cache directory. Symbolic
// links are never followed or removed, and a file that cannot be deleted stays.
void ClearPdfCache();

} // namespace desk::SubMain
