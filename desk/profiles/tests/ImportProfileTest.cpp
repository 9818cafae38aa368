// Import profiles: a new one enabled by its name alone, the record length check, the codes
// each option stores, a stored profile shown and changed, the lists the drop-downs fetch,
// a profile the server refuses, and the properties dialog's texts; against the stand-in
// server, a new profile under a name it holds and a stored one deleted meanwhile.
#include "desk/common/BoxWidth.h"
#include "desk/common/DropDownCombo.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/profiles/frmImportProfile.h"
#include "desk/profiles/frmImportProfileProp.h"
#include "desk/profiles/tests/ComboEntries.h"
#include "desk/server/clsServer.h"
#include "testserver/ImportCatalogue.h"
#include "testserver/ServerState.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace desk::test {
namespace {

class ImportProfileTest : public DeskTest {
protected:
    ImportProfileTest()
    {
        server_->setName(QStringLiteral("ALPHA"));
        server_->setServerConnection(fakeLogon(QStringLiteral("ADA"), 1));
        script_->profiles = {{"PAYROLL", "Payroll"}, {"INVOICE", "Invoices"}};
        script_->importRecords[QStringLiteral("PAYIMP")] = {"PAYIMP", "PAY*.TXT", "PAYROLL", "1",
                                                            "2",      "n",        133};
        // A server that hands the profile out lists it too.
        script_->importProfiles = {QStringLiteral("PAYIMP")};
    }
    std::unique_ptr<frmImportProfile> opened(const QString& name)
    {
        auto dialog = std::make_unique<frmImportProfile>();
        dialog->logic().setServer(server_);
        dialog->logic().setImportProfile(name);
        EXPECT_TRUE(dialog->Load());
        return dialog;
    }

    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
};

TEST_F(ImportProfileTest, ANewProfileIsAddedWithTheNameAloneAndThePresetMask)
{
    const auto dialog = opened(QString());
    EXPECT_TRUE(dialog->lblImportProfileName().isHidden());
    EXPECT_EQ(dialog->cbFileName().currentText(), QStringLiteral("*.*"));
    EXPECT_EQ(comboEntries(dialog->cbReportName()), QStringList{"None"});
    EXPECT_TRUE(dialog->chkAutoImport().isChecked());
    EXPECT_TRUE(dialog->options().rbASCII->isChecked());
    EXPECT_TRUE(dialog->options().rbPC->isChecked());
    EXPECT_FALSE(dialog->options().rbMachine->isEnabled());
    EXPECT_FALSE(dialog->options().edtLRECL->isEnabled());
    EXPECT_EQ(dialog->btnOK().text(), QStringLiteral("Add"));
    EXPECT_FALSE(dialog->btnOK().isEnabled());

    type(dialog->edtImportProfileName(), QStringLiteral("a- _1"));
    EXPECT_EQ(dialog->edtImportProfileName().text(), QStringLiteral("A_1"));
    EXPECT_EQ(beeps_->count(), 2);
    EXPECT_TRUE(dialog->btnOK().isEnabled());
    dialog->btnOK().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(script_->inserted.size(), 1u);
    EXPECT_EQ(script_->inserted[0], (FakeImportRecord{"A_1", "*.*", "", "2", "1", "Y", 0}));
}

// LRECL is read whole or refused saying why, never rounded nor read up to its first odd
// character.
TEST_F(ImportProfileTest, EbcdicNeedsARecordLengthFromOneTo32767ReadWhole)
{
    const QString asked =
        QStringLiteral("Please enter a numeric value for LRECL between 1 and 32767");
    const struct {
        const char* typed;
        std::int32_t stored; // -1: refused
        const char* why;     // what the refusal says before asking again
    } cases[] = {{"", -1, "No number was typed. "},
                 {"0", -1, ""},
                 {"32768", -1, ""},
                 {"-1", -1, "\"-1\" is a negative number. "},
                 {"2.5", -1, "\"2.5\" is not a whole number. "},
                 {"12.5", -1, "\"12.5\" is not a whole number. "},
                 {"1 2", -1, "\"1 2\" is not a number. "},
                 {"3-1", -1, "\"3-1\" is not a number. "},
                 {"12abc", -1, "\"12abc\" is not a number. "},
                 {"1.2.3", -1, "\"1.2.3\" is not a number. "},
                 {"2147483648", -1,
                  "\"2147483648\" is larger than any number taken "
                  "(2147483647). "},
                 {"1", 1, ""},
                 {" 12 ", 12, ""},
                 {"32767", 32767, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        script_->inserted.clear();
        // Each round adds the profile anew: the one the round before stored is gone.
        script_->importRecords.erase(QStringLiteral("EBC"));
        const auto dialog = opened(QString());
        type(dialog->edtImportProfileName(), QStringLiteral("EBC"));
        dialog->options().rbEBCDIC->click();
        EXPECT_TRUE(dialog->options().rbANSI->isChecked());
        EXPECT_FALSE(dialog->options().rbPC->isEnabled());
        EXPECT_TRUE(dialog->options().rbMachine->isEnabled());
        dialog->options().rbMachine->click();
        dialog->options().edtLRECL->setText(QString::fromLatin1(c.typed));
        if (c.stored < 0) boxes_->answer(ui::vbOK);
        dialog->btnOK().click();
        if (c.stored < 0) {
            EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.why) + asked);
            EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
            EXPECT_TRUE(script_->inserted.empty());
            EXPECT_NE(dialog->result(), QDialog::Accepted);
        } else {
            ASSERT_EQ(script_->inserted.size(), 1u);
            EXPECT_EQ(script_->inserted[0].lrecl, c.stored);
            EXPECT_EQ(script_->inserted[0].sourceData, QStringLiteral("1"));
            EXPECT_EQ(script_->inserted[0].crrtCntl, QStringLiteral("2"));
        }
    }
}

