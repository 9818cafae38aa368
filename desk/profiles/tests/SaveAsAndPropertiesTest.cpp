// Save As for a profile being defined (the name box's keys, the empty and the existing name,
// the overwrite question, also for the profile's own name), and the two properties dialogs
// over the kit's fake Client: the labels of a profile and of a version, and their failures.
#include "desk/server/clsServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/profiles/PropertiesDialogs.h"
#include "desk/profiles/frmReportProfileSaveAs.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// The fixture gives the dialogs a server named ALPHA whose fake client knows two profiles. The
// tests steer what that server reports through script_, and the dialogs reach it through server_.
class SaveAsTest : public DeskTest {
protected:
    SaveAsTest()
    {
        script_->profiles = {{"PAYROLL", "Payroll"}, {"INVOICE", "Invoices"}};
        server_->setName(QStringLiteral("ALPHA"));
        server_->setServerConnection(fakeClient());
    }
    // The server and the proposed name must be set before Load, which reports false when there is
    // no server. A failed Load is recorded, but the dialog is still returned.
    std::unique_ptr<frmReportProfileSaveAs> dialog(const QString& proposed)
    {
        auto d = std::make_unique<frmReportProfileSaveAs>();
        d->logic().setServer(server_);
        d->logic().setProfileName(proposed);
        EXPECT_TRUE(d->Load());
        return d;
    }
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
};

TEST_F(SaveAsTest, TheNameBoxTakesCapitalsDigitsAndUnderscoreUpToSeven)
{
    const auto d = dialog(QString());
    EXPECT_EQ(d->windowTitle(), "Save As");
    // Real key events are sent because capitals are made as keys are typed. A name set from code
    // keeps its case, as the lowercase "payroll" of a later test shows.
    QTest::keyClicks(&d->edtProfileName(), QStringLiteral("abc_1"));
    EXPECT_EQ(d->edtProfileName().text(), "ABC_1");
    EXPECT_EQ(beeps_->count(), 0);
    // The dash and the blank are each refused with one beep and leave the text alone.
    QTest::keyClicks(&d->edtProfileName(), QStringLiteral("- "));
    EXPECT_EQ(beeps_->count(), 2);
    // "ABC_1" has five characters, so X and Y fill the seven places and the Z is dropped.
    QTest::keyClicks(&d->edtProfileName(), QStringLiteral("xyz"));
    EXPECT_EQ(d->edtProfileName().text(), "ABC_1XY");
}

TEST_F(SaveAsTest, AnEmptyNameIsRefusedAndANewNameEndsTheDialogWithoutOverwrite)
{
    // A name of blanks only counts as empty, because the name is trimmed before it is checked.
    const auto d = dialog(QStringLiteral("   "));
    boxes_->answer(ui::vbOK);
    d->btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Report Profile Name is required.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly);
    EXPECT_FALSE(d->logic().Ok());
    // The blanks around the name are trimmed off, and NEWP is not among the server's profiles, so
    // the same dialog now ends without asking to overwrite.
    d->edtProfileName().setText(QStringLiteral(" NEWP "));
    d->btnOK_Click();
    EXPECT_TRUE(d->logic().Ok());
    EXPECT_FALSE(d->logic().Overwrite());
    EXPECT_EQ(d->logic().ProfileName(), "NEWP");
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(SaveAsTest, AnExistingNameAsksAndOnlyOkOverwritesAlsoForTheProfilesOwnName)
{
    // Both names are on the server. The dialog is given no hint which of them is the profile being
    // defined, so each must bring up the question.
    for (const char* proposed : {"INVOICE", "PAYROLL"}) {
        SCOPED_TRACE(proposed);
        const std::size_t before = boxes_->boxes().size();
        const auto d = dialog(QString::fromLatin1(proposed));
        // The answers are used in order, one for each click: Cancel for the first, OK for the
        // second.
        boxes_->answer(ui::vbCancel).answer(ui::vbOK);
        d->btnOK_Click();
        EXPECT_FALSE(d->logic().Ok());
        // After Cancel the name is still in the box and the dialog is unconfirmed, so the second
        // click asks the same question again. That makes two boxes for each name.
        EXPECT_EQ(d->edtProfileName().text(), proposed);
        d->btnOK_Click();
        ASSERT_EQ(boxes_->boxes().size(), before + 2);
        const auto& box = boxes_->boxes()[before];
        EXPECT_EQ(box.text, "Report Profile already exists.\rDo you want to overwrite existing "
                            "Report Profile?");
        EXPECT_EQ(box.title, "Duplicate Name");
        EXPECT_EQ(box.style, ui::vbOKCancel | ui::vbInformation);
        EXPECT_TRUE(d->logic().Ok());
        EXPECT_TRUE(d->logic().Overwrite());
        EXPECT_EQ(d->logic().ProfileName(), proposed);
    }
    // Names are compared exactly.
    const auto lower = dialog(QStringLiteral("payroll"));
    // No answer is prepared, since "payroll" does not match the server's "PAYROLL" and no question
    // is expected.
    lower->btnOK_Click();
    EXPECT_TRUE(lower->logic().Ok());
    EXPECT_FALSE(lower->logic().Overwrite());
    // Without a server the dialog closes at once.
    frmReportProfileSaveAs alone;
    EXPECT_FALSE(alone.Load());
}

