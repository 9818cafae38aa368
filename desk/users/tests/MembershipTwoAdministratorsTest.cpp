// The four membership dialogs (a user's groups, a group's users, a profile's groups, a group's
// profiles) through the real QvLink and the stand-in server, while another administrator
// changes the same owner: its moves stay and this dialog's go over them, an owner it deleted
// is reported in one box and never made again, one it deleted and made anew is asked about
// once (No stores nothing), and the way out (Cancel, or OK once the owner is back) stores
// exactly what the dialog shows.
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/users/AssignmentListPair.h"
#include "desk/users/frmGroupProfileMaint.h"
#include "desk/users/frmReportGroupMembership.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desk::test {
namespace {

using Names = std::vector<std::string>;

// Where an owner's names are stored on the server, and how the other administrator changes them.
struct Owner {
    const char* name;
    std::function<std::unique_ptr<QDialog>(std::shared_ptr<clsServer>)> open;
    std::function<Names(const testserver::Catalogue&)> names;
    std::function<void(testserver::Catalogue&, const std::string&)> add;
    std::function<void(testserver::Catalogue&)> remove; // the owner itself
    // The owner made anew under its name, holding no name.
    std::function<void(testserver::Catalogue&, const testserver::Catalogue& initial)> remake;
    Names loaded;
    const char* moveIn;  // what the dialog adds
    const char* moveOut; // and takes out
    const char* addedElsewhere;
};

void addSorted(std::vector<std::string>& list, const std::string& name)
{
    list.insert(std::upper_bound(list.begin(), list.end(), name), name);
}

template <class Catalogue> auto* groupNamed(Catalogue& c, const std::string& name)
{
    decltype(&c.reportGroups.front()) found = nullptr;
    for (auto& g : c.reportGroups)
        if (g.name == name) found = &g;
    return found;
}

// A group made anew, empty, at its place in the sorted list.
void remakeGroup(testserver::Catalogue& c, const std::string& name)
{
    const auto at =
        std::upper_bound(c.reportGroups.begin(), c.reportGroups.end(), name,
                         [](const std::string& n, const auto& g) { return n < g.name; });
    c.reportGroups.insert(at, {name, {}, {}});
}

// The groups whose `list` holds `member`.
Names groupsHolding(const testserver::Catalogue& c, Names testserver::ReportGroup::*list,
                    const std::string& member)
{
    Names groups;
    for (const auto& g : c.reportGroups)
        if (std::find((g.*list).begin(), (g.*list).end(), member) != (g.*list).end())
            groups.push_back(g.name);
    std::sort(groups.begin(), groups.end());
    return groups;
}

void leaveGroups(testserver::Catalogue& c, Names testserver::ReportGroup::*list,
                 const std::string& member)
{
    for (auto& g : c.reportGroups)
        std::erase(g.*list, member);
}

template <class Dialog>
std::unique_ptr<QDialog> opened(std::shared_ptr<clsServer> server,
                                void (Dialog::*set)(const QString&), const char* owner)
{
    auto dialog = std::make_unique<Dialog>();
    dialog->setServer(std::move(server));
    (dialog.get()->*set)(QString::fromLatin1(owner));
    EXPECT_TRUE(dialog->Load());
    return dialog;
}

const Owner kOwners[] = {
    {"a user's groups",
     [](auto server) {
         return opened<frmUserGroupMaint>(server, &frmUserGroupMaint::setSelUserID, "CLERK");
     },
     [](const testserver::Catalogue& c) {
         return groupsHolding(c, &testserver::ReportGroup::users, "CLERK");
     },
     [](testserver::Catalogue& c, const std::string& g) {
         addSorted(groupNamed(c, g)->users, "CLERK");
     },
     [](testserver::Catalogue& c) {
         c.users.erase("CLERK");
         leaveGroups(c, &testserver::ReportGroup::users, "CLERK");
     },
     // The same person and name again: only when the password was set tells him, which the
     // server sets as it makes a user.
     [](testserver::Catalogue& c, const testserver::Catalogue& initial) {
         testserver::User again = *initial.findUser("CLERK");
         again.passwordChangedTime += 86400;
         c.users.add(std::move(again));
     },
     {"FINANCE"},
     "HR",
     "FINANCE",
     "ARCHIVE"},
    {"a group's users",
     [](auto server) {
         return opened<frmGroupUserMaint>(server, &frmGroupUserMaint::setSelGroup, "HR");
     },
     [](const testserver::Catalogue& c) {
         const auto* g = groupNamed(c, "HR");
         return g ? g->users : Names{};
     },
     [](testserver::Catalogue& c, const std::string& u) {
         addSorted(groupNamed(c, "HR")->users, u);
     },
     [](testserver::Catalogue& c) {
         std::erase_if(c.reportGroups, [](const auto& g) { return g.name == "HR"; });
     },
     [](testserver::Catalogue& c, const testserver::Catalogue&) { remakeGroup(c, "HR"); },
     {"ADMIN", "DEPTADM"},
     "CLERK",
     "DEPTADM",
     "SALES"},
    {"a profile's groups",
     [](auto server) {
         return opened<frmProfileGroupMaint>(server, &frmProfileGroupMaint::setRptProfile, "STAFF");
     },
     [](const testserver::Catalogue& c) {
         return groupsHolding(c, &testserver::ReportGroup::profiles, "STAFF");
     },
     [](testserver::Catalogue& c, const std::string& g) {
         addSorted(groupNamed(c, g)->profiles, "STAFF");
     },
     [](testserver::Catalogue& c) {
         std::erase_if(c.profiles, [](const auto& p) { return p.name == "STAFF"; });
         leaveGroups(c, &testserver::ReportGroup::profiles, "STAFF");
     },
     [](testserver::Catalogue& c, const testserver::Catalogue& initial) {
         const auto staff = std::find_if(initial.profiles.begin(), initial.profiles.end(),
                                         [](const auto& p) { return p.name == "STAFF"; });
         const auto at =
             std::upper_bound(c.profiles.begin(), c.profiles.end(), staff->name,
                              [](const std::string& name, const auto& p) { return name < p.name; });
         // Described anew: the server keeps nothing else that tells a profile made anew.
         auto again = *staff;
         again.description = "Staff made anew";
         c.profiles.insert(at, std::move(again));
     },
     {"HR"},
     "SALES",
     "HR",
     "ARCHIVE"},
    {"a group's profiles",
     [](auto server) {
         return opened<frmGroupProfileMaint>(server, &frmGroupProfileMaint::setGroup, "HR");
     },
     [](const testserver::Catalogue& c) {
         auto* g = groupNamed(c, "HR");
         return g ? g->profiles : Names{};
     },
     [](testserver::Catalogue& c, const std::string& p) {
         addSorted(groupNamed(c, "HR")->profiles, p);
     },
     [](testserver::Catalogue& c) {
         std::erase_if(c.reportGroups, [](const auto& g) { return g.name == "HR"; });
     },
     [](testserver::Catalogue& c, const testserver::Catalogue&) { remakeGroup(c, "HR"); },
     {"PAYROLL", "STAFF"},
     "STOCK",
     "PAYROLL",
     "DELIVER"},
};

// What the other administrator does between the dialog's load and its OK.
enum class Elsewhere {
    Changed,          // adds a name to the owner
    Deleted,          // deletes the owner
    DeletedAndRemade, // deletes it and makes it anew, given one name
};

struct Case {
    Elsewhere elsewhere;
    // What the dialog's user then does: OK, or OK, then (after the box) Cancel or, once the
    // owner is back, OK again; or OK, answering the question about an owner made anew.
    enum class Then { Nothing, Cancel, OkOnceBack, AnswerNo, AnswerYes } then;
};

class MembershipTwoAdministratorsTest : public DeskTest {
protected:
    MembershipTwoAdministratorsTest()
        : server_(demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")))
    {
    }
    testserver::Catalogue catalogue()
    {
        testserver::Catalogue stored;
        demo_.server().inspect([&](testserver::ServerState& s) { stored = s.catalogue; });
        return stored;
    }
    void elsewhere(const std::function<void(testserver::Catalogue&)>& change)
    {
        demo_.server().inspect([&](testserver::ServerState& s) { change(s.catalogue); });
    }
    // Moves a name out of the dialog's list of those it may add, or out of those it holds.
    static void move(QDialog& dialog, const char* name, bool assign)
    {
        QListWidget* list = nullptr;
        AssignmentListPair* pair = nullptr;
        if (auto* m = dynamic_cast<frmReportGroupMembership*>(&dialog)) {
            list = assign ? &m->AvailableList() : &m->AssignedList();
            pair = &m->pair();
        } else if (auto* g = dynamic_cast<frmGroupProfileMaint*>(&dialog)) {
            list = assign ? &g->AvailableProfileList() : &g->AssignedProfileList();
            pair = &g->pair();
        }
        ASSERT_TRUE(list && pair);
        const auto items = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name;
        items.first()->setSelected(true);
        assign ? pair->Assign() : pair->Remove();
    }
    static void ok(QDialog& dialog)
    {
        if (auto* m = dynamic_cast<frmReportGroupMembership*>(&dialog))
            m->btnOK_Click();
        else
            static_cast<frmGroupProfileMaint&>(dialog).btnOK_Click();
    }

    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
};

TEST_F(MembershipTwoAdministratorsTest, TheOtherChangeStaysTheDeletedOwnerIsNotMadeAgain)
{
    using Then = Case::Then;
    const Case cases[] = {
        {Elsewhere::Changed, Then::Nothing},
        {Elsewhere::Deleted, Then::Cancel},
        {Elsewhere::Deleted, Then::OkOnceBack},
        {Elsewhere::DeletedAndRemade, Then::AnswerNo},
        {Elsewhere::DeletedAndRemade, Then::AnswerYes},
    };
    const testserver::Catalogue initial = catalogue();
    for (const Owner& owner : kOwners)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(owner.name) + " / case " +
                         std::to_string(static_cast<int>(c.elsewhere)) + "," +
                         std::to_string(static_cast<int>(c.then)));
            elsewhere([&](testserver::Catalogue& stored) { stored = initial; });
            const std::size_t before = boxes_->boxes().size();
            const std::unique_ptr<QDialog> dialog = owner.open(server_);
            ASSERT_EQ(owner.names(catalogue()), owner.loaded);
            move(*dialog, owner.moveIn, true);
            move(*dialog, owner.moveOut, false);

