// The master index, user and access group commands end to end: the main window with the
// program's openers over QvLink itself and the stand-in server with the demo catalogue,
// logged on as ADMIN; the dialogs are worked as a user works them.
#include "desk/access/frmAccessGroupProp.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/CutTexts.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/indexdefs/frmMasterIndexDef.h"
#include "desk/indexdefs/frmMasterIndexPrompts.h"
#include "desk/indexdefs/frmMasterIndexProperties.h"
#include "desk/indexdefs/frmPrompt.h"
#include "desk/indexdefs/frmVersionsToKeep.h"
#include "desk/mainwin/NodeKinds.h"
#include "desk/mainwin/tests/MainWindowFixture.h"
#include "desk/server/AutomationText.h"
#include "desk/users/frmUserProp.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeView.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/ServerState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace desk::test {
namespace {

class MasterIndexCommandsDemoTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window_ = load();
        auto server = window_->state().mServers.find(DemoServer::name());
        ASSERT_TRUE(server &&
                    demo_.logOn(*server, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
        server_ = server;
        window_->serverTree().BuildServerTree(*server);
        serverNode_ = window_->Tree().find(window_->serverTree().ServerKey(DemoServer::name()));
        ASSERT_NE(serverNode_, nullptr);
    }

    // Uses the main window's list row of that text, as a click does.
    bool useRow(const QString& text)
    {
        ui::ListView& list = window_->List();
        list.clearSelection();
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i)->text() == text) {
                list.item(i)->setSelected(true);
                window_->treeEvents().ListItemClick(list.item(i));
                return true;
            }
        return false;
    }
    void choose(const QString& kind, const char* item)
    {
        popups_->choose(QString::fromLatin1(item));
        window_->ShowPopupMenu(kind);
    }
    // Selects the rows of a dialog's list whose first columns read `texts`, the last of
    // them current, as clicks with Ctrl do.
    static void selectRows(ui::ListView& list, const QStringList& texts)
    {
        // The current row first: making a row current selects it alone.
        std::vector<ui::ListItem*> rows;
        for (int i = 1; i <= list.count(); ++i) {
            ui::ListItem* row = list.item(i);
            // The available indexes show the profile's name as its object gives it, padded.
            const QString name = row->text().trimmed();
            if (texts.contains(name) || texts.contains(name + QLatin1Char(' ') + row->subItem(1)))
                rows.push_back(row);
        }
        list.clearSelection();
        if (!rows.empty()) list.setSelectedItem(rows.back());
        for (ui::ListItem* row : rows)
            row->setSelected(true);
    }
    // Answers the "Assign Index" dialog with the typed number.
    void assignWith(const QString& versions)
    {
        dialogs_->respond([versions](QDialog& shown) {
            auto& dialog = dynamic_cast<frmVersionsToKeep&>(shown);
            type(dialog.edtVersionsToKeep(), versions);
            dialog.btnOK_Click();
            return dialog.result();
        });
    }

    DemoServer demo_;
    std::unique_ptr<frmReportSelMain> window_;
    std::shared_ptr<clsServer> server_;
    ui::TreeNode* serverNode_ = nullptr;
};

