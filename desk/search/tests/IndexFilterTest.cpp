// The index filter dialog's logic over the kit's fake version: the fresh filter each index
// choice makes and when it goes, preselection, names, renames, Delete Filter, the seed, Cancel
// and Browse.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/criteria/CriteriaGrid.h"
#include "desk/criteria/tests/EditorKeysAndWheel.h"
#include "desk/search/frmIndexFilter.h"
#include "desk/search/frmIndexFilterLogic.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/SearchOpeners.h"
#include "platform/com/Object.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Drives the index filter dialog against a fake version with two indexes, first through its logic
// class alone and later through the real widgets. A test hands the logic a version, the caller's
// filters and a starting name, calls Load, acts as the user would, and then reads back the filter
// collection, the returned name and the message boxes. The criteria that reach the fake are
// compared as strings, so a test sees which grid rows were sent and how their values were
// formatted. The widget tests click and type on a shown dialog, and run once for each screen
// resolution.
constexpr std::int32_t kMonthFirstDate = 4; // MM/DD/YYYY

// Each string is one criterion as field, operator, connector and value. The field is its position
// in the index from 0, operator 1 is "=", and connector 1 is AND while 3 is END, which closes the
// list. So "0 1 1 000042" followed by "1 1 3 SMITH" means the first field is 000042 and the second
// is SMITH.
com::ComPtr<qvlink::ISearchCriteriaCollection> criteria(std::vector<std::string> added)
{
    const auto made = com::makeObject<FakeCriteria>();
    made->added = std::move(added);
    return made;
}

// The cast gives null for a null pointer as well as for an object that is not the fake, so a
// missing collection and an empty one both read as an empty list. A test that must tell them apart
// has to look at the handle or the pointer itself.
std::vector<std::string> addedTo(const qvlink::ISearchCriteriaCollection* collection)
{
    const auto* fake = dynamic_cast<const FakeCriteria*>(collection);
    return fake ? fake->added : std::vector<std::string>{};
}

std::vector<std::string> addedTo(const com::ComPtr<qvlink::ISearchCriteriaCollection>& collection)
{
    return addedTo(collection.get());
}

// Goes through the raw pointer overload, so a criteria handle taken from a filter and a ComPtr
// made by the test compare in the same way.
std::vector<std::string> addedTo(const SearchCriteriaCollectionHandle& collection)
{
    return addedTo(objectIn(collection));
}

// The number follows the index name by an exact, case-sensitive match: "ORDERS" gives 1 and
// whatever else is passed gives 2, the number of DATES in the fixture. Without a collection
// argument the filter starts with no criteria of its own.
clsIndexFilterInfo filter(const char* name, const char* index,
                          com::ComPtr<qvlink::ISearchCriteriaCollection> collection = {})
{
    return {.IndexSearchColl = handleOf(collection),
            .FilterName = QString::fromLatin1(name),
            .IndexName = QString::fromLatin1(index),
            .IndexNumber = QLatin1String(index) == QLatin1String("ORDERS") ? 1 : 2};
}

// Keeps the order of the collection, which the rename tests rely on to see where a filter ended
// up.
QStringList names(const std::vector<clsIndexFilterInfo>& filters)
{
    QStringList out;
    for (const clsIndexFilterInfo& f : filters)
        out.append(f.FilterName);
    return out;
}

// Each test gets its own fake version and its own logic object. A test that needs a different
// version changes version_ before Load, since that is when the indexes are read.
class IndexFilterTest : public DeskTest {
protected:
    IndexFilterTest()
    {
        // The fields are keyed by index number, so the 1 and 2 here must match the keys below.
        // ORDERS has a six-digit number and a ten-character text, which lets a test tell a padded
        // value from one left as typed; DATES has a single date field.
        version_->indexes = {{u"ORDERS", 1}, {u"DATES", 2}};
        version_->indexFields[1] = {{u"ORDER NO", kNumericField, 6}, {u"CUSTOMER", kTextField, 10}};
        version_->indexFields[2] = {{u"DATE", kMonthFirstDate, 8}};
    }

