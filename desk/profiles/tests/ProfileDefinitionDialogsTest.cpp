// Header and Footer and Report Information over the demo profile INVOICE through the real
// QvLink: how the boxes' texts are read, what is refused, and that a refusal writes nothing.
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/common/tests/ReportStubs.h"
#include "desk/profiles/ProfileDefinitionCopy.h"
#include "desk/profiles/ProfileOpenersInstall.h"
#include "desk/profiles/frmHeaderFooter.h"
#include "desk/profiles/frmReportArchive.h"
#include "desk/profiles/frmReportDateTime.h"
#include "desk/profiles/frmReportID.h"
#include "desk/profiles/frmReportIDEdit.h"
#include "desk/profiles/tests/IdentificationProfile.h"
#include "desk/profiles/tests/ProfileHandles.h"
#include "desk/server/DefinitionOpeners.h"
#include "desk/server/IndexDefWalk.h"
#include "desk/server/ProfileDefinitionValues.h"
#include "desk/server/ProfileMembers.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <functional>
#include <string>

namespace desk::test {
namespace {

using DefinitionDialogsTest = IdentificationProfile;

// Accepted texts go into the header box and refused ones into the footer box. That split lets the
// second half prove more than a message: a good header typed beside a bad footer must not reach
// the profile, so both boxes have to be read before either count is put.
TEST_F(DefinitionDialogsTest, HeaderAndFooterReadWholeNumbersAndRefuseWhatTheViewerCannotRead)
{
    frmHeaderFooter dialog;
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.edtHeaderLines().text(), QStringLiteral("5"));
    EXPECT_EQ(dialog.edtFooterLines().text(), QStringLiteral("2"));
    const struct {
        const char* text;
        std::int32_t rows;
    } accepted[] = {{"2", 2}, {" 7 ", 7}, {"0", 0}, {"32767", 32767}};
    // OK answers a box when it refuses and nothing when it takes the texts, so EXPECT_FALSE is the
    // success here. " 7 " shows that blanks around a number are dropped, while the "1 2" refused
    // below shows that a blank inside one is not.
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.text);
        frmHeaderFooterLogic logic;
        logic.setReportProfile(profileHandle(profile_));
        ASSERT_TRUE(logic.Load().shown);
        EXPECT_FALSE(logic.OK(QString::fromLatin1(c.text), QStringLiteral("1")));
        // No accepted row expects -1, so a read that set nothing would fail the comparison, even
        // in the row for "0".
        std::int32_t rows = -1;
        (void)profile_->get_HeaderRows(&rows);
        EXPECT_EQ(rows, c.rows);
    }
    (void)profile_->put_HeaderRows(3);
    // Read whole or refused, saying why: never read up to an odd character nor rounded. The
    // viewer's 16-bit range: 40000 would be drawn as -25536 and 65536 as 0.
    const struct {
        const char* text;
        const char* why;
    } refused[] = {
        {"2.5", "\"2.5\" is not a whole number. "},
        {"1 2", "\"1 2\" is not a number. "},
        {"3-1", "\"3-1\" is not a number. "},
        {"12abc", "\"12abc\" is not a number. "},
        {"1.2.3", "\"1.2.3\" is not a number. "},
        {"+7", "\"+7\" is not a number. "},
        {"", "No number was typed. "},
        {"-1", "\"-1\" is a negative number. "},
        {"2147483648", "\"2147483648\" is larger than any number taken (2147483647). "},
        {"32768", ""},
        {"40000", ""},
        {"65536", ""},
    };
    // The header text 9 is in range and differs from the 3 stored just above. If OK wrote the
    // header before it had read the footer, HeaderRows would come back as 9.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        frmHeaderFooterLogic logic;
        logic.setReportProfile(profileHandle(profile_));
        ASSERT_TRUE(logic.Load().shown);
        const auto box = logic.OK(QStringLiteral("9"), QString::fromLatin1(c.text));
        ASSERT_TRUE(box);
        // The reason, when there is one, comes before the sentence that names the range. 32768
        // reads well as a number and only misses the range, so its box is that sentence alone;
        // 2147483648 is one more than a 32-bit signed number can hold and gets a reason of its
        // own.
        EXPECT_EQ(box->box.text, QString::fromLatin1(c.why) +
                                     QStringLiteral("Please enter a number from 0 to 32767."));
        EXPECT_EQ(box->focus, frmHeaderFooterLogic::Box::Footer);
        std::int32_t rows = -1;
        (void)profile_->get_HeaderRows(&rows);
        EXPECT_EQ(rows, 3);
        // OK with the two texts tries to store them; Ok without arguments tells whether the dialog
        // was confirmed. A refusal must leave it false, or a caller would take the profile for
        // changed.
        EXPECT_FALSE(logic.Ok());
    }
}

