// The Master Index Browse dialog over the kit's fake Client: twenty keys a page from either
// end through the connection's one key position, the keys cut into their fields, and the key
// picked.
#include "desk/search/frmMasterIndexBrowse.h"
#include "desk/search/tests/MasterIndexFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

using Buttons = frmMasterIndexBrowseLogic::PageButtons;

class MasterIndexKeyBrowseTest : public MasterIndexTest {
protected:
    // `count` keys K001, K002, ... of a one-field index of Length 4.
    void keys(int count)
    {
        master_->fields = {{u"KEY", 2, 4, 0, u"Key"}};
        master_->keys.clear();
        for (int n = 1; n <= count; ++n)
            master_->keys.push_back(QStringLiteral("K%1").arg(n, 3, 10, QLatin1Char('0')));
    }
    // The server and the script's master index given to the logic.
    void giveInputs(frmMasterIndexBrowseLogic& logic)
    {
        logic.setServer(server_);
        logic.setMasterIndex(
            handleOf(com::makeObject<FakeMasterIndex>(master_).as<qvlink::IMasterIndexDef>()));
    }
    frmMasterIndexBrowseLogic& load()
    {
        giveInputs(logic_);
        EXPECT_TRUE(logic_.Load());
        return logic_;
    }
    // The first and last key shown and how many.
    [[nodiscard]] std::tuple<QString, QString, std::size_t> page() const
    {
        const auto& rows = logic_.rows();
        if (rows.empty()) return {QString(), QString(), 0};
        return {rows.front().tag, rows.back().tag, rows.size()};
    }

    frmMasterIndexBrowseLogic logic_;
};

TEST_F(MasterIndexKeyBrowseTest, TwentyKeysAreOnePage)
{
    keys(20);
    load();
    EXPECT_EQ(page(), std::make_tuple(QStringLiteral("K001"), QStringLiteral("K020"), 20u));
    EXPECT_EQ(logic_.buttons(), (Buttons{false, false, false, false}));
    EXPECT_EQ(logic_.headers(), QStringList{"Key"});
}

TEST_F(MasterIndexKeyBrowseTest, TwentyOneKeysPageForwardAndBack)
{
    keys(21);
    load();
    EXPECT_EQ(page(), std::make_tuple(QStringLiteral("K001"), QStringLiteral("K020"), 20u));
    EXPECT_EQ(logic_.buttons(), (Buttons{false, false, true, true}));
    ASSERT_TRUE(logic_.NextPage());
    EXPECT_EQ(page(), std::make_tuple(QStringLiteral("K021"), QStringLiteral("K021"), 1u));
    EXPECT_EQ(logic_.buttons(), (Buttons{true, true, false, true}));
    ASSERT_TRUE(logic_.PrevPage());
    EXPECT_EQ(page(), std::make_tuple(QStringLiteral("K001"), QStringLiteral("K020"), 20u));
    EXPECT_EQ(logic_.buttons(), (Buttons{true, false, true, true}));
}

TEST_F(MasterIndexKeyBrowseTest, TwentyFiveKeysFromTheLastPageBack)
{
    keys(25);
    load();
    ASSERT_TRUE(logic_.LastPage());
    EXPECT_EQ(page(), std::make_tuple(QStringLiteral("K006"), QStringLiteral("K025"), 20u));
    EXPECT_EQ(logic_.buttons(), (Buttons{true, true, false, false}));
    ASSERT_TRUE(logic_.PrevPage());
    EXPECT_EQ(page(), std::make_tuple(QStringLiteral("K001"), QStringLiteral("K005"), 5u));
    EXPECT_EQ(logic_.buttons(), (Buttons{true, false, true, true}));
    ASSERT_TRUE(logic_.NextPage());
    EXPECT_EQ(page(), std::make_tuple(QStringLiteral("K006"), QStringLiteral("K025"), 20u));
    EXPECT_EQ(logic_.buttons(), (Buttons{true, true, false, true}));
}

