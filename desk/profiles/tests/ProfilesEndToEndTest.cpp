// Profile administration end to end: the dialogs over QvLink itself and two stand-in
// servers with the demo catalogue in the test's process, logged on as ADMIN. A local file
// is imported (the request log shows its bytes) and a report profile is copied whole to
// the second server and read back there.
#include "desk/common/ObjectOf.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/ServerRegistrations.h"
#include "desk/profiles/frmReportProfileCopy.h"
#include "desk/profiles/frmServerImport.h"
#include "desk/server/AutomationText.h"
#include "platform/com/Variant.h"
#include "testing/HexBytes.h"
#include "testing/TempDir.h"
#include "testserver/CatalogueHandlers.h"
#include "testserver/CatalogueSections.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>
#include <optional>
#include <string>

namespace desk::test {
namespace {

constexpr std::uint8_t kImportFile = 15;

class ProfilesEndToEndTest : public DeskTest {
protected:
    ProfilesEndToEndTest()
    {
        setSetting("CacheRes", cache_.path());
        second_.start();
        EXPECT_EQ(addServer(QStringLiteral("SECOND"), second_.logonPort(), second_.reportPort()),
                  0);
        demoServer_->setName(DemoServer::name());
        secondServer_->setName(QStringLiteral("SECOND"));
        EXPECT_TRUE(demo_.logOn(*demoServer_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        EXPECT_TRUE(demo_.logOn(*secondServer_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    }
    ~ProfilesEndToEndTest() override { second_.stop(); }

    static const testserver::Profile* profile(testserver::ServerState& s, const char* name)
    {
        for (const auto& p : s.catalogue.profiles)
            if (p.name == name) return &p;
        return nullptr;
    }

    std::size_t payrollVersions()
    {
        std::size_t count = 0;
        demo_.server().inspect(
            [&](testserver::ServerState& s) { count = profile(s, "PAYROLL")->versions.size(); });
        return count;
    }
    // Import File on DEMO with PAYROLL chosen, run on the file text below the files'
    // folder; the request log holds that run alone.
    std::unique_ptr<frmServerImport> importIntoPayroll(const QString& below)
    {
        auto dialog = std::make_unique<frmServerImport>();
        dialog->logic().setServer(demoServer_);
        EXPECT_TRUE(dialog->Load());
        QComboBox& reports = dialog->cbReportProfileName();
        EXPECT_EQ(reports.itemText(0), QStringLiteral("None"));
        reports.setCurrentIndex(reports.findText(QStringLiteral("PAYROLL")));
        demo_.server().clearRequestLog();
        dialog->edtFileName().setText(QString::fromStdString(files_.path()) + below);
        dialog->btnImportNow().click();
        return dialog;
    }

    qvtest::TempDir cache_;
    qvtest::TempDir files_;
    DemoServer demo_;
    testserver::TestServer second_{testserver::loadCatalogue(QV_DEMO_CATALOGUE)};
    std::shared_ptr<clsServer> demoServer_ = std::make_shared<clsServer>();
    std::shared_ptr<clsServer> secondServer_ = std::make_shared<clsServer>();
};

TEST_F(ProfilesEndToEndTest, ALocalFileIsImportedIntoTheChosenProfile)
{
    const std::string bytes = "MONTHLY PAYROLL REGISTER\r\nEMPLOYEE 0042   1234.50\r\n";
    (void)files_.write("PAY0526.TXT", bytes);
    const std::size_t before = payrollVersions();
    const auto dialog = importIntoPayroll(QStringLiteral("/PAY*.TXT"));

    ASSERT_EQ(dialog->lvImportStatus().topLevelItemCount(), 1);
    EXPECT_EQ(dialog->lvImportStatus().topLevelItem(0)->text(2), QStringLiteral("Submitted"));
    EXPECT_EQ(dialog->lvImportStatus().topLevelItem(0)->text(1), QString::number(bytes.size()));
    std::string sent;
    for (const auto& request : demo_.server().requestLog())
        if (request.opcode == kImportFile) sent += std::string(request.fields());
    EXPECT_NE(sent.find(bytes), std::string::npos) << "the file's bytes went as they are";
    EXPECT_NE(sent.find("PAY0526.TXT"), std::string::npos) << "under its own name";
    EXPECT_EQ(sent.find(files_.path()), std::string::npos) << "and not its directory";
    EXPECT_EQ(payrollVersions(), before + 1);
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(ProfilesEndToEndTest, FilesUnderFoldersWithAccentsAndCyrillicNamesAreImported)
{
    // A folder with an accent (M, a-umlaut, rz) holding one with a Cyrillic name, and in it
    // B, u-umlaut, cher.TXT, whose name the code page carries, and a Cyrillic name it
    // cannot carry.
    const std::string folder = "M\303\244rz/\320\236\321\202\321\207\321\221\321\202\321\213";
    const std::string bytes = "PAYROLL REGISTER\r\n";
    (void)files_.write(folder + "/B\303\274cher.TXT", bytes);
    (void)files_.write(folder + "/\320\236\321\202\321\207\321\221\321\202.TXT", bytes);
    const std::size_t before = payrollVersions();
    boxes_->answer(ui::vbOK);
    const auto dialog =
        importIntoPayroll(u'/' + QString::fromStdString(folder) + QStringLiteral("/*.txt"));

    const QTreeWidget& rows = dialog->lvImportStatus();
    ASSERT_EQ(rows.topLevelItemCount(), 2);
    EXPECT_EQ(rows.topLevelItem(0)->text(0), QStringLiteral("B\u00FCcher.TXT"));
    EXPECT_EQ(rows.topLevelItem(0)->text(2), QStringLiteral("Submitted"));
    EXPECT_EQ(rows.topLevelItem(1)->text(2), QStringLiteral("Error"));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.endsWith(
        QStringLiteral("\r\n\r\n\u041E\u0442\u0447\u0451\u0442.TXT")));
    // One upload, under the name in the code page; the Cyrillic one never went.
    std::vector<std::string> imports;
    for (const auto& request : demo_.server().requestLog())
        if (request.opcode == kImportFile) imports.emplace_back(request.fields());
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_BYTES_EQ(qvtest::field(qvtest::fromHex("42 fc 63 68 65 72 2e 54 58 54"), 256),
                    imports[0].substr(12 + 9, 256));
    EXPECT_EQ(imports[0].substr(12 + 279), bytes);
    EXPECT_EQ(payrollVersions(), before + 1);
}

TEST_F(ProfilesEndToEndTest, AProfileIsCopiedWholeToAnotherServerAndReadBackThere)
{
    frmReportProfileCopy dialog;
    dialog.logic().setServer(demoServer_);
    dialog.logic().setServersList({demoServer_, secondServer_});
    dialog.logic().setReportProfile(QStringLiteral("INVOICE"));
    ASSERT_TRUE(dialog.Load());
    dialog.lstServerList().setCurrentRow(1);
    EXPECT_EQ(dialog.edtNewReportProfile().text(), QStringLiteral("INVOICE"));
    // The second server holds an INVOICE of its own.
    boxes_->answer(ui::vbOK);
    dialog.btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Report Profile already exists"));

    frmReportProfileCopy again;
    again.logic().setServer(demoServer_);
    again.logic().setServersList({demoServer_, secondServer_});
    again.logic().setReportProfile(QStringLiteral("INVOICE"));
    ASSERT_TRUE(again.Load());
    again.lstServerList().setCurrentRow(1);
    again.edtNewReportProfile().setText(QStringLiteral("INVCOPY"));
    again.btnOK().click();
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "a copy made shows no box";

    testserver::Profile source;
    demo_.server().inspect([&](testserver::ServerState& s) { source = *profile(s, "INVOICE"); });
    second_.inspect([&](testserver::ServerState& s) {
        const testserver::Profile* copy = profile(s, "INVCOPY");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->description, source.description);
        EXPECT_EQ(copy->archiveGroup, source.archiveGroup);
        EXPECT_EQ(copy->dataValue, source.dataValue);
        EXPECT_EQ(copy->headerRows, source.headerRows);
        EXPECT_EQ(copy->footerRows, source.footerRows);
        EXPECT_EQ(copy->dateColumn, source.dateColumn);
        EXPECT_EQ(copy->maxVerToKeep, source.maxVerToKeep);
        EXPECT_EQ(copy->fontSize, source.fontSize);
        EXPECT_EQ(copy->overlayHeight, source.overlayHeight);
        EXPECT_FALSE(copy->formOverlay.empty());
        ASSERT_EQ(copy->identifiers.size(), source.identifiers.size());
        EXPECT_EQ(copy->identifiers[0].name, source.identifiers[0].name);
        EXPECT_EQ(copy->identifiers[0].sequence, source.identifiers[0].sequence);
        ASSERT_EQ(copy->indexes.size(), source.indexes.size());
        for (std::size_t i = 0; i < source.indexes.size(); ++i) {
            EXPECT_EQ(copy->indexes[i].name, source.indexes[i].name);
            EXPECT_EQ(copy->indexes[i].fields.size(), source.indexes[i].fields.size());
        }
        EXPECT_TRUE(copy->versions.empty());
    });
    demo_.server().inspect([&](testserver::ServerState& s) {
        EXPECT_EQ(profile(s, "INVCOPY"), nullptr) << "nothing stored on the source's server";
    });

    // Read back through QvLink on the second server.
    com::Variant object;
    std::int32_t istat = -1;
    ASSERT_EQ(secondServer_->ServerConnection()->GetReportDefinition(
                  toBstr(QStringLiteral("INVCOPY")).get(), &object, &istat),
              win::S_OK);
    ASSERT_EQ(istat, 0);
    const auto readBack = objectOf<qvlink::IReportProfile>(object);
    ASSERT_TRUE(readBack);
    com::Bstr description;
    ASSERT_EQ(readBack->get_Description(description.out()), win::S_OK);
    EXPECT_EQ(fromBstr(description), QString::fromStdString(source.description));
    std::int32_t count = 0;
    ASSERT_EQ(readBack->get_RptIDCnt(&count), win::S_OK);
    EXPECT_EQ(count, std::int32_t(source.identifiers.size()));
}

// Two administrators copy to the same new name: the profile the first stored while the
// second's dialog was open is kept, and the second is told the name is taken, with the
// dialog open to type another.
TEST_F(ProfilesEndToEndTest, ACopyUnderANameAnotherStoredMeanwhileKeepsTheirs)
{
    const auto opened = [&](const char* source) {
        auto dialog = std::make_unique<frmReportProfileCopy>();
        dialog->logic().setServer(demoServer_);
        dialog->logic().setServersList({demoServer_});
        dialog->logic().setReportProfile(QString::fromLatin1(source));
        EXPECT_TRUE(dialog->Load());
        dialog->edtNewReportProfile().setText(QStringLiteral("NEWCOPY"));
        return dialog;
    };
    const auto mine = opened("INVOICE");
    const auto theirs = opened("PAYROLL");
    theirs->btnOK().click();
    ASSERT_TRUE(boxes_->boxes().empty());

    boxes_->answer(ui::vbOK);
    mine->btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Report Profile already exists"));
    EXPECT_NE(mine->result(), QDialog::Accepted);
    demo_.server().inspect([&](testserver::ServerState& s) {
        const testserver::Profile* copy = profile(s, "NEWCOPY");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->description, profile(s, "PAYROLL")->description);
    });
}

// An import run whose first file's answer is lost: after the server ended the
// administrator's logon (the user id disabled between the dialog's opening and Import Now),
// or with the connection dropped before the server took the file or the reply cut short
// after it did; for scanned PDFs, the first file sent is their index file, which has no row.
// Each row says Error, the files after the first sent are not sent, and one box says why, not
// telling the file sent as refused when its answer never came. The dialog stays open for the
// next run, and Cancel closes it.
TEST_F(ProfilesEndToEndTest, AnImportWhoseFirstAnswerIsLostSaysWhyOnceAndSendsNoMore)
{
    const QString ended =
        QStringLiteral("The server has ended this session: the user id is disabled.");
    const QString lost = QStringLiteral(
        "\r\n\r\nThe connection to the server is lost. Log off and log on to the server again.");
    const QString sent = QStringLiteral("The server's answer did not come for PAY0601.TXT: it "
                                        "may have been imported all the same. The other files "
                                        "marked Error were not imported.") +
                         lost;
    const struct {
        const char* name;
        std::optional<testserver::FaultKind> fault; // none: the logon ended
        bool scanned;                               // scanned PDFs, sent after their index
        QString box;
        std::size_t imported;
    } cases[] = {
        {"LogonEnded", std::nullopt, false,
         QStringLiteral("The files marked Error were not imported.\r\n\r\n") + ended, 0},
        {"Dropped", testserver::FaultKind::Drop, false, sent, 0},
        {"CutAfterTheServerImported", testserver::FaultKind::ShortFrame, false, sent, 1},
        {"IndexCutAfterTheServerImported", testserver::FaultKind::ShortFrame, true,
         QStringLiteral("The server's answer did not come for PAY0601..txt: it may have been "
                        "imported all the same. The files marked Error were not imported.") +
             lost,
         1},
    };
    // The index of scanned PDFs is named for the first file's first eight characters.
    for (const char* name : {"PAY0601.TXT", "PAY0602.TXT", "PAY0603.TXT", "PAY0601..txt"})
        (void)files_.write(name, "PAYROLL REGISTER\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(demo_.logOn(*demoServer_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        const std::size_t before = payrollVersions();
        frmServerImport dialog;
        dialog.logic().setServer(demoServer_);
        ASSERT_TRUE(dialog.Load());
        QComboBox& reports = dialog.cbReportProfileName();
        reports.setCurrentIndex(reports.findText(QStringLiteral("PAYROLL")));
        if (c.scanned) dialog.options().rbPDF2->click();
        if (c.fault)
            demo_.server().injectFault(testserver::Fault::of(*c.fault).onOpcode(kImportFile));
        else
            demo_.server().inspect(
                [](testserver::ServerState& s) { s.catalogue.findUser("ADMIN")->disabled = true; });
        demo_.server().clearRequestLog();
        dialog.edtFileName().setText(QString::fromStdString(files_.path()) +
                                     QStringLiteral("/PAY06??.TXT"));
        const std::size_t reported = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        dialog.btnImportNow().click();

        const QTreeWidget& rows = dialog.lvImportStatus();
        ASSERT_EQ(rows.topLevelItemCount(), 3);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(rows.topLevelItem(row)->text(2), QStringLiteral("Error")) << row;
        ASSERT_EQ(boxes_->boxes().size(), reported + 1) << "no box, or one for each file";
        EXPECT_EQ(boxes_->boxes().back().text.toStdString(), c.box.toStdString());
        std::size_t sentCount = 0;
        for (const auto& request : demo_.server().requestLog())
            sentCount += request.opcode == kImportFile ? 1 : 0;
        EXPECT_EQ(sentCount, 1u) << "files sent after the first answer was lost";
        EXPECT_EQ(payrollVersions(), before + c.imported);
        EXPECT_TRUE(dialog.btnImportNow().isEnabled());
        EXPECT_TRUE(dialog.btnCancel().isEnabled());
        dialog.btnCancel().click();
        EXPECT_FALSE(dialog.isVisible());
        demo_.server().inspect(
            [](testserver::ServerState& s) { s.catalogue.findUser("ADMIN")->disabled = false; });
    }
}

// A copy whose answer is lost, on the source's server and on another: after the server
// ended the administrator's logon (the user id disabled between the dialog's opening and its
// OK), nothing is stored and the box ends by saying the session has ended, once; with the
// connection dropped before the server stored the copy, or the reply cut short after it did,
// the box says the copy may have been made all the same. The dialog closes either way.
TEST_F(ProfilesEndToEndTest, ACopyWhoseAnswerIsLostSaysWhatMayHaveBeenMade)
{
    constexpr std::uint8_t kInsertReportDefinition = 153;
    const QString ended =
        QStringLiteral("The server has ended this session: the user id is disabled.");
    const struct {
        const char* name;
        std::optional<testserver::FaultKind> fault; // none: the logon ended
        QString note;
        bool stored;
    } causes[] = {
        {"LogonEnded", std::nullopt, ended, false},
        {"Dropped", testserver::FaultKind::Drop, unansweredStoreSentence(), false},
        {"CutAfterTheServerStored", testserver::FaultKind::ShortFrame, unansweredStoreSentence(),
         true},
    };
    const struct {
        int entry;
        testserver::TestServer* server;
    } targets[] = {{1, &second_}, {0, &demo_.server()}};
    for (const auto& cause : causes)
        for (const auto& target : targets) {
            SCOPED_TRACE(std::string(cause.name) + " on entry " + std::to_string(target.entry));
            for (testserver::TestServer* server : {&demo_.server(), &second_})
                server->inspect([](testserver::ServerState& s) {
                    s.catalogue.findUser("ADMIN")->disabled = false;
                    s.catalogue.profiles.erase(
                        std::remove_if(s.catalogue.profiles.begin(), s.catalogue.profiles.end(),
                                       [](const auto& p) { return p.name == "LAPCOPY"; }),
                        s.catalogue.profiles.end());
                });
            ASSERT_TRUE(
                demo_.logOn(*demoServer_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
            ASSERT_TRUE(
                demo_.logOn(*secondServer_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
            frmReportProfileCopy dialog;
            dialog.logic().setServer(demoServer_);
            dialog.logic().setServersList({demoServer_, secondServer_});
            dialog.logic().setReportProfile(QStringLiteral("INVOICE"));
            ASSERT_TRUE(dialog.Load());
            if (cause.fault)
                target.server->injectFault(
                    testserver::Fault::of(*cause.fault).onOpcode(kInsertReportDefinition));
            else
                target.server->inspect([](testserver::ServerState& s) {
                    s.catalogue.findUser("ADMIN")->disabled = true;
                });
            const auto answer = dialog.logic().OK(target.entry, QStringLiteral("LAPCOPY"), true);
            ASSERT_TRUE(answer.box) << "no failure box";
            // A reply that never came or came cut short has closed the connection: the box
            // says so, as every window does.
            const QString lost =
                cause.fault
                    ? QStringLiteral("\r\n\r\nThe connection to the "
                                     "server is lost. Log off and log on to the server again.")
                    : QString();
            EXPECT_EQ(answer.box->text.toStdString(),
                      (QStringLiteral("Report Profile Copy Failure\r\n\r\n") + cause.note + lost)
                          .toStdString());
            EXPECT_TRUE(answer.close) << "nothing more can be done over the logon";
            target.server->inspect([&](testserver::ServerState& s) {
                EXPECT_EQ(profile(s, "LAPCOPY") != nullptr, cause.stored);
            });
        }
}

// The OK of a copy on the source's server first reads its list, to ask about a source deleted
// meanwhile. When that read loses the connection, the copy sent after it is never sent: its
// box does not say the copy may have been made, which would have the user look for one.
TEST_F(ProfilesEndToEndTest, ACopyAfterTheListCheckLostTheConnectionIsNotReportedAsPossiblyMade)
{
    constexpr std::uint8_t kInsertReportDefinition = 153;
    ASSERT_TRUE(demo_.logOn(*demoServer_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    frmReportProfileCopy dialog;
    dialog.logic().setServer(demoServer_);
    dialog.logic().setServersList({demoServer_});
    dialog.logic().setReportProfile(QStringLiteral("INVOICE"));
    ASSERT_TRUE(dialog.Load());
    demo_.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                   .onOpcode(testserver::cataloguerq::kProfiles));
    const std::size_t sent = demo_.server().requestLog().size();
    const auto answer = dialog.logic().OK(0, QStringLiteral("LAPCOPY"));
    ASSERT_TRUE(answer.box) << "no failure box";
    EXPECT_FALSE(answer.box->text.contains(unansweredStoreSentence()))
        << answer.box->text.toStdString();
    EXPECT_TRUE(answer.box->text.startsWith(QStringLiteral("Report Profile Copy Failure")))
        << answer.box->text.toStdString();
    const std::vector<testserver::Request> log = demo_.server().requestLog();
    ASSERT_GT(log.size(), sent) << "the list was never asked for";
    EXPECT_TRUE(std::none_of(
        log.begin() + static_cast<std::ptrdiff_t>(sent), log.end(),
        [](const testserver::Request& r) { return r.opcode == kInsertReportDefinition; }));
    demo_.server().inspect(
        [&](testserver::ServerState& s) { EXPECT_EQ(profile(s, "LAPCOPY"), nullptr); });
}

} // namespace
} // namespace desk::test
