// The profile administration commands of the main window over the kit's fake Client:
// re-archiving the selected versions under the target the dialog returns (none, a profile,
// a profile named NONE; Cancel; a refused version), and the dialog each of the other
// commands opens with what it is given.
#include "desk/mainwin/ProfileCommands.h"
#include "desk/common/ProfileOpeners.h"
#include "desk/server/clsServer.h"
#include "desk/mainwin/tests/MenuFixture.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Each test seeds a scripted server and puts the window in a state with start() and use(). It then
// queues answers for the dialogs or message boxes it expects, and only then picks a pop-up item
// through choose(). The command runs inside that call, so an answer queued later would miss it.
// Results are read afterwards from what the fakes recorded: server calls as text, boxes, dialog
// names, or the strings gathered by installed openers.
class ProfileCommandsTest : public MenuFixture {
protected:
    ProfileCommandsTest()
    {
        // This name differs from the dialog's own "None" entry only in case, so a comparison that
        // ignored case would confuse the two.
        script_->profiles.push_back({"NONE", "A profile named so"});
        // With four versions, row 1 of the list is version 4 and row 3 is version 2, so a row from
        // 1 up shows version 5 minus its number.
        script_->versions[QStringLiteral("PAYROLL")] = versionsUpTo(4);
    }
    void choose(const QString& kind, const char* item)
    {
        // The choice is queued before the menu is shown, because ShowPopupMenu is what consumes
        // it.
        popups_->choose(QString::fromLatin1(item));
        window_->ShowPopupMenu(kind);
    }
    void selectRows(std::initializer_list<int> positions)
    {
        // Drops whatever use() selected; otherwise that row would be re-archived along with the
        // requested ones. The positions must exist, as the items are used unchecked.
        window_->List().clearSelection();
        for (int position : positions)
            window_->List().item(position)->setSelected(true);
    }
    // Answers the Re-Archive dialog with the entry (or Cancel for nothing), noting what it
    // offered and selected.
    void reArchiveAnswer(std::optional<QString> target)
    {
        // The handler runs later, when the command opens the dialog, so target is captured by
        // value; a reference to the parameter would dangle by then.
        dialogs_->respond([this, target](QDialog& dialog) {
            auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cbTargetReportProfile"));
            // Entries are appended, so a second dialog in the same test would add to the first
            // one's list.
            for (int i = 0; i < list->count(); ++i)
                offered_ << list->itemText(i);
            // Read before the index is changed below, so this is the dialog's own preselection and
            // not the test's answer.
            selected_ = list->currentText();
            if (!target) {
                dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
                return int(QDialog::Rejected);
            }
            // findText matches exactly and by case here, so "None" and "NONE" reach different
            // entries. A text that is not listed gives -1, which leaves nothing selected.
            list->setCurrentIndex(list->findText(*target));
            dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return int(QDialog::Accepted);
        });
    }
    // Filters the recorded calls down to the re-archive requests and keeps their order, so tests
    // can check the sequence without listing the other server traffic.
    std::vector<std::string> recycles() const
    {
        std::vector<std::string> sent;
        for (const std::string& call : script_->calls)
            if (call.starts_with("RecycleReport")) sent.push_back(call);
        return sent;
    }

    QStringList offered_;
    QString selected_;
};

