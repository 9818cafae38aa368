// The index value browse: how a field's slice of an index value is shown, the rows listed,
// the picked row's offset and place, and the failures that close it at once.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/search/frmIndexBrowse.h"
#include "desk/search/frmIndexBrowseLogic.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Object.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

constexpr std::int32_t kYearFirstDate = 6; // YYYY/MM/DD: stored as YYYYMMDD like every date

// Calls shownText directly, with no version or index, so a wrong text here is a formatting fault
// and not one of listing or cutting.
TEST(IndexBrowseTextTest, AFieldsSliceIsShownByItsType)
{
    // A number keeps the width of its trimmed slice, with spaces for the leading zeros: "  0042"
    // trims to four characters and gives "  42". Halves go to the even neighbour, so 12.5 shows 12
    // but 13.5 shows 14. Eleven digits, too many for 32 bits, must come through unharmed. The date
    // is shown month first although its field type is year first, and text loses only its outer
    // spaces.
    const struct {
        const char* slice;
        std::int32_t type;
        const char* shown;
    } cases[] = {
        {"000123", kNumericField, "   123"},
        {"  0042", kNumericField, "  42"},
        {"12.5", kNumericField, "  12"},
        {"13.5", kNumericField, "  14"},
        {"-7", kNumericField, "-7"},
        {"99999999999", kNumericField, "99999999999"},
        {"12A", kNumericField, "12A"},
        {"", kNumericField, ""},
        {"20010307", kYearFirstDate, "03/07/2001"},
        {" AB C  ", kTextField, "AB C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slice);
        EXPECT_EQ(frmIndexBrowseLogic::shownText(QString::fromLatin1(c.slice), c.type),
                  QString::fromLatin1(c.shown));
    }
}

class IndexBrowseTest : public DeskTest {
protected:
    IndexBrowseTest()
    {
        // Each value is one unbroken string that the index's field lengths cut up: 6 for ORDER, 8
        // for REGION and 8 for DAY, 22 characters in all. The padding after the region is
        // therefore needed, or the date would be cut at the wrong place. The number beside each
        // value is the offset a pick must return.
        version_->indexValues = {{u"000123NORTH   20010307", 11},
                                 {u"000124SOUTH   20010308", 22},
                                 {u"00012XEAST    20010309", 33}};
    }

    // Hands over the inputs before Load, which refuses to go on without a version or an index. The
    // criteria may be left empty.
    frmIndexBrowseLogic& load(const com::ComPtr<qvlink::ISearchCriteriaCollection>& criteria = {})
    {
        logic_.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
        logic_.setReportIndex(handleOf<qvlink::IIndexDef>(index_.get()));
        logic_.setSearchCollection(handleOf(criteria));
        EXPECT_TRUE(logic_.Load());
        return logic_;
    }

    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>();
    // The 3 given here is the number that the tests find again after GetFirstIndex in the
    // version's log.
    com::ComPtr<FakeIndexDef> index_ = com::makeObject<FakeIndexDef>(
        u"ORDERS", 3,
        std::vector<FakeField>{
            {u"ORDER", kNumericField, 6}, {u"REGION", kTextField, 8}, {u"DAY", kYearFirstDate, 8}});
    frmIndexBrowseLogic logic_;
};

TEST_F(IndexBrowseTest, EveryValueIsListedOneTextAField)
{
    frmIndexBrowseLogic& l = load();
    EXPECT_EQ(l.headers(), (QStringList{"ORDER", "REGION", "DAY"}));
    // Stops the test if rows are missing, since they are indexed directly below.
    ASSERT_EQ(l.rows().size(), 3u);
    EXPECT_EQ(l.rows()[0].texts, (QStringList{"   123", "NORTH", "03/07/2001"}));
    // A value that is no number is listed as it stands, and the listing goes on past it.
    EXPECT_EQ(l.rows()[2].texts, (QStringList{"00012X", "EAST", "03/09/2001"}));
    // No criteria were set, so the second number is 0.
    EXPECT_EQ(version_->log.back(), "GetFirstIndex 3 0 criteria");
}

TEST_F(IndexBrowseTest, ThePickGivesItsOffsetAndPlace)
{
    frmIndexBrowseLogic& l = load();
    // Row 1 exists, so it is the false flag alone that refuses this pick; the next line refuses a
    // row below the range although the flag is true.
    EXPECT_FALSE(l.pick(1, false)) << "no row is selected";
    EXPECT_FALSE(l.pick(-1, true));
    EXPECT_FALSE(l.Ok());
    // A refused pick leaves the offset at 0 and the place empty.
    EXPECT_EQ(l.IndexOffset(), 0);
    EXPECT_EQ(l.Location(), "");
    // The place depends on where the row stands in the list: F for the first, L for the last and M
    // for one between. The same logic is picked from three times, so a later pick must replace the
    // earlier result.
    const struct {
        std::int32_t row;
        std::int32_t offset;
        const char* location;
    } cases[] = {{0, 11, "F"}, {1, 22, "M"}, {2, 33, "L"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(l.pick(c.row, true));
        EXPECT_TRUE(l.Ok());
        EXPECT_EQ(l.IndexOffset(), c.offset);
        EXPECT_EQ(l.Location(), c.location);
    }

    // A single row is both first and last, and F must win.
    version_->indexValues.resize(1);
    frmIndexBrowseLogic single;
    single.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    single.setReportIndex(handleOf<qvlink::IIndexDef>(index_.get()));
    ASSERT_TRUE(single.Load());
    EXPECT_TRUE(single.pick(0, true));
    EXPECT_EQ(single.Location(), "F");
}

TEST_F(IndexBrowseTest, TheCriteriaAreHandedToTheVersion)
{
    const auto criteria = com::makeObject<FakeCriteria>();
    criteria->added = {"1 7 3 NO"};
    (void)load(criteria);
    // The one entry added to the criteria turns the second number from 0 into 1.
    EXPECT_EQ(version_->log.back(), "GetFirstIndex 3 1 criteria");
}

TEST_F(IndexBrowseTest, MissingInputsAndNoValuesCloseItWithTheirBoxes)
{
    // A missing object is a critical error, while a search without matches only gets an
    // exclamation.
    const struct {
        bool version;
        bool index;
        bool values;
        const char* text;
        std::int32_t style;
    } cases[] = {
        {false, true, true, "Internal error, ReportVersion object is required.",
         ui::vbOKOnly + ui::vbCritical},
        {true, false, true, "Internal error, ReportIndex object is required.",
         ui::vbOKOnly + ui::vbCritical},
        {true, true, false, "No matching Index values found.", ui::vbOKOnly + ui::vbExclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The values stay cleared for the rest of the test, so a case that needs them has to stand
        // before this one.
        if (!c.values) version_->indexValues.clear();
        // A new logic for each case keeps the handles of the case before from filling in for the
        // missing one.
        frmIndexBrowseLogic l;
        if (c.version) l.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
        if (c.index) l.setReportIndex(handleOf<qvlink::IIndexDef>(index_.get()));
        // The answer must be waiting before Load, because the box comes up inside that call.
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(l.Load());
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text, c.text);
        EXPECT_EQ(boxes_->boxes().back().style, c.style);
        EXPECT_FALSE(l.Ok());
    }
}

TEST_F(IndexBrowseTest, FieldsThatCannotBeReadCloseItWithTheirBoxes)
{
    // The first walk gives the columns; every value is cut by a walk of its own.
    const struct {
        // With 0 the walk for the columns fails. With 2 the columns are already known and a
        // value's own walk fails, which has a different text.
        int walks;
        const char* text;
    } cases[] = {{0, "Error getting index field information for browse."},
                 {2, "Critical error getting field information for browse."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        index_->walksBeforeFailure = c.walks;
        frmIndexBrowseLogic l;
        l.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
        l.setReportIndex(handleOf<qvlink::IIndexDef>(index_.get()));
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(l.Load());
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text, c.text);
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly + ui::vbCritical);
        EXPECT_FALSE(l.Ok());
    }
}

// A walk of the fields cut short is no shorter list of fields: the values would be cut into
// too few columns, or the columns of a value shifted.
TEST_F(IndexBrowseTest, AFieldWalkCutShortIsReportedAndNothingIsListed)
{
    // Here the walk starts and breaks off at a step, yet it must end in the same box as a walk
    // that fails outright.
    index_->fieldStepFailsAt = 1;
    logic_.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    logic_.setReportIndex(handleOf<qvlink::IIndexDef>(index_.get()));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(logic_.Load());
    // Exactly one box: the failure must not be followed by a second one about missing values.
    ASSERT_EQ(boxes_->boxes().size(), 1U);
    EXPECT_EQ(boxes_->boxes().back().text, "Error getting index field information for browse.");
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly + ui::vbCritical);
    EXPECT_FALSE(logic_.Ok());
}

