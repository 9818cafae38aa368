// Definition mode end to end, through the program's openers, the real QvLink and QvLens and
// the stand-in server in the test's process over the demo catalogue: an administrator
// defines a new profile over a demo version (an identifier from a selection, the archive
// settings), saves it with Save As, opens it again with Edit and finds the identifier; Save
// As onto a profile the server has, after an add that failed and after an add the server
// refused for the name; the Header and Footer dialog and the viewer on one range of rows.
#include "desk/app/Wiring.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ReportWindows.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/RecordStoreReportProfile.h"
#include "desk/server/ReportOpeners.h"
#include "desk/server/ReportProfileValues.h"
#include "desk/server/ServerResult.h"
#include "lens/QvLensTypes.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "testserver/CatalogueLookup.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <functional>
#include <iostream>

namespace desk::test {
namespace {

// The closing question of the INVOICE profile defined in its window.
const QString kClosingQuestion =
    QStringLiteral("The report profile \"INVOICE\" in the report window \"INVOICE:1\" has changes "
                   "that are not saved.\r\n\r\nSave changes?");

// The server's requests for its report profiles (the Save As list) and for storing a
// report definition.
constexpr std::uint8_t kReportProfiles = 71;
constexpr std::uint8_t kRetrieveReportDefinition = 152;
constexpr std::uint8_t kInsertReportDefinition = 153;

class DefinitionEndToEndTest : public DemoReportTest {
protected:
    // The report window the last opener call added to the register.
    frmReportView* lastWindow()
    {
        const auto& entries = ReportWindows::Program().entries();
        if (entries.empty()) return nullptr;
        auto* window = dynamic_cast<frmReportView*>(entries.back().window.data());
        if (window) windows_.emplace_back(window);
        return window;
    }
    // Works a dialog by its controls' names, as a user fills and confirms it.
    template <class Control> static Control& in(QDialog& dialog, const char* name)
    {
        auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    // An administrator's report window defining INVOICE over its first version, with a
    // change not yet saved; null (after a failed expectation) when it did not open.
    frmReportView* defineInvoice()
    {
        installOpeners();
        const auto server = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        if (!server) return nullptr;
        openProfileDefinition()({server, QStringLiteral("INVOICE"), 1, QStringLiteral("INVOICE")});
        frmReportView* window = lastWindow();
        EXPECT_NE(window, nullptr);
        if (!window) return nullptr;
        window->Activate();
        window->QvLens1().setHasChanged(true);
        return window;
    }
    // Save As under the name typed into its box.
    void saveAs(frmReportView& window, const QString& name)
    {
        dialogs_->respond([name](QDialog& dialog) {
            in<QLineEdit>(dialog, "edtProfileName").setText(name);
            in<QPushButton>(dialog, "btnOK").click();
            return dialog.result();
        });
        window.menu(QStringLiteral("mnuFileSaveAs")).click();
    }
    // The description the server has for the profile, "" when it has none of that name.
    std::string storedDescription(const std::string& profile)
    {
        std::string description;
        demo_->server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.profiles)
                if (p.name == profile) description = p.description;
        });
        return description;
    }
};

const QString kSaveFailed = QStringLiteral("Error Saving Report Profile");
const QString kNowExists =
    QStringLiteral("A report profile named %1 now exists on the server.\r\n\r\nSave again to "
                   "overwrite it, or use Save As to choose another name.");
const QString kOverwrite = QStringLiteral(
    "Report Profile already exists.\rDo you want to overwrite existing Report Profile?");

TEST_F(DefinitionEndToEndTest, AnAdministratorDefinesAProfileSavesItAndEditsItAgain)
{
    installOpeners();
    const auto server = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(server);
    openProfileDefinition()({server, QStringLiteral("OLDINV"), 1, QString()});
    frmReportView* window = lastWindow();
    ASSERT_NE(window, nullptr);
    window->Activate();
    ASSERT_TRUE(window->QvLens1().definitionMode());
    ASSERT_TRUE(objectIn(window->reportVersion()));

    // The first account on the page becomes the identifier, straight from the pop-up.
    const QString account = firstAccountOn(*objectIn(window->reportVersion()), 1);
    ASSERT_EQ(account.size(), 10);
    ASSERT_TRUE(window->QvLens1().findFirst(account, true, true, 0, 0));
    SelectedText selection;
    ASSERT_TRUE(window->QvLens1().selectedText(selection));
    popups_->choose(QStringLiteral("mnuPopupDefAddReportID"));
    window->QvLens1_RightClick();
    const QString idName = QStringLiteral("ID:%1-%2-10").arg(selection.row).arg(selection.column);

    // Archive settings: the demo's ARCH2024 group.
    dialogs_->respond([](QDialog& dialog) {
        auto& groups = in<QComboBox>(dialog, "cbArchiveGroup");
        groups.setCurrentIndex(groups.findText(QStringLiteral("ARCH2024")));
        in<QPushButton>(dialog, "btnOK").click();
        return dialog.result();
    });
    window->menu(QStringLiteral("mnuDefArchive")).click();
    EXPECT_TRUE(window->QvLens1().hasChanged());

    // Save As under a new name.
    dialogs_->respond([](QDialog& dialog) {
        in<QLineEdit>(dialog, "edtProfileName").setText(QStringLiteral("NEWPAY"));
        in<QPushButton>(dialog, "btnOK").click();
        return dialog.result();
    });
    window->menu(QStringLiteral("mnuFileSaveAs")).click();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_FALSE(window->QvLens1().hasChanged());
    EXPECT_EQ(window->state().ProfileName, "NEWPAY");
    ASSERT_TRUE(window->Unload());

    // Edit, as the main window opens it: the profile alone, named in the caption.
    openProfileDefinition()({server, QStringLiteral("NEWPAY"), -1, QStringLiteral("NEWPAY")});
    frmReportView* edited = lastWindow();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->windowTitle(), "NEWPAY:-1");
    qvlink::IReportProfile& profile = *objectIn(edited->definedProfile());
    com::Variant item;
    std::int32_t istat = -1;
    ASSERT_TRUE(win::SUCCEEDED(profile.GetFirstReportIdentifier(&item, &istat)));
    ASSERT_EQ(istat, 0);
    const auto identifier = objectOf<qvlink::IReportId>(item);
    ASSERT_TRUE(identifier);
    com::Bstr name;
    std::int32_t length = 0;
    (void)identifier->get_IDName(name.out());
    (void)identifier->get_Length(&length);
    EXPECT_EQ(fromBstr(name), idName);
    EXPECT_EQ(length, 10);
    com::Bstr group;
    (void)profile.get_ArchGroup(group.out());
    EXPECT_EQ(fromBstr(group), "ARCH2024");
    com::Variant read;
    istat = -1;
    (void)profile.GetReportIDCriteria(&read, &istat);
    const auto criteria = objectOf<qvlink::ISearchCriteriaCollection>(read);
    ASSERT_TRUE(criteria);
    std::int32_t count = 0;
    (void)criteria->get_Count(&count);
    ASSERT_EQ(count, 1);
    com::Variant first;
    ASSERT_TRUE(win::SUCCEEDED(criteria->get_Item(1, &first)));
    const auto criterion = objectOf<qvlink::ISearchFldCriteria>(first);
    ASSERT_TRUE(criterion);
    com::Bstr value;
    (void)criterion->get_IndexValue(value.out());
    EXPECT_EQ(fromBstr(value), account);
}

