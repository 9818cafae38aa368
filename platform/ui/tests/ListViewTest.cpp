// The list view in report view as the main window's list pane uses it.
#include "platform/ui/ListView.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"
#include "platform/ui/tests/ControlErrorOf.h"
#include "testing/QtPrinters.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace ui {
namespace {

using test::errorOf;

// Gives each test a fresh, unsorted list with two stock pictures and no columns. Two ways of
// counting meet here: item() and column() count from 1, while cells, sort keys and header sections
// count from 0, with 0 the row's own text.
class ListViewTest : public ::testing::Test {
protected:
    ListViewTest()
    {
        // Pictures come before any row, because adding a row with a picture key the image list
        // lacks throws.
        list.setSmallIcons(&images);
        list.resize(500, 300);
    }

    // Reads one column from top to bottom as the rows stand now, so comparing the result checks
    // the sort order as well as the texts. Index 0 is the row's text, 1 its first sub-item.
    QStringList column(int index) const
    {
        QStringList texts;
        for (int i = 1; i <= list.count(); ++i)
            texts << (index == 0 ? list.item(i)->text() : list.item(i)->subItem(index));
        return texts;
    }

    // Adds the row with its first text alone and fills the other cells afterwards, so a list
    // sorted by one of those cells has to move a row it already holds. The empty key lets the same
    // date be added twice.
    void addVersion(const QString& date, const QString& size, const QString& version)
    {
        ListItem* row = list.add("", date, "Version");
        row->setSubItem(1, size);
        row->setSubItem(2, version);
        row->tag = "#:Version:#";
    }