TEST_F(MasterIndexCommandsDemoTest, ANewMasterIndexIsSavedAsAssignedAndShowsItsFieldCount)
{
    clickNode(*window_, childNode(serverNode_, QStringLiteral("Master Indexes")));
    dialogs_->respond([this](QDialog& shown) {
        auto& dialog = dynamic_cast<frmMasterIndexDef&>(shown);
        EXPECT_FALSE(dialog.edtMasterIndexName().isHidden());
        EXPECT_TRUE(dialog.lblMasterIndexName().isHidden());
        type(dialog.edtMasterIndexName(), QStringLiteral("acct no"));
        EXPECT_EQ(dialog.edtMasterIndexName().text(), QStringLiteral("ACCTNO")) << "no blank";
        selectRows(dialog.lvReports(), {"STMTS", "INVOICE"});
        dialog.lvReports_Click();
        for (const auto& [index, versions] :
             {std::pair{"STMTS ACCOUNT", "12"}, std::pair{"INVOICE ACCOUNT", " 6 "}}) {
            selectRows(dialog.lvIndexes(), {QString::fromLatin1(index)});
            dialog.lvIndexes_Click();
            EXPECT_TRUE(dialog.btnAssign().isEnabled()) << index;
            assignWith(QString::fromLatin1(versions));
            dialog.btnAssign_Click();
        }
        EXPECT_EQ(dialog.lvAssignedIndexes().count(), 2);
        EXPECT_TRUE(dialog.btnPrompts().isEnabled());
        dialogs_->respond([this](QDialog& shownPrompts) {
            auto& prompts = dynamic_cast<frmMasterIndexPrompts&>(shownPrompts);
            selectRows(prompts.lvPrompts(), {"ACCOUNT"});
            prompts.lvPrompts_Click();
            dialogs_->respond([](QDialog& shownPrompt) {
                auto& prompt = dynamic_cast<frmPrompt&>(shownPrompt);
                EXPECT_EQ(prompt.edtDisplayPrompt().text(), QStringLiteral("ACCOUNT"));
                prompt.edtDisplayPrompt().setText(QStringLiteral(" Account number "));
                prompt.btnOK_Click();
                return prompt.result();
            });
            prompts.btnChange_Click();
            prompts.btnOK_Click();
            return prompts.result();
        });
        dialog.btnPrompts_Click();
        boxes_->answer(ui::vbOK);
        dialog.btnOK_Click();
        return dialog.result();
    });
    choose(kinds::MasterIndexTree, "mnuMasterIndexNew");
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbInformation);

    // The stand-in holds it as saved, its assignments in the order they were made.
    com::Variant item;
    std::int32_t istat = -1;
    ASSERT_EQ(server_->ServerConnection()->GetMasterIndexDef(toBstr(QStringLiteral("ACCTNO")).get(),
                                                             &item, &istat),
              0);
    ASSERT_EQ(istat, 0);
    demo_.server().inspect([](testserver::ServerState& s) {
        const auto* m = testserver::findMasterIndex(s.catalogue, "ACCTNO");
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->assigned.size(), 2u);
        EXPECT_EQ(m->assigned[0].profile, "STMTS");
        EXPECT_EQ(m->assigned[0].versionsToKeep, 12);
        EXPECT_EQ(m->assigned[1].profile, "INVOICE");
        EXPECT_EQ(m->assigned[1].versionsToKeep, 6) << "blanks around the number are no part of it";
        ASSERT_EQ(m->fields.size(), 1u);
        EXPECT_EQ(m->fields[0].name, "Account number");
        EXPECT_EQ(m->fields[0].length, 10);
    });

    // The list shows it, and its properties its one field.
    ASSERT_TRUE(useRow(QStringLiteral("ACCTNO")));
    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmMasterIndexProperties&>(shown);
        EXPECT_EQ(dialog.lblMasterIndexName().text(), QStringLiteral("ACCTNO"));
        EXPECT_EQ(dialog.lblServerName().text(), DemoServer::name());
        EXPECT_EQ(dialog.lblMasterIndexFieldCount().text(), QStringLiteral("1"));
        return int(QDialog::Accepted);
    });
    choose(kinds::MasterIndex, "mnuMasterIndexProperties");

    // Edit shows the name as a label; closed by its frame it saves nothing.
    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmMasterIndexDef&>(shown);
        EXPECT_TRUE(dialog.edtMasterIndexName().isHidden());
        EXPECT_EQ(dialog.lblMasterIndexName().text(), QStringLiteral("ACCTNO"));
        EXPECT_EQ(dialog.lvAssignedIndexes().count(), 2);
        selectRows(dialog.lvAssignedIndexes(), {"INVOICE"});
        dialog.btnRemove_Click();
        dialog.close();
        return dialog.result();
    });
    demo_.server().clearRequestLog();
    choose(kinds::MasterIndex, "mnuMasterIndexEdit");
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    demo_.server().inspect([](testserver::ServerState& s) {
        EXPECT_EQ(testserver::findMasterIndex(s.catalogue, "ACCTNO")->assigned.size(), 2u);
        std::erase_if(s.catalogue.masterIndexes,
                      [](const testserver::MasterIndex& m) { return m.name == "ACCTNO"; });
    });

    // Gone from the server since it was listed: Edit opens nothing.
    boxes_->answer(ui::vbOK);
    choose(kinds::MasterIndex, "mnuMasterIndexEdit");
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Error loading master index definition."));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly | ui::vbCritical);
}

