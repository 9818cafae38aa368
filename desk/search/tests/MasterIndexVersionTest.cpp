// The Master Index Versions window over the kit's fake Client: the hits of a key listed, the
// key turned into one criterion a field, and a version opened at its hits.
#include "desk/common/ReportOpeners.h"
#include "desk/search/frmMasterIndexVersion.h"
#include "desk/search/tests/MasterIndexFixture.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

namespace desk::test {
namespace {

class MasterIndexVersionTest : public MasterIndexTest {
protected:
    MasterIndexVersionTest()
    {
        openReportWindow().install(
            [this](const OpenVersionRequest& request) { opened_.push_back(request); });
    }
    ~MasterIndexVersionTest() override { openReportWindow().install({}); }

    com::ComPtr<qvlink::IMasterIndexDef> index() const
    {
        return com::makeObject<FakeMasterIndex>(master_).as<qvlink::IMasterIndexDef>();
    }
    std::vector<std::string> keyCriteria(const QString& key) const
    {
        const auto criteria = com::makeObject<FakeCriteria>();
        EXPECT_TRUE(BuildKeyCriteria(*index(), key, *criteria));
        return criteria->added;
    }
    frmMasterIndexVersion& window(const QString& key)
    {
        window_ = std::make_unique<frmMasterIndexVersion>();
        frmMasterIndexVersionLogic& logic = window_->logic();
        logic.setServer(server_);
        logic.setMasterIndex(index());
        logic.setSearchKey(key);
        logic.newCriteria = [this] {
            made_ = com::makeObject<FakeCriteria>();
            return made_.as<qvlink::ISearchCriteriaCollection>();
        };
        EXPECT_TRUE(window_->Load());
        return *window_;
    }