// Nothing is added to the Save As fixture: the properties dialogs need the same named server and
// scripted profiles.
class PropertiesTest : public SaveAsTest {};

TEST_F(PropertiesTest, AProfilesLabelsShowPurgeOverlayAndSeparation)
{
    // The kit's profiles come back empty: purge and separation read "N".
    frmReportProfileProp d;
    d.logic().setServer(server_);
    d.logic().setRptProfile(QStringLiteral("PAYROLL"));
    ASSERT_TRUE(d.Load());
    EXPECT_EQ(d.windowTitle(), "Report Profile Properties");
    EXPECT_EQ(d.label(QStringLiteral("lblProfileName")).text(), "PAYROLL");
    EXPECT_EQ(d.label(QStringLiteral("lblServerName")).text(), "ALPHA");
    EXPECT_EQ(d.label(QStringLiteral("lblAutoPurge")).text(), "No");
    // With purging off, the value reads "N/A" rather than a number that would look like a setting,
    // while the option stays blank.
    EXPECT_EQ(d.label(QStringLiteral("lblAutoPurgeValue")).text(), "N/A");
    EXPECT_EQ(d.label(QStringLiteral("lblAutoPurgeOption")).text(), "");
    EXPECT_EQ(d.label(QStringLiteral("lblSepOnly")).text(), "No");
    EXPECT_EQ(d.label(QStringLiteral("lblOverlay")).text(), "");
    // One Load makes one request. The count is also the baseline for the unnamed dialog below,
    // which must leave it at 1.
    EXPECT_EQ(script_->callsOf("GetReportDefinition"), 1);

    // No name: nothing asked, no box.
    frmReportProfileProp unnamed;
    unnamed.logic().setServer(server_);
    EXPECT_FALSE(unnamed.Load());
    EXPECT_EQ(script_->callsOf("GetReportDefinition"), 1);
    EXPECT_TRUE(boxes_->boxes().empty());

    // The failing status is set only now, because it would also have failed the load of PAYROLL
    // above.
    script_->definitionStatus = -1;
    frmReportProfileProp failed;
    failed.logic().setServer(server_);
    failed.logic().setRptProfile(QStringLiteral("GONE"));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(failed.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Get Report Definition Failure");
    EXPECT_EQ(boxes_->boxes()[0].title, "Error");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbExclamation);
}

// A property that does not answer is never shown as the profile's (empty, "No", 0).
TEST_F(PropertiesTest, AProfilePropertyThatCannotBeReadClosesWithTheFailureBox)
{
    // One property at a time is made unreadable while the definition itself still arrives, so each
    // read has to be checked separately. The script holds a single name, which each pass replaces.
    for (const char* property : {"Description", "ArchGroup", "AutoPurge", "AutoPurgeValue",
                                 "AutoPurgeOption", "FormOverlay", "RepSepOnly"}) {
        SCOPED_TRACE(property);
        script_->unreadableProfileProperty = property;
        const std::size_t shown = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        frmReportProfileProp d;
        d.logic().setServer(server_);
        d.logic().setRptProfile(QStringLiteral("PAYROLL"));
        EXPECT_FALSE(d.Load());
        ASSERT_EQ(boxes_->boxes().size(), shown + 1);
        // Only the start of the text is compared, so the box may go on to say more about the
        // failure.
        EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
            QStringLiteral("Get Report Definition Failure")));
        // No label may be left behind, not even those whose properties were read before the one
        // that failed.
        EXPECT_TRUE(d.logic().labels().empty());
    }
}