// A stored length outside the box's range that nobody touched is no reason to refuse OK after
// another change: it goes back as stored.
TEST_F(ImportProfileTest, AnUntouchedStoredLengthOutsideTheRangeGoesBackAsStored)
{
    for (const std::int32_t stored : {0, -1, 40000}) {
        SCOPED_TRACE(stored);
        script_->inserted.clear();
        script_->importRecords[QStringLiteral("PAYIMP")].lrecl = stored;
        const auto dialog = opened(QStringLiteral("PAYIMP"));
        EXPECT_EQ(dialog->options().edtLRECL->text(), QString::number(stored));
        dialog->chkAutoImport().click();
        ASSERT_TRUE(dialog->btnOK().isEnabled());
        dialog->btnOK().click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(script_->inserted.size(), 1u);
        EXPECT_EQ(script_->inserted[0].lrecl, stored);
        EXPECT_NE(script_->inserted[0].autoImp, QStringLiteral("n")) << "the change made";
    }
}

TEST_F(ImportProfileTest, EachSourceStoresItsCodeAndPdfSendsCarriageControlOne)
{
    const struct {
        QRadioButton* ImportOptionControls::*option;
        const char* source;
        const char* carriage;
    } cases[] = {{&ImportOptionControls::rbASCII, "2", "3"},
                 {&ImportOptionControls::rbPDF, "5", "1"},
                 {&ImportOptionControls::rbPDF2, "6", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        script_->inserted.clear();
        script_->importRecords.erase(QStringLiteral("P"));
        const auto dialog = opened(QString());
        type(dialog->edtImportProfileName(), QStringLiteral("P"));
        // ANSI first, then the source: a PDF source puts PC back.
        dialog->options().rbANSI->click();
        dialog->options().rbEBCDIC->click();
        dialog->options().edtLRECL->setText(QStringLiteral("80"));
        (dialog->options().*c.option)->click();
        if (c.option != &ImportOptionControls::rbASCII) {
            EXPECT_TRUE(dialog->options().rbPC->isChecked());
            EXPECT_FALSE(dialog->options().rbANSI->isEnabled());
        } else {
            dialog->options().rbANSI->click();
        }
        EXPECT_TRUE(dialog->options().edtLRECL->text().isEmpty());
        dialog->btnOK().click();
        ASSERT_EQ(script_->inserted.size(), 1u);
        EXPECT_EQ(script_->inserted[0].sourceData, QString::fromLatin1(c.source));
        EXPECT_EQ(script_->inserted[0].crrtCntl, QString::fromLatin1(c.carriage));
        EXPECT_EQ(script_->inserted[0].lrecl, 0);
    }
}

TEST_F(ImportProfileTest, AStoredProfileIsShownAndItsListsComeFromTheServer)
{
    script_->importFileNames = {"PAY0325.TXT", "PAY0425.TXT"};
    const auto dialog = opened(QStringLiteral("PAYIMP"));
    EXPECT_TRUE(dialog->edtImportProfileName().isHidden());
    EXPECT_EQ(dialog->lblImportProfileName().text(), QStringLiteral("PAYIMP"));
    EXPECT_EQ(dialog->cbFileName().currentText(), QStringLiteral("PAY*.TXT"));
    EXPECT_FALSE(dialog->chkAutoImport().isChecked()) << "\"n\" reads as \"N\"";
    EXPECT_TRUE(dialog->options().rbEBCDIC->isChecked());
    EXPECT_TRUE(dialog->options().rbMachine->isChecked());
    EXPECT_EQ(dialog->options().edtLRECL->text(), QStringLiteral("133"));
    EXPECT_EQ(dialog->btnOK().text(), QStringLiteral("Update"));
    EXPECT_FALSE(dialog->btnOK().isEnabled());

    // The report list is asked for once and holds no "None" for a stored profile.
    dialog->cbReportName().onDropDown();
    dialog->cbReportName().onDropDown();
    EXPECT_EQ(comboEntries(dialog->cbReportName()), (QStringList{"PAYROLL", "INVOICE"}));
    EXPECT_EQ(dialog->cbReportName().currentText(), QStringLiteral("PAYROLL"));
    EXPECT_EQ(script_->callsOf("GetFirstReportProfile"), 1);
    // The file list is asked for again only for another mask.
    dialog->cbFileName().onDropDown();
    dialog->cbFileName().onDropDown();
    EXPECT_EQ(comboEntries(dialog->cbFileName()), (QStringList{"PAY0325.TXT", "PAY0425.TXT"}));
    dialog->cbFileName().setEditText(QStringLiteral("PAY0325.TXT"));
    dialog->cbFileName().onDropDown();
    EXPECT_EQ(script_->callsOf("GetFirstImportFileName"), 2);
    EXPECT_NE(std::find(script_->calls.begin(), script_->calls.end(),
                        "GetFirstImportFileName PAY0325.TXT"),
              script_->calls.end());

    dialog->cbReportName().setCurrentIndex(1);
    dialog->btnOK().click();
    ASSERT_EQ(script_->inserted.size(), 1u);
    // The Enabled box left as shown goes back as loaded.
    EXPECT_EQ(script_->inserted[0],
              (FakeImportRecord{"PAYIMP", "PAY0325.TXT", "INVOICE", "1", "2", "n", 133}));
}

// A profile whose file mask fills its field and whose record length is the largest it takes
// is shown whole; a change of the report alone stores them as they were, and the full boxes
// take no character more.
TEST_F(ImportProfileTest, AProfileAtItsFieldsLimitsIsStoredBackWhole)
{
    const QString mask = QString(250, u'P') + QStringLiteral(".TXT");
    ASSERT_EQ(static_cast<std::size_t>(mask.size()), widths::ImportFileName.characters());
    script_->importRecords[QStringLiteral("PAYIMP")] = {"PAYIMP", mask, "PAYROLL", "1",
                                                        "2",      "N",  32767};
    const auto dialog = opened(QStringLiteral("PAYIMP"));
    EXPECT_EQ(dialog->cbFileName().currentText(), mask);
    EXPECT_EQ(dialog->options().edtLRECL->text(), QStringLiteral("32767"));
    for (QLineEdit* box : {dialog->cbFileName().lineEdit(), dialog->options().edtLRECL}) {
        const QString before = box->text();
        box->end(false);
        type(*box, QStringLiteral("7"));
        EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
    }
    dialog->cbReportName().onDropDown();
    dialog->cbReportName().setCurrentIndex(1);
    dialog->btnOK().click();
    ASSERT_EQ(script_->inserted.size(), 1u);
    EXPECT_EQ(script_->inserted[0],
              (FakeImportRecord{"PAYIMP", mask, "INVOICE", "1", "2", "N", 32767}));
}

TEST_F(ImportProfileTest, ARefusedProfileIsSaidAndTheDialogKeepsTheEdits)
{
    script_->insertStatus = 1;
    const auto dialog = opened(QString());
    type(dialog->edtImportProfileName(), QStringLiteral("NEWIMP"));
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    // The server's status follows the dialog's sentence.
    EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(
        QStringLiteral("Error saving import profile definition.")))
        << boxes_->boxes()[0].text.toStdString();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->edtImportProfileName().text(), QStringLiteral("NEWIMP"));
    script_->insertStatus = 0;
    dialog->btnOK().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(script_->importRecords.count(QStringLiteral("NEWIMP")), 1u);
}