// Form Overlay and Indexes closed with OK after changing nothing leave the profile unchanged,
// so closing the window asks nothing; a real change (a definition deleted) still asks.
TEST_F(DefinitionEndToEndTest, AnOkThatChangesNothingAsksNothingAtCloseAndARealChangeStillAsks)
{
    const auto ok = [this](std::function<void(QDialog&)> change) {
        dialogs_->respond([change](QDialog& dialog) {
            change(dialog);
            in<QPushButton>(dialog, "btnOK").click();
            return dialog.result();
        });
    };
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    window->QvLens1().setHasChanged(false);
    for (const char* command : {"mnuDefFormOverlay", "mnuDefIndexes", "mnuDefArchive",
                                "mnuDefHeaderFooter", "mnuDefInfoFields", "mnuDefReportID"}) {
        ok([](QDialog&) {});
        window->menu(QString::fromLatin1(command)).click();
        EXPECT_FALSE(window->QvLens1().hasChanged()) << command;
    }
    EXPECT_EQ(dialogs_->shown().size(), 6u);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(boxTexts().isEmpty());

    window = defineInvoice();
    ASSERT_NE(window, nullptr);
    window->QvLens1().setHasChanged(false);
    const std::size_t shown = boxes_->boxes().size();
    // The first definition is selected as the dialog opens.
    ok([](QDialog& dialog) { in<QPushButton>(dialog, "btnDelete").click(); });
    window->menu(QStringLiteral("mnuDefIndexes")).click();
    EXPECT_TRUE(window->QvLens1().hasChanged());
    boxes_->answer(ui::vbNo);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(boxTexts(shown), QStringList{kClosingQuestion});
}

// Edit on a profile this program already defines brings that window forward: a second
// window would store the profile as it loaded it and undo what the first saved. Another
// profile, and the same one once its window closed, open a window of their own.
TEST_F(DefinitionEndToEndTest, EditOnAProfileBeingDefinedBringsItsWindowForward)
{
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    const auto server = window->Server();
    window->showMinimized();
    const int open = ReportWindows::Program().count();
    openProfileDefinition()({server, QStringLiteral("INVOICE"), 1, QStringLiteral("INVOICE")});
    EXPECT_EQ(ReportWindows::Program().count(), open);
    EXPECT_EQ(ReportWindows::Program().entries().back().window.data(), window);
    EXPECT_FALSE(window->isMinimized());

    openProfileDefinition()({server, QStringLiteral("STOCK"), 1, QStringLiteral("STOCK")});
    frmReportView* stock = lastWindow();
    ASSERT_NE(stock, nullptr);
    EXPECT_NE(stock, window);

    window->QvLens1().setHasChanged(false);
    ASSERT_TRUE(window->close());
    openProfileDefinition()({server, QStringLiteral("INVOICE"), 1, QStringLiteral("INVOICE")});
    frmReportView* again = lastWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, stock);
    EXPECT_TRUE(objectIn(again->definedProfile()));
}

TEST_F(DefinitionEndToEndTest, AnAgreedOverwriteAfterAFailedAddUpdatesTheServersProfile)
{
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    demo_->server().injectFault(testserver::Fault::answering(1).onOpcode(kInsertReportDefinition));
    boxes_->answer(ui::vbOK);
    saveAs(*window, QStringLiteral("NEWINV"));
    EXPECT_EQ(boxTexts(), QStringList{kSaveFailed});
    EXPECT_EQ(storedDescription("NEWINV"), "");

    // STOCK is on the server: the question, then the write updates it.
    boxes_->answer(ui::vbOK);
    saveAs(*window, QStringLiteral("STOCK"));
    EXPECT_EQ(boxTexts(), (QStringList{kSaveFailed, kOverwrite}));
    EXPECT_FALSE(window->QvLens1().hasChanged());
    EXPECT_EQ(storedDescription("STOCK"), "Customer invoice register");
    EXPECT_EQ(storedDescription("NEWINV"), "");
}

// A Save As of a new profile and a Save of the one the window edits, whose answer never came
// (the connection dropped before the server stored it, or the reply cut short after it did):
// the box does not report the store as refused, and the window, its change kept, closes at No.
TEST_F(DefinitionEndToEndTest, AStoreWhoseAnswerNeverCameSaysItMayHaveBeenMade)
{
    const struct {
        const char* name;
        testserver::FaultKind fault;
        const char* profile; // saved under: NEWINV added with Save As, INVOICE updated
        bool stored;         // the server stored it before the answer was lost
    } cases[] = {
        {"AddDropped", testserver::FaultKind::Drop, "NEWINV", false},
        {"AddCut", testserver::FaultKind::ShortFrame, "NEWINV", true},
        {"UpdateDropped", testserver::FaultKind::Drop, "INVOICE", false},
        {"UpdateCut", testserver::FaultKind::ShortFrame, "INVOICE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo_->server().inspect([](testserver::ServerState& s) {
            std::erase_if(s.catalogue.profiles, [](const auto& p) { return p.name == "NEWINV"; });
        });
        frmReportView* window = defineInvoice();
        ASSERT_NE(window, nullptr);
        const std::string description = "Stored from " + std::string(c.name);
        (void)objectIn(window->definedProfile())
            ->put_Description(toBstr(QString::fromStdString(description)).get());
        demo_->server().injectFault(
            testserver::Fault::of(c.fault).onOpcode(kInsertReportDefinition));
        const std::size_t shown = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        if (c.profile == std::string("NEWINV"))
            saveAs(*window, QStringLiteral("NEWINV"));
        else
            window->menu(QStringLiteral("mnuFileSave")).click();
        // The connection the answer was lost on is gone (a reply cut short closes it too):
        // the box reports it lost, as every window does.
        EXPECT_EQ(boxTexts(shown),
                  QStringList{kSaveFailed + QStringLiteral("\r\n\r\n") + unansweredStoreSentence() +
                              QStringLiteral("\r\n\r\nThe connection to the server is lost. "
                                             "Log off and log on to the server again.")});
        EXPECT_EQ(storedDescription(c.profile) == description, c.stored);
        EXPECT_TRUE(window->QvLens1().hasChanged()) << "the change is kept to save again";

        boxes_->answer(ui::vbNo);
        EXPECT_TRUE(window->close());
    }
}

