// Every place that writes a printed or exported document into a file the user names, and
// every place that ends such a document: each goes through the rule of every file the user
// names (platform/win/ReplacedFile.h) and hands on the result of its end. Each row writes
// through its place into a folder, a disk that fills up, a device that is always full and
// a device that takes everything, then, the cause gone, into a file: a device node stays a
// device node, a failure is an error and leaves the file as it was. The places are found
// in the sources of desk/, lens/, components/ and platform/: a source that opens or ends
// such a file without an entry here (or in the list of print jobs, whose tables print
// through them) fails, and so does an entry without a row.
#include "desk/common/tests/PrintPaths.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Document.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/Text.h"
#include "platform/ui/Printer.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"
#include "platform/win/ReplacedFile.h"
#include "platform/win/UniqueFd.h"
#include "platform/win/UserPath.h"
#include "testing/FullDisk.h"
#include "testing/PlantedLinks.h"
#include "testing/ScopedCurrentDirectory.h"
#include "testing/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desk::test::printfiles {
namespace {

// The places, each with its row of the table below ("file").
constexpr TablePlace kPrintFilePlaces[] = {
    // The PDF-file printer and every document printed into a named file, each way a
    // document comes to name its file.
    {"platform/ui/Printer.cpp", "file", "printer's output file"},
    {"platform/gdi/PrinterDC.cpp", "file", "printer's output file"},
    {"platform/gdi/PrinterDC.cpp", "file", "file chosen for the PDF-file printer"},
    {"platform/gdi/PrinterDC.cpp", "file", "document naming its file"},
    {"platform/gdi/PrinterDC.cpp", "file", "PDF context"},
    {"platform/gdi/PdfFileOutput.cpp", "file", "PDF context"},
    {"platform/gdi/PagedContext.cpp", "file", "PDF context"},
    {"platform/gdi/DeviceContext.cpp", "file", "PDF context"},
    // The viewer control's export, overwriting or appending.
    {"lens/ExportFile.cpp", "file", "export overwriting"},
    {"lens/ExportFile.cpp", "file", "export appending"},
    {"lens/ExportRun.cpp", "file", "export overwriting"},
    // A PDF version printed on the PDF-file printer is a copy of it.
    {"desk/reportwin/frmPrintBatchMainLogic.cpp", "file", "copy of a PDF version"},
    {"platform/win/ReplacedFile.cpp", "file", "copy of a PDF version"},
};

// Sources the scan finds that write no printed or exported document, with why.
constexpr std::string_view kNoPrintedFile[] = {
    // The lock of the program's own cache folder.
    "platform/win/ProgramCacheFolder.cpp",
    // The files behind named kernel objects.
    "platform/ipc/ObjectFile.cpp",
    "components/postrix/QVEmail.cpp",     // the mail component's trace file
    "platform/mail/AttachmentCopies.cpp", // the program's own copies of attachments
    "platform/win/HiveFile.cpp",          // settings files
    "platform/win/AtomicFile.cpp",        // settings and the program's own files
    "platform/svc/RunState.cpp",          // a service's state file
    "platform/svc/ServiceManager.cpp",    // a service's standard streams
    "platform/ui/CommonDialog.cpp",       // the print dialog sets the printer up
    "platform/win/HandedFolder.cpp",      // the record of a folder handed to another program
    "platform/mail/HttpDownload.cpp",     // a downloaded file, written whole by the atomic writer
};

// What the disk that fills up takes of a file: less than any row writes.
constexpr rlim_t kDiskRoom = 16;

class PrintFileTable : public ReportWindowTest, public ::testing::WithParamInterface<std::string> {
public:
    PrintFileTable() { server_->setServerConnection(fakeClient()); }

