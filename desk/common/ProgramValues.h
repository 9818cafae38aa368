#pragma once
// The program-wide values every window reads: written once by the start procedure
// (desk/app's SubMain::Main), which lives above every window, while the values live here
// below them. Also the program's own folder below the cache directory and its cleanup, which
// the start and the main window's end both run.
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

// This program's own folder below the cache directory, where the client library writes the
// PDF and e-mail files it names (platform/win/ProgramCacheFolder.h); "" without a cache
// directory (whose box the setting's reader shows) or when the folder cannot be made.
[[nodiscard]] QString ProgramCacheDir();

// The path of a file the client library named below the cache directory (`PdfReport` and
// `PdfPage` answer the path below it, their file lying in the program's own folder there);
// "" without a cache directory (whose box the setting's reader shows).
[[nodiscard]] QString CacheFilePath(const QString& name);

// Records that the file at `path` (one CacheFilePath named) was given to the program
// `receiver`, a reader left running: this program's clean-ups leave the file's folder while
// that program runs. `session`: the session the receiver leads (an opener's, whose reader
// stays in it after the opener ended), -1 to take the receiver's own. A file outside this
// program's own folder is never this program's to delete, and nothing is recorded for it.
void HandCacheFileTo(const QString& path, qint64 receiver, qint64 session = -1);

// Deletes the PDF files the program wrote into the cache directory: this program's own
// folder with everything in it (nothing at the start, before anything was written), and the
// folders of programs that have ended (killed, say); a folder whose file a program still
// running was given (HandCacheFileTo) stays until that program has ended. Nothing else in the cache
// directory is touched: another running program's files, or the user's own documents when the
// setting names a folder of theirs.
void ClearPdfCache();

} // namespace desk::SubMain