// Save whose logon connection drops, or whose request the server refuses, at each of its
// requests in turn (the re-read and its file, the write and its file): one box at most, with
// its icon; a profile that was not stored is never reported as stored nor left unmarked, and
// one the server stored is never reported as not stored. A save that met either before its write
// (at the re-read or its file) says that nothing was stored, the drop as the refusal does.
TEST_F(DefinitionEndToEndTest, ASaveThatMeetsADropOrARefusalAtAnyRequestIsReportedOnceAndTruly)
{
    for (const bool drop : {true, false}) {
        for (std::uint32_t n = 1; n <= 4; ++n) {
            SCOPED_TRACE((drop ? "drop at " : "refused at ") + std::to_string(n));
            frmReportView* window = defineInvoice();
            ASSERT_NE(window, nullptr);
            const std::string description = "Saved " + std::to_string(n) + (drop ? "d" : "r");
            (void)objectIn(window->definedProfile())
                ->put_Description(toBstr(QString::fromStdString(description)).get());
            auto fault = drop ? testserver::Fault::of(testserver::FaultKind::Drop)
                              : testserver::Fault::answering(1);
            demo_->server().injectFault(fault.onPort(testserver::Port::Logon).onNth(n));
            const std::size_t shown = boxes_->boxes().size();
            boxes_->answer(ui::vbOK);
            window->menu(QStringLiteral("mnuFileSave")).click();
            const bool stored = storedDescription("INVOICE") == description;
            const auto& boxes = boxes_->boxes();
            ASSERT_LE(boxes.size(), shown + 1);
            if (boxes.size() == shown) {
                (void)boxes_->show({QString(), ui::vbOKOnly, QString()}); // the unused answer
                EXPECT_TRUE(stored) << "a save that stored nothing is reported";
            } else {
                const QString text = boxes.back().text;
                EXPECT_NE(boxes.back().style & 0xF0, 0) << "with its icon";
                if (stored) {
                    EXPECT_FALSE(text.contains(QStringLiteral("Nothing was stored")))
                        << text.toStdString();
                    EXPECT_FALSE(text == kSaveFailed) << text.toStdString();
                } else if (n <= 2) {
                    EXPECT_TRUE(text.contains(QStringLiteral("Nothing was stored.")))
                        << text.toStdString();
                }
            }
            EXPECT_EQ(window->QvLens1().hasChanged(), !stored);
            window->QvLens1().setHasChanged(false);
            ASSERT_TRUE(window->close());
        }
    }
}

// Save As onto a name the server refuses to add because it has a profile of it: another
// client added the name after the dialog checked the list. The box says the profile now
// exists, nothing is overwritten, and Save asks first.
TEST_F(DefinitionEndToEndTest, AnAddRefusedForItsNameIsFollowedByAnUpdateTheUserAgreedTo)
{
    const QString nowExists = kNowExists.arg(QStringLiteral("RACED"));
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    const std::size_t shown = boxes_->boxes().size();
    dialogs_->respond([&](QDialog& dialog) {
        in<QLineEdit>(dialog, "edtProfileName").setText(QStringLiteral("RACED"));
        in<QPushButton>(dialog, "btnOK").click();
        // Between the dialog's check and the window's write.
        demo_->server().inspect([](testserver::ServerState& s) {
            testserver::Profile added;
            added.name = "RACED";
            added.description = "Added elsewhere";
            s.catalogue.profiles.push_back(added);
            testserver::sortCatalogue(s.catalogue);
            s.profileLists.clear();
        });
        return dialog.result();
    });
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuFileSaveAs")).click();
    EXPECT_EQ(boxTexts(shown), QStringList{nowExists});
    EXPECT_EQ(storedDescription("RACED"), "Added elsewhere");
    EXPECT_TRUE(window->QvLens1().hasChanged());

    // Save asks before it overwrites the server's profile, then updates it.
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuFileSave")).click();
    EXPECT_EQ(boxTexts(shown), (QStringList{nowExists, kOverwrite}));
    EXPECT_FALSE(window->QvLens1().hasChanged());
    EXPECT_EQ(storedDescription("RACED"), "Customer invoice register");
}

// Save As whose list of profiles breaks off, at its first page or a later one, cannot tell
// whether the name is taken: it says so and stays open with the name, and OK asks to
// overwrite once the list can be read.
TEST_F(DefinitionEndToEndTest, ASaveAsWhoseListCannotBeReadSaysSoAndAsksOnceItCan)
{
    testserver::Catalogue pristine;
    demo_->server().inspect([&](testserver::ServerState& s) { pristine = s.catalogue; });
    for (const std::uint32_t page : {1u, 2u}) {
        SCOPED_TRACE(page);
        frmReportView* window = defineInvoice();
        ASSERT_NE(window, nullptr);
        const std::size_t shown = boxes_->boxes().size();
        auto refused = testserver::Fault::answering(1).onOpcode(kReportProfiles);
        refused.nth = page;
        demo_->server().injectFault(refused);
        bool stayedOpen = false;
        dialogs_->respond([&](QDialog& dialog) {
            in<QLineEdit>(dialog, "edtProfileName").setText(QStringLiteral("STOCK"));
            in<QPushButton>(dialog, "btnOK").click();
            stayedOpen = dialog.result() != QDialog::Accepted;
            in<QPushButton>(dialog, "btnOK").click();
            return dialog.result();
        });
        // The box that says so, then the question.
        boxes_->answer(ui::vbOK).answer(ui::vbOK);
        window->menu(QStringLiteral("mnuFileSaveAs")).click();
        EXPECT_TRUE(stayedOpen);
        const QStringList reported = boxTexts(shown);
        ASSERT_EQ(reported.size(), 2) << reported.join(u'|').toStdString();
        EXPECT_TRUE(reported[0].startsWith(
            QStringLiteral("The server could not be asked whether a Report Profile named STOCK "
                           "already exists. Nothing was stored.")))
            << reported[0].toStdString();
        EXPECT_EQ(reported[1], kOverwrite);
        EXPECT_FALSE(window->QvLens1().hasChanged());
        EXPECT_EQ(storedDescription("STOCK"), "Customer invoice register");
        ASSERT_TRUE(window->close());
        demo_->server().inspect([&](testserver::ServerState& s) {
            s.catalogue = pristine;
            s.profileLists.clear();
        });
    }
}