// Master indexes named with letters of the code page: the server lists them by their
// bytes, S with caron (0x8A) before E with acute (0xC9), though the characters' own codes
// stand the other way. A delete the server refuses is no deletion elsewhere for that.
// A report click whose reads lose the logon's connection reports it once; the reports list then
// stops offering itself, since every click would fail the same way. Logged on again, the
// window opened anew offers it again.
TEST_F(MasterIndexCommandsDemoTest, AReportClickOverALostLogonReportsItOnceAndStopsOffering)
{
    const auto openNew = [this](const std::function<void(frmMasterIndexDef&)>& use) {
        dialogs_->respond([use](QDialog& shown) {
            use(dynamic_cast<frmMasterIndexDef&>(shown));
            return int(QDialog::Rejected);
        });
        clickNode(*window_, childNode(serverNode_, QStringLiteral("Master Indexes")));
        choose(kinds::MasterIndexTree, "mnuMasterIndexNew");
    };
    openNew([this](frmMasterIndexDef& dialog) {
        demo_.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop));
        boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        // The selection is the click.
        selectRows(dialog.lvReports(), {"STMTS"});
        ASSERT_EQ(boxes_->boxes().size(), before + 1) << "one box for the click";
        EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral(
            "The connection to the server is lost. Log off and log on to the server again.")))
            << boxes_->boxes().back().text.toStdString();
        EXPECT_FALSE(dialog.lvReports().isEnabled());
        // The main window's list, read again once the dialog closes, reports the loss too.
        boxes_->answer(ui::vbOK);
    });
    ASSERT_TRUE(demo_.logOn(*server_, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")));
    openNew([](frmMasterIndexDef& dialog) { EXPECT_TRUE(dialog.lvReports().isEnabled()); });
}

TEST_F(MasterIndexCommandsDemoTest, ARefusedDeleteOfAnIndexStillListedIsNeverCalledDoneElsewhere)
{
    constexpr std::uint8_t kDeleteMasterIndex = 109;
    constexpr std::uint16_t kRefused = 44;
    demo_.server().inspect([](testserver::ServerState& s) {
        testserver::MasterIndex copy = *testserver::findMasterIndex(s.catalogue, "CUSTNO");
        for (const char* name : {"\x8aKODA", "\xc9TAT"}) {
            copy.name = name;
            s.catalogue.masterIndexes.push_back(copy);
        }
        testserver::sortCatalogue(s.catalogue);
    });
    clickNode(*window_, childNode(serverNode_, QStringLiteral("Master Indexes")));
    const QString etat = QStringLiteral("\u00c9TAT");
    ASSERT_TRUE(useRow(etat));
    const int listed = window_->List().count();
    demo_.server().injectFault(testserver::Fault::answering(kRefused).onOpcode(kDeleteMasterIndex));
    boxes_->answer(ui::vbYes).answer(ui::vbOK);
    choose(kinds::MasterIndex, "mnuMasterIndexDelete");
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_EQ(boxes_->boxes().back().text.toStdString(),
              (QStringLiteral("Unable to delete master index definition: ") + etat).toStdString());
    EXPECT_EQ(window_->List().count(), listed) << "the row stays";
    demo_.server().inspect([](testserver::ServerState& s) {
        EXPECT_NE(testserver::findMasterIndex(s.catalogue, "\xc9TAT"), nullptr);
    });
    // The refusal gone, the same delete goes through, with the question alone.
    ASSERT_TRUE(useRow(etat));
    boxes_->answer(ui::vbYes);
    const std::size_t boxesBefore = boxes_->boxes().size();
    choose(kinds::MasterIndex, "mnuMasterIndexDelete");
    EXPECT_EQ(boxes_->boxes().size(), boxesBefore + 1);
    EXPECT_EQ(window_->List().count(), listed - 1);
    demo_.server().inspect([](testserver::ServerState& s) {
        EXPECT_EQ(testserver::findMasterIndex(s.catalogue, "\xc9TAT"), nullptr);
    });
}

TEST_F(MasterIndexCommandsDemoTest, SearchOpensTheSearchOfTheIndexModalAndRegisteredWhileItRuns)
{
    clickNode(*window_, childNode(serverNode_, QStringLiteral("Master Indexes")));
    ASSERT_TRUE(useRow(QStringLiteral("CUSTNO")));
    window_->List().setSelectedItem(window_->state().mCurrentItem);
    QString key;
    const auto cancelSearch = [this, &key](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Master Index Search"));
        EXPECT_EQ(shown.parentWidget(), window_.get());
        const auto entries = ReportWindows::Program().entries();
        EXPECT_EQ(entries.size(), 1u);
        if (!entries.empty()) {
            EXPECT_EQ(entries[0].window.data(), &shown);
            key = entries[0].key;
        }
        auto* name = shown.findChild<QLabel*>(QStringLiteral("lblMasterIndexName"));
        EXPECT_TRUE(name && name->text() == QStringLiteral("CUSTNO"));
        shown.reject();
        return shown.result();
    };
    // A double-click on the master index runs Search, as the menu item does.
    dialogs_->respond(cancelSearch);
    window_->treeEvents().ListDblClick();
    EXPECT_EQ(dialogs_->shown(), (std::vector<QString>{"frmMasterIndexSearch"}));
    EXPECT_FALSE(key.isEmpty());
    EXPECT_FALSE(ReportWindows::Program().contains(key));
    EXPECT_EQ(ReportWindows::Program().count(), 0);
    dialogs_->respond(cancelSearch);
    choose(kinds::MasterIndex, "mnuMasterIndexSearch");
    EXPECT_EQ(dialogs_->shown().size(), 2u);
}

struct SearchFault : std::runtime_error {
    SearchFault() : std::runtime_error("The search could not go on") {}
};

// An error out of the search's modal run is shown once and leaves neither the search nor
// its entry in the register behind; the next search opens as ever.
TEST_F(MasterIndexCommandsDemoTest, AnErrorOutOfTheSearchsRunLeavesNothingBehind)
{
    clickNode(*window_, childNode(serverNode_, QStringLiteral("Master Indexes")));
    ASSERT_TRUE(useRow(QStringLiteral("CUSTNO")));
    dialogs_->respond([](QDialog&) -> int { throw SearchFault(); });
    expectErrorShown([this] { choose(kinds::MasterIndex, "mnuMasterIndexSearch"); },
                     QStringLiteral("The search could not go on"));
    EXPECT_EQ(ReportWindows::Program().count(), 0) << "no entry left registered";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->objectName(), QStringLiteral("frmMasterIndexSearch")) << "no search left";
    dialogs_->respond([](QDialog& shown) {
        EXPECT_EQ(ReportWindows::Program().count(), 1);
        shown.reject();
        return shown.result();
    });
    choose(kinds::MasterIndex, "mnuMasterIndexSearch");
    EXPECT_EQ(ReportWindows::Program().count(), 0);
}

