// Index mode: the field slots, the criteria the browse boxes give, Clear, the filters, and
// what a failed switch or a bad date leaves.
#include "desk/common/StoredText.h"
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/SearchOpeners.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <algorithm>

namespace desk::test {
namespace {

SearchCriteriaCollectionHandle criteriaHandle(const com::ComPtr<FakeCriteria>& criteria)
{
    return handleOf<qvlink::ISearchCriteriaCollection>(criteria.get());
}

constexpr std::int32_t kNumericType = 1;
constexpr std::int32_t kDateType = 4; // MM/DD/YYYY
constexpr std::int32_t kTextType = 2;

class IndexModeTest : public ReportWindowTest {
protected:
    IndexModeTest()
    {
        version_->indexes = {{u"ACCOUNT", 1}, {u"ORDER", 2}, {u"SIX", 3}, {u"EMPTY", 4}};
        version_->indexFields[1] = {{u"ACCOUNT", kNumericType, 6}};
        version_->indexFields[2] = {{u"REGION", kTextType, 8},
                                    {u"AMOUNT", kNumericType, 6},
                                    {u"DATE", kDateType, 10},
                                    {u"CLERK", kTextType, 4}};
        version_->indexFields[3] = {{u"F1"}, {u"F2"}, {u"F3"}, {u"F4"}, {u"F5"}, {u"F6"}};
        // A value the criteria the tests apply admit, unless they say none match.
        version_->indexValues = {{u"000042", 1}};
    }