// A value list the version could not read, at its first value or midway, is reported as such: it
// is neither a list without matches nor a shorter list to pick from.
TEST_F(IndexBrowseTest, AValueListThatCannotBeReadIsReportedAndNothingIsPicked)
{
    // With 0 not even the first value is read; with 2 the failure comes after part of the list of
    // three has been delivered.
    for (const std::int32_t calls : {0, 2}) {
        SCOPED_TRACE(calls);
        version_->valueCallsBeforeFailure = calls;
        frmIndexBrowseLogic l;
        l.setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
        l.setReportIndex(handleOf<qvlink::IIndexDef>(index_.get()));
        // The boxes of the earlier round are still in the list, so the count is compared with the
        // one taken before this Load.
        const std::size_t seen = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(l.Load());
        ASSERT_EQ(boxes_->boxes().size(), seen + 1);
        EXPECT_EQ(boxes_->boxes().back().text, "The index values could not be read.");
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly + ui::vbCritical);
        EXPECT_FALSE(l.Ok());
    }
}

TEST_F(IndexBrowseTest, OneFieldTakesTheWholeWidthAndCancelPicksNothing)
{
    // The only field covers the first 6 of the 22 characters, so "000123" is shown and the rest of
    // the value is left out.
    const auto one = com::makeObject<FakeIndexDef>(
        u"ORDER", 3, std::vector<FakeField>{{u"ORDER", kNumericField, 6}});
    frmIndexBrowse dialog;
    dialog.logic().setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    dialog.logic().setReportIndex(handleOf<qvlink::IIndexDef>(one.get()));
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    QTreeWidget& list = dialog.lvIndexValues();
    EXPECT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "   123");
    EXPECT_EQ(list.columnWidth(0), list.viewport()->width());
    // Qt ignores click() on a disabled button, so the handler is called directly below to reach
    // its own check for a selected row.
    EXPECT_FALSE(dialog.btnOK().isEnabled());

    // OK without a selected row does nothing and the window stays.
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.btnCancel().click();
    EXPECT_FALSE(dialog.logic().Ok());
    EXPECT_EQ(dialog.logic().IndexOffset(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(IndexBrowseTest, ManyFieldsEachGetAColumn)
{
    // Twelve fields of two characters: the value runs "VAVB" up to "VL", and the last column, at
    // index 11, must get the last two of its 24 characters.
    std::vector<FakeField> fields;
    std::u16string value;
    for (int k = 0; k < 12; ++k) {
        fields.push_back({u"F" + std::u16string(1, char16_t(u'A' + k)), kTextField, 2});
        value += u"V" + std::u16string(1, char16_t(u'A' + k));
    }
    version_->indexValues = {{value, 5}};
    frmIndexBrowse dialog;
    dialog.logic().setVersion(handleOf<qvlink::IReportVersion>(version_.get()));
    // The ComPtr that makes this index is a temporary and gone at the end of the statement, so the
    // test relies on the handle keeping the index alive until Load walks its fields.
    dialog.logic().setReportIndex(
        handleOf<qvlink::IIndexDef>(com::makeObject<FakeIndexDef>(u"WIDE", 4, fields).get()));
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.lvIndexValues().columnCount(), 12);
    EXPECT_EQ(dialog.lvIndexValues().topLevelItem(0)->text(11), "VL");
}

} // namespace
} // namespace desk::test