    std::vector<OpenVersionRequest> opened_;
    com::ComPtr<FakeCriteria> made_;
    std::unique_ptr<frmMasterIndexVersion> window_;
};

TEST_F(MasterIndexVersionTest, TheKeyBecomesOneCriterionAField)
{
    struct Case {
        const char* what;
        std::vector<FakeMasterField> fields;
        QString key;
        std::vector<std::string> criteria;
    } cases[] = {
        {"a date of Length 10 takes 8 characters",
         {{QStringLiteral("DUE"), 5, 10}, {QStringLiteral("CODE"), 2, 4}},
         QStringLiteral("20240105ABCD"),
         {"0 1 1 20240105", "1 1 3 ABCD"}},
        {"one field",
         {{QStringLiteral("ACCOUNT"), 2, 10}},
         QStringLiteral("  1000042  "),
         {"0 1 3 1000042"}},
        {"a short key still sends every field",
         {{QStringLiteral("DUE"), 5, 10}, {QStringLiteral("CODE"), 2, 4}},
         QStringLiteral("2024"),
         {"0 1 1 2024", "1 1 3 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        master_->fields = c.fields;
        EXPECT_EQ(keyCriteria(c.key), c.criteria);
    }
}

TEST_F(MasterIndexVersionTest, HitsAreListedInTheServersOrderWithTheFirstSelected)
{
    master_->fields = {{QStringLiteral("ACCOUNT"), 2, 10}};
    master_->hits[QStringLiteral("1000000042")] = {
        {QStringLiteral("GLEDGER "), QStringLiteral("20240102 "), QStringLiteral(" 0915"),
         QStringLiteral("01/02/2024"), QStringLiteral("09:15"), 3, 1},
        {},
        {}};
    frmMasterIndexVersion& shown = window(QStringLiteral("1000000042"));
    QTreeWidget& list = shown.lvReportVersions();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    QStringList headers;
    for (int column = 0; column < list.columnCount(); ++column)
        headers.append(list.headerItem()->text(column));
    EXPECT_EQ(headers, frmMasterIndexVersionLogic::Headers);
    QStringList first;
    for (int column = 0; column < list.columnCount(); ++column)
        first.append(list.topLevelItem(0)->text(column));
    EXPECT_EQ(first, (QStringList{"GLEDGER", "20240102 0915", "01/02/2024", "09:15", "3", "1"}));
    EXPECT_TRUE(list.topLevelItem(0)->isSelected());
    EXPECT_TRUE(shown.button("btnOK").isEnabled());
    // Printing and mailing the hits come with the output of search results.
    EXPECT_FALSE(shown.button("PrintBtn").isEnabled());
    EXPECT_FALSE(shown.button("EmailBtn").isEnabled());
    EXPECT_EQ(shown.button("btnOK").toolTip(), "Select Index Value");
}

TEST_F(MasterIndexVersionTest, OkOpensTheFocusedVersionAtItsHits)
{
    master_->fields = {{QStringLiteral("ACCOUNT"), 2, 10}};
    FakeMasterHit hit;
    hit.version = 14;
    hit.index = 2;
    master_->hits[QStringLiteral("1000000042")] = {FakeMasterHit{}, hit};
    frmMasterIndexVersion& shown = window(QStringLiteral("1000000042"));
    QTreeWidget& list = shown.lvReportVersions();
    list.setCurrentItem(list.topLevelItem(1));
    shown.btnOK_Click();
    ASSERT_EQ(opened_.size(), 1u);
    const OpenVersionRequest& request = opened_[0];
    EXPECT_EQ(request.server, server_);
    EXPECT_EQ(request.reportName, "INVOICE");
    EXPECT_EQ(request.version, 14);
    EXPECT_EQ(request.indexNumber, 2);
    EXPECT_FALSE(request.openIndex);
    EXPECT_EQ(request.versionSize, 200000);
    ASSERT_TRUE(made_);
    EXPECT_EQ(request.searchCriteria.get(), made_.get());
    EXPECT_EQ(made_->added, (std::vector<std::string>{"0 1 3 1000000042"}));
    // The window stays for the next version.
    shown.btnOK_Click();
    EXPECT_EQ(opened_.size(), 2u);
}

TEST_F(MasterIndexVersionTest, AFocusedRowThatIsNotSelectedOpensNothing)
{
    master_->fields = {{QStringLiteral("ACCOUNT"), 2, 10}};
    master_->hits[QStringLiteral("K")] = {FakeMasterHit{}, FakeMasterHit{}};
    frmMasterIndexVersion& shown = window(QStringLiteral("K"));
    QTreeWidget& list = shown.lvReportVersions();
    list.topLevelItem(1)->setSelected(true);
    list.topLevelItem(0)->setSelected(false);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
    EXPECT_FALSE(shown.button("btnOK").isEnabled());
    shown.btnOK_Click();
    EXPECT_TRUE(opened_.empty());
}

TEST_F(MasterIndexVersionTest, NoHitsLeaveAnEmptyListAndOkDisabled)
{
    master_->fields = {{QStringLiteral("ACCOUNT"), 2, 10}};
    frmMasterIndexVersion& shown = window(QStringLiteral("NOTHING"));
    EXPECT_EQ(shown.lvReportVersions().topLevelItemCount(), 0);
    EXPECT_FALSE(shown.button("btnOK").isEnabled());
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(MasterIndexVersionTest, AConnectionThatFailsShowsWhyAndTheHitsFoundBefore)
{
    master_->fields = {{QStringLiteral("ACCOUNT"), 2, 10}};
    master_->hits[QStringLiteral("K")] = {FakeMasterHit{}, FakeMasterHit{}};
    master_->matchError = QStringLiteral("The connection to the server was lost");
    okBoxes(1);
    frmMasterIndexVersion& shown = window(QStringLiteral("K"));
    EXPECT_EQ(shown.lvReportVersions().topLevelItemCount(), 1);
    EXPECT_EQ(boxTexts(), QStringList{"The connection to the server was lost"});
}

TEST_F(MasterIndexVersionTest, AFieldThatCannotBeReadOpensNothing)
{
    master_->fields = {{QStringLiteral("ACCOUNT"), 2, 10}};
    master_->hits[QStringLiteral("K")] = {FakeMasterHit{}};
    frmMasterIndexVersion& shown = window(QStringLiteral("K"));
    master_->indexFieldStatus = -1;
    okBoxes(1);
    shown.btnOK_Click();
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(boxTexts(), QStringList{"Error getting Master Index Field."});
}

TEST_F(MasterIndexVersionTest, MissingInputsCloseTheWindow)
{
    okBoxes(3);
    frmMasterIndexVersionLogic logic;
    EXPECT_FALSE(logic.Load());
    logic.setServer(server_);
    EXPECT_FALSE(logic.Load());
    logic.setMasterIndex(index());
    EXPECT_FALSE(logic.Load());
    EXPECT_EQ(boxTexts(),
              (QStringList{"Internal error, Server is required.",
                           "Internal error, MasterIndexDef is required.",
                           "Internal error, SearchCollection or SearchKey is required."}));
}

} // namespace
} // namespace desk::test