    frmReportView* window()
    {
        if (!window_) {
            window_ = open(version_.get());
            window_->Activate();
        }
        return window_;
    }
    void choose(const QString& mode)
    {
        QComboBox& modes = window()->cbIndexMode();
        modes.setCurrentIndex(modes.findText(mode));
        window()->cbIndexMode_Click();
    }
    // Types the values into the boxes from 0 on ("" leaves a box empty) and applies them.
    void apply(std::initializer_list<const char*> values)
    {
        std::size_t k = 0;
        for (const char* value : values)
            window()->edtIndexField(k++).setText(QString::fromLatin1(value));
        window()->filters().ApplyIndexCriteria();
    }
    std::vector<std::string> lastCriteria() const
    {
        return version_->criteriaMade.empty() ? std::vector<std::string>{}
                                              : version_->criteriaMade.back()->added;
    }
    std::size_t logged(const std::string& call) const
    {
        return static_cast<std::size_t>(
            std::count(version_->log.begin(), version_->log.end(), call));
    }
    bool browseEnabled(const char* key)
    {
        return window()->commandEnabled(QStringLiteral("Browse.") + key);
    }

    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>(10);
    frmReportView* window_ = nullptr;
};

TEST_F(IndexModeTest, TheBoxesGiveOneCriterionEachWithNumbersPaddedAndDatesAsYearMonthDay)
{
    struct Case {
        const char* index;
        std::vector<const char*> boxes;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"ACCOUNT", {"42"}, {"0 1 3 000042"}},
        {"ACCOUNT", {"1234567"}, {"0 1 3 1234567"}},
        {"ORDER", {"", "", "03/07/2001"}, {"2 1 3 20010307"}},
        {"ORDER", {"", "", "03-07-2001"}, {"2 1 3 20010307"}},
        {"ORDER", {"", "", " 3/07/2001"}, {"2 1 3 20010307"}},
        {"ORDER",
         {"NORTH  ", "", "12/31/1999", " AB"},
         {"0 1 1 NORTH", "2 1 1 19991231", "3 1 3  AB"}},
        {"ORDER", {"", "7", "", ""}, {"1 1 3 000007"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index + std::string(" ") + c.sent.front());
        choose(QStringLiteral("Page Number"));
        choose(QString::fromLatin1(c.index));
        std::size_t k = 0;
        for (const char* value : c.boxes)
            window()->edtIndexField(k++).setText(QString::fromLatin1(value));
        window()->filters().ApplyIndexCriteria();
        EXPECT_EQ(lastCriteria(), c.sent);
        EXPECT_EQ(objectIn(window()->state().IndexCriteria), version_->criteriaMade.back().get());
        EXPECT_FALSE(browseEnabled("Apply"));
        EXPECT_TRUE(browseEnabled("Clear"));
    }
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(IndexModeTest, EnteringAnIndexLaysOutOneSlotAFieldAndFiveAtMost)
{
    choose(QStringLiteral("SIX"));
    frmReportView& w = *window();
    EXPECT_TRUE(w.state().InIndexMode);
    EXPECT_EQ(w.btnGoTo().text(), "List");
    EXPECT_EQ(w.btnGoTo().toolTip(), "Show Browse List");
    EXPECT_FALSE(w.tbBrowseToolbar().isHidden());
    EXPECT_TRUE(w.tbFindToolbar().isHidden());
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_TRUE(w.indexFieldSlotVisible(k));
        EXPECT_EQ(w.lblIndexField(k).text(), QStringLiteral("F%1:").arg(k + 1));
        w.edtIndexField(k).setText(QStringLiteral("V%1").arg(k));
    }
    EXPECT_TRUE(browseEnabled("Apply"));
    w.filters().ApplyIndexCriteria();
    EXPECT_EQ(lastCriteria(), (std::vector<std::string>{"0 1 1 V0", "1 1 1 V1", "2 1 1 V2",
                                                        "3 1 1 V3", "4 1 3 V4"}));

    // Fewer fields hide the other slots, and a new mode empties the boxes it shows.
    choose(QStringLiteral("ACCOUNT"));
    EXPECT_TRUE(w.indexFieldSlotVisible(0));
    EXPECT_FALSE(w.indexFieldSlotVisible(1));
    EXPECT_EQ(w.edtIndexField(0).text(), "");
    EXPECT_FALSE(browseEnabled("Apply"));
    EXPECT_FALSE(browseEnabled("Clear"));
    // An index without fields has no browse toolbar.
    choose(QStringLiteral("EMPTY"));
    EXPECT_TRUE(w.tbBrowseToolbar().isHidden());
}

// However wide the window, each field's label stands right before its box, as the slots
// are laid out one after another.
TEST_F(IndexModeTest, EachFieldLabelStandsRightBeforeItsBox)
{
    choose(QStringLiteral("ORDER"));
    frmReportView& w = *window();
    w.resize(1600, 600);
    w.show();
    QCoreApplication::processEvents();
    int previousEnd = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const QLabel& label = w.lblIndexField(k);
        const QLineEdit& box = w.edtIndexField(k);
        ASSERT_TRUE(label.isVisible());
        ASSERT_TRUE(box.isVisible());
        const int labelLeft = label.mapTo(&w, QPoint(0, 0)).x();
        const int labelEnd = label.mapTo(&w, QPoint(label.width(), 0)).x();
        const int boxLeft = box.mapTo(&w, QPoint(0, 0)).x();
        EXPECT_EQ(label.width(), label.sizeHint().width());
        EXPECT_GE(boxLeft, labelEnd);
        EXPECT_LE(boxLeft - labelEnd, label.fontMetrics().averageCharWidth() * 2);
        EXPECT_GT(labelLeft, previousEnd);
        previousEnd = box.mapTo(&w, QPoint(box.width(), 0)).x();
    }
}

// A window too narrow for the slots still gives the user every box: the browse bar's overflow
// offers each as its label and a box that edits the slot's, Enter there applying the filter.
TEST_F(IndexModeTest, ANarrowWindowOffersTheBoxesInTheBrowseBarsOverflow)
{
    choose(QStringLiteral("ORDER"));
    frmReportView& w = *window();
    w.resize(200, 400);
    w.show();
    auto* more =
        w.tbBrowseToolbar().findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(more, nullptr);
    // The bar is laid out as the window's events run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }));
    ASSERT_FALSE(w.edtIndexField(0).isVisible()) << "no room for the first slot";
    QMenu* overflow = more->menu();
    ASSERT_NE(overflow, nullptr);
    overflow->popup(more->mapToGlobal(QPoint(0, more->height())));
    ASSERT_TRUE(overflow->isVisible());
    // Each shown field's entry, by the label the slot shows; the hidden fifth slot has none.
    QStringList captions;
    QLineEdit* first = nullptr;
    for (QLabel* label : overflow->findChildren<QLabel*>())
        if (label->isVisible()) {
            captions << label->text();
            if (label->text() == QLatin1String("REGION:"))
                first = qobject_cast<QLineEdit*>(label->buddy());
        }
    EXPECT_EQ(captions, (QStringList{"REGION:", "AMOUNT:", "DATE:", "CLERK:"}));
    ASSERT_NE(first, nullptr);

    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClicks(first, QStringLiteral("NORTH"));
    EXPECT_EQ(w.edtIndexField(0).text(), QStringLiteral("NORTH")) << "typed into the slot's box";
    EXPECT_TRUE(browseEnabled("Apply"));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_FALSE(overflow->isVisible());
    EXPECT_EQ(lastCriteria(), std::vector<std::string>{"0 1 3 NORTH"});
    EXPECT_TRUE(boxes_->boxes().empty());
    w.hide();
}

TEST_F(IndexModeTest, EnterInABoxAppliesOnlyWhileApplyIsEnabled)
{
    choose(QStringLiteral("ACCOUNT"));
    window()->filters().edtIndexField_Enter();
    EXPECT_TRUE(version_->criteriaMade.empty());
    window()->edtIndexField(0).setText(QStringLiteral("5"));
    window()->filters().edtIndexField_Enter();
    EXPECT_EQ(lastCriteria(), std::vector<std::string>{"0 1 3 000005"});
}

TEST_F(IndexModeTest, AnEmptyApplyReopensTheIndexWithoutCriteria)
{
    choose(QStringLiteral("ACCOUNT"));
    apply({"42"});
    ASSERT_TRUE(window()->state().IndexCriteria);
    const std::size_t opened = logged("OpenIndex 1");
    const std::size_t searched = logged("GetIndexPage 1 criteria");
    window()->filters().tbBrowseToolbar_ButtonClick(QStringLiteral("Clear"));
    EXPECT_EQ(window()->edtIndexField(0).text(), "");
    EXPECT_EQ(logged("OpenIndex 1"), opened + 1);
    EXPECT_EQ(logged("GetIndexPage 1 criteria"), searched);
    EXPECT_EQ(objectIn(window()->state().IndexCriteria), nullptr);
    EXPECT_FALSE(browseEnabled("Clear"));
    EXPECT_FALSE(browseEnabled("Apply"));
    EXPECT_EQ(version_->log.back(), "GetFirstIndexPage");
}

TEST_F(IndexModeTest, CriteriaThatMatchNothingKeepTheCriteriaInForce)
{
    choose(QStringLiteral("ACCOUNT"));
    apply({"42"});
    const auto before = window()->state().IndexCriteria;
    const std::size_t opened = logged("OpenIndex 1");
    const std::size_t searched = logged("GetIndexPage 1 criteria");
    version_->criteriaMatch = false;
    boxes_->answer(ui::vbOK);
    apply({"43"});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "No matching index values found.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly + ui::vbInformation);
    EXPECT_EQ(version_->log.back(), "GetFirstIndex 1 1 criteria");
    EXPECT_EQ(window()->state().IndexCriteria, before);
    EXPECT_EQ(logged("OpenIndex 1"), opened) << "the viewer's index and place are untouched";
    EXPECT_EQ(logged("GetIndexPage 1 criteria"), searched);
    EXPECT_TRUE(browseEnabled("Apply"));

    // Once they match, they are applied.
    version_->criteriaMatch = true;
    apply({"42"});
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(logged("OpenIndex 1"), opened + 1);
    EXPECT_EQ(objectIn(window()->state().IndexCriteria), version_->criteriaMade.back().get());
    EXPECT_FALSE(browseEnabled("Apply"));
}

TEST_F(IndexModeTest, ABadDateStopsApplyBeforeTheViewerIsTouched)
{
    choose(QStringLiteral("ORDER"));
    apply({"NORTH"});
    const auto before = window()->state().IndexCriteria;
    const auto made = version_->criteriaMade.size();
    const auto calls = version_->log.size();
    boxes_->answer(ui::vbOK);
    apply({"SOUTH", "", "02/30/2001"});
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Please enter a valid date value in the format "
                                       "(MM/DD/YYYY) or (MM-DD-YYYY).");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly + ui::vbExclamation);
    EXPECT_EQ(version_->log.size(), calls) << "the index was not reopened";
    EXPECT_EQ(version_->criteriaMade.size(), made);
    EXPECT_EQ(window()->state().IndexCriteria, before);
}