    // The default name is neither an index nor a filter, so Load falls back to the first index
    // with a fresh filter. The setters have to come before Load, which works from what they
    // stored. The reference returned is to the fixture's own logic_, so a second call would reload
    // the same object rather than start another.
    frmIndexFilterLogic& load(std::vector<clsIndexFilterInfo> filters = {},
                              const QString& name = QStringLiteral("Page Number"))
    {
        logic_.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
        logic_.setIndexFilterCollection(filters);
        logic_.setIndexFilterName(name);
        EXPECT_TRUE(logic_.Load());
        return logic_;
    }

    // Declared before logic_ and so destroyed after it: the version outlives the logic that was
    // given a handle to it.
    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>();
    frmIndexFilterLogic logic_;
};

// Without a value typed, the fresh filter says nothing, so OK removes it and returns the index's
// name in place of a filter's. It does so without asking, hence the check that no box came up.
TEST_F(IndexFilterTest, OkInPageModeDropsTheFreshFilterAndReturnsTheIndex)
{
    frmIndexFilterLogic& l = load();
    EXPECT_EQ(l.CurrentIndex(), "ORDERS");
    // Entry 0 is the "(New Filter)" line, which is not a filter, so the fresh one is entry 1 in
    // the list while it is element 0 of the collection.
    EXPECT_EQ(l.filterEntries(), (QStringList{"(New Filter)", "New ORDERS Filter 1"}));
    EXPECT_EQ(l.filterSelected(), 1);
    ASSERT_EQ(l.IndexFilterCollection().size(), 1u);
    // One default row a field, shown from criteria numbered by position from 0.
    EXPECT_EQ(addedTo(l.IndexFilterCollection()[0].IndexSearchColl),
              (std::vector<std::string>{"0 1 1 ", "1 1 3 "}));
    // Row 0 of the logic's grid is the heading and the data starts at row 1. The columns are
    // field, operator, value and connector, from 0.
    EXPECT_EQ(l.grid().cell(1, 0), "ORDER NO");
    EXPECT_EQ(l.grid().cell(2, 0), "CUSTOMER");

    EXPECT_TRUE(l.btnOK_Click());
    EXPECT_TRUE(l.Ok());
    EXPECT_TRUE(l.IndexFilterCollection().empty());
    EXPECT_EQ(l.IndexFilterName(), "ORDERS");
    EXPECT_EQ(l.IndexOffset(), 0);
    EXPECT_TRUE(boxes_->boxes().empty());
}

// The editor is still open when OK is pressed, so OK itself has to take its text into the cell.
// "42" goes out as "000042" because ORDER NO is six digits long. The CUSTOMER row has no value and
// is left out, so the one row sent carries connector 3 although its default was 1.
TEST_F(IndexFilterTest, AValueTypedIntoTheGridIsKeptAndSentByPosition)
{
    frmIndexFilterLogic& l = load();
    CriteriaGrid& grid = l.grid();
    grid.setCurrentCell(1, 2);
    grid.PlaceEditor();
    grid.setValueText(QStringLiteral("42"));
    EXPECT_TRUE(l.btnOK_Click());
    EXPECT_EQ(l.IndexFilterName(), "New ORDERS Filter 1");
    ASSERT_EQ(l.IndexFilterCollection().size(), 1u);
    EXPECT_EQ(addedTo(l.IndexFilterCollection()[0].IndexSearchColl),
              std::vector<std::string>{"0 1 3 000042"});
    EXPECT_EQ(l.IndexFilterCollection()[0].IndexNumber, 1);
}