TEST_F(PropertiesTest, AVersionsLabelsComeFromItsRecordAndItsSizeInGroupsOfThree)
{
    // Only the number, the archive label and the size are set here. The dates and times expected
    // below are the ones the test kit supplies.
    CatalogueVersion record;
    record.number = 3;
    record.archiveLabel = QStringLiteral("TAPE7");
    record.fileSize = 1234567;
    script_->versions[QStringLiteral("PAYROLL")] = {record};
    frmVersionProp d;
    d.logic().setServer(server_);
    d.logic().setRptProfile(QStringLiteral("PAYROLL"));
    d.logic().setRptProfileDesc(QStringLiteral("Monthly payroll"));
    d.logic().setVersion(3);
    ASSERT_TRUE(d.Load());
    // The size is expected with the separator of the system's locale, so the test holds on any
    // machine: 1234567 reads 1,234,567 where that separator is a comma.
    const std::pair<const char*, QString> labels[] = {
        {"lblVersion", "3"},
        {"lblProfileName", "PAYROLL"},
        {"lblDescription", "Monthly payroll"},
        {"lblServerName", "ALPHA"},
        {"lblArchLabel", "TAPE7"},
        {"lblCatDate", "20240105"},
        {"lblCatTime", "08300000"},
        {"lblReportDate", "2024-01-05"},
        {"lblReportTime", "08:30"},
        {"lblReportSize", "1" + QLocale::system().groupSeparator() + "234" +
                              QLocale::system().groupSeparator() + "567"}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(d.label(QString::fromLatin1(name)).text(), text) << name;

    // From 2 GiB on the size is shown whole, as the main list shows it; 0 shows nothing.
    const QString sep = QLocale::system().groupSeparator();
    const struct {
        std::uint32_t size;
        QString text;
    } sizes[] = {{2147483648u, "2" + sep + "147" + sep + "483" + sep + "648"},
                 {4294967295u, "4" + sep + "294" + sep + "967" + sep + "295"},
                 {0, ""}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.size);
        // The cast turns 2147483648 into -2147483648 and 4294967295 into -1. The dialog therefore
        // has to take the signed field as an unsigned size, or it would show a negative number.
        record.fileSize = static_cast<std::int32_t>(c.size); // the automation's 32-bit long
        // The script keeps a copy of the record, so it must be stored again after each change of
        // size.
        script_->versions[QStringLiteral("PAYROLL")] = {record};
        frmVersionProp large;
        large.logic().setServer(server_);
        large.logic().setRptProfile(QStringLiteral("PAYROLL"));
        large.logic().setVersion(3);
        ASSERT_TRUE(large.Load());
        EXPECT_EQ(large.label(QStringLiteral("lblReportSize")).text(), c.text);
    }

    frmVersionProp missing;
    missing.logic().setServer(server_);
    missing.logic().setRptProfile(QStringLiteral("PAYROLL"));
    // The script holds version 3 only, so asking for 4 finds no record.
    missing.logic().setVersion(4);
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(missing.Load());
    // A single box also proves that none of the loads before this one reported anything.
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "GetReportVersion Failure");
    EXPECT_EQ(boxes_->boxes()[0].title, "Fatal Error");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbCritical);
}

// A record that cannot be read whole is no record to show: the dialog says the read failed
// rather than show an empty value; once it reads, its values are shown.
TEST_F(PropertiesTest, AVersionWhoseRecordCannotBeReadWholeIsNotShown)
{
    CatalogueVersion record;
    record.number = 3;
    // Only the catalogue time fails to read, and that alone must be enough to refuse the whole
    // record.
    record.catalogTimeUnreadable = true;
    script_->versions[QStringLiteral("PAYROLL")] = {record};
    frmVersionProp refused;
    refused.logic().setServer(server_);
    refused.logic().setRptProfile(QStringLiteral("PAYROLL"));
    refused.logic().setVersion(3);
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(refused.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "GetReportVersion Failure");

    // The copy inside the script is changed, since altering `record` now would not reach it.
    script_->versions[QStringLiteral("PAYROLL")][0].catalogTimeUnreadable = false;
    frmVersionProp shown;
    shown.logic().setServer(server_);
    shown.logic().setRptProfile(QStringLiteral("PAYROLL"));
    shown.logic().setVersion(3);
    ASSERT_TRUE(shown.Load());
    EXPECT_EQ(shown.label(QStringLiteral("lblCatTime")).text(), "08300000");
    // The count is still the one box of the refused load, so the second dialog opened without a
    // message.
    EXPECT_EQ(boxes_->boxes().size(), 1u);
}

} // namespace
} // namespace desk::test
