// The assignment list pair: the pruning walk over sorted names, and the moves between the
// two lists with their hooks, buttons and current entries.
#include "desk/users/AssignmentListPair.h"
#include "desk/common/tests/DeskTest.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace desk::test {
namespace {

struct PruneCase {
    const char* what;
    QStringList assigned;
    QStringList available;
    std::optional<QString> missing;
    QStringList left; // the available names after the walk
    friend void PrintTo(const PruneCase& c, std::ostream* os) { *os << c.what; }
};

class PruneTest : public ::testing::TestWithParam<PruneCase> {};

TEST_P(PruneTest, RemovesTheAssignedNamesInOnePass)
{
    const PruneCase& c = GetParam();
    QStringList available = c.available;
    EXPECT_EQ(pruneAssigned(c.assigned, available), c.missing) << c.what;
    EXPECT_EQ(available, c.left) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, PruneTest,
    ::testing::Values(
        PruneCase{"nothing assigned", {}, {"A", "B"}, std::nullopt, {"A", "B"}},
        PruneCase{"first and last", {"A", "C"}, {"A", "B", "C"}, std::nullopt, {"B"}},
        PruneCase{"a name the server does not offer", {"B", "X"}, {"A", "B", "C"}, "X", {"A", "C"}},
        PruneCase{
            "a name after the last available one was matched", {"C", "D"}, {"A", "C"}, "D", {"A"}},
        PruneCase{"nothing available", {"A"}, {}, "A", {}},
        PruneCase{"letter case counts", {"abc"}, {"ABC", "abc"}, std::nullopt, {"ABC"}},
        PruneCase{"a lower-case name the server lists only in capitals",
                  {"abc"},
                  {"ABC"},
                  "abc",
                  {"ABC"}}),
    [](const auto& info) { return std::to_string(info.index); });

class AssignmentListPairTest : public DeskTest {
protected:
    AssignmentListPairTest()
    {
        pair_.onAssign = [this](const QString& n) { hooks_ << u'+' + n; };
        pair_.onRemove = [this](const QString& n) { hooks_ << u'-' + n; };
        pair_.afterMove = [this](bool assigned) { moves_ << assigned; };
        // Sorted by character code: capitals before small letters.
        pair_.fill({"GAMMA"}, {"ALPHA", "BETA", "DELTA", "EPSILON", "alpha"});
    }
    void select(QListWidget& list, std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            list.findItems(QString::fromLatin1(n), Qt::MatchExactly).first()->setSelected(true);
    }