// A count stored outside the dialog's range (by another program, or before the range) does
// not keep an untouched OK from closing, and goes back as loaded; only a count typed is held
// to the range.
TEST_F(DefinitionDialogsTest, HeaderAndFooterCountsOutsideTheRangeGoBackAsLoadedWhenUntouched)
{
    // One value lies below the range of 0 to 32767 and one above it, so neither end of the check
    // may fall on a text that was only loaded.
    for (const std::int32_t stored : {-1, 40000}) {
        SCOPED_TRACE(stored);
        (void)profile_->put_HeaderRows(stored);
        (void)profile_->put_FooterRows(2);
        frmHeaderFooterLogic logic;
        logic.setReportProfile(profileHandle(profile_));
        ASSERT_TRUE(logic.Load().shown);
        // HeaderText hands back the text that Load made, as a box nobody touched would. The footer
        // goes from 2 to 4, so this OK has something to write and cannot pass by doing nothing.
        EXPECT_FALSE(logic.OK(logic.HeaderText(), QStringLiteral("4")));
        std::int32_t header = 0, footer = 0;
        (void)profile_->get_HeaderRows(&header);
        (void)profile_->get_FooterRows(&footer);
        EXPECT_EQ(header, stored);
        EXPECT_EQ(footer, 4);
    }
}

// A list of identifiers that breaks off is never taken for its end: the copy fails, and the
// values read are not those of the whole list.
TEST(DefinitionCopyTest, IdentifiersThatBreakOffFailTheCopy)
{
    const auto from = com::makeObject<FakeProfile>(u"PAYROLL");
    from->identifier(u"ID:ONE", 1);
    from->identifier(u"ID:TWO", 2);
    // The values are read once while the list is still sound, to have something to compare with.
    // The read after identifierFails is set must differ from them, so that a shortened list cannot
    // pass for an unchanged profile.
    const QStringList whole = definitionValues(profileHandle(from));
    from->identifierFails = 1;
    EXPECT_NE(definitionValues(profileHandle(from)), whole);
    const auto broken = com::makeObject<FakeProfile>(u"");
    EXPECT_FALSE(copyDefinition(profileHandle(from), profileHandle(broken)));

    // With the failure lifted the same source copies in full. The target is a new profile, so the
    // two identifiers counted in it come from this copy and not from the attempt that failed.
    from->identifierFails.reset();
    const auto into = com::makeObject<FakeProfile>(u"");
    EXPECT_TRUE(copyDefinition(profileHandle(from), profileHandle(into)));
    EXPECT_EQ(into->identifiers.size(), 2u);
}

// A profile whose header and footer counts may fail to read or to be written.
class CountsProfile : public ReportProfileStub<CountsProfile> {
public:
    com::HRESULT get_HeaderRows(std::int32_t* value) override
    {
        // The counts handed out are constants, 5 for the header and 2 for the footer. The puts
        // below keep nothing, so a test can judge this profile by the answers of the dialog's
        // logic but not by reading a count back.
        return failingGet == 0 ? win::E_FAIL : giveNumber(value, 5);
    }
    com::HRESULT get_FooterRows(std::int32_t* value) override
    {
        return failingGet == 1 ? win::E_FAIL : giveNumber(value, 2);
    }
    com::HRESULT put_HeaderRows(std::int32_t) override { return failingPut == 0 ? win::E_FAIL : 0; }
    com::HRESULT put_FooterRows(std::int32_t) override { return failingPut == 1 ? win::E_FAIL : 0; }
    // Both fields pick the member that fails: 0 is the header count, 1 the footer count. The
    // default of -1 matches neither, so a profile fails only where a test asks for it.
    int failingGet = -1;
    int failingPut = -1;
};