// A value with a character the code page lacks would be searched with "?" in its place,
// which may match other values: it is refused as a stored text is, in a text, numeric or
// date box, before the viewer is touched; the value mended, it is searched.
TEST_F(IndexModeTest, AValueOutsideTheCodePageStopsApplyBeforeTheViewerIsTouched)
{
    choose(QStringLiteral("ORDER"));
    apply({"NORTH"});
    const auto before = window()->state().IndexCriteria;
    for (const std::size_t slot : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(slot);
        const auto made = version_->criteriaMade.size();
        const auto calls = version_->log.size();
        const std::size_t boxesBefore = boxes_->boxes().size();
        for (std::size_t k = 0; k < 4; ++k)
            window()->edtIndexField(k).setText(k == slot ? QStringLiteral("N\u0141") : QString());
        boxes_->answer(ui::vbOK);
        window()->filters().ApplyIndexCriteria();
        ASSERT_EQ(boxes_->boxes().size(), boxesBefore + 1);
        EXPECT_EQ(boxes_->boxes().back().text, unstorableTextBox(QStringLiteral("\u0141")).text);
        EXPECT_EQ(version_->log.size(), calls) << "the index was not reopened";
        EXPECT_EQ(version_->criteriaMade.size(), made);
        EXPECT_EQ(window()->state().IndexCriteria, before);
    }
    apply({"SOUTH", "", "", ""});
    EXPECT_EQ(lastCriteria(), std::vector<std::string>{"0 1 3 SOUTH"});
}

TEST_F(IndexModeTest, BackToPageNumbersKeepsTheReportPageShown)
{
    // The index's first page lies on report page 3.
    version_->firstIndexPage = 3;
    window()->mnuEditGotoNext_Click();
    choose(QStringLiteral("ACCOUNT"));
    EXPECT_EQ(window()->QvLens1().pageNumber(), 3);
    choose(QStringLiteral("Page Number"));
    EXPECT_EQ(version_->log.back(), "GetPage 3");
    EXPECT_FALSE(window()->state().InIndexMode);
    EXPECT_EQ(window()->btnGoTo().text(), "GoTo");
    EXPECT_EQ(window()->btnGoTo().toolTip(), "GoTo Page");
    EXPECT_TRUE(window()->tbBrowseToolbar().isHidden());
    EXPECT_FALSE(window()->tbFindToolbar().isHidden());
    EXPECT_EQ(objectIn(window()->state().IndexCriteria), nullptr);
}

