// Import File over a temporary directory: the files a pattern matches (dot-files and
// directories left out) with their sizes, the values sent with each, the index file of
// scanned PDFs, the boxes of a pattern that matches nothing, the report profiles offered
// by authority level, the record length check, and Esc showing help.
#include "desk/common/tests/CancelWhileWaiting.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/profiles/frmServerImport.h"
#include "desk/server/clsServer.h"
#include "testing/RecordingServices.h"
#include "testing/TempDir.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace desk::test {
namespace {

class FileImportTest : public DeskTest {
protected:
    FileImportTest()
    {
        script_->profiles = {{"PAYROLL", "Payroll"}, {"INVOICE", "Invoices"}};
        dir_ = QString::fromStdString(files_.path());
    }
    std::unique_ptr<frmServerImport> opened(std::int32_t level)
    {
        auto server = std::make_shared<clsServer>();
        server->setName(QStringLiteral("ALPHA"));
        server->setServerConnection(fakeLogon(QStringLiteral("ADA"), level));
        auto dialog = std::make_unique<frmServerImport>();
        dialog->logic().setServer(server);
        EXPECT_TRUE(dialog->Load());
        return dialog;
    }
    void write(const char* name, std::size_t size) const
    {
        (void)files_.write(name, std::string(size, 'x'));
    }
    void run(frmServerImport& dialog, const QString& fileText) const
    {
        dialog.edtFileName().setText(fileText);
        dialog.btnImportNow().click();
    }
    static QStringList rows(const QTreeWidget& list)
    {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list.topLevelItem(i);
            texts << row->text(0) + u' ' + row->text(1) + u' ' + row->text(2);
        }
        return texts;
    }
    // A pattern and the files it sends, in the directory's order.
    struct Sent {
        const char* pattern;
        QStringList sent;
    };
    // Runs each pattern of the test's directory; one that sends nothing answers its box.
    void expectSent(frmServerImport& dialog, std::initializer_list<Sent> cases) const
    {
        for (const Sent& c : cases) {
            SCOPED_TRACE(c.pattern);
            script_->imports.clear();
            if (c.sent.isEmpty()) boxes_->answer(ui::vbOK);
            run(dialog, dir_ + u'/' + QString::fromLatin1(c.pattern));
            EXPECT_EQ(sentPaths(), c.sent);
        }
    }
    QStringList sentPaths() const
    {
        QStringList paths;
        for (const FakeImport& sent : script_->imports)
            paths << sent.path.mid(dir_.size() + 1);
        return paths;
    }
    // The demo server's imports, each chunk shown to `chunk` (the file's name, whether it is
    // the first and the last) as it arrives; every file completed is noted in `completed`.
    using ChunkSeen = std::function<void(const std::string& name, bool first, bool last)>;
    static void importsSeen(DemoServer& demo, ChunkSeen chunk, std::vector<std::string>& completed)
    {
        constexpr std::uint8_t kImportFile = 15;
        demo.server().addHandler(
            testserver::Port::Logon, kImportFile,
            [chunk = std::move(chunk), &completed](testserver::RequestContext& ctx) {
                auto r = ctx.request.reader();
                const bool first = r.i32(0) == 1;
                const bool last = r.i32(4) == 1;
                const std::string name = r.text(first ? 12 + 9 : 8 + 9, 256);
                chunk(name, first, last);
                testserver::Reply reply = testserver::Reply::final(kImportFile, 0);
                if (last) {
                    completed.push_back(name);
                    reply.then(testserver::Reply::final(kImportFile, 27).frames.front());
                }
                return reply;
            });
    }
    // The files A.TXT, B.TXT and C.TXT of 100 bytes, and the dialog on the demo server with
    // PAYROLL chosen; null when it did not open.
    std::unique_ptr<frmServerImport> threeFilesForPayroll(DemoServer& demo)
    {
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
            write(name, 100);
        auto dialog = openedOn(demo);
        const int payroll = dialog->cbReportProfileName().findText(QStringLiteral("PAYROLL"));
        EXPECT_GE(payroll, 0);
        if (payroll < 0) return nullptr;
        dialog->cbReportProfileName().setCurrentIndex(payroll);
        return dialog;
    }
    static std::unique_ptr<frmServerImport> openedOn(DemoServer& demo)
    {
        auto dialog = std::make_unique<frmServerImport>();
        dialog->logic().setServer(demo.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        EXPECT_TRUE(dialog->Load());
        return dialog;
    }

    qvtest::TempDir files_;
    QString dir_;
};

// A report list that breaks off is never offered as the server's reports.
TEST_F(FileImportTest, AReportListThatBreaksOffClosesWithABox)
{
    script_->listFailsAfter["ReportProfile"] = 1;
    auto server = std::make_shared<clsServer>();
    server->setName(QStringLiteral("ALPHA"));
    server->setServerConnection(fakeLogon(QStringLiteral("ADA"), 2));
    frmServerImport dialog;
    dialog.logic().setServer(server);
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The report profiles of server ALPHA could not be listed."));
}

TEST_F(FileImportTest, EachMatchingFileIsSentWithItsSizeAndStatus)
{
    write("A1024.TXT", 1024);
    write("B1025.TXT", 1025);
    write("C1536.TXT", 1536);
    write("D2560.TXT", 2560);
    write("E3584.TXT", 3584);
    write(".HIDDEN.TXT", 10);
    write("SUB.TXT/INNER.TXT", 10);
    write("OTHER.DAT", 10);
    script_->importStatuses[QStringLiteral("C1536.TXT")] = -1;
    const auto dialog = opened(1);
    EXPECT_EQ(dialog->lblServerName().text(), QStringLiteral("ALPHA"));
    EXPECT_EQ(dialog->cbReportProfileName().currentText(), QStringLiteral("None"));
    EXPECT_FALSE(dialog->btnImportNow().isEnabled());
    dialog->cbReportProfileName().setCurrentIndex(1);
    // Blanks around the name are no part of it.
    run(*dialog, QStringLiteral("  ") + dir_ + QStringLiteral("/*.TXT "));
    EXPECT_EQ(
        rows(dialog->lvImportStatus()),
        (QStringList{"A1024.TXT 1024 Submitted", "B1025.TXT 1K Submitted", "C1536.TXT 2K Error",
                     "D2560.TXT 2K Submitted", "E3584.TXT 4K Submitted"}));
    ASSERT_EQ(script_->imports.size(), 5u);
    EXPECT_EQ(script_->imports[0],
              (FakeImport{dir_ + QStringLiteral("/A1024.TXT"), "1", "2", 0, "", "PAYROLL"}));
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(dialog->btnImportNow().isEnabled());
    EXPECT_TRUE(dialog->btnCancel().isEnabled());
}

TEST_F(FileImportTest, ScannedPdfsSendTheirIndexFileFirstWithoutARow)
{
    write("INVOICE01.PDF", 10);
    write("INVOICE02.PDF", 10);
    {
        const auto dialog = opened(2);
        EXPECT_EQ(dialog->cbReportProfileName().currentIndex(), -1) << "no None below level 1";
        dialog->options().rbPDF2->click();
        EXPECT_TRUE(dialog->options().rbPC->isChecked());
        script_->importStatuses[QStringLiteral("INVOICE0.txt")] = -1;
        run(*dialog, dir_ + QStringLiteral("/INV*.PDF"));
        EXPECT_EQ(sentPaths(),
                  (QStringList{"INVOICE0.txt", "export.txt", "INVOICE01.PDF", "INVOICE02.PDF"}));
        EXPECT_EQ(script_->imports.back().source, QStringLiteral("6"));
        EXPECT_EQ(script_->imports.back().carriage, QStringLiteral("1"));
        EXPECT_TRUE(script_->imports.back().report.isEmpty());
        EXPECT_EQ(dialog->lvImportStatus().topLevelItemCount(), 2);
        EXPECT_TRUE(boxes_->boxes().empty());
    }
    // A short first name is taken whole; neither index file there gives the warning, and
    // the files still go.
    write("AB.PDF", 10);
    script_->imports.clear();
    script_->importStatuses[QStringLiteral("AB.PDF.txt")] = -1;
    script_->importStatuses[QStringLiteral("export.txt")] = -1;
    const auto dialog = opened(1);
    dialog->options().rbPDF2->click();
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/AB.PDF"));
    EXPECT_EQ(sentPaths(), (QStringList{"AB.PDF.txt", "export.txt", "AB.PDF"}));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, dir_ + QStringLiteral("/export.txt\r\n\r\n") +
                                           QStringLiteral("No index file found for scanned PDFs"));
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Import File"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
}