TEST_F(MasterIndexKeyBrowseTest, KeysAreCutIntoTheirFields)
{
    master_->fields = {{u"DUE", 4, 10}, {u"AMOUNT", 1, 5}, {u"CODE", 2, 3}};
    // A date takes 8 characters whatever its Length; a blank date shows as "//".
    master_->keys = {QStringLiteral("2024010512-45AB "), QStringLiteral("        00042XYZ")};
    load();
    ASSERT_EQ(logic_.rows().size(), 2u);
    EXPECT_EQ(logic_.rows()[0].texts, (QStringList{"01/05/2024", "12-45", "AB"}));
    EXPECT_EQ(logic_.rows()[1].texts, (QStringList{"//", "00042", "XYZ"}));
    // The key keeps its blank first field: it is cut into its fields by position again.
    EXPECT_EQ(logic_.rows()[0].tag, "2024010512-45AB");
    EXPECT_EQ(logic_.rows()[1].tag, "        00042XYZ");
    EXPECT_TRUE(logic_.pick(1));
    EXPECT_TRUE(logic_.Ok());
    EXPECT_EQ(logic_.SearchKey(), "        00042XYZ");
}

TEST_F(MasterIndexKeyBrowseTest, ANumericFieldThatHoldsNoNumberEndsTheBrowse)
{
    master_->fields = {{u"AMOUNT", 1, 3}};
    master_->keys = {QStringLiteral("12a")};
    giveInputs(logic_);
    okBoxes(1);
    EXPECT_FALSE(logic_.Load());
    EXPECT_EQ(boxTexts(), QStringList{"Index definition has been changed.  Unable to continue."});
}

TEST_F(MasterIndexKeyBrowseTest, MissingInputsAndFieldsCloseTheDialog)
{
    master_->fields = {{u"KEY", 2, 4}};
    okBoxes(3);
    {
        frmMasterIndexBrowseLogic logic;
        EXPECT_FALSE(logic.Load());
    }
    {
        frmMasterIndexBrowseLogic logic;
        logic.setServer(server_);
        EXPECT_FALSE(logic.Load());
    }
    {
        master_->firstFieldStatus = -1;
        frmMasterIndexBrowseLogic logic;
        giveInputs(logic);
        EXPECT_FALSE(logic.Load());
    }
    EXPECT_EQ(boxTexts(), (QStringList{"Internal error, Server is required.",
                                       "Internal error, Master Index Definition is required.",
                                       "Error getting Master Index Field."}));
}

// A field walk cut short is no shorter list of fields: the keys would be cut into too few
// columns and picked as keys of another shape.
TEST_F(MasterIndexKeyBrowseTest, AFieldWalkCutShortClosesTheDialog)
{
    keys(3);
    master_->fields = {{u"DAY", 3, 8}, {u"ID", 1, 5}, {u"NAME", 2, 4}};
    master_->fieldStepFailsAt = 1;
    okBoxes(1);
    frmMasterIndexBrowseLogic logic;
    giveInputs(logic);
    EXPECT_FALSE(logic.Load());
    EXPECT_TRUE(logic.rows().empty());
    EXPECT_EQ(boxTexts(), QStringList{"Error getting Master Index Field."});
}