const QString kGone = QStringLiteral(
    "The report profile INVOICE no longer exists on the server.\r\n\r\nSave again to add it "
    "to the server.");

// The profile being defined is deleted on the server (the main window's Delete does not look
// for a definition window): the update is answered "no profile of that name", a box says
// so, and the next save, Save or the closing's "Save changes? Yes", adds it again.
class DeletedProfileTest : public DefinitionEndToEndTest {
protected:
    void deleteInvoiceOnTheServer()
    {
        demo_->server().inspect([](testserver::ServerState& s) {
            std::erase_if(s.catalogue.profiles, [](const auto& p) { return p.name == "INVOICE"; });
        });
        ASSERT_EQ(storedDescription("INVOICE"), "");
    }
};

TEST_F(DeletedProfileTest, SaveSaysTheProfileIsGoneAndTheNextSaveAddsIt)
{
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(deleteInvoiceOnTheServer());
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuFileSave")).click();
    EXPECT_EQ(boxTexts(), QStringList{kGone});
    EXPECT_TRUE(window->QvLens1().hasChanged());
    EXPECT_EQ(storedDescription("INVOICE"), "");

    window->menu(QStringLiteral("mnuFileSave")).click();
    EXPECT_EQ(boxTexts(), QStringList{kGone});
    EXPECT_FALSE(window->QvLens1().hasChanged());
    EXPECT_EQ(storedDescription("INVOICE"), "Customer invoice register");
    // Added again, it is updated from then on.
    window->QvLens1().setHasChanged(true);
    window->menu(QStringLiteral("mnuFileSave")).click();
    EXPECT_EQ(boxTexts(), QStringList{kGone});
    EXPECT_FALSE(window->QvLens1().hasChanged());
    ASSERT_TRUE(window->close());
}

// Deleted while every profile listed after it is deleted too, it is last in no list: the
// list that ends before its place is still the server's whole answer, not one cut short.
TEST_F(DeletedProfileTest, SaveSaysTheProfileIsGoneWhenNoneIsListedAfterIt)
{
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    bool anyBefore = false;
    demo_->server().inspect([&](testserver::ServerState& s) {
        std::erase_if(s.catalogue.profiles, [](const auto& p) { return p.name >= "INVOICE"; });
        anyBefore = !s.catalogue.profiles.empty();
    });
    ASSERT_TRUE(anyBefore) << "a profile listed before INVOICE";
    boxes_->answer(ui::vbOK);
    window->menu(QStringLiteral("mnuFileSave")).click();
    EXPECT_EQ(boxTexts(), QStringList{kGone});
    EXPECT_TRUE(window->QvLens1().hasChanged());
    window->menu(QStringLiteral("mnuFileSave")).click();
    EXPECT_EQ(storedDescription("INVOICE"), "Customer invoice register");
    ASSERT_TRUE(window->close());
}

TEST_F(DeletedProfileTest, TheClosingsYesSaysItIsGoneKeepsTheWindowThenAddsIt)
{
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(deleteInvoiceOnTheServer());
    boxes_->answer(ui::vbYes);
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(boxTexts(), (QStringList{kClosingQuestion, kGone}));
    EXPECT_EQ(storedDescription("INVOICE"), "");

    boxes_->answer(ui::vbYes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(boxTexts(2), QStringList{kClosingQuestion});
    EXPECT_EQ(storedDescription("INVOICE"), "Customer invoice register");
}

// Another administrator, on a logon of its own, changes INVOICE on the server while this
// window defines it: its changes survive this window's Save, and a value both changed asks.
class ChangedElsewhereProfileTest : public DefinitionEndToEndTest {
protected:
    void changeElsewhere(const std::function<void(qvlink::IReportProfile&)>& change)
    {
        const auto other = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(other);
        com::Variant fetched;
        std::int32_t istat = -1;
        ASSERT_TRUE(win::SUCCEEDED(other->ServerConnection()->GetReportDefinition(
            toBstr(QStringLiteral("INVOICE")).get(), &fetched, &istat)));
        ASSERT_EQ(istat, 0);
        const auto profile = objectOf<qvlink::IReportProfile>(fetched);
        ASSERT_TRUE(profile);
        change(*profile);
        istat = -1;
        ASSERT_TRUE(win::SUCCEEDED(profile->Update(&istat)));
        ASSERT_EQ(istat, 0);
    }
    // The profile's identifier or index definition of that name, walked as the library lists
    // them; none (after a failed expectation) when it holds none.
    template <class I, class First, class Next>
    static com::ComPtr<I> namedIn(qvlink::IReportProfile& profile, First first, Next next,
                                  win::HRESULT (I::*getName)(com::BSTR*), const QString& name)
    {
        com::Variant item;
        std::int32_t istat = -1;
        for (win::HRESULT hr = (profile.*first)(&item, &istat); win::SUCCEEDED(hr) && istat == 0;
             hr = (profile.*next)(&item, &istat)) {
            const auto found = objectOf<I>(item);
            com::Bstr named;
            if (found && win::SUCCEEDED(((*found).*getName)(named.out())) &&
                fromBstr(named) == name)
                return found;
            item = com::Variant();
        }
        ADD_FAILURE() << "none named " << name.toStdString();
        return {};
    }
    // Another logon's change of INVOICE, stored when the change and the update were taken.
    bool plantElsewhere(const std::function<ServerResult(qvlink::IReportProfile&)>& change)
    {
        const auto other = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        if (!other) return false;
        com::Variant fetched;
        std::int32_t istat = -1;
        (void)other->ServerConnection()->GetReportDefinition(
            toBstr(QStringLiteral("INVOICE")).get(), &fetched, &istat);
        const auto profile = objectOf<qvlink::IReportProfile>(fetched);
        if (!profile || change(*profile).failed()) return false;
        istat = -1;
        return win::SUCCEEDED(profile->Update(&istat)) && istat == 0;
    }
    // INVOICE's values as another logon reads them now; nothing when they could not be read.
    std::optional<StoredValues> storedValues()
    {
        const auto other = demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        if (!other) return std::nullopt;
        com::Variant fetched;
        std::int32_t istat = -1;
        (void)other->ServerConnection()->GetReportDefinition(
            toBstr(QStringLiteral("INVOICE")).get(), &fetched, &istat);
        const auto profile = objectOf<qvlink::IReportProfile>(fetched);
        if (!profile) return std::nullopt;
        return reportProfileValues(*profile).values;
    }
    static void addIdentifier(qvlink::IReportProfile& profile, const QString& name)
    {
        com::Variant created;
        std::int32_t istat = -1;
        ASSERT_TRUE(win::SUCCEEDED(profile.CreateReportIdentifier(&created, &istat)));
        const auto made = objectOf<qvlink::IReportId>(created);
        ASSERT_TRUE(made);
        (void)made->put_IDName(toBstr(name).get());
        (void)made->put_Row(2);
        (void)made->put_Column(3);
        (void)made->put_Length(4);
    }
    testserver::Profile stored()
    {
        testserver::Profile onServer;
        demo_->server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.profiles)
                if (p.name == "INVOICE") onServer = p;
        });
        return onServer;
    }
    static bool holdsIdentifier(const testserver::Profile& profile, const std::string& name)
    {
        return std::any_of(profile.identifiers.begin(), profile.identifiers.end(),
                           [&](const auto& id) { return id.name == name; });
    }
    void save(frmReportView& window)
    {
        window.QvLens1().setHasChanged(true);
        window.menu(QStringLiteral("mnuFileSave")).click();
    }
};