TEST_F(FileImportTest, ANameWithoutADirectoryIsLookedForInTheDefaultOneAndMayMatchNothing)
{
    const auto dialog = opened(1);
    EXPECT_EQ(dialog->logic().DefaultDirectory(), QDir::homePath());
    dialog->logic().setDefaultDirectory(dir_);
    boxes_->answer(ui::vbOK);
    run(*dialog, QStringLiteral("NOSUCH*.TXT"));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, dir_ + QStringLiteral("/NOSUCH*.TXT\r\n\r\n") +
                                           QStringLiteral("No files found for Importing"));
    EXPECT_TRUE(script_->imports.empty());
    // A browsed file's directory becomes the default one.
    write("in/PAY.TXT", 5);
    commonDialogs_->chooseFile(ui::CommonDialogKind::Open, dir_ + QStringLiteral("/in/PAY.TXT"));
    dialog->cmbBrowse().click();
    EXPECT_EQ(dialog->edtFileName().text(), dir_ + QStringLiteral("/in/PAY.TXT"));
    EXPECT_EQ(dialog->logic().DefaultDirectory(), dir_ + QStringLiteral("/in"));
    run(*dialog, QStringLiteral("PAY.TXT"));
    EXPECT_EQ(sentPaths(), QStringList{"in/PAY.TXT"});
}