    // Declared before the list, which is given its address: members are destroyed in reverse
    // order, so the pictures outlive the list that uses them.
    ImageList images = ImageList::stock({"Version", "Server"});
    ListView list;
};

TEST_F(ListViewTest, ColumnsTakeWidthsInTwipsAndTheirAlignment)
{
    // At 120 dots per inch a pixel is 1440 / 120 = 12 twips, so a width converted by resolution
    // would be 2000 / 12, about 167 pixels. The header is held to the design conversion instead.
    gdi::ScopedDpi dpi(120);
    list.addColumn("Catalog Date & Time", 2000);
    list.addColumn("Size", 1300, ColumnAlignment::Right);
    // Design twips: they follow the font, whatever the resolution.
    EXPECT_EQ(list.header()->sectionSize(0), designTwipsToPixelsX(2000));
    EXPECT_EQ(list.header()->sectionSize(1), designTwipsToPixelsX(1300));
    // The second column has index 2 here, though its header section is 1.
    EXPECT_EQ(list.column(2).index, 2);
    addVersion("2026/12/01 10:00", "1,024", "");
    EXPECT_TRUE(list.item(1)->textAlignment(1) & Qt::AlignRight);
    // A row added whole takes the same alignments as one whose cells are set one by one.
    ListItem* whole = list.add("", QStringList{"2026/12/02 11:00", "2,048", "extra"}, "Version");
    // Three texts for two columns: the first is the row's text, the second sub-item 1, and "extra"
    // is kept as sub-item 2 although no column shows it.
    EXPECT_EQ(whole->subItem(1), "2,048");
    EXPECT_EQ(whole->subItem(2), "extra");
    EXPECT_TRUE(whole->textAlignment(1) & Qt::AlignRight);
    EXPECT_FALSE(whole->textAlignment(0) & Qt::AlignRight);
    list.clearColumns();
    EXPECT_EQ(list.columnCount(), 0);
    EXPECT_THROW(list.column(1), ControlError);
}

// Once filled, a column is as wide as the widest text it shows, but never narrower than its
// design width or its header; the list asks for the room, and the columns narrow again to
// their design when the long texts are gone.
TEST_F(ListViewTest, ColumnsFittedToTheirTextsKeepTheirDesignWidthAndHeaderAtLeast)
{
    list.addColumn("Index", 300);
    list.addColumn("A header wider than its design", 150);
    list.addColumn("Level", 600);
    // Read before any row exists, these widths are the floors the fit must respect and later come
    // back to.
    const int index = list.header()->sectionSize(0);
    const int header = list.header()->sectionSize(1);
    const int level = list.header()->sectionSize(2);
    // The header must already have widened its column beyond the design; otherwise the later check
    // that fitting keeps the header's width would prove nothing.
    ASSERT_GT(header, designTwipsToPixelsX(150));
    list.add("", QStringList{"REGION AND DATE", "1", "1"});
    list.fitColumnsToTexts();
    // QTreeView makes sizeHintForColumn protected, while QAbstractItemView has it public, hence
    // the call through the base class.
    EXPECT_GE(list.header()->sectionSize(0),
              static_cast<QAbstractItemView&>(list).sizeHintForColumn(0));
    EXPECT_GT(list.header()->sectionSize(0), index);
    // The cells of the other two columns hold just "1", narrower than their floors, so fitting
    // leaves both as they were.
    EXPECT_EQ(list.header()->sectionSize(1), header);
    EXPECT_EQ(list.header()->sectionSize(2), level);
    EXPECT_GE(list.sizeHint().width(), list.header()->length());

    // Removing the rows keeps the columns and their design widths. With the short "A" the first
    // column must shrink back, which a fit that could only widen would not do.
    list.removeAll();
    list.add("", QStringList{"A", "1", "1"});
    list.fitColumnsToTexts();
    EXPECT_EQ(list.header()->sectionSize(0), index);
}

// Only a column's few widest cells by estimate are laid out: among many rows of shorter
// texts, the widest, wherever it stands, still sets the width, each column its own.
TEST_F(ListViewTest, AColumnFitsItsWidestCellWhereverItStandsAmongManyRows)
{
    // Builds a new list for each measurement, so no width carries over from an earlier one, and
    // returns the fitted width of the column that holds the wide text.
    const auto fitted = [](int rows, int wideRow, int wideColumn) {
        ListView fitting;
        fitting.addColumn("A", 100);
        fitting.addColumn("B", 100);
        for (int i = 0; i < rows; ++i) {
            // The filler varies by row: 8 to 12 narrow letters in the first column, 4 to 6 wide
            // ones in the second. Row 7, for example, gets 10 and 5.
            QStringList texts{QString(8 + i % 5, u'i'), QString(4 + i % 3, u'm')};
            if (i == wideRow) texts[wideColumn] = QStringLiteral("WWWW WIDEST OF ALL THE CELLS");
            fitting.add("", texts);
        }
        fitting.fitColumnsToTexts();
        return fitting.header()->sectionSize(wideColumn);
    };
    for (const int column : {0, 1}) {
        // The wide text in a list of one row gives the reference width. Among 40 rows the result
        // must be exactly the same, neither cut short nor padded.
        const int alone = fitted(1, 0, column);
        // The wide cell is tried in the first row, in the last (39) and at places between, so a
        // search that stops early or skips an end is caught.
        for (const int row : {0, 1, 7, 8, 23, 39}) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
            EXPECT_EQ(fitted(40, row, column), alone);
        }
    }
}