TEST_F(IndexModeTest, AnIndexThatCannotBeOpenedLeavesTheModeInForce)
{
    version_->unopenable = {2};
    choose(QStringLiteral("ACCOUNT"));
    apply({"42"});
    const auto criteria = window()->state().IndexCriteria;
    const std::size_t searched = logged("GetIndexPage 1 criteria");
    boxes_->answer(ui::vbOK);
    choose(QStringLiteral("ORDER"));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Error opening index");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly);
    frmReportView& w = *window();
    EXPECT_EQ(w.state().CurrentIndexMode, "ACCOUNT");
    EXPECT_EQ(w.cbIndexMode().currentText(), "ACCOUNT");
    EXPECT_EQ(w.state().IndexCriteria, criteria);
    EXPECT_EQ(logged("GetIndexPage 1 criteria"), searched + 1) << "the criteria are in force again";
    EXPECT_FALSE(w.tbBrowseToolbar().isHidden());
    EXPECT_TRUE(w.tbFindToolbar().isHidden());
    EXPECT_EQ(w.edtIndexField(0).text(), "42");
    // Choosing it again tries again.
    boxes_->answer(ui::vbOK);
    choose(QStringLiteral("ORDER"));
    EXPECT_EQ(logged("OpenIndex 2"), 2u);
    EXPECT_EQ(boxes_->boxes().size(), 2u);
}

TEST_F(IndexModeTest, AFilterShowsItsIndexFieldsGreyAndSearchesItsCriteria)
{
    const auto criteria = com::makeObject<FakeCriteria>();
    criteria->added = {"0 1 3 000042"};
    frmReportView& w = *window();
    w.state().IndexFilters = {{.IndexSearchColl = criteriaHandle(criteria),
                               .FilterName = QStringLiteral("BIG ORDERS"),
                               .IndexName = QStringLiteral("ORDER")},
                              {.IndexSearchColl = criteriaHandle(criteria),
                               .FilterName = QStringLiteral("LOST"),
                               .IndexName = QStringLiteral("GONE")}};
    w.filters().FillIndexModeList();
    choose(QStringLiteral("BIG ORDERS"));
    EXPECT_TRUE(w.state().InIndexMode);
    EXPECT_EQ(w.state().CurrentIndexMode, "BIG ORDERS");
    EXPECT_EQ(logged("GetIndexPage 1 criteria"), 1u);
    EXPECT_EQ(objectIn(w.state().IndexCriteria), nullptr);
    EXPECT_EQ(w.lblIndexField(3).text(), "CLERK:");
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_FALSE(w.edtIndexField(k).isEnabled());
    EXPECT_FALSE(browseEnabled("Apply"));
    EXPECT_FALSE(browseEnabled("Clear"));

    // A filter of an index the version lacks keeps the mode in force.
    boxes_->answer(ui::vbOK);
    choose(QStringLiteral("LOST"));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "No current index.");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly + ui::vbExclamation);
    EXPECT_EQ(w.state().CurrentIndexMode, "BIG ORDERS");
    EXPECT_EQ(w.cbIndexMode().currentText(), "BIG ORDERS");
}

// An index name is one name whatever its letter case: a second definition of it is not
// offered, and a filter of the index in another case searches that index.
TEST_F(IndexModeTest, AnIndexNameInAnyLetterCaseIsTheOneIndex)
{
    version_->indexes.push_back({u"order", 5});
    const auto criteria = com::makeObject<FakeCriteria>();
    criteria->added = {"0 1 3 000042"};
    frmReportView& w = *window();
    w.state().IndexFilters = {{.IndexSearchColl = criteriaHandle(criteria),
                               .FilterName = QStringLiteral("BIG ORDERS"),
                               .IndexName = QStringLiteral("Order")}};
    w.filters().FillIndexModeList();
    QStringList modes;
    for (int i = 0; i < w.cbIndexMode().count(); ++i)
        modes << w.cbIndexMode().itemText(i);
    EXPECT_EQ(modes,
              (QStringList{"Page Number", "ACCOUNT", "ORDER", "SIX", "EMPTY", "BIG ORDERS"}));
    choose(QStringLiteral("BIG ORDERS"));
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(w.state().InIndexMode);
    EXPECT_GE(logged("OpenIndex 2"), 1u);
    EXPECT_EQ(logged("OpenIndex 5"), 0u);
    EXPECT_EQ(logged("GetIndexPage 1 criteria"), 1u);
    EXPECT_EQ(w.lblIndexField(3).text(), "CLERK:");
}

