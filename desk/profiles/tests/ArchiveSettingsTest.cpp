// Report Archive over the kit's in-memory profile and fake Client: what loading shows for
// each kind of profile (writing nothing as it loads), the enabling that
// follows the clicks, the checks of OK in their order, and what OK writes.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/indexdefs/tests/DemoProfileTest.h"
#include "desk/profiles/frmReportArchive.h"
#include "desk/profiles/tests/ComboEntries.h"
#include "desk/profiles/tests/ProfileHandles.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/ErrorCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Fixture for the tests on the in-memory profile: the profile, the server and the logic are
// members, so each test starts with its own. A test sets the profile's texts and numbers first and
// then calls load(), or hands the same profile to a real dialog.
class ArchiveSettingsTest : public DeskTest {
protected:
    ArchiveSettingsTest()
    {
        // The blanks around MONTHLY are there to be trimmed: the form is expected to list it as
        // "MONTHLY", at index 0, with YEARLY at 1.
        script_->archiveGroups = {QStringLiteral(" MONTHLY "), QStringLiteral("YEARLY")};
        server_->setName(QStringLiteral("ALPHA"));
        server_->setServerConnection(fakeClient());
    }
    // Hands over whatever profile_ points to at the time, so a test may replace the profile or
    // change its values and call this again for a fresh form. The check is an EXPECT because a
    // function that returns a value cannot hold an ASSERT.
    frmReportArchiveLogic& load()
    {
        logic_.setReportProfile(profileHandle(profile_));
        logic_.setServer(server_);
        EXPECT_TRUE(logic_.Load().shown);
        return logic_;
    }
    // The profile's writes of archive settings, in order.
    std::vector<std::string> writes() const
    {
        std::vector<std::string> out;
        // rfind with position 0 is a prefix test: "Description=x" gives 0 and is left out, while
        // "ArchGroup=" gives npos and is kept. The lists the tests expect therefore name archive
        // settings alone.
        for (const std::string& w : profile_->writes)
            if (w.rfind("Description=", 0) != 0) out.push_back(w);
        return out;
    }

    com::ComPtr<FakeProfile> profile_ = com::makeObject<FakeProfile>(u"PAYROLL");
    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
    frmReportArchiveLogic logic_;
};

TEST_F(ArchiveSettingsTest, ANewProfileOpensEmptyAndNeedsAnArchiveGroup)
{
    const ArchiveForm& f = load().form();
    EXPECT_EQ(f.groups, (QStringList{"MONTHLY", "YEARLY"}));
    // An index of -1 means no group is selected, and that is what makes the OK below refuse.
    EXPECT_EQ(f.group, -1);
    EXPECT_FALSE(f.separateOnly);
    EXPECT_FALSE(f.limitCachedVersions);
    EXPECT_EQ(f.cachedVersions, "0");
    EXPECT_EQ(f.cachedIndexes, "0");
    EXPECT_FALSE(f.enabled.cachedVersions);
    EXPECT_FALSE(f.enabled.separationVersions);
    EXPECT_FALSE(f.cacheReport);
    EXPECT_FALSE(f.autoPurge);
    EXPECT_TRUE(f.purgeByVersions);
    EXPECT_FALSE(f.enabled.purgeOptions);
    // OK gives back a refusal holding the message and the box to focus, or nothing when all went
    // well. Ok() is the lasting result and stays false after a refusal.
    const auto refused = logic_.OK();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->box.text, "Archive Group is required.");
    EXPECT_EQ(refused->focus, frmReportArchiveLogic::Box::ArchiveGroup);
    EXPECT_FALSE(logic_.Ok());
    EXPECT_TRUE(writes().empty()) << "loading writes nothing";
}

// A group list that breaks off would leave the profile's own group unoffered, and OK then
// only with separation (which drops the archive settings): the dialog closes with a box.
TEST_F(ArchiveSettingsTest, AnArchiveGroupListThatBreaksOffClosesWithABox)
{
    // The script offers two groups, so a limit of 1 breaks the list off partway, which is a
    // different case from a list that is empty.
    script_->listFailsAfter["ArchiveGroup"] = 1;
    logic_.setReportProfile(profileHandle(profile_));
    logic_.setServer(server_);
    const DialogLoad refused = logic_.Load();
    EXPECT_FALSE(refused.shown);
    ASSERT_TRUE(refused.box);
    EXPECT_EQ(refused.box->text,
              QStringLiteral("The archive groups of server ALPHA could not be listed."));
    EXPECT_TRUE(writes().empty()) << "nothing is written to the profile";
    // A server that lists no groups answers an empty list, which is shown as such.
    script_->listFailsAfter.clear();
    script_->archiveGroups.clear();
    // load() itself expects the dialog to be shown, so this also proves that an empty list is no
    // reason to close.
    EXPECT_TRUE(load().form().groups.isEmpty());
}