TEST_F(FileImportTest, OnlyStarAndQuestionMarkAreWildcardsAndLetterCaseIsIgnored)
{
    for (const char* name : {"REPORT[1].TXT", "REPORT1.TXT", "R.TXT", "A.PDF", "b.pdf", "C.PDFX"})
        write(name, 3);
    const auto dialog = opened(1);
    expectSent(*dialog,
               {
                   // Brackets are the name's own characters, also when the file was browsed to.
                   {"REPORT[1].TXT", {"REPORT[1].TXT"}},
                   {"REPORT[1]*", {"REPORT[1].TXT"}},
                   {"[R]*", {}},
                   {"*.pdf", {"A.PDF", "b.pdf"}},
                   {"report?.txt", {"REPORT1.TXT"}},
                   {"r*.TxT", {"R.TXT", "REPORT1.TXT", "REPORT[1].TXT"}},
                   {"*", {"A.PDF", "C.PDFX", "R.TXT", "REPORT1.TXT", "REPORT[1].TXT", "b.pdf"}},
                   {"?.*", {"A.PDF", "C.PDFX", "R.TXT", "b.pdf"}},
               });
}

TEST_F(FileImportTest, ANameTheServersCodePageCannotCarryIsNotSentAndIsNamed)
{
    // A folder of any name is fine: only the file's own name travels.
    write("\320\236\321\202\321\207\321\221\321\202\321\213/B\303\274cher.TXT", 4);
    write("\320\236\321\202\321\207\321\221\321\202\321\213/"
          "\320\236\321\202\321\207\321\221\321\202.TXT",
          4);
    write("\320\236\321\202\321\207\321\221\321\202\321\213/\360\237\230\200.TXT", 4);
    const QString folder = dir_ + QStringLiteral("/\u041E\u0442\u0447\u0451\u0442\u044B");
    const auto dialog = opened(1);
    boxes_->answer(ui::vbOK);
    run(*dialog, folder + QStringLiteral("/*.txt"));
    EXPECT_EQ(rows(dialog->lvImportStatus()),
              (QStringList{QStringLiteral("B\u00FCcher.TXT 4 Submitted"),
                           QStringLiteral("\u041E\u0442\u0447\u0451\u0442.TXT 4 Error"),
                           QStringLiteral("\U0001F600.TXT 4 Error")}));
    ASSERT_EQ(script_->imports.size(), 1u);
    EXPECT_EQ(script_->imports[0].path, folder + QStringLiteral("/B\u00FCcher.TXT"));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(
        boxes_->boxes()[0].text,
        QStringLiteral("These file names have characters the server cannot take; rename "
                       "the files to import them:\r\n\r\n\u041E\u0442\u0447\u0451\u0442.TXT\r\n"
                       "\U0001F600.TXT"));
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Import File"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
}