TEST_F(IndexModeTest, ListBrowsesTheCriteriaInForceAndFollowsThePlaceOfThePick)
{
    IndexBrowseRequest asked;
    IndexBrowseResult answer{.Ok = true, .IndexOffset = 5, .Location = QStringLiteral("L")};
    indexBrowseDialog().install([&](const IndexBrowseRequest& request) {
        asked = request;
        return answer;
    });
    choose(QStringLiteral("ORDER"));
    apply({"NORTH"});
    frmReportView& w = *window();
    EXPECT_TRUE(w.btnGoTo().isEnabled());
    w.btnGoTo().click();
    ASSERT_TRUE(asked.index);
    std::int32_t number = 0;
    (void)objectIn(asked.index)->get_IndexNumber(&number);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(objectIn(asked.criteria), objectIn(w.state().IndexCriteria));
    EXPECT_EQ(objectIn(asked.version), static_cast<qvlink::IReportVersion*>(version_.get()));
    EXPECT_TRUE(w.commandEnabled("Standard.First"));
    EXPECT_FALSE(w.commandEnabled("Standard.Last"));

    // The first listed value: First and Previous go off; Edit > Browse Index Filter is List.
    answer.Location = QStringLiteral("F");
    w.menu(QStringLiteral("mnuEditBrowse")).click();
    EXPECT_FALSE(w.commandEnabled("Standard.First"));
    EXPECT_TRUE(w.commandEnabled("Standard.Last"));

    // A filter's own criteria are browsed.
    const auto criteria = com::makeObject<FakeCriteria>();
    criteria->added = {"0 1 3 NORTH"};
    w.state().IndexFilters = {{.IndexSearchColl = criteriaHandle(criteria),
                               .FilterName = QStringLiteral("NORTH"),
                               .IndexName = QStringLiteral("ORDER")}};
    w.filters().FillIndexModeList();
    choose(QStringLiteral("NORTH"));
    w.btnGoTo().click();
    EXPECT_EQ(objectIn(asked.criteria),
              static_cast<qvlink::ISearchCriteriaCollection*>(criteria.get()));
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(IndexModeTest, EditIndexFiltersTakesTheDialogsFiltersAndShowsItsChoice)
{
    IndexFilterRequest asked;
    IndexFilterResult answer;
    indexFilterDialog().install([&](const IndexFilterRequest& request) {
        asked = request;
        return answer;
    });
    frmReportView& w = *window();
    choose(QStringLiteral("ACCOUNT"));
    apply({"42"});
    const auto seed = w.state().IndexCriteria;

    // Cancelled: nothing changes.
    EXPECT_FALSE(w.filters().EditIndexFilters());
    EXPECT_EQ(asked.filterName, "ACCOUNT");
    EXPECT_EQ(objectIn(asked.seed), objectIn(seed));
    EXPECT_EQ(w.state().CurrentIndexMode, "ACCOUNT");
    EXPECT_EQ(w.cbIndexMode().count(), 5);

    const auto criteria = com::makeObject<FakeCriteria>();
    criteria->added = {"0 1 3 000042"};
    answer = {.Ok = true,
              .filters = {{.IndexSearchColl = criteriaHandle(criteria),
                           .FilterName = QStringLiteral("FORTY TWO"),
                           .IndexName = QStringLiteral("ACCOUNT"),
                           .IndexNumber = 1}},
              .filterName = QStringLiteral("FORTY TWO")};
    const std::size_t searched = logged("GetIndexPage 1 criteria");
    w.menu(QStringLiteral("mnuEditIndexFilter")).click();
    EXPECT_EQ(w.cbIndexMode().count(), 6);
    EXPECT_EQ(w.cbIndexMode().currentText(), "FORTY TWO");
    EXPECT_EQ(w.state().CurrentIndexMode, "FORTY TWO");
    ASSERT_EQ(w.state().IndexFilters.size(), 1u);
    EXPECT_EQ(logged("GetIndexPage 1 criteria"), searched + 1);

    // The same name again with changed criteria is applied again.
    w.tbStandardToolbar_ButtonClick(QStringLiteral("Index Filters"));
    EXPECT_EQ(asked.filterName, "FORTY TWO");
    EXPECT_EQ(logged("GetIndexPage 1 criteria"), searched + 2);

    // A name the list does not hold leaves no entry selected and the mode in force.
    answer.filterName = QStringLiteral("GONE");
    EXPECT_TRUE(w.filters().EditIndexFilters());
    EXPECT_EQ(w.cbIndexMode().currentIndex(), -1);
    EXPECT_EQ(w.state().CurrentIndexMode, "FORTY TWO");
    EXPECT_TRUE(boxes_->boxes().empty());
}

// A filter that admits no value, chosen in the filter dialog or in the list, is reported and
// never named in the list as in force: the mode in force before stays, with its page, and
// the viewer is not asked to open its index.
TEST_F(IndexModeTest, AFilterThatMatchesNothingLeavesTheModeInForce)
{
    const auto criteria = com::makeObject<FakeCriteria>();
    criteria->added = {"0 1 3 000043"};
    const std::vector<clsIndexFilterInfo> filters{
        {.IndexSearchColl = criteriaHandle(criteria),
         .FilterName = QStringLiteral("New ACCOUNT Filter 1"),
         .IndexName = QStringLiteral("ACCOUNT"),
         .IndexNumber = 1}};
    indexFilterDialog().install([&](const IndexFilterRequest&) {
        return IndexFilterResult{
            .Ok = true, .filters = filters, .filterName = QStringLiteral("New ACCOUNT Filter 1")};
    });
    frmReportView& w = *window();
    w.mnuEditGotoNext_Click();
    const struct {
        const char* before; // the mode in force
        bool fromList;      // chosen in the list rather than in the dialog
    } cases[] = {{"Page Number", false}, {"ORDER", false}, {"Page Number", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.fromList ? " list" : " dialog"));
        version_->criteriaMatch = true;
        choose(QString::fromLatin1(c.before));
        const std::int32_t page = w.QvLens1().pageNumber();
        const std::size_t opened = logged("OpenIndex 1");
        const std::size_t boxes = boxes_->boxes().size();
        version_->criteriaMatch = false;
        boxes_->answer(ui::vbOK);
        if (c.fromList) {
            choose(QStringLiteral("New ACCOUNT Filter 1"));
        } else {
            EXPECT_FALSE(w.filters().EditIndexFilters());
        }
        ASSERT_EQ(boxes_->boxes().size(), boxes + 1);
        EXPECT_EQ(boxes_->boxes().back().text, "No matching index values found.");
        EXPECT_EQ(w.cbIndexMode().currentText(), QString::fromLatin1(c.before));
        EXPECT_EQ(w.state().CurrentIndexMode, QString::fromLatin1(c.before));
        EXPECT_EQ(w.QvLens1().pageNumber(), page);
        EXPECT_EQ(logged("OpenIndex 1"), opened);
        EXPECT_EQ(w.cbIndexMode().findText(QStringLiteral("New ACCOUNT Filter 1")), 5)
            << "the filter stays in the list";
    }
    // Once it matches, it is in force.
    version_->criteriaMatch = true;
    choose(QStringLiteral("New ACCOUNT Filter 1"));
    EXPECT_EQ(w.state().CurrentIndexMode, "New ACCOUNT Filter 1");
    EXPECT_EQ(w.cbIndexMode().currentText(), "New ACCOUNT Filter 1");
}

