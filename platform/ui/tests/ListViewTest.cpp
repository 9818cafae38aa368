// The list view in report view as the main window's list pane uses it.
#include "platform/ui/ListView.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "testing/QtPrinters.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

class ListViewTest : public ::testing::Test {
protected:
    ListViewTest()
    {
        list.setSmallIcons(&images);
        list.resize(500, 300);
    }

    QStringList column(int index) const
    {
        QStringList texts;
        for (int i = 1; i <= list.count(); ++i)
            texts << (index == 0 ? list.item(i)->text() : list.item(i)->subItem(index));
        return texts;
    }

    void addVersion(const QString& date, const QString& size, const QString& version)
    {
        ListItem* row = list.add("", date, "Version");
        row->setSubItem(1, size);
        row->setSubItem(2, version);
        row->tag = "#:Version:#";
    }

    ImageList images = ImageList::stock({"Version", "Server"});
    ListView list;
};

TEST_F(ListViewTest, ColumnsTakeWidthsInTwipsAndTheirAlignment)
{
    gdi::ScopedDpi dpi(120);
    list.addColumn("Catalog Date & Time", 2000);
    list.addColumn("Size", 1300, ColumnAlignment::Right);
    EXPECT_EQ(list.header()->sectionSize(0), 167); // 2000 / 12, rounded
    EXPECT_EQ(list.header()->sectionSize(1), 108);
    EXPECT_EQ(list.column(2).index, 2);
    addVersion("2026/12/01 10:00", "1,024", "");
    EXPECT_TRUE(list.item(1)->textAlignment(1) & Qt::AlignRight);
    list.clearColumns();
    EXPECT_EQ(list.columnCount(), 0);
    EXPECT_THROW(list.column(1), ControlError);
}

TEST_F(ListViewTest, KeysAreUniqueAndAFailedAddLeavesTheListAsItWas)
{
    list.addColumn("Id", 600);
    list.add("IDA", "A", "Server");
    try {
        list.add("ida", "A again", "Server");
        ADD_FAILURE() << "duplicate key taken";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), kKeyNotUnique);
    }
    EXPECT_THROW(list.add("IDB", "B", "NoPicture"), ControlError);
    EXPECT_EQ(list.count(), 1);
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
    addVersion("b", "900", "         2");
    addVersion("C", "1,200", "        10");
    addVersion("a", "80", "         1");
    EXPECT_EQ(column(0), (QStringList{"b", "C", "a"})) << "unsorted rows stay in the order added";

    list.setSorted(true);
    EXPECT_EQ(column(0), (QStringList{"a", "b", "C"})) << "text order without regard to case";
    list.setSortOrder(1);
    EXPECT_EQ(column(0), (QStringList{"C", "b", "a"}));
    addVersion("bb", "5", "         3");
    EXPECT_EQ(column(0), (QStringList{"C", "bb", "b", "a"}));

    list.setSortKey(1);
    list.setSortOrder(0);
    EXPECT_EQ(column(1), (QStringList{"1,200", "5", "80", "900"})) << "sizes as text";
    list.setColumnOrder(1, numericTextBefore);
    EXPECT_EQ(column(1), (QStringList{"5", "80", "900", "1,200"})) << "sizes as numbers";
}

TEST_F(ListViewTest, EventsReportColumnsRowsAndPointsInTwips)
{
    gdi::ScopedDpi dpi(120);
    list.addColumn("Name", 1500);
    list.addColumn("Description", 2000);
    list.setMultiSelect(true);
    for (const char* name : {"ALPHA", "BETA", "GAMMA"})
        list.add("", name, "Server");
    list.show();
    QCoreApplication::processEvents();

    std::vector<int> columns;
    list.onColumnClick = [&](const ColumnHeader& header) { columns.push_back(header.index); };
    QHeaderView* header = list.header();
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
    EXPECT_DOUBLE_EQ(x, onBeta.x() * 12.0);
    EXPECT_EQ(list.hitTest(x, y), list.item(2));
    EXPECT_EQ(list.hitTest(x, y + 5000), nullptr);

    const QPoint onGamma = list.visualItemRect(list.item(3)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, onGamma);
    EXPECT_TRUE(list.item(2)->selected());
    EXPECT_TRUE(list.item(3)->selected());
    EXPECT_FALSE(list.item(1)->selected());
}

} // namespace
} // namespace ui