TEST_F(FileImportTest, ANameWithoutWildcardsIsTheOneFileOfExactlyThatName)
{
    write("pay.txt", 3);
    write("PAY.TXT", 4);
    write("Pay.Txt.bak", 5);
    const auto dialog = opened(1);
    expectSent(*dialog, {
                            {"pay.txt", {"pay.txt"}},
                            {"PAY.TXT", {"PAY.TXT"}},
                            {"Pay.txt", {}},
                            // A wildcard keeps the letter case out of it.
                            {"pay.t?t", {"PAY.TXT", "pay.txt"}},
                            {"PAY.*", {"PAY.TXT", "Pay.Txt.bak", "pay.txt"}},
                        });
}

TEST_F(FileImportTest, AScannedPdfsIndexFileTheServerCannotTakeIsNotReplacedByExportTxt)
{
    // An older export.txt lies in the folder; it indexes other PDFs.
    write("export.txt", 10);
    write("\320\236\321\202\321\207\321\221\321\202.PDF", 10);
    const auto dialog = opened(1);
    dialog->options().rbPDF2->click();
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/*.PDF"));
    EXPECT_TRUE(script_->imports.empty()) << sentPaths().join(u' ').toStdString();
    EXPECT_EQ(rows(dialog->lvImportStatus()),
              QStringList{QStringLiteral("\u041E\u0442\u0447\u0451\u0442.PDF 10 Error")});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("These file names have characters the server cannot take; rename "
                             "the files to import them:\r\n\r\n\u041E\u0442\u0447\u0451\u0442.PD"
                             ".txt\r\n\u041E\u0442\u0447\u0451\u0442.PDF"));
    // Renamed, the PDF and its own index go; export.txt still stays.
    QDir(dir_).rename(QStringLiteral("\u041E\u0442\u0447\u0451\u0442.PDF"),
                      QStringLiteral("OTCHET.PDF"));
    write("OTCHET.P.txt", 3);
    run(*dialog, dir_ + QStringLiteral("/*.PDF"));
    EXPECT_EQ(sentPaths(), (QStringList{"OTCHET.P.txt", "OTCHET.PDF"}));
}

// A scanned PDFs' index file that changed while it was sent is named with the other files
// that changed, and export.txt, which may index other PDFs altogether, does not go in its
// place; no box says that no index file was found.
TEST_F(FileImportTest, AScannedPdfsIndexFileThatChangedIsNamedAndNotReplacedByExportTxt)
{
    write("export.txt", 10);
    write("SCANDOC1.PDF", 10);
    write("SCANDOC1.txt", 10);
    script_->importStatuses[QStringLiteral("SCANDOC1.txt")] = qvlink::kImportFileChanged;
    const auto dialog = opened(1);
    dialog->options().rbPDF2->click();
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/SCAN*.PDF"));
    EXPECT_EQ(sentPaths(), (QStringList{"SCANDOC1.txt", "SCANDOC1.PDF"}));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("These files changed while they were being sent and were not "
                             "imported; import them again once they are complete:\r\n\r\n"
                             "SCANDOC1.txt"));

    // One the server imported that changed after it was sent is named as imported as it was.
    script_->imports.clear();
    script_->importStatuses[QStringLiteral("SCANDOC1.txt")] = qvlink::kImportFileChangedWhenSent;
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/SCAN*.PDF"));
    EXPECT_EQ(sentPaths(), (QStringList{"SCANDOC1.txt", "SCANDOC1.PDF"}));
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[1].text,
              QStringLiteral("These files changed after they were sent: the server imported "
                             "each as it was then, not as it is now. Import them again once "
                             "they are complete:\r\n\r\nSCANDOC1.txt"));
}

// A scanned PDFs' index file that is there but that the server refuses, or whose upload
// fails as a call, was found: export.txt, which may index other PDFs altogether, does not go
// in its place, and the box names the index file as not imported rather than as not found.
// So does an export.txt that is there, taken when the own index is not. Once the server
// takes it, the index goes as usual.
TEST_F(FileImportTest, AScannedPdfsIndexFileThatIsThereButNotTakenIsReportedAndNotReplaced)
{
    write("export.txt", 10);
    write("SCANDOC1.PDF", 10);
    const QString notImported = QStringLiteral("\r\n\r\nThe index file for scanned PDFs could not "
                                               "be imported.");
    const struct {
        const char* what;
        const char* ownIndex; // written to the folder, or nothing
        std::int32_t ownStatus;
        com::HRESULT ownFails;
        std::int32_t exportStatus;
        QStringList sent;
        QString box;
    } cases[] = {
        {"own index refused",
         "SCANDOC1.txt",
         -1,
         win::S_OK,
         0,
         {"SCANDOC1.txt", "SCANDOC1.PDF"},
         QStringLiteral("/SCANDOC1.txt") + notImported},
        {"own index failing as a call",
         "SCANDOC1.txt",
         0,
         win::E_FAIL,
         0,
         {"SCANDOC1.txt", "SCANDOC1.PDF"},
         QStringLiteral("/SCANDOC1.txt") + notImported},
        {"no own index, export.txt refused",
         nullptr,
         -1,
         win::S_OK,
         -1,
         {"SCANDOC1.txt", "export.txt", "SCANDOC1.PDF"},
         QStringLiteral("/export.txt") + notImported},
        {"own index taken",
         "SCANDOC1.txt",
         0,
         win::S_OK,
         0,
         {"SCANDOC1.txt", "SCANDOC1.PDF"},
         QString()},
    };
    const auto dialog = opened(1);
    dialog->options().rbPDF2->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir_ + QStringLiteral("/SCANDOC1.txt"));
        if (c.ownIndex) write(c.ownIndex, 10);
        script_->imports.clear();
        script_->importStatuses[QStringLiteral("SCANDOC1.txt")] = c.ownStatus;
        script_->importFailures[QStringLiteral("SCANDOC1.txt")] = c.ownFails;
        script_->importStatuses[QStringLiteral("export.txt")] = c.exportStatus;
        const std::size_t shown = boxes_->boxes().size();
        if (!c.box.isEmpty()) boxes_->answer(ui::vbOK);
        run(*dialog, dir_ + QStringLiteral("/SCAN*.PDF"));
        EXPECT_EQ(sentPaths(), c.sent);
        EXPECT_EQ(rows(dialog->lvImportStatus()), QStringList{"SCANDOC1.PDF 10 Submitted"});
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes_->boxes().size(), shown);
            continue;
        }
        ASSERT_EQ(boxes_->boxes().size(), shown + 1);
        EXPECT_EQ(boxes_->boxes().back().text, dir_ + c.box);
        EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Import File"));
    }
}

TEST_F(FileImportTest, ABackslashIsPartOfTheNameAndSuchANameIsRefusedLikeOtherUnsendableOnes)
{
    write("A\\B.TXT", 4);
    write("B.TXT", 5);
    const auto dialog = opened(1);
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/A\\B.TXT"));
    EXPECT_TRUE(script_->imports.empty()) << sentPaths().join(u' ').toStdString();
    EXPECT_EQ(rows(dialog->lvImportStatus()), QStringList{QStringLiteral("A\\B.TXT 4 Error")});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("These file names have characters the server cannot take; rename "
                             "the files to import them:\r\n\r\nA\\B.TXT"));
    // Every file of the folder: the other one goes, under its own name.
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/*.TXT"));
    EXPECT_EQ(sentPaths(), QStringList{"B.TXT"});
}

TEST_F(FileImportTest, ARefusedRecordLengthSendsNothingAndKeepsTheLastRows)
{
    write("PAY.TXT", 5);
    const auto dialog = opened(1);
    run(*dialog, dir_ + QStringLiteral("/PAY.TXT"));
    ASSERT_EQ(dialog->lvImportStatus().topLevelItemCount(), 1);
    dialog->options().rbEBCDIC->click();
    EXPECT_TRUE(dialog->options().rbANSI->isChecked());
    EXPECT_TRUE(dialog->options().edtLRECL->isEnabled());
    type(*dialog->options().edtLRECL, QStringLiteral("9a9"));
    EXPECT_EQ(dialog->options().edtLRECL->text(), QStringLiteral("99"));
    dialog->options().edtLRECL->setText(QStringLiteral("32768"));
    boxes_->answer(ui::vbOK);
    dialog->btnImportNow().click();
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Please enter a numeric value for LRECL between 1 and 32767"));
    EXPECT_EQ(script_->imports.size(), 1u);
    EXPECT_EQ(dialog->lvImportStatus().topLevelItemCount(), 1);
    dialog->options().edtLRECL->setText(QStringLiteral("80"));
    dialog->btnImportNow().click();
    ASSERT_EQ(script_->imports.size(), 2u);
    EXPECT_EQ(script_->imports[1].lrecl, 80);
    EXPECT_EQ(script_->imports[1].source, QStringLiteral("1"));
    EXPECT_EQ(script_->imports[1].carriage, QStringLiteral("3"));
}

// A file another program is still writing grows while it is sent: it is not imported cut
// at the size it had when the send began (the chunk that completes the import is never
// sent), its row says so and a box names it; a file left alone is imported as before.
TEST_F(FileImportTest, AFileThatChangesWhileItIsSentIsNotImportedAndIsNamed)
{
    DemoServer demo;
    std::vector<std::string> completed;
    bool grown = false;
    const std::string grows = files_.path() + "/GROWS.TXT";
    importsSeen(
        demo,
        [&](const std::string& name, bool first, bool last) {
            // Another program appends to the file while its first chunk is on its way.
            if (first && !last && name == "GROWS.TXT" && !grown) {
                std::ofstream(grows, std::ios::binary | std::ios::app) << std::string(100, 'y');
                grown = true;
            }
        },
        completed);
    write("GROWS.TXT", 600000);
    write("STEADY.TXT", 600000);
    const auto dialog = openedOn(demo);
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/*.TXT"));
    EXPECT_EQ(rows(dialog->lvImportStatus()),
              (QStringList{"GROWS.TXT 586K Changed", "STEADY.TXT 586K Submitted"}));
    EXPECT_EQ(completed, std::vector<std::string>{"STEADY.TXT"}) << "the cut file was imported";
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("These files changed while they were being sent and were not "
                             "imported; import them again once they are complete:\r\n\r\n"
                             "GROWS.TXT"));

    // Once the file is complete, the next run imports it whole.
    completed.clear();
    run(*dialog, dir_ + QStringLiteral("/GROWS.TXT"));
    EXPECT_EQ(rows(dialog->lvImportStatus()), QStringList{"GROWS.TXT 586K Submitted"});
    EXPECT_EQ(completed, std::vector<std::string>{"GROWS.TXT"});
}

// Through the library and the stand-in: a file the library refuses to open is an Error row and
// a box says why (a link another user planted, to a file only the user may read, is not
// sent; nor a file over 4 GB); a name with a line break is named with the other names the
// server cannot take and nothing of it is sent; a plain file beside them goes.
TEST_F(FileImportTest, AFileThatCannotBeSentWholeIsNotSentAndTheBoxSaysWhy)
{
    DemoServer demo;
    std::vector<std::string> started;
    std::vector<std::string> completed;
    importsSeen(
        demo,
        [&](const std::string& name, bool first, bool) {
            if (first) started.push_back(name);
        },
        completed);
    write("PLAIN.TXT", 10);
    write("LINE\nBREAK.TXT", 10);
    const std::string big = files_.file("BIG.TXT");
    write("BIG.TXT", 1);
    const bool sparse = ::truncate(big.c_str(), 5LL << 30) == 0;
    qvtest::TempDir elsewhere;
    const std::string secret = elsewhere.write("secret", "SECRET");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const std::string link = files_.file("LINKED.TXT");
    ASSERT_EQ(::symlink(secret.c_str(), link.c_str()), 0);
    if (!sparse || ::lchown(link.c_str(), 4242, 4242) != 0)
        GTEST_SKIP() << "needs sparse files and the superuser";
    const auto dialog = openedOn(demo);
    boxes_->answer(ui::vbOK);
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/*"));
    QStringList statuses;
    const QTreeWidget& list = dialog->lvImportStatus();
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        statuses << list.topLevelItem(i)->text(0) + u' ' + list.topLevelItem(i)->text(2);
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{"BIG.TXT Error", "LINE\nBREAK.TXT Error", "LINKED.TXT Error",
                                     "PLAIN.TXT Submitted"}));
    EXPECT_EQ(started, std::vector<std::string>{"PLAIN.TXT"});
    EXPECT_EQ(completed, std::vector<std::string>{"PLAIN.TXT"});
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("These files could not be opened and were not imported:\r\n\r\n"
                             "BIG.TXT: larger than 4 GB, the most one import can carry\r\n"
                             "LINKED.TXT: a link that another user made, which is not followed"));
    EXPECT_EQ(boxes_->boxes()[1].text,
              QStringLiteral("These file names have characters the server cannot take; rename "
                             "the files to import them:\r\n\r\nLINE\nBREAK.TXT"));
}

// A file another program writes on while the server takes its last part (for a small file,
// its only part) was imported as it was when that part was read, not as the user finds it:
// its row does not say Submitted, and a box names it as imported as it was then. Once the
// file is complete, the next run imports it and says Submitted.
TEST_F(FileImportTest, AFileThatChangesAsItsLastPartIsImportedIsReportedAsChanged)
{
    DemoServer demo;
    std::vector<std::string> completed;
    bool grow = true;
    importsSeen(
        demo,
        [&](const std::string& name, bool, bool last) {
            if (last && grow && name.starts_with("GROWS"))
                std::ofstream(files_.path() + "/" + name, std::ios::binary | std::ios::app)
                    << std::string(100, 'y');
        },
        completed);
    write("GROWS1.TXT", 600000);
    write("GROWS2.TXT", 10);
    write("STEADY.TXT", 10);
    const auto dialog = openedOn(demo);
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/*.TXT"));
    EXPECT_EQ(rows(dialog->lvImportStatus()),
              (QStringList{"GROWS1.TXT 586K Changed", "GROWS2.TXT 10 Changed",
                           "STEADY.TXT 10 Submitted"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"GROWS1.TXT", "GROWS2.TXT", "STEADY.TXT"}));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("These files changed after they were sent: the server imported "
                             "each as it was then, not as it is now. Import them again once "
                             "they are complete:\r\n\r\nGROWS1.TXT\r\nGROWS2.TXT"));

    // Once the files are complete, the next run imports them as they are.
    grow = false;
    completed.clear();
    run(*dialog, dir_ + QStringLiteral("/GROWS*.TXT"));
    EXPECT_EQ(rows(dialog->lvImportStatus()),
              (QStringList{"GROWS1.TXT 586K Submitted", "GROWS2.TXT 110 Submitted"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"GROWS1.TXT", "GROWS2.TXT"}));
    EXPECT_EQ(boxes_->boxes().size(), 1u);
}

// A run whose second file's reply is cut short after the server imported it: the connection
// is gone, so the third file is not sent. The closing box does not report the second one as
// not imported (the user would import it again, and the server would hold it twice): it
// names it as possibly imported, and the others marked Error as not imported.
TEST_F(FileImportTest, AFileWhoseAnswerNeverCameIsNamedAsPossiblyImported)
{
    constexpr std::uint8_t kImportFile = 15;
    DemoServer demo;
    const auto versionsOf = [&](const char* profile) {
        std::size_t count = 0;
        demo.server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.profiles)
                if (p.name == profile) count = p.versions.size();
        });
        return count;
    };
    const auto dialog = threeFilesForPayroll(demo);
    ASSERT_TRUE(dialog);
    const std::size_t before = versionsOf("PAYROLL");
    demo.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(kImportFile).onNth(2));
    boxes_->answer(ui::vbOK);
    run(*dialog, dir_ + QStringLiteral("/*.TXT"));
    EXPECT_EQ(rows(dialog->lvImportStatus()),
              (QStringList{"A.TXT 100 Submitted", "B.TXT 100 Error", "C.TXT 100 Error"}));
    EXPECT_EQ(versionsOf("PAYROLL"), before + 2) << "the server imported A and B";
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text.toStdString(),
              "The server's answer did not come for B.TXT: it may have been imported all the "
              "same. The other files marked Error were not imported.\r\n\r\nThe connection to "
              "the server is lost. Log off and log on to the server again.");
}

// A file sent to a slowed server keeps the windows' events running (the dialog's Cancel was
// disabled for the whole run), and the runner's Cancel stops the run before the next file:
// the file being sent goes whole, no file after it is sent, and one box says so.
TEST_F(FileImportTest, ACancelWhileAFileIsSentStopsTheRunBeforeTheNextFile)
{
    constexpr std::uint8_t kImportFile = 15;
    DemoServer demo;
    const auto dialog = threeFilesForPayroll(demo);
    ASSERT_TRUE(dialog);
    std::vector<std::string> completed;
    importsSeen(
        demo, [](const std::string&, bool, bool) {}, completed);
    demo.server().injectFault(
        testserver::Fault::delayedBy(std::chrono::milliseconds(200)).onOpcode(kImportFile));
    boxes_->answer(ui::vbOK);
    const CancelWhileWaiting waiting;
    run(*dialog, dir_ + QStringLiteral("/*.TXT"));
    EXPECT_TRUE(waiting.pressed()) << "the runner's Cancel was not offered";
    EXPECT_EQ(rows(dialog->lvImportStatus()), QStringList{"A.TXT 100 Submitted"});
    EXPECT_EQ(completed, std::vector<std::string>{"A.TXT"});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("The import was cancelled: the files "
                                                      "listed were sent, the files after them "
                                                      "were not."));
    EXPECT_TRUE(dialog->btnCancel().isEnabled());
}

TEST_F(FileImportTest, EscShowsHelpAndBlanksAloneDoNotEnableImportNow)
{
    auto help = std::make_shared<qvtest::RecordingHelp>();
    ui::ScopedService<ui::HelpService> helpService(help);
    const auto dialog = opened(1);
    dialog->show();
    dialog->edtFileName().setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog->btnImportNow().isEnabled());
    QTest::keyClick(&dialog->edtFileName(), Qt::Key_Escape);
    ASSERT_EQ(help->requests().size(), 1u);
    EXPECT_EQ(help->requests()[0].context, 210);
    EXPECT_TRUE(dialog->isVisible()) << "Esc does not close it";
}

} // namespace
} // namespace desk::test