// The case: the other adds a report identifier and saves; this window changes the
// header rows and saves; both stay, and the window then works on the identifier too.
TEST_F(ChangedElsewhereProfileTest, SaveKeepsAnIdentifierAnotherAdministratorAddedMeanwhile)
{
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    const int headerRows = stored().headerRows;
    ASSERT_NO_FATAL_FAILURE(changeElsewhere(
        [](qvlink::IReportProfile& p) { addIdentifier(p, QStringLiteral("ID:OTHER")); }));
    ASSERT_TRUE(holdsIdentifier(stored(), "ID:OTHER"));
    (void)objectIn(window->definedProfile())->put_HeaderRows(headerRows + 2);
    save(*window);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();
    EXPECT_FALSE(window->QvLens1().hasChanged());
    EXPECT_TRUE(holdsIdentifier(stored(), "ID:OTHER")) << "the other administrator's identifier";
    EXPECT_EQ(stored().headerRows, headerRows + 2);

    // Its own identifier, next, goes over both; the other's description survives it too.
    ASSERT_NO_FATAL_FAILURE(changeElsewhere([](qvlink::IReportProfile& p) {
        (void)p.put_Description(toBstr(QStringLiteral("Changed elsewhere")).get());
    }));
    QString text = QStringLiteral("ACME");
    window->definition().AddReportIdentifier({QStringLiteral("ID:MINE"), 1, 1, 4}, text);
    save(*window);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();
    const testserver::Profile onServer = stored();
    EXPECT_TRUE(holdsIdentifier(onServer, "ID:OTHER"));
    EXPECT_TRUE(holdsIdentifier(onServer, "ID:MINE"));
    EXPECT_EQ(onServer.description, "Changed elsewhere");
    EXPECT_EQ(onServer.headerRows, headerRows + 2);

    // An index definition the other deletes stays deleted; the window then works on the
    // profile as stored.
    ASSERT_FALSE(onServer.indexes.empty());
    const std::string index = onServer.indexes.front().name;
    ASSERT_NO_FATAL_FAILURE(changeElsewhere([&](qvlink::IReportProfile& p) {
        std::int32_t istat = -1;
        ASSERT_TRUE(
            win::SUCCEEDED(p.DeleteIndex(toBstr(QString::fromStdString(index)).get(), &istat)));
        ASSERT_EQ(istat, 0);
    }));
    const std::size_t indexes = stored().indexes.size();
    (void)objectIn(window->definedProfile())->put_FooterRows(1);
    save(*window);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(stored().indexes.size(), indexes);
    EXPECT_EQ(stored().footerRows, 1);
    EXPECT_TRUE(holdsIdentifier(stored(), "ID:MINE"));
    EXPECT_TRUE(holdsIdentifier(stored(), "ID:OTHER"));
    std::int32_t count = -1;
    (void)objectIn(window->definedProfile())->get_IndexDefCnt(&count);
    EXPECT_EQ(count, static_cast<std::int32_t>(indexes));
    ASSERT_TRUE(window->close());
}