TEST_F(ImportProfileTest, LoadFailuresCloseWithTheirBoxes)
{
    boxes_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    frmImportProfile missing;
    missing.logic().setServer(server_);
    missing.logic().setImportProfile(QStringLiteral("NOSUCH"));
    EXPECT_FALSE(missing.Load());
    script_->createImportStatus = -1;
    frmImportProfile refused;
    refused.logic().setServer(server_);
    EXPECT_FALSE(refused.Load());
    frmImportProfile noServer;
    EXPECT_FALSE(noServer.Load());
    ASSERT_EQ(boxes_->boxes().size(), 3u);
    // What a failed call said of itself follows the dialog's sentence.
    EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(
        QStringLiteral("Error loading import profile definition.")));
    EXPECT_TRUE(boxes_->boxes()[1].text.startsWith(
        QStringLiteral("Error creating a new import profile definition.")));
    EXPECT_EQ(boxes_->boxes()[2].text, QStringLiteral("Server is Nothing"));
    for (const auto& box : boxes_->boxes())
        EXPECT_EQ(box.style, ui::vbCritical);
}

TEST_F(ImportProfileTest, PropertiesNameEachCode)
{
    script_->importRecords[QStringLiteral("PDFIMP")] = {"PDFIMP", "*.PDF", "", "6", "1", "Y", 0};
    const struct {
        const char* name;
        const char* report;
        const char* source;
        const char* lrecl;
        const char* carriage;
        const char* enabled;
    } cases[] = {{"PAYIMP", "PAYROLL", "EBCDIC", "133", "Machine", "No"},
                 {"PDFIMP", "None", "PDF Scanned", "N/A", "N/A", "Yes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmImportProfileProp dialog;
        dialog.logic().setServer(server_);
        dialog.logic().setImportProfile(QString::fromLatin1(c.name));
        ASSERT_TRUE(dialog.Load());
        EXPECT_EQ(dialog.label("lblImportProfileName").text(), QString::fromLatin1(c.name));
        EXPECT_EQ(dialog.label("lblServerName").text(), QStringLiteral("ALPHA"));
        EXPECT_EQ(dialog.label("lblProfileName").text(), QString::fromLatin1(c.report));
        EXPECT_EQ(dialog.label("lblSourceData").text(), QString::fromLatin1(c.source));
        EXPECT_EQ(dialog.label("lblLRECL").text(), QString::fromLatin1(c.lrecl));
        EXPECT_EQ(dialog.label("lblCarriageControl").text(), QString::fromLatin1(c.carriage));
        EXPECT_EQ(dialog.label("lblAutoImport").text(), QString::fromLatin1(c.enabled));
    }
    boxes_->answer(ui::vbOK);
    frmImportProfileProp missing;
    missing.logic().setServer(server_);
    missing.logic().setImportProfile(QStringLiteral("NOSUCH"));
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(boxes_->boxes().back().text, QStringLiteral("Get Import Profile Definition Failure"));
    EXPECT_EQ(boxes_->boxes().back().title, QStringLiteral("Error"));
}

// A property that cannot be read is never shown as the profile's (an empty name, a length 0),
// in the properties or in the dialog that edits the profile, which could only store it back
// so: each closes with its failure box, and nothing is stored.
TEST_F(ImportProfileTest, PropertiesThatCannotBeReadCloseWithTheFailureBox)
{
    const struct {
        const char* failure;
        std::function<bool()> load;
    } dialogs[] = {{"Get Import Profile Definition Failure",
                    [this] {
                        frmImportProfileProp dialog;
                        dialog.logic().setServer(server_);
                        dialog.logic().setImportProfile(QStringLiteral("PAYIMP"));
                        return dialog.Load();
                    }},
                   {"Error loading import profile definition.", [this] {
                        frmImportProfile dialog;
                        dialog.logic().setServer(server_);
                        dialog.logic().setImportProfile(QStringLiteral("PAYIMP"));
                        return dialog.Load();
                    }}};
    for (const auto& d : dialogs)
        for (const char* property : {"SourceData", "LRecl", "PcRptName", "FileName", "CrrtCntl"}) {
            SCOPED_TRACE(std::string(d.failure) + " " + property);
            script_->unreadableImportProperty = QString::fromLatin1(property);
            const std::size_t shown = boxes_->boxes().size();
            boxes_->answer(ui::vbOK);
            EXPECT_FALSE(d.load());
            ASSERT_EQ(boxes_->boxes().size(), shown + 1);
            EXPECT_TRUE(boxes_->boxes().back().text.startsWith(QString::fromLatin1(d.failure)));
        }
    EXPECT_TRUE(script_->inserted.empty());
}

// Through the real QvLink against the stand-in server over the demo catalogue (INVIMP takes
// INV*.TXT into INVOICE), where another client can change what the server holds while the
// dialog is open.
constexpr std::uint8_t kRetrieveImportProfile = 93;

class ImportProfileDemoTest : public ImportProfileTest {
protected:
    ImportProfileDemoTest()
    {
        server_ = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    }
    std::optional<testserver::ImportProfile> stored(const std::string& name)
    {
        std::optional<testserver::ImportProfile> found;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.importProfiles)
                if (p.name == name) found = p;
        });
        return found;
    }

    DemoServer demo_;
};

