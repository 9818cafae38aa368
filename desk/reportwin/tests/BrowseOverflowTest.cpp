// The browse bar's field boxes in a window too narrow for them, edited from the bar's
// overflow: the slot holds what was typed there once the window is wide again, Enter there
// does what Enter in the slot does, and each time the overflow opens it offers the boxes of
// the index in force, as they take input then.
#include "desk/reportwin/ReportFilters.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace desk::test {
namespace {

constexpr std::int32_t kNumericType = 1;
constexpr std::int32_t kTextType = 2;

// An entry of the overflow: its caption, and the box that edits the slot's.
struct Entry {
    QString caption;
    QLineEdit* box = nullptr;
};

class BrowseOverflowTest : public ReportWindowTest {
public:
    BrowseOverflowTest()
    {
        version_->indexes = {{u"ACCOUNT", 1}, {u"ORDER", 2}, {u"SIX", 3}};
        version_->indexFields[1] = {{u"ACCOUNT", kNumericType, 6}};
        version_->indexFields[2] = {
            {u"REGION", kTextType, 8}, {u"AMOUNT", kNumericType, 6}, {u"CLERK", kTextType, 4}};
        version_->indexFields[3] = {{u"F1"}, {u"F2"}, {u"F3"}, {u"F4"}, {u"F5"}, {u"F6"}};
        version_->indexValues = {{u"000042", 1}};
        window_ = open(version_.get());
        window_->Activate();
    }
    ~BrowseOverflowTest() override
    {
        if (window_) window_->hide();
    }
    void choose(const QString& mode)
    {
        QComboBox& modes = window_->cbIndexMode();
        modes.setCurrentIndex(modes.findText(mode));
        window_->cbIndexMode_Click();
    }
    // Narrows the window until the first slot is out of room, and gives the bar's overflow
    // button.
    QToolButton* narrowed()
    {
        window_->resize(200, 400);
        window_->show();
        auto* more = window_->tbBrowseToolbar().findChild<QToolButton*>(
            QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_NE(more, nullptr);
        if (!more) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }));
        EXPECT_FALSE(window_->edtIndexField(0).isVisible()) << "no room for the first slot";
        return more;
    }
    // The overflow's entries, opened now, each by the caption shown beside its box.
    static std::vector<Entry> overflow(QToolButton& more)
    {
        QMenu* menu = more.menu();
        EXPECT_NE(menu, nullptr);
        if (!menu) return {};
        menu->popup(more.mapToGlobal(QPoint(0, more.height())));
        EXPECT_TRUE(menu->isVisible());
        std::vector<Entry> entries;
        for (QLabel* label : menu->findChildren<QLabel*>())
            if (label->isVisible())
                entries.push_back({label->text(), qobject_cast<QLineEdit*>(label->buddy())});
        return entries;
    }
    static QStringList captions(const std::vector<Entry>& entries)
    {
        QStringList shown;
        for (const Entry& e : entries)
            shown << e.caption;
        return shown;
    }
    std::vector<std::string> lastCriteria() const
    {
        return version_->criteriaMade.empty() ? std::vector<std::string>{}
                                              : version_->criteriaMade.back()->added;
    }

    com::ComPtr<FakeVersion> version_ = com::makeObject<FakeVersion>(10);
    frmReportView* window_ = nullptr;
};

// Typed in the overflow, then the window widened: the slot shows the same text, and Enter
// there applies it as Enter in the overflow would.
TEST_F(BrowseOverflowTest, WhatIsTypedInTheOverflowIsTheSlotsOnceTheWindowIsWide)
{
    choose(QStringLiteral("ORDER"));
    QToolButton* more = narrowed();
    ASSERT_NE(more, nullptr);
    const std::vector<Entry> entries = overflow(*more);
    ASSERT_EQ(captions(entries), (QStringList{"REGION:", "AMOUNT:", "CLERK:"}));
    ASSERT_NE(entries[0].box, nullptr);
    QTest::mouseClick(entries[0].box, Qt::LeftButton);
    QTest::keyClicks(entries[0].box, QStringLiteral("NORTH"));
    more->menu()->close();

    window_->resize(1600, 400);
    QLineEdit& slot = window_->edtIndexField(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot.isVisible(); }));
    EXPECT_EQ(slot.text(), QStringLiteral("NORTH"));
    EXPECT_TRUE(window_->commandEnabled(QStringLiteral("Browse.Apply")));
    QTest::keyClick(&slot, Qt::Key_Return);
    EXPECT_EQ(lastCriteria(), std::vector<std::string>{"0 1 3 NORTH"});
    EXPECT_TRUE(window_->state().IndexCriteria);
    EXPECT_TRUE(boxes_->boxes().empty());
}

// Each opening of the overflow offers the boxes of the index in force, with their captions
// and whether they take input then, however the overflow showed them before.
TEST_F(BrowseOverflowTest, TheOverflowOffersTheBoxesOfTheIndexInForce)
{
    struct Step {
        const char* name;
        std::function<void(BrowseOverflowTest&)> act;
        QStringList captions;
        bool takesInput;
    };
    const Step steps[] = {
        {"an index",
         [](BrowseOverflowTest& t) { t.choose(QStringLiteral("ORDER")); },
         {"REGION:", "AMOUNT:", "CLERK:"},
         true},
        {"another index of as many boxes and more",
         [](BrowseOverflowTest& t) { t.choose(QStringLiteral("SIX")); },
         {"F1:", "F2:", "F3:", "F4:", "F5:"},
         true},
        {"a filter on an index",
         [](BrowseOverflowTest& t) {
             t.choose(QStringLiteral("ORDER"));
             t.window_->edtIndexField(0).setText(QStringLiteral("NORTH"));
             t.window_->filters().ApplyIndexCriteria();
             t.window_->state().IndexFilters.push_back(
                 {.IndexSearchColl = t.window_->state().IndexCriteria,
                  .FilterName = QStringLiteral("North"),
                  .IndexName = QStringLiteral("ORDER"),
                  .IndexNumber = 2});
             t.window_->filters().FillIndexModeList();
             t.choose(QStringLiteral("North"));
         },
         {"REGION:", "AMOUNT:", "CLERK:"},
         false},
        {"the index again",
         [](BrowseOverflowTest& t) { t.choose(QStringLiteral("ORDER")); },
         {"REGION:", "AMOUNT:", "CLERK:"},
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*this);
        // The bar lays itself out again, and fills its overflow, as the window's events run
        // before the user can open it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QToolButton* more = narrowed();
        ASSERT_NE(more, nullptr);
        const std::vector<Entry> entries = overflow(*more);
        EXPECT_EQ(captions(entries), step.captions);
        for (const Entry& e : entries) {
            ASSERT_NE(e.box, nullptr) << e.caption.toStdString();
            EXPECT_EQ(e.box->isEnabled(), step.takesInput) << e.caption.toStdString();
        }
        more->menu()->close();
    }
    EXPECT_TRUE(boxes_->boxes().empty());
}

} // namespace
} // namespace desk::test