TEST_F(ProfileCommandsTest, NoneReArchivesTheSelectedVersionsWithoutATarget)
{
    start(1);
    use(QStringLiteral("version"));
    selectRows({1, 3}); // versions 4 and 2
    reArchiveAnswer(QStringLiteral("None"));
    choose(kinds::Version, "mnuVersionReArchive");
    EXPECT_EQ(offered_.first(), QStringLiteral("None"));
    EXPECT_EQ(selected_, QStringLiteral("None"));
    // The entry "None" travels as an omitted target, not as a profile name, and the requests
    // follow the list from top to bottom.
    EXPECT_EQ(recycles(), (std::vector<std::string>{"RecycleReport PAYROLL 4 (omitted)",
                                                    "RecycleReport PAYROLL 2 (omitted)"}));
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(ProfileCommandsTest, AProfileNamedNoneIsATargetLikeAnyOther)
{
    start(2);
    use(QStringLiteral("version"));
    reArchiveAnswer(QStringLiteral("NONE"));
    choose(kinds::Version, "mnuVersionReArchive");
    // The contains check respects case, so the seeded profile NONE does not satisfy it; only the
    // entry for no target must be absent at this level.
    EXPECT_FALSE(offered_.contains(QStringLiteral("None")));
    EXPECT_EQ(selected_, QStringLiteral("PAYROLL")) << "the source, below level 1";
    // No rows are selected explicitly, so the single request is for the version that use() left
    // selected. Its target is the literal name NONE, where the entry "None" would have given
    // "(omitted)".
    EXPECT_EQ(recycles(), std::vector<std::string>{"RecycleReport PAYROLL 4 NONE"});
}

TEST_F(ProfileCommandsTest, ARefusedVersionIsReportedAndTheOthersStillGo)
{
    // The status is keyed by profile and version, so only version 3 fails, the middle one of the
    // three selected.
    script_->recycleStatuses[QStringLiteral("PAYROLL 3")] = -1;
    start(1);
    use(QStringLiteral("version"));
    selectRows({1, 2, 3});
    reArchiveAnswer(QStringLiteral("INVOICE"));
    boxes_->answer(ui::vbOK);
    choose(kinds::Version, "mnuVersionReArchive");
    // The refused request is recorded as well: version 3 appears between 4 and 2, which shows that
    // the loop went on after the failure.
    EXPECT_EQ(recycles(), (std::vector<std::string>{"RecycleReport PAYROLL 4 INVOICE",
                                                    "RecycleReport PAYROLL 3 INVOICE",
                                                    "RecycleReport PAYROLL 2 INVOICE"}));
    // Stops the test here if no box appeared, since the next lines index the first one.
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Source Report Profile: PAYROLL\r\nVersion: 3\r\n"
                             "Target Report Profile: INVOICE"));
    EXPECT_EQ(boxes_->boxes()[0].title, QStringLiteral("Re-Archive Request Failed"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbExclamation);
}

TEST_F(ProfileCommandsTest, CancelSendsNothing)
{
    start(1);
    use(QStringLiteral("version"));
    reArchiveAnswer(std::nullopt);
    choose(kinds::Version, "mnuVersionReArchive");
    EXPECT_TRUE(recycles().empty());
}