// The filter's name also decides the index. BIG belongs to ORDERS, so that index is chosen and
// SMITHS, a filter of DATES, is missing from the list but stays in the collection. Field position
// 1 in the criteria is shown as CUSTOMER, the second field of ORDERS.
TEST_F(IndexFilterTest, ANamedFilterIsPreselectedWithItsCriteria)
{
    frmIndexFilterLogic& l =
        load({filter("SMITHS", "DATES"), filter("BIG", "ORDERS", criteria({"1 1 3 SMITH"}))},
             QStringLiteral("BIG"));
    EXPECT_EQ(l.CurrentIndex(), "ORDERS");
    EXPECT_EQ(l.CurrentFilter(), "BIG");
    EXPECT_EQ(l.filterEntries(), (QStringList{"(New Filter)", "BIG"}));
    EXPECT_EQ(names(l.IndexFilterCollection()), (QStringList{"SMITHS", "BIG"}));
    EXPECT_EQ(l.grid().cell(1, 0), "CUSTOMER");
    EXPECT_EQ(l.grid().cell(1, 2), "SMITH");

    // An index's own name preselects that index.
    frmIndexFilterLogic other;
    other.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    other.setIndexFilterName(QStringLiteral("DATES"));
    ASSERT_TRUE(other.Load());
    EXPECT_EQ(other.CurrentIndex(), "DATES");
}

// The number is the lowest one not in use, not one more than the highest: with only "New ORDERS
// Filter 2" present, the next name is "New ORDERS Filter 1".
TEST_F(IndexFilterTest, NewFilterNamesTakeTheFirstFreeNumber)
{
    const struct {
        std::vector<const char*> existing;
        const char* next;
    } cases[] = {
        {{}, "New ORDERS Filter 1"},
        {{"New ORDERS Filter 1"}, "New ORDERS Filter 2"},
        {{"New ORDERS Filter 2"}, "New ORDERS Filter 1"},
    };
    for (const auto& c : cases) {
        std::vector<clsIndexFilterInfo> filters;
        for (const char* name : c.existing)
            filters.push_back(filter(name, "ORDERS", criteria({"0 1 3 000001"})));
        frmIndexFilterLogic l;
        l.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
        l.setIndexFilterCollection(filters);
        ASSERT_TRUE(l.Load());
        EXPECT_EQ(l.CurrentFilter(), c.next);
        // A fresh filter is listed directly below "(New Filter)", ahead of the filters that were
        // there before it.
        EXPECT_EQ(l.filterEntries().at(1), c.next);
    }
}

// Clearing the values only marks the filter as Empty. It stays in the collection until the user
// moves to another index, so values typed in again before that still have a filter to go to.
TEST_F(IndexFilterTest, AClearedFilterGoesAtTheNextSwitch)
{
    frmIndexFilterLogic& l =
        load({filter("BIG", "ORDERS", criteria({"0 5 3 001000"}))}, QStringLiteral("BIG"));
    l.grid().ClearValues();
    EXPECT_EQ(l.FilterState(), frmIndexFilterLogic::Empty);
    EXPECT_TRUE(names(l.IndexFilterCollection()).contains("BIG"));
    l.selectIndex(1);
    EXPECT_EQ(l.CurrentIndex(), "DATES");
    EXPECT_FALSE(names(l.IndexFilterCollection()).contains("BIG"));
}