// The search of CUSTNO shows its field's name, CUSTOMER ACCOUNT, whole in the grid.
TEST_F(MasterIndexCommandsDemoTest, TheSearchShowsItsTextsWhole)
{
    clickNode(*window_, childNode(serverNode_, QStringLiteral("Master Indexes")));
    ASSERT_TRUE(useRow(QStringLiteral("CUSTNO")));
    dialogs_->respond([](QDialog& shown) {
        showForm(shown);
        EXPECT_EQ(cutTexts(shown).join(u'|').toStdString(), "");
        shown.reject();
        return shown.result();
    });
    choose(kinds::MasterIndex, "mnuMasterIndexSearch");
    EXPECT_EQ(dialogs_->shown(), (std::vector<QString>{"frmMasterIndexSearch"}));
}

TEST_F(MasterIndexCommandsDemoTest, UserAndAccessGroupPropertiesShowWhatTheServerHolds)
{
    clickNode(*window_, childNode(serverNode_, QStringLiteral("User Profiles")));
    ASSERT_TRUE(useRow(QStringLiteral("CLERK")));
    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmUserProp&>(shown);
        EXPECT_EQ(dialog.label("lblUserName").text(), QStringLiteral("Carol Clerk"));
        EXPECT_EQ(dialog.label("lblDepartment").text(), QStringLiteral("ACCOUNTS"));
        EXPECT_EQ(dialog.label("lblAuthorityLevel").text(), QStringLiteral("User"));
        return int(QDialog::Accepted);
    });
    choose(kinds::User, "mnuUserProperties");

    ui::TreeNode* security = childNode(serverNode_, QStringLiteral("Security Groups"));
    clickNode(*window_, childNode(security, QStringLiteral("Page Access Groups")));
    ASSERT_TRUE(useRow(QStringLiteral("PAYVIEW")));
    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmSecurityGroupProp&>(shown);
        EXPECT_EQ(dialog.lblDescription().text(), QStringLiteral("Payroll readers"));
        return int(QDialog::Accepted);
    });
    choose(kinds::PageAccessGroup, "mnuPageAccessGroupProperties");

    clickNode(*window_, childNode(security, QStringLiteral("User Access Groups")));
    ASSERT_TRUE(useRow(QStringLiteral("LEADS")));
    dialogs_->respond([](QDialog& shown) {
        auto& dialog = dynamic_cast<frmSupervisorGroupProp&>(shown);
        EXPECT_EQ(dialog.lblDescription().text(), QStringLiteral("Team leads"));
        EXPECT_EQ(dialog.lblServerName().text(), DemoServer::name());
        return int(QDialog::Accepted);
    });
    choose(kinds::UserAccessGroup, "mnuUserAccessGroupProperties");
    EXPECT_TRUE(boxes_->boxes().empty());
}

} // namespace
} // namespace desk::test