// Both change the header rows: the user is asked, naming them; Cancel stores nothing and
// keeps the window's change, No keeps the other's value (and stores this window's other
// change), Yes stores this window's.
TEST_F(ChangedElsewhereProfileTest, AValueBothChangedIsStoredAsTheUserAnswers)
{
    for (const int answer : {ui::vbCancel, ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        frmReportView* window = defineInvoice();
        ASSERT_NE(window, nullptr);
        const int theirs = 10 + answer;
        ASSERT_NO_FATAL_FAILURE(
            changeElsewhere([&](qvlink::IReportProfile& p) { (void)p.put_HeaderRows(theirs); }));
        (void)objectIn(window->definedProfile())->put_HeaderRows(7);
        (void)objectIn(window->definedProfile())->put_FooterRows(20 + answer);
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(answer);
        save(*window);
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_TRUE(boxes_->boxes()[before].text.contains(QStringLiteral(": Header Rows.")))
            << boxes_->boxes()[before].text.toStdString();
        EXPECT_EQ(window->QvLens1().hasChanged(), answer == ui::vbCancel);
        EXPECT_EQ(stored().headerRows, answer == ui::vbYes ? 7 : theirs);
        EXPECT_EQ(stored().footerRows == 20 + answer, answer != ui::vbCancel);
        window->QvLens1().setHasChanged(false);
        ASSERT_TRUE(window->close());
    }
}

// Report Archive opened and closed with OK without a change touches none of its values, so
// the other administrator's change to one of them (the description, Reports to Keep, the
// Auto Purge value) is no clash: Save asks nothing and keeps theirs.
TEST_F(ChangedElsewhereProfileTest, AnUntouchedArchiveOkKeepsTheOthersArchiveValuesUnasked)
{
    demo_->server().inspect([](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            if (p.name == "INVOICE") {
                p.description = "  Invoices";
                p.repSepOnly = "N";
                p.maxRptToKeep = 4;
                p.autoPurge = "N";
                p.autoPurgeOption = "2";
                p.autoPurgeValue = 30;
            }
    });
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    dialogs_->respond([](QDialog& dialog) {
        in<QPushButton>(dialog, "btnOK").click();
        return dialog.result();
    });
    window->menu(QStringLiteral("mnuDefArchive")).click();
    ASSERT_NO_FATAL_FAILURE(changeElsewhere([](qvlink::IReportProfile& p) {
        (void)p.put_Description(toBstr(QStringLiteral("Changed elsewhere")).get());
        (void)p.put_MaxRptToKeep(6);
        (void)p.put_AutoPurgeValue(45);
    }));
    (void)objectIn(window->definedProfile())->put_FooterRows(1);
    save(*window);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();
    const testserver::Profile onServer = stored();
    EXPECT_EQ(onServer.description, "Changed elsewhere");
    EXPECT_EQ(onServer.maxRptToKeep, 6);
    EXPECT_EQ(onServer.autoPurge, "N");
    EXPECT_EQ(onServer.autoPurgeOption, "2");
    EXPECT_EQ(onServer.autoPurgeValue, 45);
    EXPECT_EQ(onServer.footerRows, 1);
    window->QvLens1().setHasChanged(false);
    ASSERT_TRUE(window->close());
}

// Two changes each allowed alone that merge into a profile the window refuses: this window
// archives a separation-only profile (its archive group stays), the other administrator
// clears the archive group. Nothing is stored, the other's profile stays, and the window
// keeps its change.
TEST_F(ChangedElsewhereProfileTest, AMergeThatBreaksTheArchiveRuleIsNotStored)
{
    demo_->server().inspect([](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            if (p.name == "INVOICE") p.repSepOnly = "Y";
    });
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(stored().archiveGroup.empty());
    ASSERT_NO_FATAL_FAILURE(changeElsewhere(
        [](qvlink::IReportProfile& p) { (void)p.put_ArchGroup(toBstr(QString()).get()); }));
    (void)objectIn(window->definedProfile())->put_RepSepOnly(toBstr(QStringLiteral("N")).get());
    boxes_->answer(ui::vbOK);
    save(*window);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().front().contains(
        QStringLiteral("Report Archive information is not correct.\r\n\r\nNothing was stored.")))
        << boxTexts().front().toStdString();
    EXPECT_TRUE(window->QvLens1().hasChanged());
    EXPECT_EQ(stored().repSepOnly, "Y");
    EXPECT_EQ(stored().archiveGroup, "");
    window->QvLens1().setHasChanged(false);
    ASSERT_TRUE(window->close());
}

// Every field the profile's kind declares, planted by another administrator with what the
// definition dialogs cannot show as it is (blanks around a text, a code no option writes, a
// number outside the boxes' ranges): every dialog opened and closed with OK untouched, and a
// Save of one other change, leaves every planted value as stored. A field added to the
// kind's table is planted here by being declared.
TEST_F(ChangedElsewhereProfileTest, PlantedValuesGoBackAsStoredThroughEveryDialogsUntouchedOk)
{
    using P = qvlink::IReportProfile;
    const QString changed = QStringLiteral("Footer Rows");
    // The rows too: a definition of a type, level and codes no dialog offers, an identifier
    // under number 0 (the profile gives none) at row 0.
    demo_->server().inspect([](testserver::ServerState& s) {
        for (auto& p : s.catalogue.profiles)
            if (p.name == "INVOICE") {
                testserver::IndexDefinition odd{3, "ODD", 'X', true, {}, {}};
                odd.fields.push_back({"ODD", 0, 2, 10, 9, false, 0, 'Q', 7});
                odd.tests.push_back({"TEST", "Z", "lit", 0, 1, 1, 9, 0, 'Q'});
                p.indexes.push_back(odd);
                p.identifiers.push_back({"ID:ODD", 0, 0, 0, 0});
            }
    });
    for (const int round : {0, 1}) {
        SCOPED_TRACE(round);
        // Each field planted on its own with the first of its values the server takes whole:
        // a number outside the boxes' ranges (a flag as -1, a count past its box); a text with
        // blanks around it, or a code no option writes (a one-letter field holds no blanks).
        for (const RecordField<P>& field : ReportProfileTraits::fields) {
            const QString caption = captionOf(field.caption);
            if (!field.write || caption == changed) continue;
            const std::optional<StoredValues> now = storedValues();
            ASSERT_TRUE(now);
            const QString* was = valueOf(*now, caption);
            ASSERT_TRUE(was) << caption.toStdString();
            bool number = false;
            (void)was->toLongLong(&number);
            const QStringList values = number ? QStringList{round == 0 ? "-1" : "40000", "2"}
                                              : QStringList{round == 0 ? " Q " : "9", "Q"};
            bool taken = false;
            for (const QString& value : values) {
                if (taken || !plantElsewhere([&](P& p) { return field.write(p, value); })) continue;
                const std::optional<StoredValues> read = storedValues();
                taken = read && valueOf(*read, caption) && *valueOf(*read, caption) == value;
            }
            // A value the server cannot keep is no value to plant (a flag kept as a bit, an
            // overlay name it refuses).
            if (!taken) std::cout << caption.toStdString() << ": the server keeps none planted\n";
        }
        const std::optional<StoredValues> before = storedValues();
        ASSERT_TRUE(before);
        frmReportView* window = defineInvoice();
        ASSERT_NE(window, nullptr);
        for (const char* command : {"mnuDefFormOverlay", "mnuDefIndexes", "mnuDefArchive",
                                    "mnuDefHeaderFooter", "mnuDefInfoFields", "mnuDefReportID"}) {
            dialogs_->respond([](QDialog& dialog) {
                in<QPushButton>(dialog, "btnOK").click();
                return dialog.result();
            });
            window->menu(QString::fromLatin1(command)).click();
        }
        const int footer = stored().footerRows;
        (void)objectIn(window->definedProfile())->put_FooterRows(footer + 1);
        save(*window);
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();
        const std::optional<StoredValues> after = storedValues();
        ASSERT_TRUE(after);
        for (const StoredValue& value : *before) {
            const QString* now = valueOf(*after, value.key);
            ASSERT_TRUE(now) << value.key.toStdString();
            const QString expected =
                value.key == changed ? QString::number(footer + 1) : value.value;
            EXPECT_EQ(*now, expected) << value.key.toStdString();
        }
        window->QvLens1().setHasChanged(false);
        ASSERT_TRUE(window->close());
    }
}