// Names have to be unique over the whole collection and not just within one index: B belongs to
// DATES and still blocks a rename of A, which belongs to ORDERS. A refused rename puts the old
// text back and leaves the selection where it was.
TEST_F(IndexFilterTest, ARenameToAnotherFiltersNameIsRefusedAndOneThatGoesMovesLast)
{
    frmIndexFilterLogic& l = load({filter("A", "ORDERS", criteria({"1 1 3 X"})),
                                   filter("B", "DATES", criteria({"0 1 3 20010101"}))},
                                  QStringLiteral("A"));
    boxes_->answer(ui::vbOK);
    l.typeFilterName(QStringLiteral("B"));
    EXPECT_FALSE(l.cbIndexFilter_LostFocus());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Please enter a unique Index Filter name.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly + ui::vbExclamation);
    EXPECT_EQ(l.filterText(), "A");
    EXPECT_EQ(l.filterSelected(), 1);

    // A blank name is refused without a box.
    l.typeFilterName(QStringLiteral("  "));
    EXPECT_FALSE(l.cbIndexFilter_LostFocus());
    EXPECT_EQ(l.filterText(), "A");

    // An accepted rename takes the filter out and adds it again at the end, which turns A, B into
    // B, C. The last check on the boxes shows that neither this rename nor the blank name added
    // one to the first refusal.
    l.typeFilterName(QStringLiteral("C"));
    EXPECT_TRUE(l.cbIndexFilter_LostFocus());
    EXPECT_EQ(names(l.IndexFilterCollection()), (QStringList{"B", "C"}));
    EXPECT_EQ(l.filterEntries(), (QStringList{"(New Filter)", "C"}));
    EXPECT_EQ(l.IndexFilterName(), "C");
    EXPECT_EQ(boxes_->boxes().size(), 1u);
}

// An index name is one name whatever its letter case: the list offers it once, a filter of
// the index in another case goes with it, and a filter may not take an index's name, which
// the report window's mode list would take for the index.
TEST_F(IndexFilterTest, AnIndexNameInAnyLetterCaseIsTheOneIndex)
{
    // A third index that differs from the first only in letter case. The first spelling met is the
    // one kept, so the list still holds two entries.
    version_->indexes.push_back({u"orders", 3});
    struct Case {
        const char* what;
        std::vector<clsIndexFilterInfo> filters;
        const char* wanted;
        const char* index;
        QStringList entries;
    };
    const Case cases[] = {
        {"no filter, the index named in another case", {}, "dates", "DATES", {"(New Filter)"}},
        {"a filter of the index in another case",
         {filter("BIG", "dates", criteria({"0 1 3 20010101"}))},
         "BIG",
         "DATES",
         {"(New Filter)", "BIG"}},
    };
    for (const Case& c : cases) {
        frmIndexFilterLogic l;
        l.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
        l.setIndexFilterCollection(c.filters);
        l.setIndexFilterName(QString::fromLatin1(c.wanted));
        ASSERT_TRUE(l.Load()) << c.what;
        EXPECT_EQ(l.indexEntries(), (QStringList{"ORDERS", "DATES"})) << c.what;
        EXPECT_EQ(l.CurrentIndex(), QString::fromLatin1(c.index)) << c.what;
        QStringList entries = l.filterEntries();
        // Drops the fresh filters, whose generated names begin with "New ", so that both cases can
        // be compared by their lasting entries. "(New Filter)" begins with a bracket and stays.
        entries.removeIf([](const QString& e) { return e.startsWith(u"New "); });
        EXPECT_EQ(entries, c.entries) << c.what;
    }

    frmIndexFilterLogic& l =
        load({filter("A", "ORDERS", criteria({"1 1 3 X"}))}, QStringLiteral("A"));
    // Neither word is spelled as the index list shows it, so an exact comparison would let both
    // through. "Dates" is not even the index A belongs to: the name of whichever index is refused.
    for (const char* taken : {"Dates", "orders"}) {
        boxes_->answer(ui::vbOK);
        l.typeFilterName(QString::fromLatin1(taken));
        EXPECT_FALSE(l.cbIndexFilter_LostFocus()) << taken;
        EXPECT_EQ(l.filterText(), "A") << taken;
    }
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes()[1].text, "Please enter a unique Index Filter name.");
    EXPECT_EQ(names(l.IndexFilterCollection()), (QStringList{"A"}));
}