// Failures of the profile itself are tried one member at a time, first while loading and then
// while storing. A failed Load has to answer shown as false together with a box, so that no dialog
// opens over counts that were never read.
TEST(HeaderFooterFailureTest, ACountNotReadOrNotTakenIsReportedAndNeverConfirmed)
{
    for (const int get : {0, 1}) {
        SCOPED_TRACE(get);
        const auto profile = com::makeObject<CountsProfile>();
        profile->failingGet = get;
        frmHeaderFooterLogic logic;
        logic.setReportProfile(profileHandle(profile));
        const DialogLoad load = logic.Load();
        EXPECT_FALSE(load.shown);
        ASSERT_TRUE(load.box);
        EXPECT_TRUE(load.box->text.startsWith(
            QStringLiteral("The header and footer lines could not be read.")));
    }
    using B = frmHeaderFooterLogic::Box;
    // Each pair joins the put that fails to the box that must get the focus. With put 1 the header
    // has no failure to report, so the focus must name the footer and not simply the first box.
    for (const auto& [put, focus] : {std::pair{0, B::Header}, std::pair{1, B::Footer}}) {
        SCOPED_TRACE(put);
        const auto profile = com::makeObject<CountsProfile>();
        profile->failingPut = put;
        frmHeaderFooterLogic logic;
        logic.setReportProfile(profileHandle(profile));
        ASSERT_TRUE(logic.Load().shown);
        // 4 and 1 are whole numbers within the range and differ from the 5 and 2 loaded, so the
        // only thing left to refuse them is the profile's put.
        const auto refused = logic.OK(QStringLiteral("4"), QStringLiteral("1"));
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->box.text.startsWith(
            QStringLiteral("The header and footer lines could not be stored.")));
        EXPECT_EQ(refused->focus, focus);
        EXPECT_FALSE(logic.Ok());
    }
}

// Cancel after an OK the profile took in part gives the counts back: the profile holds what
// it had when the dialog loaded, and the window does not take it for changed.
TEST_F(DefinitionDialogsTest, HeaderAndFooterCancelGivesBackWhatARefusedOkWrote)
{
    installProfileOpeners();
    const auto profile = com::makeObject<FakeProfile>(u"INVOICE");
    profile->numbers["HeaderRows"] = 5;
    profile->numbers["FooterRows"] = 2;
    // Only the footer count refuses to be written, which makes OK stop halfway: the header is
    // already stored when the failure shows.
    profile->unwritable = "FooterRows";
    boxes_->answer(ui::vbOK);
    // This function plays the user while the dialog runs. The refused OK leaves the dialog open,
    // so Cancel can still be clicked in the same run. The answer to the message box is given
    // beforehand because that box comes up inside the first click.
    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmHeaderFooter&>(shown);
        dialog.edtHeaderLines().setText(QStringLiteral("9"));
        dialog.edtFooterLines().setText(QStringLiteral("1"));
        dialog.btnOK().click();
        dialog.btnCancel().click();
        return dialog.result();
    });
    EXPECT_FALSE(headerFooterDialog()(nullptr, profileHandle(profile)));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The header and footer lines could not be stored."));
    // HeaderRows=9 is the half that OK got through and HeaderRows=5 is Cancel putting the loaded
    // count back. The footer put that was refused leaves no entry, and the opener's false answer
    // is true to the profile only because of that second write.
    EXPECT_EQ(profile->writes, (std::vector<std::string>{"HeaderRows=9", "HeaderRows=5"}));
    EXPECT_EQ(profile->numbers["HeaderRows"], 5);
    EXPECT_EQ(profile->numbers["FooterRows"], 2);
}