TEST_F(ArchiveSettingsTest, LoadingShowsTheGroupTrimmedAndReadsCacheAndPurge)
{
    // The fields from group to value are what the profile stores; those from selected on are what
    // the form must then show.
    struct Case {
        const char* what;
        std::u16string group;
        std::int32_t cacheType;
        std::u16string autoPurge, option;
        std::int32_t value;
        int selected;
        bool cacheReport, autoPurgeOn, byDays;
        QString versions, days;
    };
    // Purging is on for a capital "Y" alone, and option "2" then means days while "0", "1" and "X"
    // all mean versions. With "y" purging counts as off, so even option "2" with 30 leaves both
    // counts empty. The group DAILY gets index 2 because MONTHLY and YEARLY take 0 and 1.
    const Case cases[] = {
        {"trimmed group", u"  YEARLY  ", 0, u"N", u"0", 0, 1, false, false, false, "", ""},
        // A group the server no longer lists is offered as stored, after the listed ones.
        {"group gone", u"DAILY", 1, u"N", u"0", 0, 2, true, false, false, "", ""},
        {"by versions", u"MONTHLY", 0, u"Y", u"1", 7, 0, false, true, false, "7", ""},
        {"option 0", u"MONTHLY", 0, u"Y", u"0", 7, 0, false, true, false, "7", ""},
        {"option not a number", u"MONTHLY", 0, u"Y", u"X", 7, 0, false, true, false, "7", ""},
        {"by days", u"MONTHLY", 0, u"Y", u"2", 30, 0, false, true, true, "", "30"},
        {"purge lower case", u"MONTHLY", 0, u"y", u"2", 30, 0, false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new profile for each case, so that no text or number of the case before is carried
        // over.
        profile_ = com::makeObject<FakeProfile>(u"PAYROLL");
        profile_->texts["ArchGroup"] = c.group;
        profile_->texts["RepSepOnly"] = u"N";
        profile_->numbers["CacheType"] = c.cacheType;
        profile_->texts["AutoPurge"] = c.autoPurge;
        profile_->texts["AutoPurgeOption"] = c.option;
        profile_->numbers["AutoPurgeValue"] = c.value;
        const ArchiveForm& f = load().form();
        // Compares the raw text with its blanks: "  YEARLY  " must still be stored that way
        // although the form selects the listed "YEARLY".
        EXPECT_EQ(profile_->texts["ArchGroup"], c.group) << "loading writes nothing";
        EXPECT_EQ(f.group, c.selected);
        // A failed EXPECT does not end the test, so the index is checked before at(), which must
        // not be called out of range.
        if (f.group >= 0 && f.group < f.groups.size()) {
            EXPECT_EQ(f.groups.at(f.group).trimmed(), QString::fromStdU16String(c.group).trimmed());
        }
        EXPECT_EQ(f.cacheReport, c.cacheReport);
        EXPECT_EQ(f.autoPurge, c.autoPurgeOn);
        EXPECT_EQ(f.purgeByDays, c.byDays);
        EXPECT_EQ(f.purgeByVersions, !c.byDays);
        EXPECT_EQ(f.versionsToKeep, c.versions);
        EXPECT_EQ(f.daysToKeep, c.days);
        EXPECT_EQ(f.enabled.purgeOptions, c.autoPurgeOn);
        // The versions box needs purging on as well as the choice of versions. The days box can be
        // compared with byDays alone, since no case here has byDays set while purging is off.
        EXPECT_EQ(f.enabled.versionsToKeep, c.autoPurgeOn && !c.byDays);
        EXPECT_EQ(f.enabled.daysToKeep, c.byDays);
    }
}

TEST_F(ArchiveSettingsTest, CancelAndAnUntouchedOkLeaveTheGroupAndTheCacheTypeAsStored)
{
    // The trailing blanks make a needless write visible: the dialog shows "YEARLY", and storing
    // that back would lose them.
    profile_->texts["ArchGroup"] = u"YEARLY   ";
    profile_->texts["RepSepOnly"] = u"N";
    profile_->numbers["CacheType"] = 1;
    profile_->numbers["MaxVerToKeep"] = 4;
    {
        // The inner block destroys this dialog before a second one is opened on the same profile,
        // so the OK part starts from a newly loaded dialog.
        frmReportArchive dialog;
        dialog.logic().setReportProfile(profileHandle(profile_));
        dialog.logic().setServer(server_);
        ASSERT_TRUE(dialog.Load());
        EXPECT_EQ(dialog.cbArchiveGroup().currentText(), "YEARLY");
        EXPECT_TRUE(dialog.chkCacheReport().isChecked());
        dialog.reject();
        EXPECT_FALSE(dialog.logic().Ok());
    }
    EXPECT_EQ(profile_->texts["ArchGroup"], u"YEARLY   ");
    EXPECT_EQ(profile_->numbers["CacheType"], 1);

    frmReportArchive dialog;
    dialog.logic().setReportProfile(profileHandle(profile_));
    dialog.logic().setServer(server_);
    ASSERT_TRUE(dialog.Load());
    // Emptied after Load, so that what is checked below comes from the click on OK.
    profile_->writes.clear();
    dialog.btnOK().click();
    EXPECT_TRUE(dialog.logic().Ok());
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(profile_->texts["ArchGroup"], u"YEARLY   ");
}

// A setting the profile would not give closes the dialog with the failure, what the library
// said of it included, and nothing is written, not even the trimmed group.
TEST_F(ArchiveSettingsTest, ASettingNotReadIsReportedWithWhatTheLibrarySaid)
{
    profile_->texts["ArchGroup"] = u"YEARLY   ";
    // The code and the text are set once and serve each pass; the loop changes just the member
    // that cannot be read. The text has to turn up in the box after a blank line.
    profile_->failureCode = static_cast<std::uint32_t>(qvlink::ErrorCode::Refused);
    profile_->failureText = u"The server refused the request";
    // Failing at different settings shows that the dialog closes in the same way whichever of
    // these reads goes wrong, with the same message each time.
    for (const char* member : {"ArchGroup", "MaxToKeep", "AutoPurgeValue"}) {
        SCOPED_TRACE(member);
        profile_->unreadable = member;
        profile_->writes.clear();
        logic_.setReportProfile(profileHandle(profile_));
        logic_.setServer(server_);
        const DialogLoad refused = logic_.Load();
        EXPECT_FALSE(refused.shown);
        ASSERT_TRUE(refused.box);
        EXPECT_EQ(refused.box->text, QStringLiteral("Error reading the archive settings.\r\n\r\n"
                                                    "The server refused the request"));
        // Looks at the raw list and not at writes(), so a write of the description would fail the
        // test too.
        EXPECT_TRUE(profile_->writes.empty());
    }
}

// A setting the profile would not take is reported and leaves the dialog open; Cancel then gives
// back what the OK wrote (the group as stored, blanks and all), and where the profile will not take
// it back the user is told.
TEST_F(ArchiveSettingsTest, CancelAfterARefusedOkGivesBackWhatItWrote)
{
    // The first pass lets Cancel restore the values; in the second the profile refuses the
    // restored count as well.
    for (const bool giveBackRefused : {false, true}) {
        SCOPED_TRACE(giveBackRefused);
        profile_->texts["ArchGroup"] = u"YEARLY   ";
        profile_->texts["RepSepOnly"] = u"N";
        profile_->numbers["MaxVerToKeep"] = 4;
        profile_->numbers["CacheType"] = 0;
        // The pass before leaves a member name here, so it is cleared to let the new dialog start
        // with a profile that takes every write.
        profile_->unwritable.clear();
        // Boxes pile up over both passes, so the number shown is counted from here and not from
        // zero.
        const std::size_t before = boxes_->boxes().size();
        frmReportArchive dialog;
        dialog.logic().setReportProfile(profileHandle(profile_));
        dialog.logic().setServer(server_);
        ASSERT_TRUE(dialog.Load());
        // CacheType is refused while MaxVerToKeep is accepted. OK writes the count first, so 9 is
        // already in the profile when the refusal comes, and that gives Cancel something to undo.
        profile_->unwritable = "CacheType";
        dialog.edtCachedVersions().setText(QStringLiteral("9"));
        dialog.chkCacheReport().click();
        // The answer is set up before the click because the box opens while the click is still
        // being handled.
        boxes_->answer(ui::vbOK);
        dialog.btnOK().click();
        EXPECT_FALSE(dialog.logic().Ok());
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("Error writing the archive settings."));
        // The refused OK does not roll back by itself: the count stays at 9 until the dialog is
        // cancelled.
        EXPECT_EQ(profile_->numbers["MaxVerToKeep"], 9);
        if (giveBackRefused) {
            // The member holds a single name, so this replaces CacheType: from here on it is the
            // count that cannot be written.
            profile_->unwritable = "MaxVerToKeep";
            boxes_->answer(ui::vbOK);
        }
        dialog.reject();
        EXPECT_EQ(profile_->texts["ArchGroup"], u"YEARLY   ");
        // The stored count was 4. It returns when the profile takes the write, and stays at the 9
        // written by OK when it does not.
        EXPECT_EQ(profile_->numbers["MaxVerToKeep"], giveBackRefused ? 9 : 4);
        EXPECT_EQ(profile_->numbers["CacheType"], 0);
        // One box comes from the refused OK; the second pass adds another for the value that could
        // not be given back.
        ASSERT_EQ(boxes_->boxes().size(), before + (giveBackRefused ? 2u : 1u));
        if (giveBackRefused) {
            EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
                QStringLiteral("The archive settings could not be given back")));
        }
    }
}