// OK is pressed without the name box losing focus first, so it has to carry out the pending rename
// itself before it reads the name to return. The criteria move to the new name unchanged, and "X"
// is not padded since CUSTOMER is text.
TEST_F(IndexFilterTest, OkWithATypedNameRenamesFirst)
{
    frmIndexFilterLogic& l =
        load({filter("A", "ORDERS", criteria({"1 1 3 X"}))}, QStringLiteral("A"));
    l.typeFilterName(QStringLiteral("RENAMED"));
    EXPECT_TRUE(l.btnOK_Click());
    EXPECT_EQ(l.IndexFilterName(), "RENAMED");
    EXPECT_EQ(names(l.IndexFilterCollection()), QStringList{"RENAMED"});
    EXPECT_EQ(addedTo(l.IndexFilterCollection()[0].IndexSearchColl),
              std::vector<std::string>{"1 1 3 X"});
}

// The logic edits a copy of each criteria collection, which the differing pointers show. Clearing,
// renaming and deleting therefore never reach the caller's objects, and Cancel has nothing to
// undo.
TEST_F(IndexFilterTest, CancelLeavesTheCallersFiltersAndTheirCriteria)
{
    const auto callersCriteria = criteria({"1 1 3 X"});
    const std::vector<clsIndexFilterInfo> caller = {filter("A", "ORDERS", callersCriteria)};
    frmIndexFilterLogic& l = load(caller, QStringLiteral("A"));
    EXPECT_NE(objectIn(l.IndexFilterCollection()[0].IndexSearchColl), callersCriteria.get());
    l.grid().ClearValues();
    l.typeFilterName(QStringLiteral("B"));
    (void)l.cbIndexFilter_LostFocus();
    l.btnDelete_Click();
    l.btnCancel_Click();
    EXPECT_FALSE(l.Ok());
    EXPECT_EQ(addedTo(callersCriteria), std::vector<std::string>{"1 1 3 X"});
    EXPECT_EQ(objectIn(caller[0].IndexSearchColl), callersCriteria.get());
}

// The seed has to be set before Load, where the first fresh filter takes the very object and not a
// copy. Since it brings a value, that filter counts as Kept and survives the move to "(New
// Filter)". The next one is therefore number 2, with a collection of its own holding the default
// rows.
TEST_F(IndexFilterTest, TheSeedIsTakenOnceAsTheSameObject)
{
    const auto seed = criteria({"0 1 3 000042"});
    logic_.setCriteriaColl(handleOf(seed));
    frmIndexFilterLogic& l = load();
    ASSERT_EQ(l.IndexFilterCollection().size(), 1u);
    EXPECT_EQ(objectIn(l.IndexFilterCollection()[0].IndexSearchColl), seed.get());
    EXPECT_EQ(l.FilterState(), frmIndexFilterLogic::Kept);
    EXPECT_EQ(l.grid().cell(1, 2), "000042");

    l.selectFilter(0);
    EXPECT_EQ(l.CurrentFilter(), "New ORDERS Filter 2");
    const clsIndexFilterInfo& second = l.IndexFilterCollection().back();
    EXPECT_NE(objectIn(second.IndexSearchColl), seed.get());
    EXPECT_EQ(addedTo(second.IndexSearchColl), (std::vector<std::string>{"0 1 1 ", "1 1 3 "}));
}

TEST_F(IndexFilterTest, DeleteOnTheLastEntrySelectsTheOneAbove)
{
    frmIndexFilterLogic& l = load({filter("A", "ORDERS", criteria({"1 1 3 X"})),
                                   filter("B", "ORDERS", criteria({"1 1 3 Y"}))},
                                  QStringLiteral("B"));
    ASSERT_EQ(l.filterEntries(), (QStringList{"(New Filter)", "A", "B"}));
    l.btnDelete_Click();
    EXPECT_EQ(l.filterEntries(), (QStringList{"(New Filter)", "A"}));
    EXPECT_EQ(l.CurrentFilter(), "A");
    EXPECT_EQ(l.grid().cell(1, 2), "X");

    // Above the last one is "(New Filter)": a new filter is made at once.
    l.btnDelete_Click();
    EXPECT_EQ(l.filterEntries(), (QStringList{"(New Filter)", "New ORDERS Filter 1"}));
    EXPECT_EQ(l.CurrentFilter(), "New ORDERS Filter 1");
    EXPECT_EQ(names(l.IndexFilterCollection()), QStringList{"New ORDERS Filter 1"});
}

