// Every dialog of the access family that reads from the server, against the stand-in server:
// a clean run of its opening and its OK names the requests it reads with, before its stores
// and between them (re-reads before a store among them); then each of those reads is
// refused, its connection dropped, and its reply cut short, in turn. Each time the failure is
// reported, and nothing is stored after the failed read. A logic class of the family without a
// row fails the test.
#include "desk/access/AccessGroupMembersLogic.h"
#include "desk/access/frmAccessGroupPropLogic.h"
#include "desk/access/frmCommandSecurityLogic.h"
#include "desk/access/frmNewAccessGroupLogic.h"
#include "desk/access/frmSecurityFieldValueEditLogic.h"
#include "desk/access/frmSecurityFieldValuesLogic.h"
#include "desk/access/frmSecurityFieldsLogic.h"
#include "desk/access/frmSecurityIndexCriteriaLogic.h"
#include "desk/access/frmSecurityIndexMaintLogic.h"
#include "desk/access/frmSecurityIndexNewLogic.h"
#include "desk/access/frmSupervisingUserMaintLogic.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/clsServer.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace desk::test {
namespace {

// The requests that store or delete something of the access family.
const std::set<std::uint8_t> kStoreRequests = {134, 135, 136, 137, 138, 139, 140, 141, 145, 146,
                                               147, 149, 172, 173, 174, 175, 176, 177, 178};

using BoxTexts = QStringList;
using Boxes = std::vector<std::optional<ui::MessageBoxRequest>>;

// The texts of the boxes a run showed.
BoxTexts reported(const Boxes& boxes)
{
    BoxTexts texts;
    // An empty optional means that step had no box to show, so it adds nothing; a run with no
    // failure ends with an empty list.
    for (const auto& box : boxes)
        if (box) texts << box->text;
    return texts;
}

// Asks nothing a test has to answer: a clash or re-creation question is cancelled (and shown).
int cancelled(BoxTexts& said, const ui::MessageBoxRequest& box)
{
    // The text is recorded before the answer, so a failure that shows up only as a question still
    // counts as reported.
    said << box.text;
    return ui::vbCancel;
}

// One dialog's scripted run. The same function serves the clean run and each faulted one, so it
// has to follow the same steps each time, and it returns texts instead of asserting on them.
struct DialogRow {
    // The logic class, as its header names it.
    const char* logic;
    // Opens the dialog on the server, makes one change and presses OK: the boxes shown.
    std::function<BoxTexts(const std::shared_ptr<clsServer>&)> run;
};

// Each run builds its own logic object, so no state passes from one run to the next. Server and
// keys are set before the opening reads them, and where an opening can ask to close, the run
// returns there with the box, as a closed dialog could not go on to its OK.
std::vector<DialogRow> dialogRows()
{
    return {
        {"AccessGroupMembersLogic",
         [](const std::shared_ptr<clsServer>& server) {
             AccessGroupMembersLogic logic(AccessGroupKind::Page);
             logic.setServer(server);
             logic.setGroupName(QStringLiteral("PAYVIEW"));
             const MembersOpening opened = logic.Load();
             BoxTexts said = reported({opened.message});
             if (opened.close) return said;
             // A member added as well: the users added are asked for at OK.
             return said + reported({logic.OK(QStringLiteral("Payroll and more"),
                                              opened.members + QStringList{QStringLiteral("SALES")},
                                              [&](const ui::MessageBoxRequest& box) {
                                                  // Called while OK is still working. The + around it
                                                  // takes said by reference and joins the lists after
                                                  // OK has returned, so a text added here is in the
                                                  // result, ahead of OK's own message. Other rows that
                                                  // join said to a later step's box rely on the same
                                                  // order.
                                                  return cancelled(said, box);
                                              })});
         }},
        {"frmAccessGroupPropLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmAccessGroupPropLogic logic(AccessGroupPropKind::userAccessGroup());
             logic.setServer(server);
             logic.setGroupName(QStringLiteral("LEADS"));
             // This row ends with its opening: no change is made and no OK follows, so its reads
             // are those of Load alone.
             return reported({logic.Load()});
         }},
        {"frmNewAccessGroupLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmNewAccessGroupLogic logic(AccessGroupKind::User);
             logic.setServer(server);
             BoxTexts said;
             // Set before OK, which may ask through it; this dialog has no opening step to run
             // first.
             logic.setAsk([&](const ui::MessageBoxRequest& box) { return cancelled(said, box); });
             return said +
                    reported(
                        {logic.OK(QStringLiteral("AUDIT"), QStringLiteral("Auditors")).message});
         }},
        {"frmSupervisingUserMaintLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmSupervisingUserMaintLogic logic;
             logic.setServer(server);
             logic.setSupervisor(QStringLiteral("DEPTADM"));
             const SupervisingOpening opened = logic.Load();
             if (opened.close) return reported({opened.message});
             // Assigning a group gives OK something to store, so that reads made just before a
             // store are part of the run.
             logic.Assign(QStringLiteral("PAYVIEW"));
             return reported({opened.message, logic.OK()});
         }},
        {"frmSecurityFieldsLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmSecurityFieldsLogic logic;
             logic.setServer(server);
             BoxTexts said;
             logic.setAsk([&](const ui::MessageBoxRequest& box) { return cancelled(said, box); });
             if (auto failure = logic.Load()) return BoxTexts{failure->text};
             // Rows are found by name, not by position, so the order in which the server lists the
             // fields does not matter. The new description is what makes Apply store.
             for (std::size_t row = 0; row < logic.rows().size(); ++row)
                 if (logic.rows()[row].name == QLatin1String("REGION"))
                     logic.Edited(row, QStringLiteral("Staff"));
             return said + reported({logic.Apply()});
         }},
        {"frmSecurityFieldValuesLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmSecurityFieldValuesLogic logic;
             logic.setServer(server);
             logic.setSecurityGroupName(QStringLiteral("SALES"));
             const FieldValuesOpening opened = logic.Load();
             if (opened.close) return reported({opened.message});
             // One value is changed here and another added below, so that a single Apply covers
             // both kinds of edit. The row is matched on its value alone, whatever field it
             // belongs to.
             for (std::size_t row = 0; row < logic.rows().size(); ++row)
                 if (logic.rows()[row].value == QLatin1String("NORTH"))
                     logic.Changed(row, QStringLiteral("SOUTH"));
             logic.Added(QStringLiteral("REGION"), QStringLiteral("EAST"));
             return reported({opened.message, logic.Apply()});
         }},
        {"frmSecurityFieldValueEditLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmSecurityFieldValueEditLogic logic;
             logic.setServer(server);
             // An empty collection means no value is taken yet, so REGION / EAST cannot be turned
             // down as a duplicate.
             logic.setSecurityFieldValueColl({});
             const ValueEditOpening opened = logic.Load();
             if (opened.close) return reported({opened.message});
             return reported({opened.message,
                              logic.OK(QStringLiteral("REGION"), QStringLiteral("EAST")).message});
         }},
        {"frmSecurityIndexMaintLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmSecurityIndexMaintLogic logic;
             logic.setServer(server);
             logic.setSecurityGroup(QStringLiteral("PAYVIEW"));
             BoxTexts said;
             logic.setAsk([&](const ui::MessageBoxRequest& box) { return cancelled(said, box); });
             const SecurityIndexesOpening opened = logic.Load();
             if (opened.close) return reported({opened.message});
             const SecurityIndexEdit edit = logic.BeginEdit(QStringLiteral("PAYROLL"), 1);
             if (edit.failure) return said << edit.failure->text;
             EXPECT_TRUE(edit.index);
             // The expectation above only records a failure and carries on; this return keeps the
             // null index from being used below.
             if (!edit.index) return said;
             std::int32_t istat = -1;
             // The criteria are replaced, not extended: all are removed, then one on EMPLOYEE is
             // added, so the index differs from what was read.
             EXPECT_EQ(objectIn(edit.index)->RemoveAll(&istat), win::S_OK);
             EXPECT_EQ(objectIn(edit.index)
                           ->AddSecurityCriteria(1, 1, toBstr(QStringLiteral("EMPLOYEE")).get(), 3,
                                                 0, &istat),
                       win::S_OK);
             // Hands the edited index back to the logic. It has to come before Apply, which works
             // on what the logic holds.
             logic.EndEdit(edit, edit.index);
             return said + reported({opened.message, logic.Apply()});
         }},
        {"frmSecurityIndexNewLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmSecurityIndexNewLogic logic;
             logic.setServer(server);
             logic.setUserID(QStringLiteral("NEWUSER"));
             logic.setSecurityIndexList({});
             const SecurityIndexNewOpening opened = logic.Load();
             if (opened.close) return reported({opened.message});
             const BoxTexts shown = reported({opened.message});
             // Choosing a report is the last step of this row; there is no OK. The opening's box,
             // if it had one, comes first in the result.
             return shown + reported({logic.ReportChanged(QStringLiteral("INVOICE"))});
         }},
        {"frmSecurityIndexCriteriaLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmSecurityIndexCriteriaLogic logic;
             logic.setServer(server);
             logic.setSecurityGroup(QStringLiteral("PAYVIEW"));
             logic.setReportName(QStringLiteral("PAYROLL"));
             logic.setIndexNumber(1);
             const SecurityCriteriaOpening opened = logic.Load();
             if (opened.close) return reported({opened.message});
             return reported({opened.message, logic.OK()});
         }},
        {"frmCommandSecurityLogic",
         [](const std::shared_ptr<clsServer>& server) {
             frmCommandSecurityLogic logic;
             logic.setServer(server);
             BoxTexts said;
             logic.ask = [&](const ui::MessageBoxRequest& box) -> std::int32_t {
                 // A successful Save shows a box too, and counting it would make the clean run
                 // look like a failure. Only texts starting with these words are left out:
                 // "Updated 0 Item(s)" is still recorded.
                 if (!box.text.startsWith(QLatin1String("Updated 1 Item"))) said << box.text;
                 return ui::vbCancel;
             };
             logic.GeneralUserDefault();
             logic.Load();
             if (logic.view().closed) return said;
             // Taken by reference, because the check set below must land in the view the logic
             // works on.
             auto& users = logic.view().users;
             for (std::size_t at = 0; at < users.size(); ++at)
                 if (users[at].name == QLatin1String("CLERK")) {
                     // The check is set before the logic is told of the click, as it is when a
                     // user ticks the entry. The false means Ctrl is not held.
                     users[at].checked = true;
                     logic.UserChecked(at, false);
                 }
             // Clears the first local command, so that Save has a change to store for CLERK.
             logic.view().local[0] = false;
             logic.Save();
             return said;
         }},
    };
}