TEST_F(DefinitionDialogsTest, InformationFieldsDeleteToZerosAndCheckLengthsFirst)
{
    frmReportDateTime dialog;
    // The preset is given before Load and shows in the box in place of the profile's own TimeRow,
    // which is still 0 when it is read further down. It reaches the profile only through an OK
    // that is taken.
    dialog.logic().setPreset(frmReportDateTimeLogic::TimeRow, 6);
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    using B = frmReportDateTimeLogic::Box;
    EXPECT_EQ(dialog.box(B::DateColumn).text(), QStringLiteral("110"));
    EXPECT_EQ(dialog.box(B::TimeRow).text(), QStringLiteral("6"));
    EXPECT_EQ(dialog.box(B::TimeColumn).text(), QStringLiteral("0"));

    // Both lengths too long: only field 1's message, and nothing is written.
    dialog.box(B::DateLength).setText(QStringLiteral("11"));
    dialog.box(B::TimeLength).setText(QStringLiteral("12"));
    boxes_->answer(ui::vbOK);
    dialog.btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Date length must be 10 or less."));
    // The box holds the preset 6 and the profile still holds 0, so this read tells a refused OK
    // from one that wrote the fields it had no complaint about.
    std::int32_t value = -1;
    (void)profile_->get_TimeRow(&value);
    EXPECT_EQ(value, 0);

    // Deleting the date empties its boxes, the length of 11 among them, so the next OK has no date
    // length to refuse. Empty boxes are stored as 0.
    dialog.btnDeleteDate().click();
    EXPECT_TRUE(dialog.box(B::DateRow).text().isEmpty());
    dialog.box(B::TimeColumn).setText(QStringLiteral("-4"));
    // 10 is the longest length taken, the edge of the rule whose message was checked above.
    dialog.box(B::TimeLength).setText(QStringLiteral("10"));
    dialog.btnOK().click();
    EXPECT_TRUE(dialog.logic().Ok());
    // The getters stand in the order row, column, length, first for the date and then for the
    // time. The expected list relies on that order: three zeros for the deleted date, 6 from the
    // preset, then -4 and 10 as typed.
    const std::array<com::HRESULT (qvlink::IReportProfile::*)(std::int32_t*), 6> gets{
        &qvlink::IReportProfile::get_DateRow,    &qvlink::IReportProfile::get_DateColumn,
        &qvlink::IReportProfile::get_DateLength, &qvlink::IReportProfile::get_TimeRow,
        &qvlink::IReportProfile::get_TimeColumn, &qvlink::IReportProfile::get_TimeLength};
    std::array<std::int32_t, 6> values{};
    for (std::size_t i = 0; i < gets.size(); ++i)
        (void)(profile_.get()->*gets[i])(&values[i]);
    EXPECT_EQ(values, (std::array<std::int32_t, 6>{0, 0, 0, 6, -4, 10}));

    frmReportDateTimeLogic logic;
    logic.setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(logic.Load().shown);
    auto texts = logic.texts();
    // 99999999999 is all digits but far beyond 2147483647, the largest 32-bit signed number. It
    // must be refused with the focus on its own box and not be cut down to some other row.
    texts[B::DateRow] = QStringLiteral("99999999999");
    const auto refused = logic.OK(texts);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->focus, B::DateRow);
}