// Index definitions are compared one by one: INVOICE holds ACCOUNT and CUSTOMER, each with one
// field.
class IndexDefinitionsMergeTest : public ChangedElsewhereProfileTest {
protected:
    void plantIndexes()
    {
        demo_->server().inspect([](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == "INVOICE") {
                    testserver::IndexDefinition account{1, "ACCOUNT", 'P', false, {}, {}};
                    account.fields.push_back({"ACCOUNT", 0, 2, 10});
                    testserver::IndexDefinition customer{2, "CUSTOMER", 'P', false, {}, {}};
                    customer.fields.push_back({"CUSTOMER", 0, 14, 24});
                    p.indexes = {account, customer};
                }
        });
    }
    static com::ComPtr<qvlink::IIndexDef> definition(qvlink::IReportProfile& profile,
                                                     const QString& name)
    {
        return namedIn<qvlink::IIndexDef>(profile, &qvlink::IReportProfile::GetFirstIndexDefinition,
                                          &qvlink::IReportProfile::GetNextIndexDefinition,
                                          &qvlink::IIndexDef::get_Name, name);
    }
    static void widen(qvlink::IReportProfile& profile, const QString& name, std::int32_t length)
    {
        const auto found = definition(profile, name);
        ASSERT_TRUE(found);
        com::Variant item;
        std::int32_t istat = -1;
        ASSERT_TRUE(win::SUCCEEDED(found->GetFirstIndexField(&item, &istat)));
        const auto field = objectOf<qvlink::IIndexFld>(item);
        ASSERT_TRUE(field);
        ASSERT_EQ(field->put_Length(length), win::S_OK);
    }
    static void makeSecurityIndex(qvlink::IReportProfile& profile, const QString& name)
    {
        const auto found = definition(profile, name);
        ASSERT_TRUE(found);
        ASSERT_EQ(found->put_SecurityIndex(-1), win::S_OK);
    }
    const testserver::IndexDefinition* storedIndex(const testserver::Profile& profile,
                                                   const std::string& name)
    {
        for (const auto& index : profile.indexes)
            if (index.name == name) return &index;
        return nullptr;
    }
};

// The case: this administrator makes ACCOUNT a security index while another widens
// CUSTOMER's field; Save asks nothing and both are stored.
TEST_F(IndexDefinitionsMergeTest, ChangesToDifferentDefinitionsAreBothKeptUnasked)
{
    plantIndexes();
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(changeElsewhere(
        [](qvlink::IReportProfile& p) { widen(p, QStringLiteral("CUSTOMER"), 30); }));
    ASSERT_NO_FATAL_FAILURE(
        makeSecurityIndex(*objectIn(window->definedProfile()), QStringLiteral("ACCOUNT")));
    save(*window);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();
    EXPECT_FALSE(window->QvLens1().hasChanged());
    const testserver::Profile onServer = stored();
    const auto* account = storedIndex(onServer, "ACCOUNT");
    const auto* customer = storedIndex(onServer, "CUSTOMER");
    ASSERT_TRUE(account && customer);
    EXPECT_TRUE(account->security) << "this administrator's security index";
    EXPECT_EQ(customer->fields.at(0).length, 30) << "the other administrator's wider field";
    EXPECT_EQ(account->number, 1);
    EXPECT_EQ(customer->number, 2);
    ASSERT_TRUE(window->close());
}

// Both change CUSTOMER's field: one question naming that definition. Cancel stores nothing;
// No keeps the other's field, and says this window's other changes are stored only where it
// has some (ACCOUNT made a security index), which then are; Yes stores this window's field.
TEST_F(IndexDefinitionsMergeTest,
       TheSameDefinitionChangedByBothIsAskedOnceAndEachAnswerDoesWhatItSays)
{
    for (const bool otherChange : {false, true})
        for (const int answer : {ui::vbCancel, ui::vbNo, ui::vbYes}) {
            SCOPED_TRACE(::testing::Message()
                         << "answer " << answer << ", other change " << otherChange);
            plantIndexes();
            frmReportView* window = defineInvoice();
            ASSERT_NE(window, nullptr);
            ASSERT_NO_FATAL_FAILURE(changeElsewhere(
                [](qvlink::IReportProfile& p) { widen(p, QStringLiteral("CUSTOMER"), 30); }));
            qvlink::IReportProfile& mine = *objectIn(window->definedProfile());
            ASSERT_NO_FATAL_FAILURE(widen(mine, QStringLiteral("CUSTOMER"), 26));
            if (otherChange) {
                ASSERT_NO_FATAL_FAILURE(makeSecurityIndex(mine, QStringLiteral("ACCOUNT")));
            }
            const std::size_t before = boxes_->boxes().size();
            boxes_->answer(answer);
            save(*window);
            ASSERT_EQ(boxes_->boxes().size(), before + 1);
            const QString question = boxes_->boxes()[before].text;
            EXPECT_TRUE(question.contains(QStringLiteral("both changed the same values: Index "
                                                         "CUSTOMER.\r\n")))
                << question.toStdString();
            EXPECT_EQ(question.contains(QStringLiteral("your other changes are stored")),
                      otherChange)
                << question.toStdString();
            EXPECT_EQ(window->QvLens1().hasChanged(), answer == ui::vbCancel);
            const testserver::Profile onServer = stored();
            const auto* account = storedIndex(onServer, "ACCOUNT");
            const auto* customer = storedIndex(onServer, "CUSTOMER");
            ASSERT_TRUE(account && customer);
            EXPECT_EQ(customer->fields.at(0).length, answer == ui::vbYes ? 26 : 30);
            EXPECT_EQ(account->security, otherChange && answer != ui::vbCancel);
            window->QvLens1().setHasChanged(false);
            ASSERT_TRUE(window->close());
        }
}