TEST_F(ImportProfileDemoTest, ANewProfileUnderANameTheServerHoldsIsRefusedAndNothingStored)
{
    const auto dialog = opened(QString());
    type(dialog->edtImportProfileName(), QStringLiteral("INVIMP"));
    dialog->cbFileName().setEditText(QStringLiteral("OTHER*.DAT"));
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("An Import Profile with the same name already exists.\r\n"
                             "Please enter a unique Import Profile name"));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->focusWidget(), &dialog->edtImportProfileName());
    EXPECT_EQ(dialog->edtImportProfileName().selectedText(), QStringLiteral("INVIMP"));
    const auto onServer = stored("INVIMP");
    ASSERT_TRUE(onServer);
    EXPECT_EQ(onServer->fileName, "INV*.TXT");
    EXPECT_EQ(onServer->profile, "INVOICE");

    // Another name is then added as any new profile.
    type(dialog->edtImportProfileName(), QStringLiteral("OTHIMP"));
    dialog->btnOK().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(stored("OTHIMP"));
    EXPECT_EQ(stored("OTHIMP")->fileName, "OTHER*.DAT");
}

// The server's list of import profiles fails part way: the name may be another
// administrator's, so nothing is stored until the list answers.
TEST_F(ImportProfileDemoTest, ANewNameTheListCouldNotCheckIsRefusedUntilTheListAnswers)
{
    constexpr std::uint8_t kImportProfileList = 92;
    const auto dialog = opened(QString());
    type(dialog->edtImportProfileName(), QStringLiteral("PAYIMP"));
    dialog->cbFileName().setEditText(QStringLiteral("OTHER*.DAT"));
    // Neither the profile of the name nor the list from it can be read.
    demo_.server().injectFault(testserver::Fault::answering(44).onOpcode(kRetrieveImportProfile));
    demo_.server().injectFault(testserver::Fault::answering(44).onOpcode(kImportProfileList));
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The server could not be asked whether an Import Profile named "
                             "PAYIMP already exists. Nothing was stored."));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->focusWidget(), &dialog->edtImportProfileName());
    ASSERT_TRUE(stored("PAYIMP"));
    EXPECT_EQ(stored("PAYIMP")->fileName, "PAY*.TXT");
    EXPECT_EQ(stored("PAYIMP")->profile, "PAYROLL");

    // Once the list answers, the name is reported as taken, and another is stored.
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_TRUE(boxes_->boxes()[1].text.startsWith(
        QStringLiteral("An Import Profile with the same name already exists.")));
    EXPECT_EQ(stored("PAYIMP")->fileName, "PAY*.TXT");
    type(dialog->edtImportProfileName(), QStringLiteral("PAYIMP2"));
    dialog->btnOK().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(stored("PAYIMP2"));
}