    QListWidget assigned_;
    QListWidget available_;
    QPushButton assign_;
    QPushButton remove_;
    AssignmentListPair pair_{assigned_, available_, assign_, remove_};
    QStringList hooks_;
    QList<bool> moves_;
};

TEST_F(AssignmentListPairTest, AMoveTakesEverySelectedNameToItsSortedPlace)
{
    EXPECT_FALSE(assign_.isEnabled());
    EXPECT_FALSE(remove_.isEnabled());
    EXPECT_EQ(available_.currentRow(), -1);
    select(available_, {"ALPHA", "EPSILON", "alpha"});
    assign_.setEnabled(true);
    pair_.Assign();
    EXPECT_EQ(pair_.assignedNames(), (QStringList{"ALPHA", "EPSILON", "GAMMA", "alpha"}));
    EXPECT_EQ(pair_.availableNames(), (QStringList{"BETA", "DELTA"}));
    // From the last entry up.
    EXPECT_EQ(hooks_, (QStringList{"+alpha", "+EPSILON", "+ALPHA"}));
    EXPECT_EQ(moves_, (QList<bool>{true}));
    EXPECT_EQ(available_.currentRow(), -1);
    EXPECT_FALSE(assign_.isEnabled());

    select(assigned_, {"GAMMA"});
    pair_.Remove();
    EXPECT_EQ(pair_.availableNames(), (QStringList{"BETA", "DELTA", "GAMMA"}));
    EXPECT_EQ(hooks_.last(), QStringLiteral("-GAMMA"));
    EXPECT_EQ(moves_, (QList<bool>{true, false}));
}

TEST_F(AssignmentListPairTest, AMoveWithoutSelectionStillEndsAsAMove)
{
    pair_.Remove();
    EXPECT_TRUE(hooks_.isEmpty());
    EXPECT_EQ(moves_, (QList<bool>{false}));
    EXPECT_EQ(pair_.assignedNames(), (QStringList{"GAMMA"}));
}

TEST_F(AssignmentListPairTest, AMousePressOverAListWithACurrentEntryEnablesItsMove)
{
    available_.resize(200, 200);
    available_.show();
    const QRect beta = available_.visualItemRect(available_.item(1));
    QTest::mouseClick(available_.viewport(), Qt::LeftButton, {}, beta.center());
    EXPECT_TRUE(assign_.isEnabled());
    EXPECT_FALSE(remove_.isEnabled());
    // A double-click moves what is selected, as the button does.
    QTest::mouseDClick(available_.viewport(), Qt::LeftButton, {}, beta.center());
    EXPECT_EQ(pair_.assignedNames(), (QStringList{"BETA", "GAMMA"}));
    EXPECT_FALSE(assign_.isEnabled());
}

// The keyboard alone does what the mouse does, in each list: a row reached by arrows, Home,
// End or type-ahead enables that list's move, and Enter moves the highlighted row as a
// double-click does.
struct KeyedMoveCase {
    const char* what;
    bool fromAvailable;
    std::vector<std::pair<Qt::Key, QString>> keys; // a key, or text typed when it is empty
    QString moved;
    friend void PrintTo(const KeyedMoveCase& c, std::ostream* os) { *os << c.what; }
};

class AssignmentListPairKeys : public AssignmentListPairTest,
                               public ::testing::WithParamInterface<KeyedMoveCase> {};

TEST_P(AssignmentListPairKeys, TheHighlightedRowEnablesItsMoveAndEnterMovesIt)
{
    const KeyedMoveCase& c = GetParam();
    QListWidget& from = c.fromAvailable ? available_ : assigned_;
    QPushButton& button = c.fromAvailable ? assign_ : remove_;
    QPushButton& other = c.fromAvailable ? remove_ : assign_;
    from.resize(200, 200);
    from.show();
    from.doItemsLayout();   // End and Home walk the laid-out rows
    from.setCurrentRow(-1); // as filled, whatever showing it made current
    for (const auto& [key, text] : c.keys) {
        if (text.isEmpty())
            QTest::keyClick(&from, key);
        else
            QTest::keyClicks(&from, text);
    }
    ASSERT_NE(from.currentItem(), nullptr) << c.what;
    EXPECT_EQ(from.currentItem()->text(), c.moved) << c.what;
    EXPECT_TRUE(button.isEnabled()) << c.what;
    EXPECT_FALSE(other.isEnabled()) << c.what;
    QTest::keyClick(&from, Qt::Key_Return);
    const QStringList to = c.fromAvailable ? pair_.assignedNames() : pair_.availableNames();
    EXPECT_TRUE(to.contains(c.moved)) << c.what;
    EXPECT_EQ(hooks_, QStringList{(c.fromAvailable ? u'+' : u'-') + c.moved}) << c.what;
    EXPECT_FALSE(button.isEnabled()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AssignmentListPairKeys,
    ::testing::Values(
        KeyedMoveCase{"down, down", true, {{Qt::Key_Down, {}}, {Qt::Key_Down, {}}}, "BETA"},
        // A list with no current row takes any first move to its first row.
        KeyedMoveCase{"down, end", true, {{Qt::Key_Down, {}}, {Qt::Key_End, {}}}, "alpha"},
        KeyedMoveCase{"down, end, home",
                      true,
                      {{Qt::Key_Down, {}}, {Qt::Key_End, {}}, {Qt::Key_Home, {}}},
                      "ALPHA"},
        KeyedMoveCase{"type-ahead", true, {{Qt::Key_unknown, QStringLiteral("DE")}}, "DELTA"},
        KeyedMoveCase{"down in the assigned list", false, {{Qt::Key_Down, {}}}, "GAMMA"}),
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
} // namespace desk::test