            const std::string added = owner.addedElsewhere;
            // What the owner holds once the dialog's moves go over the other administrator's.
            Names expected = owner.loaded;
            std::erase(expected, owner.moveOut);
            addSorted(expected, owner.moveIn);
            switch (c.elsewhere) {
            case Elsewhere::Changed:
                elsewhere([&](testserver::Catalogue& stored) { owner.add(stored, added); });
                addSorted(expected, added);
                break;
            case Elsewhere::Deleted: elsewhere(owner.remove); break;
            case Elsewhere::DeletedAndRemade:
                // Made anew with one name of its own. Asked once; Yes: the dialog's moves reach
                // it as a change would, its name stays, and the names of the one deleted are
                // gone; No: nothing is stored.
                elsewhere([&](testserver::Catalogue& stored) {
                    owner.remove(stored);
                    owner.remake(stored, initial);
                    owner.add(stored, added);
                });
                expected = {added};
                addSorted(expected, owner.moveIn);
                break;
            }
            if (c.elsewhere == Elsewhere::DeletedAndRemade) {
                const testserver::Catalogue remade = catalogue();
                const bool yes = c.then == Then::AnswerYes;
                boxes_->answer(yes ? ui::vbYes : ui::vbNo);
                if (!yes) boxes_->answer(ui::vbOK);
                ok(*dialog);
                ASSERT_EQ(boxes_->boxes().size(), before + (yes ? 1 : 2))
                    << boxTexts(before).join("|").toStdString();
                const QString asked = boxes_->boxes()[before].text;
                EXPECT_TRUE(asked.contains(QStringLiteral("may not be the")))
                    << asked.toStdString();
                if (yes) {
                    EXPECT_EQ(dialog->result(), QDialog::Accepted);
                    EXPECT_EQ(owner.names(catalogue()), expected);
                } else {
                    EXPECT_NE(dialog->result(), QDialog::Accepted);
                    EXPECT_EQ(catalogue(), remade) << "nothing stored into the owner made anew";
                }
                continue;
            }
            const bool deleted = c.elsewhere == Elsewhere::Deleted;
            if (deleted) boxes_->answer(ui::vbOK);
            ok(*dialog);
            if (!deleted) {
                EXPECT_EQ(boxes_->boxes().size(), before)
                    << boxTexts(before).join("|").toStdString();
                EXPECT_EQ(dialog->result(), QDialog::Accepted);
                EXPECT_EQ(owner.names(catalogue()), expected);
                continue;
            }
            ASSERT_EQ(boxes_->boxes().size(), before + 1);
            EXPECT_TRUE(boxes_->boxes().back().text.contains(QStringLiteral("no longer exists")))
                << boxes_->boxes().back().text.toStdString();
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            testserver::Catalogue gone = initial;
            owner.remove(gone);
            EXPECT_EQ(catalogue(), gone) << "nothing stored, the owner not made again";
            if (c.then == Then::Cancel) {
                dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
                EXPECT_EQ(dialog->result(), QDialog::Rejected);
                EXPECT_EQ(catalogue(), gone);
            } else {
                elsewhere([&](testserver::Catalogue& stored) { stored = initial; });
                ok(*dialog);
                EXPECT_EQ(boxes_->boxes().size(), before + 1);
                EXPECT_EQ(dialog->result(), QDialog::Accepted);
                EXPECT_EQ(owner.names(catalogue()), expected);
            }
        }
}

} // namespace
} // namespace desk::test