TEST_F(ArchiveSettingsTest, SeparationOnlyWritesNoArchiveWhateverTheDisabledControlsShow)
{
    // With separation on, the group list is disabled and nothing is selected in it, although the
    // groups are still there to choose from once the box is unchecked.
    profile_->texts["RepSepOnly"] = u"Y";
    profile_->numbers["MaxRptToKeep"] = 3;
    frmReportArchive dialog;
    dialog.logic().setReportProfile(profileHandle(profile_));
    dialog.logic().setServer(server_);
    ASSERT_TRUE(dialog.Load());
    EXPECT_TRUE(dialog.chkSeparateOnly().isChecked());
    EXPECT_EQ(dialog.edtSeparationVersions().text(), "3");
    EXPECT_TRUE(dialog.edtSeparationVersions().isEnabled());
    EXPECT_FALSE(dialog.cbArchiveGroup().isEnabled());
    EXPECT_EQ(dialog.cbArchiveGroup().currentIndex(), -1);

    // Unchecked: purge by versions is selected, so its box is enabled while purging is off.
    dialog.chkSeparateOnly().click();
    EXPECT_TRUE(dialog.edtVersionsToKeep().isEnabled());
    EXPECT_FALSE(dialog.chkAutoPurge().isChecked());
    EXPECT_TRUE(dialog.cbArchiveGroup().isEnabled());
    // Changes the archive side and then turns separation back on, leaving a group and "99" in
    // controls that are disabled again. OK has to ignore them.
    dialog.cbArchiveGroup().setCurrentIndex(1);
    dialog.edtVersionsToKeep().setText(QStringLiteral("99"));
    dialog.chkSeparateOnly().click();
    profile_->writes.clear();
    dialog.btnOK().click();
    EXPECT_TRUE(dialog.logic().Ok());
    // Back where it was loaded, every value is as loaded: nothing is written.
    EXPECT_TRUE(writes().empty());
    // Separation chosen on an archive profile writes the separation and drops the archive.
    profile_->texts["RepSepOnly"] = u"N";
    profile_->texts["ArchGroup"] = u"YEARLY";
    // Starting from 0 makes the 3 typed below a real change, so MaxRptToKeep appears among the
    // writes.
    profile_->numbers["MaxRptToKeep"] = 0;
    frmReportArchive archive;
    archive.logic().setReportProfile(profileHandle(profile_));
    archive.logic().setServer(server_);
    ASSERT_TRUE(archive.Load());
    archive.chkSeparateOnly().click();
    archive.edtSeparationVersions().setText(QStringLiteral("3"));
    profile_->writes.clear();
    archive.btnOK().click();
    EXPECT_TRUE(archive.logic().Ok());
    // The order counts, as the list is compared whole: the separation settings go first, and the
    // group is then emptied. The other archive settings are not written.
    EXPECT_EQ(writes(), (std::vector<std::string>{"RepSepOnly=Y", "MaxRptToKeep=3", "ArchGroup="}));
}