TEST_F(ImportProfileDemoTest, AProfileDeletedElsewhereIsStoredAgainOnlyWhenTheUserSaysSo)
{
    const auto dialog = opened(QStringLiteral("INVIMP"));
    dialog->cbFileName().setEditText(QStringLiteral("INV2*.TXT"));
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.importProfiles, [](const auto& p) { return p.name == "INVIMP"; });
    });
    boxes_->answer(ui::vbNo);
    dialog->btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.startsWith(
        QStringLiteral("The import profile INVIMP no longer exists on the server")))
        << boxes_->boxes()[0].text.toStdString();
    EXPECT_EQ(boxes_->boxes()[0].style & 0xF, ui::vbYesNo);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(stored("INVIMP"));

    boxes_->answer(ui::vbYes);
    dialog->btnOK().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(stored("INVIMP"));
    EXPECT_EQ(stored("INVIMP")->fileName, "INV2*.TXT");
}

// INVIMP stores into INVOICE. A report list that cannot be read, or that no longer holds
// INVOICE, keeps INVOICE selected: OK never erases the link unless the user chose "None".
TEST_F(ImportProfileDemoTest, AReportListThatFailsOrLacksTheReportKeepsIt)
{
    constexpr std::uint8_t kReportProfilesRequest = 71;
    const auto dialog = opened(QStringLiteral("INVIMP"));
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kReportProfilesRequest));
    boxes_->answer(ui::vbOK);
    dialog->cbReportName().onDropDown();
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "the failed list is reported";
    EXPECT_EQ(dialog->cbReportName().currentText(), QStringLiteral("INVOICE"));

    // The list is asked for again at the next opening; INVOICE, gone meanwhile, stays.
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.profiles, [](const auto& p) { return p.name == "INVOICE"; });
    });
    dialog->cbReportName().onDropDown();
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_GT(comboEntries(dialog->cbReportName()).size(), 1) << "the server's list came";
    EXPECT_EQ(dialog->cbReportName().currentText(), QStringLiteral("INVOICE"));
    dialog->cbFileName().setEditText(QStringLiteral("INV4*.TXT"));
    dialog->btnOK().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(stored("INVIMP")->fileName, "INV4*.TXT");
    EXPECT_EQ(stored("INVIMP")->profile, "INVOICE");
}