// Load still succeeds when the version refuses to make a criteria collection. What must not happen
// is a half-made filter left in the list or the collection; with only "(New Filter)" selected, OK
// has nothing to return and the dialog stays open.
TEST_F(IndexFilterTest, ANewFilterThatCannotBeMadeLeavesNoEntry)
{
    version_->refuseCriteria = true;
    frmIndexFilterLogic& l = load();
    EXPECT_EQ(l.filterEntries(), QStringList{"(New Filter)"});
    EXPECT_EQ(l.filterSelected(), 0);
    EXPECT_TRUE(l.IndexFilterCollection().empty());
    EXPECT_FALSE(l.btnOK_Click());
    EXPECT_FALSE(l.Ok());
}

TEST_F(IndexFilterTest, ABadValueStopsOkWithItsBoxAndOpensItsEditor)
{
    frmIndexFilterLogic& l = load();
    l.selectIndex(1);
    // Written straight into the cell, so no editor is open beforehand and the one found open later
    // was opened by the refusal. The dates of this index are month first, and there is no month
    // 13.
    l.grid().setCell(1, 2, QStringLiteral("13/45/2001"));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(l.btnOK_Click());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].title, "Validation Error");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly + ui::vbCritical);
    EXPECT_EQ(l.grid().visibleEditor(), GridEditor::Value);
    EXPECT_EQ(l.grid().Row(), 1);
    // The refused filter holds no criteria collection, so a value that failed the check cannot be
    // sent by way of it.
    EXPECT_FALSE(l.IndexFilterCollection().back().IndexSearchColl);
}

TEST_F(IndexFilterTest, BrowseHandsTheFiltersCriteriaOverAndAPickClosesTheDialog)
{
    IndexBrowseRequest asked;
    IndexBrowseResult answer;
    // Both locals are captured by reference: the request can be looked at after each Browse, and
    // assigning to answer later changes what the next Browse gets back. The first answer is left
    // at its defaults, which stands for a browse closed without a pick.
    indexBrowseDialog().install([&](const IndexBrowseRequest& request) {
        asked = request;
        return answer;
    });
    frmIndexFilterLogic& l = load();
    l.grid().setCell(2, 2, QStringLiteral("SMITH"));
    EXPECT_FALSE(l.btnBrowse_Click());
    EXPECT_EQ(l.IndexOffset(), 0);
    EXPECT_FALSE(l.Ok());
    // The only row sent is still numbered 1. The number is the field's place in the index, not the
    // row's place among those filled in.
    EXPECT_EQ(addedTo(asked.criteria), std::vector<std::string>{"1 1 3 SMITH"});
    std::int32_t number = 0;
    ASSERT_TRUE(asked.index);
    (void)objectIn(asked.index)->get_IndexNumber(&number);
    EXPECT_EQ(number, 1);

    answer = {.Ok = true, .IndexOffset = 77, .Location = QStringLiteral("M")};
    EXPECT_TRUE(l.btnBrowse_Click());
    EXPECT_TRUE(l.Ok());
    EXPECT_EQ(l.IndexOffset(), 77);
    EXPECT_EQ(l.IndexFilterName(), "New ORDERS Filter 1");
}

// The same page mode outcome as with the logic alone, now through the widgets: the OK button has
// to close the dialog as accepted. Remove Row is disabled as long as no cell of the grid has been
// entered.
TEST_F(IndexFilterTest, TheDialogShowsTheListsAndClosesOnOk)
{
    frmIndexFilter dialog;
    dialog.logic().setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    dialog.logic().setIndexFilterName(QStringLiteral("Page Number"));
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.cbIndex().currentText(), "ORDERS");
    EXPECT_EQ(dialog.cbIndexFilter().currentText(), "New ORDERS Filter 1");
    EXPECT_EQ(dialog.cbFields().count(), 2);
    EXPECT_FALSE(dialog.button("btnRemoveRow").isEnabled());
    dialog.button("btnOK").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.logic().IndexFilterName(), "ORDERS");
}