// The filter in force, edited in the dialog to criteria that match nothing, deleted there for
// another filter that matches nothing, or edited when its index then cannot be opened, stays
// in force as it shows: the window keeps its criteria under its name, which the list names and
// which printing and the dialog read, and the viewer searches with them again where it was
// asked to open the index; the dialog's other changes are taken.
TEST_F(IndexModeTest, TheFilterInForceKeepsItsCriteriaWhenTheEditedFilterCannotBeSet)
{
    const auto shown = com::makeObject<FakeCriteria>();
    shown->added = {"0 1 3 000042"};
    const auto edited = com::makeObject<FakeCriteria>();
    edited->added = {"0 1 3 000043", "1 1 3 000044"};
    const auto filter = [](const char* name, const com::ComPtr<FakeCriteria>& criteria) {
        return clsIndexFilterInfo{.IndexSearchColl = criteriaHandle(criteria),
                                  .FilterName = QString::fromLatin1(name),
                                  .IndexName = QStringLiteral("ACCOUNT"),
                                  .IndexNumber = 1};
    };
    const struct {
        const char* what;
        std::vector<clsIndexFilterInfo> returned; // what the dialog hands back
        const char* chosen;
        const char* list; // the filters offered afterwards
        bool opens;       // the viewer can open the index; else the criteria match nothing
        const char* reported;
    } cases[] = {
        {"edited",
         {filter("Paid", edited), filter("Other", edited)},
         "Paid",
         "Paid Other",
         true,
         "No matching index values found."},
        {"deleted",
         {filter("Other", edited)},
         "Other",
         "Other Paid",
         true,
         "No matching index values found."},
        {"not opened", {filter("Paid", edited)}, "Paid", "Paid", false, "Error opening index"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmReportView& w = *window();
        version_->criteriaMatch = true;
        version_->unopenable.clear();
        indexFilterDialog().install([&](const IndexFilterRequest&) {
            return IndexFilterResult{
                .Ok = true, .filters = {filter("Paid", shown)}, .filterName = "Paid"};
        });
        ASSERT_TRUE(w.filters().EditIndexFilters());
        ASSERT_EQ(w.state().CurrentIndexMode, "Paid");
        if (c.opens)
            version_->criteriaMatch = false;
        else
            version_->unopenable = {1};
        indexFilterDialog().install([&](const IndexFilterRequest&) {
            return IndexFilterResult{
                .Ok = true, .filters = c.returned, .filterName = QString::fromLatin1(c.chosen)};
        });
        const std::size_t boxes = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(w.filters().EditIndexFilters());
        ASSERT_EQ(boxes_->boxes().size(), boxes + 1);
        EXPECT_EQ(boxes_->boxes().back().text, c.reported);
        EXPECT_EQ(w.state().CurrentIndexMode, "Paid");
        EXPECT_EQ(w.cbIndexMode().currentText(), "Paid");
        const clsIndexFilterInfo* inForce = w.filters().filterNamed(QStringLiteral("Paid"));
        ASSERT_NE(inForce, nullptr);
        EXPECT_EQ(objectIn(inForce->IndexSearchColl), shown.get()) << "the criteria that show";
        EXPECT_EQ(logged("GetIndexPage 2 criteria"), 0u) << "the edited criteria never show";
        QStringList offered;
        for (const clsIndexFilterInfo& kept : w.state().IndexFilters)
            offered << kept.FilterName;
        EXPECT_EQ(offered.join(u' '), QString::fromLatin1(c.list));
    }
}

// A filter whose values the version cannot list, and whose search then found no page, leaves
// its index open without it: the list names the index that shows, with no criteria in force,
// and the filter is still offered. Nothing says that no value matches (the viewer answers a
// refused search as one that found nothing): the search is reported as failed, not as no match.
TEST_F(IndexModeTest, AFilterWhoseSearchFailsAfterItsIndexOpenedNamesTheIndexShown)
{
    const auto criteria = com::makeObject<FakeCriteria>();
    criteria->added = {"0 1 3 000043"};
    indexFilterDialog().install([&](const IndexFilterRequest&) {
        return IndexFilterResult{.Ok = true,
                                 .filters = {{.IndexSearchColl = criteriaHandle(criteria),
                                              .FilterName = QStringLiteral("New ACCOUNT Filter 1"),
                                              .IndexName = QStringLiteral("ACCOUNT"),
                                              .IndexNumber = 1}},
                                 .filterName = QStringLiteral("New ACCOUNT Filter 1")};
    });
    frmReportView& w = *window();
    version_->valueCallsBeforeFailure = 0;
    version_->criteriaMatch = false;
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(w.filters().EditIndexFilters());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text, "The index could not be searched.");
    EXPECT_EQ(w.state().CurrentIndexMode, "ACCOUNT");
    EXPECT_EQ(w.cbIndexMode().currentText(), "ACCOUNT");
    EXPECT_EQ(objectIn(w.state().IndexCriteria), nullptr);
    EXPECT_TRUE(w.state().InIndexMode);
    EXPECT_TRUE(w.edtIndexField(0).isEnabled()) << "the index's boxes take input";
    EXPECT_NE(w.cbIndexMode().findText(QStringLiteral("New ACCOUNT Filter 1")), -1);
}