// The reply refused, the connection dropped, the reply cut short.
std::vector<testserver::Fault> faultsOn(std::uint8_t opcode)
{
    std::vector<testserver::Fault> faults;
    // Only the fault of each entry is used; the cut reply is added separately. None carries a
    // position yet, so the caller sets which request of that number it hits.
    for (const FailedRead& failed : failedReads(opcode))
        faults.push_back(failed.fault);
    faults.push_back(testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(opcode));
    return faults;
}

// Works from the server's request log, not from the dialogs: the log of a clean run says which
// reads to break, and the log of a faulted run shows whether a store followed the broken one. The
// log has to be cleared before each run, as both helpers count from its start.
class AccessReadFaultTest : public AccessDemoTest {
protected:
    // The requests a run read with, in their order (between its stores too): each by its
    // request number and the how-manieth of that number it is.
    std::vector<std::pair<std::uint8_t, std::uint32_t>> readsOfRun()
    {
        std::vector<std::pair<std::uint8_t, std::uint32_t>> reads;
        std::map<std::uint8_t, std::uint32_t> seen;
        for (const auto& r : demo_.server().requestLog()) {
            // Counts each number separately, starting at 1. A log of 10, 134, 10 gives the reads
            // (10, 1) and (10, 2): 134 is a store and is left out, yet the second 10 keeps its own
            // position.
            const std::uint32_t nth = ++seen[r.opcode];
            if (!kStoreRequests.contains(r.opcode)) reads.emplace_back(r.opcode, nth);
        }
        return reads;
    }
    // Whether a store was sent after the nth request of the number (the failed read).
    bool storedAfter(std::uint8_t opcode, std::uint32_t nth)
    {
        std::uint32_t seen = 0;
        bool after = false;
        for (const auto& r : demo_.server().requestLog()) {
            // Tested before the flag is set, so only requests after the failed read count. With
            // opcode 10 and nth 1, the log 134, 10 gives false, while 134, 10, 134 gives true at
            // the last entry. If the nth request was never logged, the result is false.
            if (after && kStoreRequests.contains(r.opcode)) return true;
            if (r.opcode == opcode && ++seen == nth) after = true;
        }
        return false;
    }
    // The catalogue back as the demo holds it, for the next run.
    void restore(const testserver::Catalogue& catalogue)
    {
        // Puts back the whole catalogue, whatever the run changed, and drops the profile lists so
        // that none outlives the catalogue it was made with.
        demo_.server().inspect([&](testserver::ServerState& s) {
            s.catalogue = catalogue;
            s.profileLists.clear();
        });
    }
};