// Load returns false after its box, which tells the caller not to show the dialog; Ok stays false,
// as after a Cancel.
TEST_F(IndexFilterTest, WithoutIndexesTheDialogClosesAtOnce)
{
    version_->indexes.clear();
    boxes_->answer(ui::vbOK);
    logic_.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    EXPECT_FALSE(logic_.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "No Index Definitions");
    EXPECT_FALSE(logic_.Ok());
}

// A list of indexes cut short is no shorter list to choose from: the indexes not reached, and
// their filters, could not be chosen.
TEST_F(IndexFilterTest, AnIndexListCutShortClosesTheDialogWithItsBox)
{
    version_->indexDefStepFailsAt = 1;
    boxes_->answer(ui::vbOK);
    logic_.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    logic_.setIndexFilterCollection({filter("Late", "DATES")});
    EXPECT_FALSE(logic_.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Cannnot Get Index Definitions");
    EXPECT_FALSE(logic_.Ok());
}

class IndexFilterFormTest : public IndexFilterTest, public ::testing::WithParamInterface<int> {
protected:
    // Set up after the base fixture and before the test body, so each dialog a test makes is built
    // and laid out at the resolution under test.
    gdi::ScopedDpi formDpi_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Dpi, IndexFilterFormTest, ::testing::Values(96, 144));

// Widget rows start at 0 and have no heading row, so widget row 0 is row 1 of the logic's grid.
// The cell shows "42" as typed; the padding to "000042" is done only when the criteria are stored
// on OK.
TEST_P(IndexFilterFormTest, ACellClickedTakesItsEditorWhichWritesBackWhenLeft)
{
    frmIndexFilter dialog;
    dialog.logic().setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    dialog.activateWindow();
    // Focus is only given within an active window, so the focus checks below would fail at random
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), &dialog.cbIndex());

    QTableWidget& grid = dialog.grdCriteria();
    ASSERT_EQ(grid.rowCount(), 2);
    const QRect value = grid.visualRect(grid.model()->index(0, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, value.center());
    QLineEdit& editor = dialog.edtSearchValue();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_EQ(editor.geometry().left(), value.left());
    QTest::keyClicks(&editor, QStringLiteral("42"));

    // Leaving it for another cell writes the value into its own.
    const QRect field = grid.visualRect(grid.model()->index(1, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, field.center());
    EXPECT_EQ(grid.item(0, 2)->text(), "42");
    EXPECT_TRUE(dialog.cbFields().isVisible());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(dialog.button("btnRemoveRow").isEnabled());

    dialog.button("btnOK").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(addedTo(dialog.logic().IndexFilterCollection()[0].IndexSearchColl),
              (std::vector<std::string>{"0 1 3 000042"}));
}

// Checks that the table's cursor and the logic's edit cell stay together when only the keyboard is
// used. Right, Right, Down leads to widget row 1, column 2, and Space opens the editor on logic
// row 2.
TEST_P(IndexFilterFormTest, KeysMoveTheCellThatSpaceAndTypingEdit)
{
    frmIndexFilter dialog;
    dialog.logic().setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    ASSERT_TRUE(dialog.Load());
    CriteriaGrid& logic = dialog.logic().grid();
    // Three rows are the heading and two of data. The cells are set in the logic behind the
    // widgets' back, so refresh has to run before the table shows them.
    logic.setRows(3);
    logic.setCell(1, 3, QStringLiteral("AND"));
    logic.setCell(2, 0, QStringLiteral("CUSTOMER"));
    logic.setCell(2, 1, QStringLiteral("="));
    logic.setCell(2, 3, QStringLiteral("END"));
    dialog.refresh();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTableWidget& grid = dialog.grdCriteria();
    grid.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &grid);

    // The cursor the user moved is the cell Space opens.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(&grid, key);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 2);
    QTest::keyClick(&grid, Qt::Key_Space);
    QLineEdit& editor = dialog.edtSearchValue();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_FALSE(dialog.cbFields().isVisible());
    EXPECT_EQ(logic.EditRow, 2);
    EXPECT_EQ(editor.geometry().topLeft(), grid.visualRect(grid.model()->index(1, 2)).topLeft());
    QTest::keyClicks(&editor, QStringLiteral("SMITH"));
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(grid.item(1, 2)->text(), "SMITH");
    EXPECT_TRUE(grid.item(0, 2)->text().isEmpty());

    // A value typed on the grid itself opens the editor of the cell and goes into it.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Up);
    // This key does two jobs: it opens the editor and is its first character. If it were used up
    // by the opening, the text below would be "2" and not "42".
    QTest::keyClick(&grid, Qt::Key_4);
    ASSERT_TRUE(editor.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), &editor);
    QTest::keyClick(&editor, Qt::Key_2);
    EXPECT_EQ(logic.EditRow, 1);
    EXPECT_EQ(editor.text(), "42");
    dialog.button("btnOK").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(addedTo(dialog.logic().IndexFilterCollection()[0].IndexSearchColl),
              (std::vector<std::string>{"0 1 1 000042", "1 1 3 SMITH"}));
}