// Two clients on PAYIMP, this dialog opened first: the other changes the source, carriage
// control and record length, and OK here (with no change, or another value changed) keeps
// them. A value both changed is asked about, and the answer honoured.
TEST_F(ImportProfileDemoTest, AStoreKeepsWhatAnotherClientStoredMeanwhile)
{
    const auto other = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(other);
    const auto changeElsewhere = [&](const std::function<void(frmImportProfile&)>& change) {
        frmImportProfile dialog;
        dialog.logic().setServer(other);
        dialog.logic().setImportProfile(QStringLiteral("PAYIMP"));
        ASSERT_TRUE(dialog.Load());
        change(dialog);
        dialog.btnOK().click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    };
    {
        const auto dialog = opened(QStringLiteral("PAYIMP"));
        changeElsewhere([](frmImportProfile& d) {
            d.options().rbEBCDIC->click();
            d.options().rbMachine->click();
            d.options().edtLRECL->setText(QStringLiteral("133"));
        });
        dialog->chkAutoImport().click();
        dialog->btnOK().click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(boxes_->boxes().empty()) << "nothing clashed: no question";
        const auto onServer = stored("PAYIMP");
        ASSERT_TRUE(onServer);
        EXPECT_EQ(onServer->sourceData, "1");
        EXPECT_EQ(onServer->carriageControl, "2");
        EXPECT_EQ(onServer->recordLength, 133);
        EXPECT_EQ(onServer->autoImport, "Y");
        EXPECT_EQ(onServer->fileName, "PAY*.TXT");
    }
    for (const int answer : {ui::vbCancel, ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        const auto dialog = opened(QStringLiteral("PAYIMP"));
        const QString theirs = QStringLiteral("PA%1*.TXT").arg(answer);
        changeElsewhere([&](frmImportProfile& d) { d.cbFileName().setEditText(theirs); });
        dialog->cbFileName().setEditText(QStringLiteral("PAYB*.TXT"));
        const std::string wasAuto = stored("PAYIMP")->autoImport;
        dialog->chkAutoImport().click();
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(answer);
        dialog->btnOK().click();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_TRUE(boxes_->boxes()[before].text.contains(QStringLiteral(": File Name.")))
            << boxes_->boxes()[before].text.toStdString();
        EXPECT_EQ(dialog->result() == QDialog::Accepted, answer != ui::vbCancel);
        EXPECT_EQ(stored("PAYIMP")->fileName,
                  answer == ui::vbYes ? std::string("PAYB*.TXT") : theirs.toStdString());
        EXPECT_EQ(stored("PAYIMP")->autoImport == wasAuto, answer == ui::vbCancel)
            << "this dialog's other change is stored unless the user cancelled";
        EXPECT_EQ(stored("PAYIMP")->recordLength, 133) << "the other client's value stays";
    }
}

// A profile that cannot be read again before OK stores nothing.
TEST_F(ImportProfileDemoTest, AProfileThatCannotBeReadAgainIsNotStored)
{
    const auto dialog = opened(QStringLiteral("INVIMP"));
    dialog->cbFileName().setEditText(QStringLiteral("INV4*.TXT"));
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kRetrieveImportProfile));
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("Nothing was stored")))
        << boxes_->boxes().back().text.toStdString();
    EXPECT_EQ(stored("INVIMP")->fileName, "INV*.TXT");
    dialog->btnOK().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(stored("INVIMP")->fileName, "INV4*.TXT");
}