// A first key not received, or answered with a status of the server's own (3: no reply), is
// neither a key nor the end of the keys.
TEST_F(MasterIndexKeyBrowseTest, AFirstPageThatFailsIsReportedAndCanBeAskedForAgain)
{
    const struct {
        const char* error;
        std::int32_t status;
        const char* reported;
    } cases[] = {{"The connection to the server was lost", 0,
                  "The master index keys could not be read from the server.\r\n\r\nThe "
                  "connection to the server was lost"},
                 {"", 3, "The master index keys could not be read from the server."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        keys(3);
        master_->dataError = QString::fromLatin1(c.error);
        master_->dataStatus = c.status;
        frmMasterIndexBrowseLogic logic;
        QStringList reported;
        logic.box = [&reported](const QString& text, int) {
            reported.append(text);
            return ui::vbOK;
        };
        giveInputs(logic);
        ASSERT_TRUE(logic.Load());
        EXPECT_TRUE(logic.rows().empty());
        EXPECT_EQ(reported, QStringList{QString::fromLatin1(c.reported)});
        EXPECT_EQ(logic.buttons(), (Buttons{true, false, false, true}));
        master_->dataError.clear();
        master_->dataStatus = 0;
        ASSERT_TRUE(logic.FirstPage());
        EXPECT_EQ(logic.rows().size(), 3u);
        EXPECT_EQ(logic.buttons(), (Buttons{false, false, false, false}));
    }
}

// A key step the server refused (or whose reply never came) is no end of the keys: the user
// is told, the button that asked stays enabled, and asking again goes on from the keys shown,
// none skipped and none twice.
TEST_F(MasterIndexKeyBrowseTest, AFailedKeyStepIsReportedAndTriedAgainFromTheKeysShown)
{
    using Page = std::tuple<QString, QString, std::size_t>;
    using Command = bool (frmMasterIndexBrowseLogic::*)();
    const auto at = [](const char* first, const char* last, std::size_t count) {
        return Page{QString::fromLatin1(first), QString::fromLatin1(last), count};
    };
    const struct {
        const char* what;
        bool fromSecondPage; // Next Page first, else from the first page
        Command command;
        int failingStep; // of the command's steps, 1 the first
        Page failed;     // the page after the failure
        Buttons afterFailure;
        Page retried; // the page after the command again
        Buttons afterRetry;
        bool reported = true;
    } cases[] = {
        {"Next: the page's first key",
         false,
         &frmMasterIndexBrowseLogic::NextPage,
         1,
         at("K001", "K020", 20),
         {false, false, true, true},
         at("K021", "K040", 20),
         {true, true, true, true}},
        {"Next: the key after a full page",
         false,
         &frmMasterIndexBrowseLogic::NextPage,
         21,
         at("K021", "K040", 20),
         {true, true, true, true},
         at("K041", "K045", 5),
         {true, true, false, true}},
        {"Next: midway",
         false,
         &frmMasterIndexBrowseLogic::NextPage,
         5,
         at("K021", "K024", 4),
         {true, true, true, true},
         at("K025", "K044", 20),
         {true, true, true, true}},
        {"Next: the step back after a full page",
         false,
         &frmMasterIndexBrowseLogic::NextPage,
         22,
         at("K021", "K040", 20),
         {true, true, true, true},
         at("K041", "K045", 5),
         {true, true, false, true},
         false},
        {"Prev: while turning at the page",
         true,
         &frmMasterIndexBrowseLogic::PrevPage,
         3,
         at("K021", "K040", 20),
         {true, true, true, true},
         at("K001", "K020", 20),
         {true, false, true, true}},
        {"First: the first key",
         true,
         &frmMasterIndexBrowseLogic::FirstPage,
         1,
         at("K021", "K040", 20),
         {true, false, false, true},
         at("K001", "K020", 20),
         {false, false, true, true}},
        {"Last: the last key",
         false,
         &frmMasterIndexBrowseLogic::LastPage,
         1,
         at("K001", "K020", 20),
         {true, false, false, true},
         at("K026", "K045", 20),
         {true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keys(45);
        frmMasterIndexBrowseLogic logic;
        giveInputs(logic);
        QStringList reported;
        logic.box = [&reported](const QString& text, int) {
            reported.append(text);
            return ui::vbOK;
        };
        ASSERT_TRUE(logic.Load());
        if (c.fromSecondPage) {
            ASSERT_TRUE(logic.NextPage());
        }
        master_->failingSteps = {master_->steps + c.failingStep};
        const auto shown = [&logic] {
            const auto& rows = logic.rows();
            return rows.empty() ? Page{} : Page{rows.front().tag, rows.back().tag, rows.size()};
        };
        ASSERT_TRUE((logic.*c.command)());
        EXPECT_EQ(shown(), c.failed);
        EXPECT_EQ(logic.buttons(), c.afterFailure);
        EXPECT_EQ(reported, c.reported
                                ? QStringList{"The master index keys could not be read from the "
                                              "server.\r\n\r\nThe server did not send the list"}
                                : QStringList{});
        ASSERT_TRUE((logic.*c.command)());
        EXPECT_EQ(shown(), c.retried);
        EXPECT_EQ(logic.buttons(), c.afterRetry);
        EXPECT_EQ(reported.size(), c.reported ? 1 : 0);
    }
}

TEST_F(MasterIndexKeyBrowseTest, OkWithoutASelectedRowDoesNothing)
{
    keys(3);
    frmMasterIndexBrowse dialog;
    giveInputs(dialog.logic());
    ASSERT_TRUE(dialog.Load());
    QTreeWidget& list = dialog.lvIndexValues();
    EXPECT_EQ(list.topLevelItemCount(), 3);
    EXPECT_FALSE(dialog.button("btnOK").isEnabled());
    EXPECT_FALSE(dialog.button("btnNextPage").isEnabled());
    dialog.btnOK_Click();
    EXPECT_FALSE(dialog.logic().Ok());
    list.topLevelItem(2)->setSelected(true);
    dialog.lvIndexValues_Click();
    EXPECT_TRUE(dialog.button("btnOK").isEnabled());
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.logic().Ok());
    EXPECT_EQ(dialog.logic().SearchKey(), "K003");
}

// The list entered from the keyboard draws its first row as current: that row is chosen, and
// OK takes it; the arrow keys move the choice and OK with it.
TEST_F(MasterIndexKeyBrowseTest, TheRowDrawnAsCurrentIsTheOneOkTakes)
{
    keys(3);
    frmMasterIndexBrowse dialog;
    giveInputs(dialog.logic());
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    QTreeWidget& list = dialog.lvIndexValues();
    list.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.hasFocus(); }));
    ASSERT_EQ(list.currentItem(), list.topLevelItem(0));
    EXPECT_TRUE(list.topLevelItem(0)->isSelected());
    EXPECT_TRUE(dialog.button("btnOK").isEnabled());
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_TRUE(dialog.button("btnOK").isEnabled());
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.logic().Ok());
    EXPECT_EQ(dialog.logic().SearchKey(), "K002");
}

// The dialog's Next Page button, clicked, over a step the server refuses: the box, the page
// and the button stay, and a second click shows the next keys.
TEST_F(MasterIndexKeyBrowseTest, NextPageRefusedStaysEnabledInTheDialog)
{
    keys(25);
    frmMasterIndexBrowse dialog;
    giveInputs(dialog.logic());
    ASSERT_TRUE(dialog.Load());
    QPushButton& next = dialog.button("btnNextPage");
    ASSERT_TRUE(next.isEnabled());
    master_->failingSteps = {master_->steps + 1};
    okBoxes(1);
    next.click();
    EXPECT_EQ(boxTexts(), QStringList{"The master index keys could not be read from the "
                                      "server.\r\n\r\nThe server did not send the list"});
    EXPECT_EQ(dialog.lvIndexValues().topLevelItemCount(), 20);
    EXPECT_TRUE(next.isEnabled());
    EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
    next.click();
    ASSERT_EQ(dialog.lvIndexValues().topLevelItemCount(), 5);
    EXPECT_EQ(dialog.lvIndexValues().topLevelItem(0)->data(0, Qt::UserRole).toString(), "K021");
    EXPECT_FALSE(next.isEnabled());
}

} // namespace
} // namespace desk::test