TEST_F(ProfileCommandsTest, EachCommandOpensItsDialog)
{
    // A row gives the place passed to use(), the pop-up kind, the item picked in it and the object
    // name of the dialog expected.
    struct Case {
        const char* what;
        const QString* kind;
        const char* item;
        const char* dialog;
    };
    const Case cases[] = {
        {"report PAYROLL", &kinds::Report, "mnuReportSetRetrievalLimit",
         "frmReportSetRetrievalLimit"},
        {"All Reports", &kinds::AllReports, "mnuAllReportsSetRetrievalLimit",
         "frmReportSetRetrievalLimit"},
        {"Import Profiles", &kinds::ImportProfileTree, "mnuImportProfileNew", "frmImportProfile"},
        {"server", &kinds::Server, "mnuServerImportFile", "frmServerImport"},
        {"report PAYROLL", &kinds::Report, "mnuReportProfileCopy", "frmReportProfileCopy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        start(1);
        use(QString::fromLatin1(c.what));
        QString title;
        // Rejecting ends the command at its dialog, so the next row starts without changes made by
        // this one.
        dialogs_->respond([&title](QDialog& dialog) {
            title = dialog.windowTitle();
            return int(QDialog::Rejected);
        });
        // The list of shown dialogs grows across the rows, so the count is taken just before the
        // command and compared with one more.
        const auto before = dialogs_->shown().size();
        choose(*c.kind, c.item);
        ASSERT_EQ(dialogs_->shown().size(), before + 1);
        EXPECT_EQ(dialogs_->shown().back(), QString::fromLatin1(c.dialog));
    }
}

TEST_F(ProfileCommandsTest, TheDefinitionAndPropertiesCommandsOpenWhatTheirItemsName)
{
    start(1);
    QStringList opened;
    QString target;
    // The openers are replaced by recorders that append to one list, so the order between
    // different kinds of window is checked too.
    openProfileDefinition().install([&](const ProfileDefinitionRequest& r) {
        opened << QStringLiteral("define %1 %2 %3 on %4")
                      .arg(r.sampleName, QString::number(r.sampleVersion), r.profileName,
                           r.server->Name());
    });
    reportProfilePropertiesDialog().install(
        [&](QWidget*, const std::shared_ptr<clsServer>&, const QString& name) {
            opened << QStringLiteral("profile ") + name;
        });
    versionPropertiesDialog().install([&](const VersionPropertiesRequest& r) {
        opened << QStringLiteral("version %1 %2 %3")
                      .arg(r.profile, QString::number(r.version), r.description);
    });
    // Returns target by reference to the local, so the assignments further down decide what each
    // later call answers.
    selectReportProfileDialog().install(
        [&](QWidget*, const std::shared_ptr<clsServer>&, const QString& profile) {
            opened << QStringLiteral("select ") + profile;
            return target;
        });
    use(QStringLiteral("All Reports"));
    choose(kinds::AllReports, "mnuReportProfileNew");
    use(QStringLiteral("report PAYROLL"));
    choose(kinds::Report, "mnuReportProfileEdit");
    choose(kinds::Report, "mnuReportProperties");
    use(QStringLiteral("version"));
    // Taken from the window once a version is current, so the expected strings follow the
    // fixture's choice instead of a fixed number.
    const QString version = QString::number(window_->state().mlVersion);
    choose(kinds::Version, "mnuVersionNewProfile");
    target = QStringLiteral("INVOICE");
    choose(kinds::Version, "mnuVersionEditProfile");
    // An empty answer stands for no profile chosen: the selection is still asked for, but no
    // definition opens after it.
    target.clear();
    choose(kinds::Version, "mnuVersionEditProfile");
    choose(kinds::Version, "mnuVersionProperties");
    const QString server = window_->state().mCurrentServer->Name();
    // Seven commands give eight entries, because the edit answered with INVOICE records both a
    // select and a define. Empty names leave double spaces: "define  -1  on" has neither sample
    // nor profile, and -1 means no sample version.
    EXPECT_EQ(opened,
              (QStringList{QStringLiteral("define  -1  on ") + server,
                           QStringLiteral("define PAYROLL -1 PAYROLL on ") + server,
                           QStringLiteral("profile PAYROLL"),
                           QStringLiteral("define PAYROLL %1  on ").arg(version) + server,
                           QStringLiteral("select PAYROLL"),
                           QStringLiteral("define PAYROLL %1 INVOICE on ").arg(version) + server,
                           QStringLiteral("select PAYROLL"),
                           QStringLiteral("version PAYROLL %1 Payroll register").arg(version)}));
}

TEST_F(ProfileCommandsTest, TheCopyDialogOffersTheLoggedOnServersAndTheListIsFilledAgain)
{
    start(1);
    use(QStringLiteral("report PAYROLL"));
    QStringList servers;
    QString proposed;
    dialogs_->respond([&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstServerList"));
        for (int i = 0; i < list->count(); ++i)
            servers << list->item(i)->text();
        proposed = dialog.findChild<QLineEdit*>(QStringLiteral("edtNewReportProfile"))->text();
        return int(QDialog::Rejected);
    });
    // Forgets the calls made by start() and use(), so the counts below belong to the copy command
    // alone.
    script_->calls.clear();
    choose(kinds::Report, "mnuReportProfileCopy");
    EXPECT_EQ(servers, QStringList{"SERVER1"});
    EXPECT_TRUE(proposed.isEmpty());
    EXPECT_EQ(script_->callsOf("GetReportDefinition"), 1);
    // The dialog was rejected, yet the list is still refilled; a lower bound is used because the
    // exact number of queries is not what matters.
    EXPECT_GE(script_->callsOf("GetLastVersion"), 1) << "the versions are listed again";
}

} // namespace
} // namespace desk::test
