// The comparison of a store against what the server holds now: values only this dialog
// changed, only the server changed, both changed alike or differently, entries added and
// removed on either side, and member lists.
#include "desk/server/ChangedElsewhere.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

// "key=value" of each value, in order.
QStringList shown(const StoredValues& values)
{
    QStringList out;
    for (const StoredValue& v : values)
        out << v.key + u'=' + v.value;
    return out;
}

// Cuts each pair at its first equals sign, so "A=1" becomes key A with value 1, and a value may
// hold further equals signs. The list keeps the order given, which the comparisons through shown()
// rely on.
StoredValues values(const QStringList& pairs)
{
    StoredValues out;
    for (const QString& pair : pairs)
        out.push_back({pair.section(u'=', 0, 0), pair.section(u'=', 1)});
    return out;
}

TEST(ChangedElsewhereTest, EachValueIsComparedWithWhatTheDialogLoaded)
{
    // One merge seen from three sides. The kept and taken lists differ only where a value clashes,
    // so a row without clashes repeats the same list twice.
    struct Case {
        const char* what;
        QStringList loaded, edited, onServer;
        QStringList kept, taken; // merged, the clashes keeping the server's / taking the edit
        QStringList clashes;
    };
    // A value clashes when it was changed both here and on the server and the two ends differ. In
    // "the same value apart", A goes from 1 to 5 here and to 6 there, so it clashes, while B moved
    // only on the server and becomes 3 under either choice. Removing a value counts as a change
    // too: with B gone here and 4 on the server, keeping the server's gives B=4 and taking the
    // edit leaves B out.
    const Case cases[] = {
        {"nothing changed",
         {"A=1", "B=2"},
         {"A=1", "B=2"},
         {"A=1", "B=2"},
         {"A=1", "B=2"},
         {"A=1", "B=2"},
         {}},
        {"only here",
         {"A=1", "B=2"},
         {"A=9", "B=2"},
         {"A=1", "B=2"},
         {"A=9", "B=2"},
         {"A=9", "B=2"},
         {}},
        {"only elsewhere",
         {"A=1", "B=2"},
         {"A=1", "B=2"},
         {"A=1", "B=7"},
         {"A=1", "B=7"},
         {"A=1", "B=7"},
         {}},
        {"different values",
         {"A=1", "B=2"},
         {"A=9", "B=2"},
         {"A=1", "B=7"},
         {"A=9", "B=7"},
         {"A=9", "B=7"},
         {}},
        {"the same value alike", {"A=1"}, {"A=5"}, {"A=5"}, {"A=5"}, {"A=5"}, {}},
        {"the same value apart",
         {"A=1", "B=2"},
         {"A=5", "B=2"},
         {"A=6", "B=3"},
         {"A=6", "B=3"},
         {"A=5", "B=3"},
         {"A"}},
        {"added here, removed elsewhere",
         {"A=1", "B=2"},
         {"A=1", "B=2", "C=3"},
         {"A=1"},
         {"A=1", "C=3"},
         {"A=1", "C=3"},
         {}},
        {"removed here, changed elsewhere",
         {"A=1", "B=2"},
         {"A=1"},
         {"A=1", "B=4"},
         {"A=1", "B=4"},
         {"A=1"},
         {"B"}},
        {"added on both sides", {}, {"N=1"}, {"N=2"}, {"N=2"}, {"N=1"}, {"N"}},
    };
    // Each row is merged twice from the same three lists, once for each way of settling a clash.
    // The names of the clashes are checked on the first merge only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto loaded = values(c.loaded), edited = values(c.edited),
                   onServer = values(c.onServer);
        const RecordMerge keep = mergeRecord(loaded, edited, onServer, Clash::KeepStored);
        EXPECT_EQ(shown(keep.merged), c.kept);
        EXPECT_EQ(keep.clashes, c.clashes);
        EXPECT_EQ(shown(mergeRecord(loaded, edited, onServer, Clash::TakeEdited).merged), c.taken);
    }
}