// Rows made in a batch are no rows of the list until the batch joins it, whole: made while
// the list shows other columns, they take the alignment of the columns the list has when
// they join, and a sorted list takes them in order.
TEST_F(ListViewTest, ABatchJoinsWholeWithTheColumnsAndOrderTheListHasThen)
{
    list.addColumn("Name", 1000);
    list.add("kept", "kept");
    // The batch is filled while the list has one column. The second, right-aligned column comes
    // later, so the alignment checked below can be settled only on joining.
    RowBatch rows(list);
    rows.add("a", QStringList{"Beta", "2"}, "Version")->setSubItem(2, "x");
    rows.add("", QStringList{"alpha", "1"});
    // Keys are compared without regard to case inside the batch too, so "A" clashes with "a".
    // Neither refused row stays behind: the size is still 2.
    EXPECT_EQ(errorOf([&] { rows.add("A", QStringList{"again"}); }), kKeyNotUnique);
    EXPECT_EQ(errorOf([&] { rows.add("", QStringList{"x"}, "NoSuchPicture"); }), kElementNotFound);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(list.count(), 1);
    // A key in the batch cannot be found through the list before the batch joins.
    EXPECT_EQ(list.find("a"), nullptr);

    list.removeAll();
    list.clearColumns();
    list.addColumn("Name", 1000);
    list.addColumn("Size", 1000, ColumnAlignment::Right);
    list.setSorted(true);
    // The batch is moved in, and its rows are sorted as they arrive: "alpha" was added second but
    // stands first, since case does not count.
    list.add(std::move(rows));
    EXPECT_EQ(column(0), (QStringList{"alpha", "Beta"}));
    ASSERT_NE(list.find("A"), nullptr);
    EXPECT_EQ(list.find("A")->subItem(2), "x");
    EXPECT_EQ(list.find("A")->smallIcon(), "Version");
    // The right alignment comes from a column that did not exist when the row was made. The first
    // column has no special alignment, so its cell answers with an invalid value.
    EXPECT_EQ(list.find("A")->data(1, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(list.find("A")->data(0, Qt::TextAlignmentRole).isValid());

    RowBatch again(list);
    again.add("a", QStringList{"twice"});
    again.add("", QStringList{"gamma"});
    // "a" is free within the new batch and clashes only with the list's own row, so the error
    // comes on joining. "gamma" is refused along with it.
    EXPECT_EQ(errorOf([&] { list.add(std::move(again)); }), kKeyNotUnique);
    EXPECT_EQ(list.count(), 2) << "a batch with a key the list holds adds none";
}

TEST_F(ListViewTest, KeysAreUniqueAndAFailedAddLeavesTheListAsItWas)
{
    list.addColumn("Id", 600);
    list.add("IDA", "A", "Server");
    // "ida" differs from "IDA" only in case and counts as the same key.
    EXPECT_EQ(errorOf([&] { list.add("ida", "A again", "Server"); }), kKeyNotUnique)
        << "duplicate key taken";
    // The key is new here, so the unknown picture alone makes the add fail. The count of 1 shows
    // that no half-made row is left.
    EXPECT_THROW(list.add("IDB", "B", "NoPicture"), ControlError);
    EXPECT_EQ(list.count(), 1);
    // An empty key means no key, so any number of rows may have one.
    list.add("", "no key");
    list.add("", "no key either");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.find("IdA")->text(), "A");
}

TEST_F(ListViewTest, SortedListsOrderByTheTextOfTheSortKeyColumnAndKeepNewRowsInOrder)
{
    list.addColumn("Name", 1500);
    list.addColumn("Size", 1300);
    list.addColumn("Version", 1000);
    // The sizes are chosen to sort differently as text and as numbers: "1,200" comes first as text
    // and last as a number.
    addVersion("b", "900", "         2");
    addVersion("C", "1,200", "        10");
    addVersion("a", "80", "         1");
    EXPECT_EQ(column(0), (QStringList{"b", "C", "a"})) << "unsorted rows stay in the order added";

    list.setSorted(true);
    EXPECT_EQ(column(0), (QStringList{"a", "b", "C"})) << "text order without regard to case";
    // Order 1 is descending and 0 ascending; changing it sorts the rows at once.
    list.setSortOrder(1);
    EXPECT_EQ(column(0), (QStringList{"C", "b", "a"}));
    addVersion("bb", "5", "         3");
    EXPECT_EQ(column(0), (QStringList{"C", "bb", "b", "a"}));

    list.setSortKey(1);
    list.setSortOrder(0);
    EXPECT_EQ(column(1), (QStringList{"1,200", "5", "80", "900"})) << "sizes as text";
    // The comparison given for a column replaces text order for that column. It has to read
    // "1,200" as 1200 despite the comma to place it after "900".
    list.setColumnOrder(1, numericTextBefore);
    EXPECT_EQ(column(1), (QStringList{"5", "80", "900", "1,200"})) << "sizes as numbers";

    // Sorting moves the rows, not what the user has chosen; rows of equal text keep their order.
    list.setMultiSelect(true);
    // By size the rows now read bb, a, b, C, so row 4 is C and row 2 is a.
    list.setSelectedItem(list.item(4));
    list.item(2)->setSelected(true);
    // The row goes in before its size is known and moves once the cell is set. Sizes then read 5,
    // 80, 80, 900, 1,200, which puts this b ahead of the b of 900, an order the name sort must
    // keep.
    addVersion("b", "80", "         4");
    list.setSortKey(0);
    EXPECT_EQ(column(0), (QStringList{"a", "b", "b", "bb", "C"}));
    EXPECT_EQ(column(2),
              (QStringList{"         1", "         4", "         2", "         3", "        10"}))
        << "the two b rows in the order the size sort left them";
    EXPECT_EQ(list.selectedItem()->text(), "C");
    QStringList chosen;
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i)->selected()) chosen << list.item(i)->text();
    EXPECT_EQ(chosen, (QStringList{"a", "C"}));
}