// The six numbers are read whole or refused saying why; a stored length past 10, or any
// stored number, that nobody touched goes back as loaded without blocking OK.
TEST_F(DefinitionDialogsTest, InformationFieldsReadWholeNumbersAndKeepUntouchedValues)
{
    using B = frmReportDateTimeLogic::Box;
    // The texts go into a column, which may be negative as the -4 in the test before shows. So "-"
    // is refused for having no digits and "-2.5" for its fraction, neither for the minus sign.
    for (const char* typed : {"2.5", "1 2", "3-1", "12abc", "1.2.3", "-", "-2.5"}) {
        SCOPED_TRACE(typed);
        frmReportDateTimeLogic logic;
        logic.setReportProfile(profileHandle(profile_));
        ASSERT_TRUE(logic.Load().shown);
        auto texts = logic.texts();
        texts[B::TimeColumn] = QString::fromLatin1(typed);
        const auto refused = logic.OK(texts);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->focus, B::TimeColumn);
        // The box must quote the text whole. A reader that stopped at the first odd character
        // would have taken "12abc" as 12 and never got here.
        EXPECT_TRUE(refused->box.text.startsWith(u'"' + QString::fromLatin1(typed) + u'"'))
            << refused->box.text.toStdString();
    }
    (void)profile_->put_DateLength(12);
    (void)profile_->put_TimeRow(-1);
    // A new logic is loaded after the two puts, so the length of 12 and the row of -1 count as
    // loaded values. In the logics of the loop above they would not.
    frmReportDateTimeLogic logic;
    logic.setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(logic.Load().shown);
    auto texts = logic.texts();
    // One real change goes along with the two odd values, so OK has to write. The length stays 12
    // although 11 was refused when typed in the test before: the limit holds for what is typed.
    texts[B::TimeColumn] = QStringLiteral("-3");
    EXPECT_FALSE(logic.OK(texts));
    std::int32_t length = 0, row = 0, column = 0;
    (void)profile_->get_DateLength(&length);
    (void)profile_->get_TimeRow(&row);
    (void)profile_->get_TimeColumn(&column);
    EXPECT_EQ(length, 12);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -3);
}

// Definition mode reaches the dialogs through the openers the program installs.
TEST_F(DefinitionDialogsTest, TheInstalledOpenersRunTheDialogsOverTheProfile)
{
    installProfileOpeners();
    dialogs_->respond([](QDialog& shown) {
        // The cast is to a reference, so an opener that showed some other dialog would throw
        // std::bad_cast here instead of passing unnoticed.
        auto& dialog = dynamic_cast<frmHeaderFooter&>(shown);
        dialog.edtHeaderLines().setText(QStringLiteral("4"));
        dialog.btnOK().click();
        return dialog.result();
    });
    EXPECT_TRUE(headerFooterDialog()(nullptr, profileHandle(profile_)));
    std::int32_t rows = -1;
    (void)profile_->get_HeaderRows(&rows);
    EXPECT_EQ(rows, 4);

    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmReportIDEdit&>(shown);
        EXPECT_EQ(dialog.edtColumn().text(), QStringLiteral("50"));
        dialog.edtFieldName().setText(QStringLiteral("TITLE"));
        dialog.btnOK().click();
        return dialog.result();
    });
    // This opener is handed the values of one identifier and no profile, and it answers the edited
    // entry. The name typed in the dialog comes back as TITLE and the length of 12 nobody touched
    // comes back as given.
    const auto entry = reportIdentifierDialog()(nullptr, {QString(), 2, 50, 12});
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QStringLiteral("TITLE"));
    EXPECT_EQ(entry->length, 12);

    dialogs_->respond([](QDialog& shown) {
        shown.reject();
        return shown.result();
    });
    EXPECT_FALSE(reportIdentificationDialog()(nullptr, profileHandle(profile_)));
    dialogs_->respond([](QDialog& shown) {
        shown.reject();
        return shown.result();
    });
    EXPECT_FALSE(reportInformationDialog()(nullptr, profileHandle(profile_)));
    // A rejected dialog and an opener that showed nothing would both answer false. The count of
    // four, one for each opener called, tells them apart.
    EXPECT_EQ(dialogs_->shown().size(), 4u);
}

// A copy of a profile that holds ACCOUNT and, from an older client, "account" holds the
// name once, as ACCOUNT: every lookup by that name finds the first definition, so a second
// copy of it would be ACCOUNT again.
TEST_F(DefinitionDialogsTest, ACopyHoldsAnIndexNameOnceWhateverItsLetterCase)
{
    // The names are taken before the stray "account" is added, so they are the list the copy has
    // to match. Taken afterwards they could hold the very double the test is about.
    const std::optional<QStringList> names = definitionNames(*profile_);
    ASSERT_TRUE(names);
    // A fatal failure inside a helper only leaves the helper. This wrapper ends the test as well,
    // so the copy is never judged on a profile that lacks the stray index.
    ASSERT_NO_FATAL_FAILURE(addStrayAccount());
    com::Variant made;
    std::int32_t istat = -1;
    ASSERT_EQ(server_->ServerConnection()->CreateReportDefinition(&made, &istat), 0);
    const auto copy = objectOf<qvlink::IReportProfile>(made);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copyDefinition(profileHandle(profile_), profileHandle(copy)));
    EXPECT_EQ(definitionNames(*copy), names);
    clsIndexDef account;
    account.IndexName = QStringLiteral("ACCOUNT");
    ASSERT_TRUE(account.Initialize(profileHandle(copy)));
    // Equal names do not show which of the two definitions was copied, so the fields are compared
    // too. Both sides look up ACCOUNT, one in the copy and one in the source.
    EXPECT_EQ(fieldNames(account), fieldNames(load(QStringLiteral("ACCOUNT"))));
}