TEST_F(AccessReadFaultTest, EveryDialogOfTheFamilyHasARow)
{
    QSet<QString> rows;
    for (const DialogRow& row : dialogRows())
        rows.insert(QString::fromLatin1(row.logic));
    QSet<QString> declared;
    // Looks in the directory itself and not below it, as no subdirectory flag is given. The base
    // name drops the extension, so frmSecurityFieldsLogic.h must match a row named
    // frmSecurityFieldsLogic.
    QDirIterator files(QStringLiteral(QVDESK_SOURCE_DIR "/desk/access"),
                       {QStringLiteral("*Logic.h")}, QDir::Files);
    while (files.hasNext())
        declared.insert(QFileInfo(files.next()).completeBaseName());
    // With a wrong source path the loop below would have nothing to check and the test would pass.
    EXPECT_FALSE(declared.isEmpty()) << "the sources were not found";
    for (const QString& logic : declared)
        EXPECT_TRUE(rows.contains(logic)) << "no row for " << logic.toStdString();
}

TEST_F(AccessReadFaultTest, EachReadRefusedOrDroppedIsReportedAndNothingIsStoredAfterIt)
{
    testserver::Catalogue demo;
    // Copied before the first run, since the runs store changes; each restore goes back to this
    // copy.
    demo_.server().inspect([&](testserver::ServerState& s) { demo = s.catalogue; });
    for (const DialogRow& row : dialogRows()) {
        SCOPED_TRACE(row.logic);
        const auto cleanServer = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(cleanServer);
        // Cleared after the logon, so that the logon's own requests are not taken for reads of the
        // dialog.
        demo_.server().clearRequestLog();
        const BoxTexts clean = row.run(cleanServer);
        // A box here would mean the script itself fails, and the faulted runs could then pass on
        // that box without reporting their fault.
        EXPECT_TRUE(clean.isEmpty())
            << "a clean run shows no box: " << clean.join(u'|').toStdString();
        const auto reads = readsOfRun();
        // Without reads the loop below would not run, and the row would pass with nothing tested.
        EXPECT_FALSE(reads.empty());
        restore(demo);
        // Runs the dialog once for each pair of read and fault: four reads with three faults each
        // make twelve runs.
        for (const auto& [opcode, nth] : reads)
            for (testserver::Fault fault : faultsOn(opcode)) {
                // Ties the fault to one occurrence, so a re-read before a store is broken on its
                // own while the opening read of the same number still succeeds.
                fault.onNth(nth);
                SCOPED_TRACE("request " + std::to_string(opcode) + " #" + std::to_string(nth) +
                             " fault " + std::to_string(static_cast<int>(fault.kind)));
                // A new logon for each fault, because a dropped connection stays lost and would
                // make the next run fail for the wrong reason.
                const auto server = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
                ASSERT_TRUE(server);
                demo_.server().clearRequestLog();
                // Injected after the logon, so it can only hit a request of the run itself.
                demo_.server().injectFault(fault);
                const BoxTexts said = row.run(server);
                EXPECT_FALSE(said.isEmpty()) << "the failed read is reported";
                // Stores sent before the failed read are allowed, as a dialog may read between its
                // stores; only a later one fails the test.
                EXPECT_FALSE(storedAfter(opcode, nth)) << said.join(u'|').toStdString();
                // Earlier stores may have gone through, and the next run must find the catalogue
                // the clean run started from, or its reads could differ from the recorded ones.
                restore(demo);
            }
    }
}

} // namespace
} // namespace desk::test