TEST_F(ListViewTest, RowsKeepTypedValuesUnderRolesAndAnswerTheirKeyAndTag)
{
    list.addColumn("Name", 1500);
    list.addColumn("Size", 1300);
    constexpr int kSize = ListItem::FirstValueRole;
    constexpr int kNumber = ListItem::FirstValueRole + 1;
    ListItem* row = list.add("K1", "big", "Version");
    row->tag = "#:Version:#";
    row->setSubItem(1, "shown, not read");
    // 3221225472 is above 2147483647, the largest 32-bit signed value. Asking for it as a 32-bit
    // number gives no value instead of a cut one, and a role that was never set gives none either.
    row->setValue<qint64>(kSize, 3221225472);
    row->setValue<std::int32_t>(kNumber, 123456789);
    EXPECT_EQ(row->value<qint64>(kSize), 3221225472);
    EXPECT_EQ(row->value<std::int32_t>(kNumber), 123456789);
    EXPECT_EQ(row->value<std::int32_t>(kSize), std::nullopt) << "never narrowed";
    EXPECT_EQ(row->value<qint64>(kNumber + 1), std::nullopt);
    // The tag's role is refused by setValue but can be read with value(), as the last check shows.
    // The tag changes only through its field.
    EXPECT_EQ(errorOf([&] { row->setValue<QString>(ListItem::TagRole, "another kind"); }),
              kInvalidPropertyValue)
        << "the tag role taken as a value";

    // The key and the tag are there for the model in every column, as they are now.
    const QModelIndex size = list.model()->index(0, 1);
    EXPECT_EQ(list.model()->data(size, ListItem::KeyRole).toString(), "K1");
    EXPECT_EQ(list.model()->data(size, ListItem::TagRole).toString(), "#:Version:#");
    // The tag is a plain field that announces no change, so roles must read it when asked and not
    // keep an earlier copy.
    row->tag = "#:Report:#";
    EXPECT_EQ(row->value<QString>(ListItem::TagRole), "#:Report:#");
}