// An OK that changes nothing leaves the profile unchanged for the window (which then asks
// nothing at its close); an OK after a change answers that it changed, and so does a later
// OK that puts a change back only when it differs from what the dialog opened with.
TEST_F(DefinitionDialogsTest, AnOkThatChangesNothingAnswersUnchanged)
{
    installProfileOpeners();
    // Sets up the next dialog run: make the edit, then press OK. The edit is captured by value
    // because the function is kept and runs only when an opener shows its dialog, after this call
    // has returned.
    const auto ok = [this](auto edit) {
        dialogs_->respond([edit](QDialog& shown) {
            edit(shown);
            // The button is found by its object name, so the one helper serves four kinds of
            // dialog without knowing their types.
            for (QPushButton* b : shown.findChildren<QPushButton*>(QStringLiteral("btnOK")))
                b->click();
            return shown.result();
        });
    };
    const auto nothing = [](QDialog&) {};
    struct Case {
        const char* dialog;
        // The opening is held back in a function because the run must be set up with ok first; the
        // loop below calls ok and then open for each case.
        std::function<bool()> open;
    };
    const Case cases[] = {
        {"Report Archive",
         [&] { return reportArchiveDialog()(nullptr, profileHandle(profile_), server_); }},
        {"Header and Footer",
         [&] { return headerFooterDialog()(nullptr, profileHandle(profile_)); }},
        {"Report Information",
         [&] { return reportInformationDialog()(nullptr, profileHandle(profile_)); }},
        {"Report Identification",
         [&] { return reportIdentificationDialog()(nullptr, profileHandle(profile_)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ok(nothing);
        EXPECT_FALSE(c.open()) << "OK without a change";
    }

    ok([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmReportArchive&>(shown);
        dialog.chkCacheReport().click();
    });
    EXPECT_TRUE(reportArchiveDialog()(nullptr, profileHandle(profile_), server_));
    // The second click puts the check box back to where the test began, yet the answer is true:
    // the comparison is with what this dialog opened with, which already held the first change.
    // The third run changes nothing and answers false.
    ok([](QDialog& shown) { dynamic_cast<frmReportArchive&>(shown).chkCacheReport().click(); });
    EXPECT_TRUE(reportArchiveDialog()(nullptr, profileHandle(profile_), server_)) << "changed back";
    ok(nothing);
    EXPECT_FALSE(reportArchiveDialog()(nullptr, profileHandle(profile_), server_));

    ok([](QDialog& shown) {
        dynamic_cast<frmHeaderFooter&>(shown).edtHeaderLines().setText(QStringLiteral("6"));
    });
    EXPECT_TRUE(headerFooterDialog()(nullptr, profileHandle(profile_)));
    // Cancel after a change made in the dialog answers false as before.
    dialogs_->respond([](QDialog& shown) {
        dynamic_cast<frmHeaderFooter&>(shown).edtHeaderLines().setText(QStringLiteral("7"));
        shown.reject();
        return shown.result();
    });
    EXPECT_FALSE(headerFooterDialog()(nullptr, profileHandle(profile_)));
    // 6 is the count of the last OK. Reading 7 here would mean that the rejected dialog had
    // written its text.
    std::int32_t rows = -1;
    (void)profile_->get_HeaderRows(&rows);
    EXPECT_EQ(rows, 6);
}

// Each value the definition dialogs name reaches the profile's member of that name, read and
// written, and a member the profile refuses is the result, never a value.
TEST(ProfileMembersTest, EachValueIsItsOwnMember)
{
    const std::pair<ProfileNumber, const char*> numbers[] = {
        {ProfileNumber::DateRow, "DateRow"},
        {ProfileNumber::DateColumn, "DateColumn"},
        {ProfileNumber::DateLength, "DateLength"},
        {ProfileNumber::TimeRow, "TimeRow"},
        {ProfileNumber::TimeColumn, "TimeColumn"},
        {ProfileNumber::TimeLength, "TimeLength"},
        {ProfileNumber::HeaderRows, "HeaderRows"},
        {ProfileNumber::FooterRows, "FooterRows"},
        {ProfileNumber::MaxRptToKeep, "MaxRptToKeep"},
        {ProfileNumber::MaxVerToKeep, "MaxVerToKeep"},
        {ProfileNumber::MaxToKeep, "MaxToKeep"},
        {ProfileNumber::CacheType, "CacheType"},
        {ProfileNumber::AutoPurgeValue, "AutoPurgeValue"},
        {ProfileNumber::OverlayX, "OverlayX"},
        {ProfileNumber::OverlayY, "OverlayY"},
        {ProfileNumber::OverlayWidth, "OverlayWidth"},
        {ProfileNumber::OverlayHeight, "OverlayHeight"},
    };
    const std::pair<ProfileText, const char*> texts[] = {
        {ProfileText::Description, "Description"},         {ProfileText::ArchGroup, "ArchGroup"},
        {ProfileText::RepSepOnly, "RepSepOnly"},           {ProfileText::AutoPurge, "AutoPurge"},
        {ProfileText::AutoPurgeOption, "AutoPurgeOption"}, {ProfileText::DataValue, "DataValue"},
        {ProfileText::FormOverlay, "FormOverlay"},
    };
    const auto profile = com::makeObject<FakeProfile>(u"PAYROLL");
    const ReportProfileHandle handle = profileHandle(profile);
    // The value goes up by one for each member, from 101 for DateRow to 117 for OverlayHeight.
    // With one value for all, two members mixed up in the mapping could not be told apart.
    std::int32_t value = 100;
    for (const auto& [member, name] : numbers) {
        SCOPED_TRACE(name);
        ++value;
        ASSERT_TRUE(writeProfileNumber(handle, member, value).answered());
        EXPECT_EQ(profile->writes.back(), std::string(name) + '=' + std::to_string(value));
        const auto read = readProfileNumber(handle, member);
        ASSERT_TRUE(read.answered());
        EXPECT_EQ(read.value(), value);
        EXPECT_EQ(profile->reads.back(), name);
        // The refusals come last in each round because the write and read before them must
        // succeed. They need no clearing: they name this member alone, and the next round works on
        // another.
        profile->unreadable = name;
        EXPECT_TRUE(readProfileNumber(handle, member).failed());
        profile->unwritable = name;
        EXPECT_TRUE(writeProfileNumber(handle, member, 1).failed());
        // The stored number is looked up in the fake directly, as a read through the handle is
        // refused by now. It must still be the value of this round and not the 1 just tried.
        EXPECT_EQ(profile->numbers[name], value);
    }
    for (const auto& [member, name] : texts) {
        SCOPED_TRACE(name);
        // Each text carries its member's name, for DateValue-like mix-ups cannot hide then:
        // DataValue is written as "text of DataValue", and the same text under another name would
        // fail.
        const QString text = QStringLiteral("text of ") + QLatin1String(name);
        ASSERT_TRUE(writeProfileText(handle, member, text).answered());
        EXPECT_EQ(profile->writes.back(), std::string(name) + '=' + text.toStdString());
        const auto read = readProfileText(handle, member);
        ASSERT_TRUE(read.answered());
        EXPECT_EQ(read.value(), text);
        EXPECT_EQ(profile->reads.back(), name);
        profile->unreadable = name;
        EXPECT_TRUE(readProfileText(handle, member).failed());
        profile->unwritable = name;
        EXPECT_TRUE(writeProfileText(handle, member, QString()).failed());
    }
}

} // namespace
} // namespace desk::test