// Phone goes from 1 to 2 here and to 3 on the server, so it must be asked about. Name changed only
// on the server, so it arrives as B whether the answer is Yes or No.
TEST(ChangedElsewhereTest, AClashIsAskedAboutAndEachAnswerHonoured)
{
    const StoredValues loaded = values({"Phone=1", "Name=A"});
    const StoredValues edited = values({"Phone=2", "Name=A"});
    const StoredValues onServer = values({"Phone=3", "Name=B"});
    // Yes stores this dialog's Phone, No keeps the server's, and Cancel gives no values at all,
    // which the caller can tell from an empty list because the optional itself is empty.
    for (const auto& [answer, stored] :
         {std::pair{int(ui::vbYes), std::optional(QStringList{"Phone=2", "Name=B"})},
          std::pair{int(ui::vbNo), std::optional(QStringList{"Phone=3", "Name=B"})},
          std::pair{int(ui::vbCancel), std::optional<QStringList>()}}) {
        SCOPED_TRACE(answer);
        std::vector<ui::MessageBoxRequest> asked;
        const auto result = valuesToStore(loaded, edited, onServer, QStringLiteral("The user X"),
                                          [&](const ui::MessageBoxRequest& box) {
                                              asked.push_back(box);
                                              return answer;
                                          });
        // Exactly one question is expected, and the test stops here otherwise, since the lines
        // below index the first one.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].text.startsWith(QStringLiteral("The user X has been changed")));
        // The full stop straight after Phone shows that the list of clashes ends there: Name,
        // changed on one side only, is not mentioned.
        EXPECT_TRUE(asked[0].text.contains(QStringLiteral(": Phone.")));
        // The low four bits of a message box style choose its buttons; the mask drops the icon and
        // default button bits, which may be anything here.
        EXPECT_EQ(asked[0].style & 0xF, ui::vbYesNoCancel);
        EXPECT_EQ(result ? std::optional(shown(*result)) : std::nullopt, stored);
    }
    // Nothing clashes: nothing is asked.
    const auto quiet = valuesToStore(loaded, edited, values({"Phone=1", "Name=B"}), QString(),
                                     [](const ui::MessageBoxRequest&) {
                                         // ADD_FAILURE marks the test failed but goes on, so the
                                         // lambda still has to return an answer.
                                         ADD_FAILURE() << "asked";
                                         return int(ui::vbCancel);
                                     });
    ASSERT_TRUE(quiet);
    EXPECT_EQ(shown(*quiet), (QStringList{"Phone=2", "Name=B"}));
}

// No says this dialog's other changes are stored only where it made some besides the values
// asked about.
TEST(ChangedElsewhereTest, TheQuestionSaysOtherChangesAreStoredOnlyWhenThereAreSome)
{
    const StoredValues loaded = values({"Phone=1", "Name=A"});
    const StoredValues onServer = values({"Phone=3", "Name=A"});
    // Phone clashes in both runs. Only the second run also edits Name, which the server left
    // alone, so only there is something else left to store after a No.
    for (const auto& [edited, others] : {std::pair{values({"Phone=2", "Name=A"}), false},
                                         std::pair{values({"Phone=2", "Name=C"}), true}}) {
        QString text;
        const auto result = valuesToStore(loaded, edited, onServer, QStringLiteral("The user X"),
                                          [&](const ui::MessageBoxRequest& box) {
                                              text = box.text;
                                              return int(ui::vbNo);
                                          });
        ASSERT_TRUE(result);
        EXPECT_EQ(text.contains(QStringLiteral("(your other changes are stored)")), others)
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("nothing else was changed here")), !others)
            << text.toStdString();
        // No gives up only the clashing Phone. The edit of Name from A to C is still in the
        // result, as the question promised.
        EXPECT_EQ(*valueOf(*result, QStringLiteral("Name")), others ? "C" : "A");
    }
}

// The merge starts from the server's list and replays this dialog's moves on it. DEPTADM was
// removed here, so it goes although the server's name carries a trailing blank; SALES stays, and
// ADMIN, added here, follows it. CLERK was only left alone here, so its removal on the server
// stands.
TEST(ChangedElsewhereTest, MembersKeepTheServersListWithThisDialogsMoves)
{
    // Loaded CLERK and DEPTADM; this dialog removed DEPTADM and added ADMIN; the server since
    // added SALES and removed CLERK (its names padded).
    EXPECT_EQ(mergeMembers({"CLERK", "DEPTADM"}, {"CLERK", "ADMIN"}, {"DEPTADM ", "SALES"}),
              (QStringList{"SALES", "ADMIN"}));
    // A member both loaded and kept here is no move of this dialog, so it does not bring back one
    // the server has lost.
    EXPECT_EQ(mergeMembers({"A"}, {"A"}, {}), QStringList());
    // A member added on both sides appears once.
    EXPECT_EQ(mergeMembers({}, {"A"}, {"A"}), (QStringList{"A"}));
}

} // namespace
} // namespace desk