    // The viewer of a report window over a version of three pages, as the export dialog
    // drives it.
    Viewer& viewer()
    {
        if (!window_) {
            version_ = com::makeObject<FakeVersion>(3);
            window_ = open(version_.get(), nullptr, 0, 1);
        }
        return window_->QvLens1();
    }

private:
    com::ComPtr<FakeVersion> version_;
    frmReportView* window_ = nullptr;
};

// Writes through a row's place into `target`; 0 or the error.
using Write = std::function<win::DWORD(PrintFileTable&, const std::string& target)>;

win::DWORD exportInto(PrintFileTable& t, const std::string& target, bool overwrite)
{
    const ServerValue<std::int32_t> status = t.viewer().exportReport(
        QString::fromStdString(target), overwrite, QString(), 0, {}, {}, true);
    return status.answered() ? static_cast<win::DWORD>(status.value()) : win::ERROR_GEN_FAILURE;
}

// Prints a page of one line on `dc` (then deleted), the document naming `output`; 0 or the
// error of the step that failed.
win::DWORD printOnePage(gdi::HDC dc, const std::string& output)
{
    if (dc == 0) return win::ERROR_INVALID_HANDLE;
    win::DWORD error = 0;
    if (gdi::StartDoc(dc, gdi::DOCINFO{"one page", output}) <= 0) {
        error = win::GetLastError();
    } else {
        (void)gdi::StartPage(dc);
        (void)gdi::TextOut(dc, 100, 100, "A LINE OF THE PRINTED DOCUMENT");
        (void)gdi::EndPage(dc);
        if (gdi::EndDoc(dc) <= 0) error = win::GetLastError();
    }
    (void)gdi::DeleteDC(dc);
    return error;
}

const std::map<std::string, Write>& writeRows()
{
    static const std::map<std::string, Write> table{
        {"printer's output file",
         [](PrintFileTable&, const std::string& target) -> win::DWORD {
             ui::Printer& printer = ui::currentPrinter();
             printer.setOutputFile(QString::fromStdString(target));
             win::DWORD error = 0;
             if (!printer.startDoc()) {
                 error = win::GetLastError();
             } else {
                 (void)printer.print(QStringLiteral("A LINE OF THE PRINTED DOCUMENT"));
                 if (!printer.endDoc()) error = win::GetLastError();
             }
             printer.setOutputFile(QString());
             return error;
         }},
        {"file chosen for the PDF-file printer",
         [](PrintFileTable&, const std::string& target) {
             auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
             gdi::setPdfFilePrinter(*printer, QString::fromStdString(target));
             return printOnePage(gdi::createPrinterDC(printer), std::string());
         }},
        {"document naming its file",
         [](PrintFileTable&, const std::string& target) {
             auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
             gdi::setPdfFilePrinter(*printer, QString());
             return printOnePage(gdi::createPrinterDC(printer), target);
         }},
        {"PDF context",
         [](PrintFileTable&, const std::string& target) {
             return printOnePage(gdi::createPdfDC(QString::fromStdString(target)), std::string());
         }},
        {"export overwriting",
         [](PrintFileTable& t, const std::string& target) { return exportInto(t, target, true); }},
        {"export appending",
         [](PrintFileTable& t, const std::string& target) { return exportInto(t, target, false); }},
        {"copy of a PDF version",
         [](PrintFileTable&, const std::string& target) {
             return win::replaceFileWith(target, "%PDF-1.4 the version as the server keeps it");
         }},
    };
    return table;
}

TEST_P(PrintFileTable, APipeOrADeviceIsRefusedAndAFileThatCannotBeWrittenIsAnError)
{
    const auto row = writeRows().find(GetParam());
    ASSERT_NE(row, writeRows().end()) << GetParam() << " has no row";
    const auto write = [&](const std::string& target) { return row->second(*this, target); };
    qvtest::TempDir dir;

    const std::string folder = dir.file("folder");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    EXPECT_NE(write(folder), 0u) << "a folder";
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
    EXPECT_TRUE(QDir(QString::fromStdString(folder)).isEmpty());

    const std::string file = dir.write("out", "PREVIOUS");
    {
        qvtest::DiskFillsUp full(kDiskRoom);
        ASSERT_TRUE(full.active());
        const win::DWORD error = write(file);
        full.lift();
        EXPECT_NE(error, 0u) << "a disk that fills up";
        EXPECT_EQ(dir.read("out"), "PREVIOUS") << "the file stays as it was";
    }
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size(), 1)
        << "nothing of a failed run is left beside the file";
    EXPECT_EQ(write(file), 0u) << "written once the disk has room";
    EXPECT_GT(QFileInfo(QString::fromStdString(file)).size(), static_cast<qint64>(kDiskRoom));