// Each case spoils one count in an otherwise acceptable form and expects both the exact message
// and the box that should get the focus.
TEST_F(ArchiveSettingsTest, OkChecksEachBoxInTurnAndNamesTheRangeOfACountBeyondThirtyTwoBits)
{
    struct Case {
        const char* what;
        // Runs on a form that already has a group selected, so a case sets just the fields its own
        // check looks at.
        std::function<void(ArchiveForm&)> set;
        const char* box;
        frmReportArchiveLogic::Box focus;
    };
    const Case cases[] = {
        {"separation 0", [](ArchiveForm& f) { f.separateOnly = true, f.separationVersions = "0"; },
         "Report file versions must be greater than 0.",
         frmReportArchiveLogic::Box::SeparationVersions},
        {"cached versions empty",
         [](ArchiveForm& f) { f.limitCachedVersions = true, f.cachedVersions = ""; },
         "No number was typed. Report versions in cache must be from 1 to 2147483647.",
         frmReportArchiveLogic::Box::CachedVersions},
        {"cached indexes 0",
         [](ArchiveForm& f) { f.limitCachedIndexes = true, f.cachedIndexes = "0"; },
         "Index versions in cache must be greater than 0.",
         frmReportArchiveLogic::Box::CachedIndexes},
        {"versions to keep", [](ArchiveForm& f) { f.autoPurge = true, f.purgeByVersions = true; },
         "No number was typed. Number of versions to keep must be from 1 to 2147483647.",
         frmReportArchiveLogic::Box::VersionsToKeep},
        {"days to keep",
         [](ArchiveForm& f) {
             // The two purge choices are separate flags with nothing in the form to keep them
             // exclusive, so a case that wants days has to switch versions off itself.
             f.autoPurge = true, f.purgeByVersions = false, f.purgeByDays = true;
         },
         "No number was typed. Number of days to keep must be from 1 to 2147483647.",
         frmReportArchiveLogic::Box::DaysToKeep},
        // Beyond the profile's 32 bits: the range is named, never "greater than 0".
        {"separation too large",
         [](ArchiveForm& f) { f.separateOnly = true, f.separationVersions = "99999999999"; },
         "\"99999999999\" is larger than any number taken (2147483647). Report file versions "
         "must be from 1 to 2147483647.",
         frmReportArchiveLogic::Box::SeparationVersions},
        {"cached versions too large",
         [](ArchiveForm& f) { f.limitCachedVersions = true, f.cachedVersions = "2147483648"; },
         "\"2147483648\" is larger than any number taken (2147483647). Report versions in "
         "cache must be from 1 to 2147483647.",
         frmReportArchiveLogic::Box::CachedVersions},
        {"cached indexes too large",
         [](ArchiveForm& f) { f.limitCachedIndexes = true, f.cachedIndexes = "99999999999"; },
         "\"99999999999\" is larger than any number taken (2147483647). Index versions in "
         "cache must be from 1 to 2147483647.",
         frmReportArchiveLogic::Box::CachedIndexes},
        {"versions to keep too large",
         [](ArchiveForm& f) {
             // 4294967296 is 2 to the power 32, which would become 0 if cut to 32 bits. Expecting
             // the message about the range, not the one about being greater than 0, shows that the
             // text is judged before any such cut.
             f.autoPurge = true, f.purgeByVersions = true, f.versionsToKeep = "4294967296";
         },
         "\"4294967296\" is larger than any number taken (2147483647). Number of versions to "
         "keep must be from 1 to 2147483647.",
         frmReportArchiveLogic::Box::VersionsToKeep},
        // A count is read whole or refused saying why, never up to its first odd character.
        {"cached versions 2.5",
         [](ArchiveForm& f) { f.limitCachedVersions = true, f.cachedVersions = "2.5"; },
         "\"2.5\" is not a whole number. Report versions in cache must be from 1 to "
         "2147483647.",
         frmReportArchiveLogic::Box::CachedVersions},
        {"versions to keep 12abc",
         [](ArchiveForm& f) {
             // A reader that stopped at the first letter would take this as 12; the whole text
             // must be refused.
             f.autoPurge = true, f.purgeByVersions = true, f.versionsToKeep = "12abc";
         },
         "\"12abc\" is not a number. Number of versions to keep must be from 1 to 2147483647.",
         frmReportArchiveLogic::Box::VersionsToKeep},
        {"days to keep a fraction",
         [](ArchiveForm& f) {
             // The whole part is exactly the largest count allowed, so the refusal can come from
             // the fraction alone and not from the size.
             f.autoPurge = true, f.purgeByVersions = false, f.purgeByDays = true,
             f.daysToKeep = "2147483647.5";
         },
         "\"2147483647.5\" is not a whole number. Number of days to keep must be from 1 to "
         "2147483647.",
         frmReportArchiveLogic::Box::DaysToKeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading again for each case discards the spoiled form the case before had set.
        load();
        // A copy is edited and handed back through setForm; changes to the copy do nothing until
        // then.
        ArchiveForm form = logic_.form();
        // Without a group OK would refuse with "Archive Group is required.", as it does for a new
        // profile, and the archive counts would not be what is tested.
        form.group = 0;
        c.set(form);
        logic_.setForm(form);
        const auto refused = logic_.OK();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->box.text.toStdString(), std::string(c.box));
        EXPECT_EQ(refused->focus, c.focus);
    }
    // The largest count is taken; days are written with option 2.
    load();
    ArchiveForm form = logic_.form();
    form.group = 0;
    form.limitCachedIndexes = true;
    form.cachedIndexes = QStringLiteral("2147483647");
    form.autoPurge = true;
    form.purgeByVersions = false;
    form.purgeByDays = true;
    form.daysToKeep = QStringLiteral("30");
    logic_.setForm(form);
    profile_->writes.clear();
    // False here means that OK returned no refusal, so 2147483647 itself is still within the
    // range.
    EXPECT_FALSE(logic_.OK());
    // Settings that were not changed, such as the cached versions and the cache type, are missing
    // from the list: OK writes just what differs from the loaded values. The group is written in
    // its trimmed form.
    EXPECT_EQ(writes(),
              (std::vector<std::string>{"ArchGroup=MONTHLY", "MaxToKeep=2147483647", "AutoPurge=Y",
                                        "AutoPurgeOption=2", "AutoPurgeValue=30"}));
}