// The other administrator makes INVIMP's ASCII data EBCDIC (ANSI stays selected); this
// dialog, opened before, picks PC for the ASCII data it shows. Each change alone is one the
// dialog offers; merged they would store EBCDIC with PC, which it does not: nothing is
// stored, and the other's profile stays.
TEST_F(ImportProfileDemoTest, AMergeTheDialogsOptionsCouldNotMakeIsNotStored)
{
    demo_.server().inspect([](testserver::ServerState& s) {
        for (auto& p : s.catalogue.importProfiles)
            if (p.name == "INVIMP") {
                p.sourceData = "2";
                p.carriageControl = "3";
                p.recordLength = 0;
            }
    });
    const auto other = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(other);
    const auto dialog = opened(QStringLiteral("INVIMP"));
    {
        frmImportProfile elsewhere;
        elsewhere.logic().setServer(other);
        elsewhere.logic().setImportProfile(QStringLiteral("INVIMP"));
        ASSERT_TRUE(elsewhere.Load());
        elsewhere.options().rbEBCDIC->click();
        elsewhere.options().edtLRECL->setText(QStringLiteral("80"));
        elsewhere.btnOK().click();
        ASSERT_EQ(elsewhere.result(), QDialog::Accepted);
    }
    ASSERT_EQ(stored("INVIMP")->sourceData, "1");
    ASSERT_EQ(stored("INVIMP")->carriageControl, "3");
    dialog->options().rbPC->click();
    boxes_->answer(ui::vbOK);
    dialog->btnOK().click();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.contains(QStringLiteral("Nothing was stored")))
        << boxes_->boxes()[0].text.toStdString();
    EXPECT_EQ(stored("INVIMP")->sourceData, "1");
    EXPECT_EQ(stored("INVIMP")->carriageControl, "3");
    EXPECT_EQ(stored("INVIMP")->recordLength, 80);
}

// The server's list of import files refused: the list is not offered short or empty as the
// server's; the user hears it, and the next opening asks again.
TEST_F(ImportProfileDemoTest, AFileListTheServerRefusesIsReportedAndAskedForAgain)
{
    constexpr std::uint8_t kImportFilesRequest = 115;
    demo_.server().inspect([](testserver::ServerState& s) {
        s.catalogue.importFiles = {"INV0124.TXT", "INV0224.TXT", "PAYROLL.TXT"};
    });
    const auto dialog = opened(QStringLiteral("INVIMP"));
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kImportFilesRequest));
    boxes_->answer(ui::vbOK);
    dialog->cbFileName().onDropDown();
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "the failed list is reported";
    EXPECT_TRUE(boxes_->boxes()[0].text.contains(QStringLiteral("could not be listed")))
        << boxes_->boxes()[0].text.toStdString();
    EXPECT_EQ(dialog->cbFileName().currentText(), QStringLiteral("INV*.TXT"));
    dialog->cbFileName().onDropDown();
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(comboEntries(dialog->cbFileName()), (QStringList{"INV0124.TXT", "INV0224.TXT"}));
    EXPECT_EQ(dialog->cbFileName().currentText(), QStringLiteral("INV*.TXT"));
}

// A file list whose connection drops says the connection is lost, once: the lists are not
// asked for again over it, where each opening of a list showed the same box again.
TEST_F(ImportProfileDemoTest, ListsLostWithTheConnectionAreReportedOnceAndNotAskedAgain)
{
    constexpr std::uint8_t kImportFilesRequest = 115;
    const auto dialog = opened(QStringLiteral("INVIMP"));
    demo_.server().injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(kImportFilesRequest));
    boxes_->answer(ui::vbOK);
    dialog->cbFileName().onDropDown();
    ASSERT_EQ(boxes_->boxes().size(), 1u) << "the failed list is reported";
    const QString reported = boxes_->boxes()[0].text;
    EXPECT_TRUE(
        reported.startsWith(QStringLiteral("The import files matching INV*.TXT could not be "
                                           "listed from the server.")))
        << reported.toStdString();
    EXPECT_EQ(reported.count(QStringLiteral("The connection to the server is lost.")), 1)
        << reported.toStdString();
    EXPECT_FALSE(reported.contains(QStringLiteral("-2147"))) << reported.toStdString();
    dialog->cbFileName().onDropDown();
    dialog->cbReportName().onDropDown();
    EXPECT_EQ(boxes_->boxes().size(), 1u) << "the loss is reported once";
    EXPECT_EQ(dialog->cbFileName().currentText(), QStringLiteral("INV*.TXT"));
}