// A row holds its texts, picture and values itself: more values than it keeps in place go
// on being kept and replaced, and a cell set through the toolkit's item is what the row
// shows, what the view is told of and what the list sorts by.
TEST_F(ListViewTest, ARowKeepsEveryValueAndEveryTextHoweverSet)
{
    list.addColumn("Name", 1500);
    list.addColumn("Size", 1300, ColumnAlignment::Right);
    ListItem* row = list.add("K1", QStringList{"b", "2"}, "Version");
    for (int i = 0; i < 6; ++i)
        row->setValue<int>(ListItem::FirstValueRole + i, i);
    // One value stored late and one stored early are replaced, and the six then read 0, 10, 2, 3,
    // 4, 50. A replacement must not add a second entry or disturb its neighbours.
    row->setValue<int>(ListItem::FirstValueRole + 5, 50);
    row->setValue<int>(ListItem::FirstValueRole + 1, 10);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(row->value<int>(ListItem::FirstValueRole + i), i == 5 ? 50 : i == 1 ? 10 : i);
    EXPECT_FALSE(
        list.model()->data(list.model()->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());

    list.add("K2", QStringList{"c", "3"});
    list.setSorted(true);
    EXPECT_EQ(column(0), (QStringList{"b", "c"}));
    int told = 0;
    // Connected after the rows are in, so only the changes below are counted.
    QObject::connect(list.model(), &QAbstractItemModel::dataChanged, [&] { ++told; });
    // The cast calls the toolkit's own setText, as code that knows only QTreeWidgetItem would. The
    // list must notice the new text all the same.
    static_cast<QTreeWidgetItem*>(row)->setText(0, "d");
    static_cast<QTreeWidgetItem*>(row)->setText(3, "past the columns");
    // At least one, because the second text lies past the two columns and need not be announced.
    EXPECT_GE(told, 1);
    EXPECT_EQ(row->text(), "d");
    EXPECT_EQ(row->subItem(3), "past the columns");
    EXPECT_EQ(row->subItem(2), "");
    // The row's place is looked up afresh, since changing "b" to "d" in a sorted list may have
    // moved it below "c".
    EXPECT_EQ(list.model()->data(list.model()->index(list.indexOfTopLevelItem(row), 0)).toString(),
              "d");
    list.setSortOrder(0);
    EXPECT_EQ(column(0), (QStringList{"c", "d"}));
    EXPECT_TRUE(row->textAlignment(1) & Qt::AlignRight);
    row->setTextAlignment(1, Qt::AlignHCenter);
    EXPECT_TRUE(row->textAlignment(1) & Qt::AlignHCenter) << "a cell's own alignment stands";
}

TEST_F(ListViewTest, AColumnWithASortRoleOrdersByTheValuesNotTheTexts)
{
    list.addColumn("Name", 1500);
    list.addColumn("Size", 1300);
    constexpr int kSize = ListItem::FirstValueRole;
    // A row given no size gets no value at all, which is different from zero; it sorts below every
    // row that has one.
    const auto add = [&](const char* name, const char* text, std::optional<qint64> size) {
        ListItem* row = list.add("", name);
        row->setSubItem(1, text);
        if (size) row->setValue(kSize, *size);
    };
    // Text and value disagree on purpose: "900" is last as text but second by value. The two large
    // sizes do not fit in 32 signed bits.
    add("three GiB", "3 GiB", 3221225472);
    add("small", "900", 900);
    add("empty", "", std::nullopt);
    add("four GiB", "4 GiB", 4294967296);
    list.setSortKey(1);
    list.setColumnSortRole(1, kSize);
    list.setSorted(true);
    EXPECT_EQ(column(0), (QStringList{"empty", "small", "three GiB", "four GiB"}));
    list.setSortOrder(1);
    EXPECT_EQ(column(0), (QStringList{"four GiB", "three GiB", "small", "empty"}));
    // In descending order row 2 is "three GiB". With the value 1 it drops below 900 but stays
    // above the row without a value, while its text still says 3 GiB.
    list.item(2)->setValue<qint64>(kSize, 1);
    EXPECT_EQ(column(0), (QStringList{"four GiB", "small", "three GiB", "empty"}))
        << "a new value takes its place";

    // New columns sort by their texts again.
    list.clearColumns();
    // Clearing the columns drops the sort role but keeps the rows, their cells and the sort key,
    // so column 1 now sorts by its text.
    list.addColumn("Name", 1500);
    list.addColumn("Size", 1300);
    list.setSortOrder(0);
    EXPECT_EQ(column(1), (QStringList{"", "3 GiB", "4 GiB", "900"}));
}

TEST_F(ListViewTest, EventsReportColumnsRowsAndPointsInTwips)
{
    gdi::ScopedDpi dpi(120);
    list.addColumn("Name", 1500);
    list.addColumn("Description", 2000);
    list.setMultiSelect(true);
    for (const char* name : {"ALPHA", "BETA", "GAMMA"})
        list.add("", name, "Server");
    // Rows and header sections have usable positions only once the list is shown and laid out.
    list.show();
    QCoreApplication::processEvents();

    std::vector<int> columns;
    list.onColumnClick = [&](const ColumnHeader& header) { columns.push_back(header.index); };
    QHeaderView* header = list.header();
    // The click lands 5 pixels inside section 1, and the event reports it as column 2.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(columns, std::vector<int>{2});

    std::vector<QString> clicked;
    list.onItemClick = [&](ListItem* row) { clicked.push_back(row->text()); };
    double x = -1;
    double y = -1;
    list.onMouseDown = [&](std::int16_t, std::int16_t, double xt, double yt) {
        x = xt;
        y = yt;
    };
    const QPoint onBeta = list.visualItemRect(list.item(2)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onBeta);
    EXPECT_EQ(clicked, std::vector<QString>{"BETA"});
    // The mouse event gives twips: pixels times 12 at 120 dots per inch. hitTest takes the same
    // unit, so the reported point leads back to the row.
    EXPECT_DOUBLE_EQ(x, onBeta.x() * 12.0);
    EXPECT_EQ(list.hitTest(x, y), list.item(2));
    // 5000 twips are about 416 pixels, which is below the end of a list 300 pixels high.
    EXPECT_EQ(list.hitTest(x, y + 5000), nullptr);

    const QPoint onGamma = list.visualItemRect(list.item(3)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, onGamma);
    EXPECT_TRUE(list.item(2)->selected());
    EXPECT_TRUE(list.item(3)->selected());
    EXPECT_FALSE(list.item(1)->selected());
}

// A row reached by keys is chosen as a clicked one is: selected, raised as ItemClick, and
// Enter on it raises DblClick, the Menu key and Shift+F10 a right press on it. Rows the
// program makes current raise nothing.
TEST_F(ListViewTest, KeysChooseTheCurrentRowAsTheMouseDoes)
{
    list.addColumn("Name", 1500);
    for (const char* name : {"ALPHA", "BETA", "GAMMA", "DELTA"})
        list.add("", name, "Server");
    list.show();
    QCoreApplication::processEvents();
    std::vector<QString> clicked;
    int doubleClicks = 0;
    std::vector<std::pair<std::int16_t, ListItem*>> presses;
    list.onItemClick = [&](ListItem* row) { clicked.push_back(row->text()); };
    list.onDblClick = [&] { ++doubleClicks; };
    list.onMouseDown = [&](std::int16_t button, std::int16_t, double x, double y) {
        // Finding the row from the reported point checks that a press raised by a key carries a
        // position on the current row, where a context menu would open.
        presses.emplace_back(button, list.hitTest(x, y));
    };

    list.setSelectedItem(list.item(4));
    list.clearSelection();
    EXPECT_TRUE(clicked.empty()) << "the program's choice is no click";

    struct Case {
        const char* name;
        std::function<void()> keys;
        const char* chosen;
    };
    // Each case starts where the one before it ended, so every key really moves: ALPHA, BETA,
    // DELTA, GAMMA, BETA. The order of the cases matters.
    const Case cases[] = {
        {"Home", [&] { QTest::keyClick(&list, Qt::Key_Home); }, "ALPHA"},
        {"Down", [&] { QTest::keyClick(&list, Qt::Key_Down); }, "BETA"},
        {"End", [&] { QTest::keyClick(&list, Qt::Key_End); }, "DELTA"},
        {"Up", [&] { QTest::keyClick(&list, Qt::Key_Up); }, "GAMMA"},
        {"type-ahead", [&] { QTest::keyClicks(&list, "be"); }, "BETA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicked.clear();
        c.keys();
        ASSERT_NE(list.selectedItem(), nullptr);
        EXPECT_EQ(list.selectedItem()->text(), QString::fromLatin1(c.chosen));
        EXPECT_TRUE(list.selectedItem()->selected());
        // Exactly one click for each move, even for type-ahead, where the second letter stays on
        // the row the first one found.
        EXPECT_EQ(clicked, std::vector<QString>{QString::fromLatin1(c.chosen)});
        doubleClicks = 0;
        QTest::keyClick(&list, Qt::Key_Return);
        QTest::keyClick(&list, Qt::Key_Enter);
        EXPECT_EQ(doubleClicks, 2);
        presses.clear();
        QTest::keyClick(&list, Qt::Key_Menu);
        QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_EQ(presses.size(), 2u);
        for (const auto& [button, row] : presses) {
            EXPECT_EQ(button, vbRightButton);
            EXPECT_EQ(row, list.selectedItem());
        }
    }

    // A list tabbed into chooses the row it draws as current.
    list.clearSelection();
    // With no current row, focus arriving by Tab makes the first row current, and the list must
    // then select and report it as if chosen by key.
    list.setCurrentItem(nullptr);
    clicked.clear();
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&list, &tabbedIn);
    ASSERT_NE(list.selectedItem(), nullptr);
    EXPECT_TRUE(list.selectedItem()->selected());
    EXPECT_EQ(clicked, std::vector<QString>{QStringLiteral("ALPHA")});
}

} // namespace
} // namespace ui