TEST_F(IndexModeTest, AWindowOpenedWithFilterStartsWithTheDialog)
{
    int shown = 0;
    indexFilterDialog().install([&](const IndexFilterRequest& request) {
        ++shown;
        EXPECT_EQ(request.filterName, "Page Number");
        return IndexFilterResult{};
    });
    auto* w = new frmReportView;
    windows_.emplace_back(w);
    w->setReport(handleOf(static_cast<qvlink::IReportVersion*>(version_.get())));
    w->setRequest({.server = server_, .version = 12, .openIndex = true});
    ASSERT_TRUE(w->setCaption(QStringLiteral("PAYROLL:12")));
    w->Activate();
    EXPECT_EQ(shown, 1);
    // Cancelled: the first page.
    EXPECT_EQ(w->QvLens1().pageNumber(), 1);
    EXPECT_FALSE(w->state().InIndexMode);
}

// An index list the version breaks off is reported, and offers no index rather than some of them
// as all of them.
TEST_F(IndexModeTest, AnIndexListBrokenOffIsReportedAndOffersNoIndex)
{
    version_->indexDefStepFailsAt = 2;
    boxes_->answer(ui::vbOK);
    frmReportView& w = *window();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              "The indexes of this report version could not be read from the server.");
    ASSERT_EQ(w.cbIndexMode().count(), 1);
    EXPECT_EQ(w.cbIndexMode().itemText(0), "Page Number");
    EXPECT_TRUE(w.state().IndexDefs.empty());
}

// An index whose fields cannot be read is reported, and the mode in force stays with its page:
// a browse toolbar of fewer slots would stand for the index's fields.
TEST_F(IndexModeTest, AnIndexWhoseFieldsCannotBeReadLeavesTheModeInForce)
{
    frmReportView& w = *window();
    qvlink::IIndexDef* order = objectIn(w.filters().indexNamed(QStringLiteral("ORDER")));
    ASSERT_NE(order, nullptr);
    auto* fake = dynamic_cast<FakeIndexDef*>(order);
    ASSERT_NE(fake, nullptr);
    fake->fieldStepFailsAt = 1;
    const std::size_t before = boxes_->boxes().size();
    boxes_->answer(ui::vbOK);
    choose(QStringLiteral("ORDER"));
    ASSERT_EQ(boxes_->boxes().size(), before + 1);
    EXPECT_EQ(boxes_->boxes().back().text, "The index definition could not be read.");
    EXPECT_EQ(w.state().CurrentIndexMode, "Page Number");
    EXPECT_EQ(w.cbIndexMode().currentText(), "Page Number");
    EXPECT_FALSE(w.state().InIndexMode);
}