// A new profile's store reads the name again, and the server answers that it holds none:
// that answer is the store's to act on. A second look-up of the same name that the server
// refuses afterwards made it refuse the store, naming that answer ("Unable to create Import
// profile object") as the failure.
TEST_F(ImportProfileDemoTest, ANewProfileIsStoredOnTheServersAnswerThatItHoldsNone)
{
    constexpr std::uint8_t kImportProfilesRequest = 92;
    const auto dialog = opened(QString());
    type(dialog->edtImportProfileName(), QStringLiteral("NEWIMP"));
    dialog->cbFileName().setEditText(QStringLiteral("NEW*.DAT"));
    // The name check's list and the re-read's are answered; a third is refused.
    demo_.server().injectFault(
        testserver::Fault::answering(1).onOpcode(kImportProfilesRequest).onNth(3));
    dialog->btnOK().click();
    EXPECT_TRUE(boxes_->boxes().empty()) << boxes_->boxes().front().text.toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(stored("NEWIMP"));
    EXPECT_EQ(stored("NEWIMP")->fileName, "NEW*.DAT");
}

TEST_F(ImportProfileDemoTest, AStoredProfileTheServerStillHoldsIsUpdatedWithoutAQuestion)
{
    const auto dialog = opened(QStringLiteral("INVIMP"));
    dialog->cbFileName().setEditText(QStringLiteral("INV3*.TXT"));
    dialog->btnOK().click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_EQ(stored("INVIMP")->fileName, "INV3*.TXT");
}

} // namespace
} // namespace desk::test

namespace desk::test {
namespace {

// Two administrators on INVIMP, this dialog opened first. Values the dialog shows in a form of
// its own (an Enabled flag in another case, a carriage control or source it has no option
// for) go back exactly as loaded when the user left them alone, whatever the other stored
// meanwhile; the other's change of them stays, asking nothing.
TEST_F(ImportProfileDemoTest, UntouchedValuesGoBackAsLoadedBesideAnotherAdministratorsChange)
{
    const auto other = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(other);
    const struct {
        const char* what;
        std::function<void(testserver::ImportProfile&)> loaded; // as the dialog loads it
        // What the other administrator stores meanwhile (nothing: no one else acts).
        std::function<void(testserver::ImportProfile&)> others;
    } cases[] = {
        {"enabled in small letters", [](auto& p) { p.autoImport = "y"; }, {}},
        {"enabled in small letters, the other disables", [](auto& p) { p.autoImport = "y"; },
         [](auto& p) { p.autoImport = "N"; }},
        {"enabled as blank", [](auto& p) { p.autoImport = ""; }, {}},
        {"a carriage control with no option", [](auto& p) { p.carriageControl = "7"; }, {}},
        {"a source with no option", [](auto& p) { p.sourceData = "9"; }, {}},
        {"a source with no option, the other's report", [](auto& p) { p.sourceData = "9"; },
         [](auto& p) { p.profile = "PAYROLL"; }},
        // Values another program gave beside a source that takes none of them: the dialog
        // shows them (the carriage control disabled), and the user left them alone.
        {"a carriage control a PDF source does not send",
         [](auto& p) {
             p.sourceData = "5";
             p.carriageControl = "3";
         },
         {}},
        {"a record length beside ASCII, the other's length", [](auto& p) { p.recordLength = 80; },
         [](auto& p) { p.recordLength = 90; }},
    };
    testserver::Catalogue pristine;
    demo_.server().inspect([&](testserver::ServerState& s) { pristine = s.catalogue; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        demo_.server().inspect([&](testserver::ServerState& s) {
            s.catalogue = pristine;
            for (auto& p : s.catalogue.importProfiles)
                if (p.name == "INVIMP") c.loaded(p);
        });
        const auto dialog = opened(QStringLiteral("INVIMP"));
        if (c.others)
            demo_.server().inspect([&](testserver::ServerState& s) {
                for (auto& p : s.catalogue.importProfiles)
                    if (p.name == "INVIMP") c.others(p);
            });
        auto expected = *stored("INVIMP");
        expected.fileName = "INV7*.TXT";
        dialog->cbFileName().setEditText(QStringLiteral("INV7*.TXT"));
        const std::size_t before = boxes_->boxes().size();
        dialog->btnOK().click();
        EXPECT_EQ(boxTexts(before), QStringList()) << "nothing to report or ask";
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        const auto onServer = stored("INVIMP");
        ASSERT_TRUE(onServer);
        EXPECT_EQ(onServer->autoImport, expected.autoImport);
        EXPECT_EQ(onServer->carriageControl, expected.carriageControl);
        EXPECT_EQ(onServer->sourceData, expected.sourceData);
        EXPECT_EQ(onServer->profile, expected.profile);
        EXPECT_EQ(onServer->recordLength, expected.recordLength);
        EXPECT_EQ(onServer->fileName, expected.fileName);
    }
}

} // namespace
} // namespace desk::test