// Keys the open editor does not use, and the wheel over it, move and scroll the table
// behind it: what was typed still goes into the cell the editor was opened on, and only there.
TEST_P(IndexFilterFormTest, AnOpenEditorsTextStaysInItsCellThroughKeysAndTheWheel)
{
    frmIndexFilter dialog;
    dialog.logic().setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    ASSERT_TRUE(dialog.Load());
    CriteriaGrid& logic = dialog.logic().grid();
    // Twelve rows of data under the heading, the last one closed with END and the others joined by
    // AND, give the table something to scroll while the editor is open.
    logic.setRows(13);
    for (std::int32_t row = 1; row < logic.Rows(); ++row) {
        logic.setCell(row, 0, QStringLiteral("CUSTOMER"));
        logic.setCell(row, 1, QStringLiteral("="));
        logic.setCell(row, 3,
                      row + 1 < logic.Rows() ? QStringLiteral("AND") : QStringLiteral("END"));
    }
    dialog.refresh();
    // An ASSERT that fails inside a helper only returns from that helper. This wrapper ends the
    // test as well, so the steps below do not run on a window that never became active.
    ASSERT_NO_FATAL_FAILURE(showAndActivate(dialog));
    QTableWidget& grid = dialog.grdCriteria();
    const QRect first = grid.visualRect(grid.model()->index(0, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, first.center());
    QLineEdit& editor = dialog.edtSearchValue();
    ASSERT_TRUE(editor.isVisible());
    QTest::keyClicks(&editor, QStringLiteral("SMITH"));
    ASSERT_NO_FATAL_FAILURE(keysAndWheelOverEditor(grid, editor));
    // The editor stays over its own cell as the table scrolls.
    EXPECT_EQ(editor.geometry().top(), grid.visualRect(grid.model()->index(0, 2)).top());
    QTest::keyClick(&editor, Qt::Key_Tab);
    // Goes through every row, since a value written to the wrong one would be as bad as a lost
    // one. The eleven rows left blank are not sent, so the first goes out with connector 3
    // although its cell says AND.
    for (int row = 0; row < grid.rowCount(); ++row)
        EXPECT_EQ(grid.item(row, 2)->text(), row == 0 ? "SMITH" : "") << row;

    dialog.button("btnOK").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(addedTo(dialog.logic().IndexFilterCollection()[0].IndexSearchColl),
              (std::vector<std::string>{"1 1 3 SMITH"}));
}

} // namespace
} // namespace desk::test