// Report identifiers are compared one by one too: the other lengthens ID:A while this window
// moves ID:B, both kept unasked; both moving ID:A is one question naming it.
TEST_F(ChangedElsewhereProfileTest, ChangesToDifferentIdentifiersAreBothKeptAndTheSameOneAsked)
{
    const auto identifierIn = [](qvlink::IReportProfile& profile, const QString& name) {
        return namedIn<qvlink::IReportId>(
            profile, &qvlink::IReportProfile::GetFirstReportIdentifier,
            &qvlink::IReportProfile::GetNextReportIdentifier, &qvlink::IReportId::get_IDName, name);
    };
    const auto identifierOf = [](const testserver::Profile& profile, const std::string& name) {
        for (const auto& id : profile.identifiers)
            if (id.name == name) return id;
        return testserver::ReportIdentifier{};
    };
    for (const bool same : {false, true}) {
        SCOPED_TRACE(same);
        demo_->server().inspect([](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == "INVOICE")
                    p.identifiers = {{"ID:A", 1, 2, 3, 4}, {"ID:B", 2, 2, 20, 4}};
        });
        frmReportView* window = defineInvoice();
        ASSERT_NE(window, nullptr);
        ASSERT_NO_FATAL_FAILURE(changeElsewhere([&](qvlink::IReportProfile& p) {
            const auto id = identifierIn(p, QStringLiteral("ID:A"));
            ASSERT_TRUE(id);
            ASSERT_EQ(id->put_Length(8), win::S_OK);
        }));
        const auto mine = identifierIn(*objectIn(window->definedProfile()),
                                       same ? QStringLiteral("ID:A") : QStringLiteral("ID:B"));
        ASSERT_TRUE(mine);
        ASSERT_EQ(mine->put_Row(5), win::S_OK);
        const std::size_t before = boxes_->boxes().size();
        if (same) boxes_->answer(ui::vbNo);
        save(*window);
        const QStringList shown = boxTexts(before);
        const testserver::Profile onServer = stored();
        EXPECT_EQ(identifierOf(onServer, "ID:A").length, 8);
        if (same) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown.front().contains(
                QStringLiteral("both changed the same values: Report Identifier ID:A.")))
                << shown.front().toStdString();
            EXPECT_EQ(identifierOf(onServer, "ID:A").row, 2) << "No keeps the other's";
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
            EXPECT_EQ(identifierOf(onServer, "ID:B").row, 5);
        }
        window->QvLens1().setHasChanged(false);
        ASSERT_TRUE(window->close());
    }
}

// A profile that cannot be read again before Save stores nothing and says so; the next Save,
// once it can, stores.
TEST_F(ChangedElsewhereProfileTest, AProfileThatCannotBeReadAgainIsNotStoredUntilItCan)
{
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    const int headerRows = stored().headerRows;
    (void)objectIn(window->definedProfile())->put_HeaderRows(headerRows + 1);
    demo_->server().injectFault(
        testserver::Fault::answering(1).onOpcode(kRetrieveReportDefinition));
    boxes_->answer(ui::vbOK);
    save(*window);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().front().contains(QStringLiteral("Nothing was stored")))
        << boxTexts().front().toStdString();
    EXPECT_TRUE(window->QvLens1().hasChanged());
    EXPECT_EQ(stored().headerRows, headerRows);

    window->menu(QStringLiteral("mnuFileSave")).click();
    EXPECT_EQ(boxTexts().size(), 1);
    EXPECT_FALSE(window->QvLens1().hasChanged());
    EXPECT_EQ(stored().headerRows, headerRows + 1);
    ASSERT_TRUE(window->close());
}

TEST_F(DefinitionEndToEndTest, HeaderAndFooterTakeTheViewersRangeOfRowsAndRefuseMoreByName)
{
    frmReportView* window = defineInvoice();
    ASSERT_NE(window, nullptr);
    window->QvLens1().setHasChanged(false);
    const QString most = QString::number(lens::kMaxPageRows);
    const QString beyond = QString::number(lens::kMaxPageRows + 1);
    QStringList refusedWith;
    dialogs_->respond([&](QDialog& dialog) {
        auto& header = in<QLineEdit>(dialog, "edtHeaderLines");
        auto& footer = in<QLineEdit>(dialog, "edtFooterLines");
        // One past the viewer's range is refused in either box, and the dialog stays.
        for (QLineEdit* box : {&header, &footer}) {
            box->setText(beyond);
            in<QPushButton>(dialog, "btnOK").click();
            refusedWith << (dialog.result() == QDialog::Accepted ? QStringLiteral("ended")
                                                                 : QStringLiteral("open"));
            box->setText(QStringLiteral("0"));
        }
        header.setText(most);
        in<QPushButton>(dialog, "btnOK").click();
        return dialog.result();
    });
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    window->menu(QStringLiteral("mnuDefHeaderFooter")).click();
    const QString range = QStringLiteral("Please enter a number from 0 to %1.").arg(most);
    EXPECT_EQ(boxTexts(), (QStringList{range, range}));
    EXPECT_EQ(refusedWith, (QStringList{"open", "open"}));
    std::int32_t header = -1, footer = -1;
    (void)objectIn(window->definedProfile())->get_HeaderRows(&header);
    (void)objectIn(window->definedProfile())->get_FooterRows(&footer);
    EXPECT_EQ(header, lens::kMaxPageRows);
    EXPECT_EQ(footer, 0);
    EXPECT_TRUE(window->QvLens1().hasChanged());

    // The viewer reads the count as stored: every row of the page is header.
    const QString account = firstAccountOn(*objectIn(window->reportVersion()), 1);
    ASSERT_TRUE(window->QvLens1().findFirst(account, true, true, 0, 0));
    SelectedText selection;
    ASSERT_TRUE(window->QvLens1().selectedText(selection));
    EXPECT_FALSE(selection.inDetailArea);
}

} // namespace
} // namespace desk::test