TEST_F(ArchiveSettingsTest, NumberBoxesTakeDigitsOnlyAndTheDescriptionNameKeysAndBlanks)
{
    frmReportArchive dialog;
    dialog.logic().setReportProfile(profileHandle(profile_));
    dialog.logic().setServer(server_);
    ASSERT_TRUE(dialog.Load());
    // The count box is disabled until its limit is switched on, and a disabled box would take no
    // typed keys.
    dialog.chkLimitCachedVersions().click();
    ASSERT_TRUE(dialog.edtCachedVersions().isEnabled());
    // A new profile shows "0" here, which would otherwise stand among the typed digits.
    dialog.edtCachedVersions().clear();
    QTest::keyClicks(&dialog.edtCachedVersions(), QStringLiteral("1a2"));
    QTest::keyClick(&dialog.edtCachedVersions(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.edtCachedVersions().text(), "12");
    // One beep is for the "a" and one for Backspace, which is refused like a letter: the text
    // stays "12" instead of losing its last digit.
    EXPECT_EQ(beeps_->count(), 2);
    QTest::keyClicks(&dialog.edtDescription(), QStringLiteral("Pay roll_2-x"));
    // The blank and the underscore are taken and the hyphen is not, which brings the beeps from 2
    // to 3.
    EXPECT_EQ(dialog.edtDescription().text(), "Pay roll_2x");
    EXPECT_EQ(beeps_->count(), 3);
    // A profile or a server missing closes the dialog silently.
    frmReportArchiveLogic alone;
    // The server is set but no profile, so Load declines without a box, unlike a setting that
    // cannot be read, which is reported.
    alone.setServer(server_);
    EXPECT_FALSE(alone.Load().shown);
    EXPECT_FALSE(alone.Load().box);
}

// Codes another client stored that the dialog does not write (caching 1 or 5, a purge option
// "3", "9" or "0"), through the real library and the stand-in server: an OK that touched
// nothing stores them back as they were; a change the user makes replaces them.
class ArchiveStoredTest : public DemoProfileTest {
protected:
    // The three settings whose stored codes can differ from those the dialog writes. The defaulted
    // comparison covers each field, so a field added here is compared as well.
    struct Stored {
        std::int32_t cacheType = 0;
        QString purgeOption;
        std::int32_t purgeValue = 0;
        bool operator==(const Stored&) const = default;
        // GoogleTest finds this by argument lookup and prints readable values, not raw bytes, when
        // two of them differ.
        friend void PrintTo(const Stored& s, std::ostream* out)
        {
            *out << "caching " << s.cacheType << ", option \"" << s.purgeOption.toStdString()
                 << "\", value " << s.purgeValue;
        }
    };
    // Reads the profile object as it is now, so it tells what the server holds just after a
    // fetch(). A result of 0 from a getter means success.
    Stored stored()
    {
        Stored s;
        com::Bstr option;
        EXPECT_EQ(profile_->get_CacheType(&s.cacheType), 0);
        EXPECT_EQ(profile_->get_AutoPurgeOption(option.out()), 0);
        EXPECT_EQ(profile_->get_AutoPurgeValue(&s.purgeValue), 0);
        s.purgeOption = fromBstr(option);
        return s;
    }
    // Loads the dialog on the profile as the server holds it, lets `change` work the form,
    // presses OK and stores the profile; what the server then holds.
    Stored okAndStore(const std::function<void(ArchiveForm&)>& change)
    {
        // A logic object of its own for each call, so its loaded values are those of the profile
        // just fetched.
        frmReportArchiveLogic logic;
        logic.setReportProfile(profileHandle(profile_));
        logic.setServer(server_);
        EXPECT_TRUE(logic.Load().shown);
        ArchiveForm form = logic.form();
        change(form);
        logic.setForm(form);
        EXPECT_FALSE(logic.OK());
        EXPECT_TRUE(logic.Ok());
        // Storing and then fetching makes the returned values come from the server, not from what
        // OK left in the local object. An ASSERT macro cannot wrap these calls, as this function
        // returns a value.
        store();
        fetch();
        return stored();
    }
};

TEST_F(ArchiveStoredTest, AnUntouchedOkKeepsCodesTheDialogDoesNotWrite)
{
    QStringList groups;
    {
        // Loaded just to learn which groups this server offers; the cases need one that exists
        // there, and its name is not fixed in the test.
        frmReportArchiveLogic probe;
        probe.setReportProfile(profileHandle(profile_));
        probe.setServer(server_);
        ASSERT_TRUE(probe.Load().shown);
        groups = probe.form().groups;
    }
    ASSERT_FALSE(groups.isEmpty());
    const auto untouched = [](ArchiveForm&) {};
    struct Case {
        Stored before;
        std::function<void(ArchiveForm&)> change;
        Stored after;
    };
    // In the last case the days typed equal the stored value 5, so the option alone moves from "3"
    // to "2" and caching keeps its 1. In the case before it, clearing the cache box turns 1 into 0
    // and leaves option "3" alone.
    const Case cases[] = {
        {{1, QStringLiteral("3"), 5}, untouched, {1, QStringLiteral("3"), 5}},
        {{5, QStringLiteral("9"), 9}, untouched, {5, QStringLiteral("9"), 9}},
        {{2, QStringLiteral("0"), 4}, untouched, {2, QStringLiteral("0"), 4}},
        // The user's change replaces the code it concerns, and only that one.
        {{1, QStringLiteral("3"), 5},
         [](ArchiveForm& f) { f.cacheReport = false; },
         {0, QStringLiteral("3"), 5}},
        {{1, QStringLiteral("3"), 5},
         [](ArchiveForm& f) {
             f.purgeByVersions = false;
             f.purgeByDays = true;
             f.daysToKeep = QStringLiteral("5");
         },
         {1, QStringLiteral("2"), 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.purgeOption.toStdString() + " " + std::to_string(c.before.cacheType));
        ASSERT_EQ(profile_->put_RepSepOnly(toBstr(QStringLiteral("N")).get()), 0);
        ASSERT_EQ(profile_->put_ArchGroup(toBstr(groups.at(0)).get()), 0);
        ASSERT_EQ(profile_->put_CacheType(c.before.cacheType), 0);
        // Purging has to be on, or the option and the value would not be shown in the form and the
        // purge cases would test nothing.
        ASSERT_EQ(profile_->put_AutoPurge(toBstr(QStringLiteral("Y")).get()), 0);
        ASSERT_EQ(profile_->put_AutoPurgeOption(toBstr(c.before.purgeOption).get()), 0);
        ASSERT_EQ(profile_->put_AutoPurgeValue(c.before.purgeValue), 0);
        ASSERT_NO_FATAL_FAILURE(store());
        ASSERT_NO_FATAL_FAILURE(fetch());
        // Checks the starting point after the round trip, so a later difference can be put down to
        // the dialog and not to the server changing the codes.
        ASSERT_EQ(stored(), c.before) << "the stand-in keeps what another client stored";
        EXPECT_EQ(okAndStore(c.change), c.after);
    }
}

// Every archive value another client could store, held whole: the texts and numbers of the
// profile as the server keeps them.
struct ArchiveValues {
    // The cases below fill this struct by position: the five texts in this order, then separation,
    // cached versions, cached indexes, cache type and purge value. Moving a field would silently
    // give those numbers another meaning.
    QString description, separateOnly, group, autoPurge, purgeOption;
    std::int32_t separation = 0, cachedVersions = 0, cachedIndexes = 0, cacheType = 0,
                 purgeValue = 0;
    bool operator==(const ArchiveValues&) const = default;
    friend void PrintTo(const ArchiveValues& v, std::ostream* out)
    {
        *out << '"' << v.description.toStdString() << "\" sep " << v.separateOnly.toStdString()
             << '/' << v.separation << " group \"" << v.group.toStdString() << "\" cache "
             << v.cachedVersions << '/' << v.cachedIndexes << '/' << v.cacheType << " purge "
             << v.autoPurge.toStdString() << '/' << v.purgeOption.toStdString() << '/'
             << v.purgeValue;
    }
};

// Works on whole sets of values: plant() puts a set on the server, the test runs the dialog's
// logic, and held() reads everything back for a single comparison.
class ArchiveUntouchedTest : public DemoProfileTest {
protected:
    ArchiveValues held()
    {
        ArchiveValues v;
        // Takes the getter as a member pointer, so each text is read and checked for success in
        // the same way; the string received is released at the end of each call.
        const auto text = [&](auto get, QString& into) {
            com::Bstr got;
            EXPECT_EQ((profile_.get()->*get)(got.out()), 0);
            into = fromBstr(got);
        };
        text(&qvlink::IReportProfile::get_Description, v.description);
        text(&qvlink::IReportProfile::get_RepSepOnly, v.separateOnly);
        text(&qvlink::IReportProfile::get_ArchGroup, v.group);
        text(&qvlink::IReportProfile::get_AutoPurge, v.autoPurge);
        text(&qvlink::IReportProfile::get_AutoPurgeOption, v.purgeOption);
        EXPECT_EQ(profile_->get_MaxRptToKeep(&v.separation), 0);
        EXPECT_EQ(profile_->get_MaxVerToKeep(&v.cachedVersions), 0);
        EXPECT_EQ(profile_->get_MaxToKeep(&v.cachedIndexes), 0);
        EXPECT_EQ(profile_->get_CacheType(&v.cacheType), 0);
        EXPECT_EQ(profile_->get_AutoPurgeValue(&v.purgeValue), 0);
        return v;
    }
    // Leaves profile_ freshly fetched with exactly these values. Its ASSERTs return from this
    // function alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void plant(const ArchiveValues& v)
    {
        ASSERT_EQ(profile_->put_Description(toBstr(v.description).get()), 0);
        ASSERT_EQ(profile_->put_RepSepOnly(toBstr(v.separateOnly).get()), 0);
        ASSERT_EQ(profile_->put_ArchGroup(toBstr(v.group).get()), 0);
        ASSERT_EQ(profile_->put_AutoPurge(toBstr(v.autoPurge).get()), 0);
        ASSERT_EQ(profile_->put_AutoPurgeOption(toBstr(v.purgeOption).get()), 0);
        ASSERT_EQ(profile_->put_MaxRptToKeep(v.separation), 0);
        ASSERT_EQ(profile_->put_MaxVerToKeep(v.cachedVersions), 0);
        ASSERT_EQ(profile_->put_MaxToKeep(v.cachedIndexes), 0);
        ASSERT_EQ(profile_->put_CacheType(v.cacheType), 0);
        ASSERT_EQ(profile_->put_AutoPurgeValue(v.purgeValue), 0);
        ASSERT_NO_FATAL_FAILURE(store());
        ASSERT_NO_FATAL_FAILURE(fetch());
        ASSERT_EQ(held(), v) << "the stand-in keeps what another client stored";
    }
    QString firstGroup()
    {
        frmReportArchiveLogic probe;
        probe.setReportProfile(profileHandle(profile_));
        probe.setServer(server_);
        EXPECT_TRUE(probe.Load().shown);
        // value(0) gives an empty string when no group is listed, where at(0) would be out of
        // range.
        return probe.form().groups.value(0);
    }
};

// Values the dialog shows other than as stored, or not at all, planted through the library:
// OK without a change, then the profile stored, leaves every one of them as it was. (The
// server keeps no trailing blanks of a text, so the blanks planted lead.)
TEST_F(ArchiveUntouchedTest, AnUntouchedOkStoresEveryValueAsLoaded)
{
    const QString group = firstGroup();
    ASSERT_FALSE(group.isEmpty());
    // Each row holds something the form cannot show as stored: leading blanks, a purge value while
    // purging is off, a lower case "y", or counts of -1 and -5. The last has a group and purge
    // settings beside separation; they must survive, since the archive is dropped when separation
    // is newly chosen, not when it was already stored.
    const ArchiveValues cases[] = {
        {"  Invoices", "N", group, "N", "2", 0, 0, 0, 0, 30},
        {"Invoices", "N", group, "y", "1", 0, 0, 0, 0, 7},
        {"Invoices", "N", group, "N", "0", 4, -1, 0, 0, 0},
        {"Invoices", "N", "  " + group, "Y", "2", 0, 3, -5, 1, 30},
        {"Invoices", "Y", "ARCH2019", "Y", "1", 5, 6, 0, 2, 5},
    };
    for (const ArchiveValues& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        ASSERT_NO_FATAL_FAILURE(plant(c));
        frmReportArchiveLogic logic;
        logic.setReportProfile(profileHandle(profile_));
        logic.setServer(server_);
        ASSERT_TRUE(logic.Load().shown);
        // Checked before OK is called, so a write made by the load is told apart from one made by
        // OK.
        EXPECT_EQ(held(), c) << "loading writes nothing";
        EXPECT_FALSE(logic.OK());
        EXPECT_TRUE(logic.Ok());
        ASSERT_NO_FATAL_FAILURE(store());
        ASSERT_NO_FATAL_FAILURE(fetch());
        EXPECT_EQ(held(), c);
    }
}

// Cancel gives back nothing the load wrote, for the load writes nothing: blanks around the
// group stay as stored. A change the user makes writes that value alone.
TEST_F(ArchiveUntouchedTest, CancelLeavesTheGroupAsStoredAndAChangeWritesItsValueAlone)
{
    const QString group = firstGroup();
    // By position the numbers are separation 4, cached versions -1, cached indexes 0, cache type 1
    // and purge value 30. Nearly all of it would look different if the dialog wrote back what it
    // shows.
    const ArchiveValues before{"  Invoices", "N", "  " + group, "y", "2", 4, -1, 0, 1, 30};
    ASSERT_NO_FATAL_FAILURE(plant(before));
    {
        frmReportArchiveLogic logic;
        logic.setReportProfile(profileHandle(profile_));
        logic.setServer(server_);
        ASSERT_TRUE(logic.Load().shown);
        // Cancel has nothing to report, as no OK came before it and so no value had to be given
        // back.
        EXPECT_FALSE(logic.Cancel());
    }
    // Read without a store or fetch, so a stray write to the profile object would show up
    // directly.
    EXPECT_EQ(held(), before);
    frmReportArchiveLogic logic;
    logic.setReportProfile(profileHandle(profile_));
    logic.setServer(server_);
    ASSERT_TRUE(logic.Load().shown);
    ArchiveForm form = logic.form();
    // The stored count is 0, so the limit is switched on together with the new number.
    form.limitCachedIndexes = true;
    form.cachedIndexes = QStringLiteral("12");
    logic.setForm(form);
    // The stored -1 for cached versions does not make OK refuse, since that limit was left as it
    // was loaded.
    EXPECT_FALSE(logic.OK());
    ASSERT_NO_FATAL_FAILURE(store());
    ASSERT_NO_FATAL_FAILURE(fetch());
    // Starting from the planted values and changing one field states the rule being tested: 0
    // becomes 12 and the blanks, the "y" and the -1 all stay.
    ArchiveValues after = before;
    after.cachedIndexes = 12;
    EXPECT_EQ(held(), after);
}

} // namespace
} // namespace desk::test