    // A pipe, read or not, and a device are refused at once: a reader that never reads held
    // the window for ever. The devices are reached through links of the user's.
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(write(pipe), win::ERROR_BAD_FILE_TYPE) << "a pipe nobody reads";
    {
        // Opened for reading, never read.
        const win::UniqueFd stalled(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        ASSERT_TRUE(stalled);
        EXPECT_EQ(write(pipe), win::ERROR_BAD_FILE_TYPE) << "a pipe whose reader stalls";
    }
    for (const char* device : {"/dev/full", "/dev/null"}) {
        const std::string link = dir.file(std::string("device-") + (device + 5));
        ASSERT_EQ(::symlink(device, link.c_str()), 0);
        EXPECT_EQ(write(link), win::ERROR_BAD_FILE_TYPE) << device;
        EXPECT_TRUE(qvtest::isCharacterDevice(device)) << "the device stays";
    }
}

// A link another user planted in a shared path, at its first part, at a folder in the middle
// or as the file itself, leading into the user's own folder (to a file of the user's, or to
// a name where none stands yet): each place refuses it and says why, where it followed a
// folder link and replaced the user's file. The same links the user's own are followed.
TEST_P(PrintFileTable, ALinkAnotherUserPlantedAtAnyPartIsRefused)
{
    const auto row = writeRows().find(GetParam());
    ASSERT_NE(row, writeRows().end()) << GetParam() << " has no row";
    std::vector<qvtest::LinkPlace> places(std::begin(qvtest::kLinkPlaces),
                                          std::end(qvtest::kLinkPlaces));
    places.push_back(qvtest::kLinkToANameNotThere);
    for (const qvtest::LinkPlace& place : places) {
        SCOPED_TRACE(place.where);
        qvtest::TempDir dir;
        qvtest::plantLinks(dir);
        const qvtest::ScopedCurrentDirectory in(dir.path());
        ASSERT_TRUE(in.entered());
        {
            const win::LinksTakenAsAnotherUsers planted(::geteuid());
            EXPECT_EQ(row->second(*this, place.name), win::ERROR_STOPPED_ON_SYMLINK);
        }
        EXPECT_EQ(dir.read(qvtest::kOwnFile), qvtest::kOwnContents) << "written through the link";
        EXPECT_FALSE(dir.exists(qvtest::kOwnFileNotThere)) << "made where the link leads";
        EXPECT_EQ(
            QDir(QString::fromStdString(dir.file("own/a/b")))
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("notes.txt")})
            << "nothing of a refused run is left in the user's folder";
        EXPECT_EQ(row->second(*this, place.name), 0u) << "the user's own link is not followed";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, PrintFileTable,
                         ::testing::ValuesIn(rowsOfTable(kPrintFilePlaces, "file")),
                         PlaceTestName{});

// Whether a source opens or ends a file a document is written into.
bool writesADocumentFile(const QString& code)
{
    static const QRegularExpression writer(QStringLiteral(
        "\\bReplacedFile\\b|replaceFileWith\\(|writeFileAtomically\\(|AtomicFileWriter|"
        "QPdfWriter|PdfFileOutput|setOutputFileName\\(|\\bEndDoc\\(|endDoc\\(|O_WRONLY|O_RDWR|"
        "\\bcreat\\(|(QIODevice|QFile)::(WriteOnly|ReadWrite|Append)|QSaveFile|QFile::copy\\(|"
        "\\bcopy_file\\(|\\bExportFile\\b|\\bfopen\\(|\\bo?fstream\\b|\\bQPrinter\\b"));
    return writer.match(code).hasMatch();
}

TEST(PrintFileTableScan, TheScanSeesAFileWrittenHoweverItIsOpened)
{
    for (const char* code : {
             "win::ReplacedFile file;",
             "return win::writeFileAtomically(target, bytes);",
             "QPdfWriter writer(&device);",
             "printer.setOutputFileName(chosen);",
             "if (gdi::EndDoc(dc) <= 0) return false;",
             "const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);",
             "if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))",
             "std::ofstream out(path);",
             "QPrinter pdf(QPrinter::HighResolution);",
             // The same files opened in the other plain ways.
             "if (out.open(QFile::WriteOnly))",
             "if (out.open(QIODevice::Append))",
             "if (out.open(QIODevice::ReadWrite))",
             "QSaveFile out(chosen);",
             "if (!QFile::copy(pdfFile, chosen)) return false;",
             "std::filesystem::copy_file(from, to, options);",
             "std::fstream out(path, std::ios::out);",
             "const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);",
             "const int fd = ::creat(path.c_str(), 0600);",
         })
        EXPECT_TRUE(writesADocumentFile(QString::fromLatin1(code))) << code;
    EXPECT_FALSE(writesADocumentFile(QStringLiteral("ui_->edtExportFile->setText(c.file);")));
}

TEST(PrintFileTableScan, EverySourceThatWritesADocumentFileHasARow)
{
    const QStringList found =
        sourcesWhere(QStringLiteral(QVDESK_SOURCE_DIR), {"desk", "lens", "components", "platform"},
                     writesADocumentFile);
    QStringList unlisted;
    for (const QString& relative : found) {
        const std::string name = relative.toStdString();
        if (placeListed(kPrintFilePlaces, name) || placeListed(kPrintPaths, name)) continue;
        if (std::find(std::begin(kNoPrintedFile), std::end(kNoPrintedFile), name) ==
            std::end(kNoPrintedFile))
            unlisted << relative;
    }
    EXPECT_FALSE(found.isEmpty()) << "the scan found no file written";
    EXPECT_EQ(unlisted, QStringList()) << "each writes a document file and has no row";
    for (const TablePlace& place : kPrintFilePlaces)
        EXPECT_TRUE(writeRows().count(std::string(place.row))) << place.row;
}

} // namespace
} // namespace desk::test::printfiles