// Criteria a window is opened with whose reads fail, as another program's collection may.
class FailingCriteria : public FakeCriteria {
public:
    enum class Fault { Count, Item, NoCriterion, Value };
    explicit FailingCriteria(Fault fault) : fault_(fault) {}

    HRESULT get_Count(std::int32_t* count) override
    {
        if (fault_ == Fault::Count)
            return com::reportError(com::GUID_NULL, std::string_view("The count was refused"));
        return FakeCriteria::get_Count(count);
    }
    HRESULT get_Item(std::int32_t index, VARIANT* item) override
    {
        // The second criterion fails: the first is read and shown before it.
        if (index == 2 && fault_ == Fault::Item)
            return com::reportError(com::GUID_NULL, std::string_view("The item was refused"));
        if (index == 2 && fault_ == Fault::NoCriterion) {
            put(item, 7);
            return win::S_OK;
        }
        if (index == 2 && fault_ == Fault::Value) {
            put(item, com::makeObject<ValueRefused>());
            return win::S_OK;
        }
        return FakeCriteria::get_Item(index, item);
    }

private:
    class ValueRefused : public FakeFldCriteria {
    public:
        ValueRefused() : FakeFldCriteria(1, 1, 3, u"") {}
        HRESULT get_IndexValue(BSTR*) override
        {
            return com::reportError(com::GUID_NULL, std::string_view("The value was refused"));
        }
    };
    Fault fault_;
};

// A criterion the window cannot read is reported in the words of the call that failed (none for
// an item that is no criterion), and the index is not searched under criteria the boxes do
// not show whole.
TEST_F(IndexModeTest, OpeningCriteriaThatCannotBeReadAreReportedAndNotSearched)
{
    using Fault = FailingCriteria::Fault;
    const QString unread = QStringLiteral("The criteria of the index filter could not be read.");
    const struct {
        Fault fault;
        QString reported;
        const char* firstBox; // the first criterion's value, shown before the failure
    } cases[] = {
        {Fault::Count, unread + QStringLiteral("\r\n\r\nThe count was refused"), ""},
        {Fault::Item, unread + QStringLiteral("\r\n\r\nThe item was refused"), "NORTH"},
        {Fault::NoCriterion, unread, "NORTH"},
        {Fault::Value, unread + QStringLiteral("\r\n\r\nThe value was refused"), "NORTH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported.toStdString());
        const auto criteria = com::makeObject<FailingCriteria>(c.fault);
        criteria->added = {"0 1 1 NORTH", "1 1 3 000042"};
        auto* w = new frmReportView;
        windows_.emplace_back(w);
        w->setReport(handleOf(static_cast<qvlink::IReportVersion*>(version_.get())));
        w->setRequest({.server = server_,
                       .version = 12,
                       .indexNumber = 2,
                       .searchCriteria = criteriaHandle(criteria)});
        ASSERT_TRUE(w->setCaption(QStringLiteral("PAYROLL:12")));
        version_->log.clear();
        const std::size_t before = boxes_->boxes().size();
        boxes_->answer(ui::vbOK);
        w->Activate();
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, c.reported);
        EXPECT_EQ(w->state().CurrentIndexMode, "ORDER");
        EXPECT_EQ(w->edtIndexField(0).text(), c.firstBox);
        EXPECT_EQ(logged("GetIndexPage 2 criteria"), 0u);
        EXPECT_FALSE(w->state().IndexCriteria);
    }
}

// A window opened with criteria the viewer does not find a page for says so, and has none in
// force, as the viewer has none: the boxes show them, and Apply offers them again.
TEST_F(IndexModeTest, OpeningCriteriaTheViewerFindsNoPageForAreNotInForce)
{
    const auto criteria = com::makeObject<FakeCriteria>();
    criteria->added = {"0 1 3 000042"};
    version_->criteriaMatch = false;
    auto* w = new frmReportView;
    windows_.emplace_back(w);
    w->setReport(handleOf(static_cast<qvlink::IReportVersion*>(version_.get())));
    w->setRequest({.server = server_,
                   .version = 12,
                   .indexNumber = 1,
                   .searchCriteria = criteriaHandle(criteria)});
    ASSERT_TRUE(w->setCaption(QStringLiteral("PAYROLL:12")));
    boxes_->answer(ui::vbOK);
    w->Activate();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes().back().text, "Error opening Index Filter");
    EXPECT_EQ(w->state().CurrentIndexMode, "ACCOUNT");
    EXPECT_EQ(w->edtIndexField(0).text(), "000042");
    EXPECT_FALSE(w->state().IndexCriteria);
    EXPECT_TRUE(w->commandEnabled(QStringLiteral("Browse.Apply")));
    EXPECT_FALSE(w->commandEnabled(QStringLiteral("Browse.Clear")));
}

} // namespace
} // namespace desk::test
