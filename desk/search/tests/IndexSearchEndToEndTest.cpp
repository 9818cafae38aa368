// Open with Filter on a demo version through the real QvLink, QvLens and the stand-in server:
// a filter built in the dialog, its values browsed and one picked; the window shows that
// value's index page, and the server was asked with criteria that number the field from 0.
#include "desk/common/ObjectOf.h"
#include "desk/common/ReportWindows.h"
#include "desk/common/tests/CancelWhileWaiting.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/tests/ReportWindowFixture.h"
#include "desk/search/SearchOpenersInstall.h"
#include "desk/search/frmIndexBrowse.h"
#include "desk/search/frmIndexFilter.h"
#include "desk/search/frmMasterIndexBrowseLogic.h"
#include "desk/search/frmMasterIndexSearchLogic.h"
#include "desk/search/frmMasterIndexVersionLogic.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ReportOpeners.h"
#include "platform/ui/MessageBox.h"
#include "testserver/Fault.h"
#include "testserver/ReportConnection.h"

#include <QComboBox>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace desk::test {
namespace {

// The stand-in's report requests that carry criteria: the index value list (in its short
// and long form) and an index page, with where their criteria stand.
struct CriteriaRequest {
    std::uint8_t opcode;
    std::size_t countAt;
    std::size_t at;
    std::size_t slots;
};
constexpr CriteriaRequest kCriteriaRequests[] = {
    {10, 6, 8, 139}, {30, 6, 8, 20}, {26, 16, 18, 139}};

class IndexSearchEndToEndTest : public ReportWindowTest {
protected:
    // The criteria of every request of that opcode, as the server read them.
    std::vector<testserver::Criterion> criteriaSent(std::uint8_t opcode)
    {
        std::vector<testserver::Criterion> all;
        for (const auto& request : demo_->server().requestLog())
            for (const CriteriaRequest& kind : kCriteriaRequests)
                if (request.port == testserver::Port::Report && request.opcode == opcode &&
                    kind.opcode == opcode)
                    if (const auto read =
                            testserver::readCriteria(request, kind.countAt, kind.at, kind.slots))
                        all.insert(all.end(), read->begin(), read->end());
        return all;
    }

    // The demo's INVOICE 24 in a report window, CLERK's, opened on its index or not; null
    // (after a failed expectation) when it did not open.
    frmReportView* openInvoice(bool openIndex)
    {
        const std::shared_ptr<clsServer> server =
            demo_->logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
        EXPECT_TRUE(server);
        if (!server) return nullptr;
        installReportOpeners();
        installSearchOpeners();
        openReportWindow()({.server = server,
                            .reportName = QStringLiteral("INVOICE"),
                            .version = 24,
                            .openIndex = openIndex});
        EXPECT_EQ(ReportWindows::Program().count(), 1);
        if (ReportWindows::Program().count() != 1) return nullptr;
        auto* window =
            dynamic_cast<frmReportView*>(ReportWindows::Program().entries()[0].window.data());
        if (window) windows_.emplace_back(window);
        return window;
    }

    std::optional<DemoServer> demo_{std::in_place};
};

TEST_F(IndexSearchEndToEndTest, OpenWithFilterBuildsAFilterBrowsesAndShowsThePickedValue)
{
    frmReportView* window = openInvoice(true);
    ASSERT_NE(window, nullptr);
    const QString account = firstAccountOn(*objectIn(window->reportVersion()), 5);
    ASSERT_FALSE(account.isEmpty());

    // The dialog: the ACCOUNT index, its value typed into the fresh filter, Browse.
    QString filterName;
    dialogs_->respond([&](QDialog& shown) {
        auto& dialog = dynamic_cast<frmIndexFilter&>(shown);
        EXPECT_EQ(dialog.cbIndex().currentText(), "ACCOUNT");
        filterName = dialog.cbIndexFilter().currentText();
        CriteriaGrid& grid = dialog.logic().grid();
        grid.setCurrentCell(1, 2);
        grid.PlaceEditor();
        grid.setValueText(account);
        dialog.btnBrowse_Click();
        return dialog.result();
    });
    // The browse: the one matching value, picked.
    dialogs_->respond([&](QDialog& shown) {
        auto& browse = dynamic_cast<frmIndexBrowse&>(shown);
        QTreeWidget& list = browse.lvIndexValues();
        EXPECT_EQ(list.topLevelItemCount(), 1);
        if (list.topLevelItemCount() < 1) return 0;
        EXPECT_EQ(list.topLevelItem(0)->text(0), account);
        list.setCurrentItem(list.topLevelItem(0));
        browse.btnOK_Click();
        return browse.result();
    });
    demo_->server().clearRequestLog();
    window->Activate();
    EXPECT_TRUE(boxes_->boxes().empty());

    EXPECT_EQ(filterName, "New ACCOUNT Filter 1");
    EXPECT_EQ(window->state().CurrentIndexMode, filterName);
    EXPECT_EQ(window->cbIndexMode().currentText(), filterName);
    ASSERT_EQ(window->state().IndexFilters.size(), 1u);
    EXPECT_TRUE(window->state().InIndexMode);
    EXPECT_EQ(window->QvLens1().pageNumber(), 5);

    // The value lists of the browse and of the viewer's search.
    auto values = criteriaSent(10);
    const auto listedLong = criteriaSent(30);
    values.insert(values.end(), listedLong.begin(), listedLong.end());
    ASSERT_FALSE(values.empty());
    for (const testserver::Criterion& criterion : values) {
        EXPECT_EQ(criterion.field, 0);
        EXPECT_EQ(criterion.op, 1);
        EXPECT_EQ(criterion.connector, 3);
        EXPECT_EQ(criterion.value, account.toStdString());
    }
    const auto pages = criteriaSent(26);
    ASSERT_FALSE(pages.empty());
    for (const testserver::Criterion& criterion : pages)
        EXPECT_EQ(criterion.field, 0);
    ASSERT_TRUE(window->close());
}

// The index's values read from a slowed server keep the windows' events running (they froze
// for as long as the values took: 1.7 s for 177,000), and the runner's Cancel part-way opens
// no browse of the values read so far, with one box saying it was cancelled.
TEST_F(IndexSearchEndToEndTest, ABrowseOfSlowValuesRunsTheEventsAndItsCancelOpensNoBrowse)
{
    frmReportView* window = openInvoice(false);
    ASSERT_NE(window, nullptr);
    com::Variant made;
    std::int32_t istat = -1;
    ASSERT_TRUE(win::SUCCEEDED(objectIn(window->reportVersion())->GetFirstIndexDef(&made, &istat)));
    const auto index = objectOf<qvlink::IIndexDef>(made);
    ASSERT_TRUE(index);
    for (int n = 0; n < 4; ++n)
        demo_->server().injectFault(testserver::Fault::delayedBy(std::chrono::milliseconds(100))
                                        .onPort(testserver::Port::Report));
    const std::size_t dialogsBefore = dialogs_->shown().size();
    boxes_->answer(ui::vbOK);
    const CancelWhileWaiting waiting;
    const IndexBrowseResult picked = indexBrowseDialog()(
        {.owner = window, .version = window->reportVersion(), .index = handleOf(index)});
    EXPECT_TRUE(waiting.pressed()) << "the runner's Cancel was not offered";
    EXPECT_GT(waiting.ticks(), 0) << "the events did not run while the values came";
    EXPECT_FALSE(picked.Ok);
    EXPECT_EQ(dialogs_->shown().size(), dialogsBefore) << "a browse of part of the values opened";
    QStringList said;
    for (const auto& box : boxes_->boxes())
        said << box.text;
    EXPECT_EQ(said, QStringList{QStringLiteral("The index browse was cancelled.")});
    ASSERT_TRUE(window->close());
}

} // namespace
} // namespace desk::test

namespace desk::test {
namespace {

// The master index search over the stand-in: another user changes or deletes the master
// index while the search is open. Browse says so rather than "no matching data" or a browse
// built from fields the index no longer has; a search on the index as it is works.
class MasterIndexSearchEndToEndTest : public ReportWindowTest {
protected:
    // The search loaded on CUSTNO with the key typed into its one row; false when it did not
    // load.
    bool loadWith(frmMasterIndexSearchLogic& logic, const QString& key)
    {
        logic.setServer(server_);
        logic.setCurrentMasterIndex(QStringLiteral("CUSTNO"));
        if (!logic.Load()) return false;
        CriteriaGrid& grid = logic.grid();
        grid.setCell(1, 1, QStringLiteral("="));
        grid.setCell(1, 2, key);
        return logic.StoreFilterCriteria();
    }
    template <class Change> void changeOnServer(Change&& change)
    {
        demo_->server().inspect([&](testserver::ServerState& s) {
            for (auto& index : s.catalogue.masterIndexes)
                if (index.name == "CUSTNO") change(index);
        });
    }

    std::optional<DemoServer> demo_{std::in_place};
    std::shared_ptr<clsServer> server_ =
        demo_->logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
};

TEST_F(MasterIndexSearchEndToEndTest, ASearchOnAnIndexChangedOrDeletedMeanwhileSaysSo)
{
    ASSERT_NE(server_, nullptr);
    const QString key = QStringLiteral("1000000042");
    {
        frmMasterIndexSearchLogic logic;
        ASSERT_TRUE(loadWith(logic, key));
        // Its key field made longer by another user.
        changeOnServer([](testserver::MasterIndex& index) { index.fields.front().length = 12; });
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(logic.prepareBrowse());
        ASSERT_EQ(boxes_->boxes().size(), 1u);
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("The master index CUSTNO has been changed by another user since "
                                 "this search opened: its key fields are no longer the ones shown "
                                 "here.\r\n\r\nClose this search and open it again."));
    }
    {
        // Opened again, the search goes on as it is now.
        frmMasterIndexSearchLogic logic;
        ASSERT_TRUE(loadWith(logic, key));
        EXPECT_TRUE(logic.prepareBrowse());
        EXPECT_EQ(boxes_->boxes().size(), 1u);

        // Deleted by another user.
        demo_->server().inspect([](testserver::ServerState& s) {
            std::erase_if(s.catalogue.masterIndexes,
                          [](const auto& index) { return index.name == "CUSTNO"; });
        });
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(logic.prepareBrowse());
        ASSERT_EQ(boxes_->boxes().size(), 2u);
        EXPECT_EQ(boxes_->boxes().back().text,
                  QStringLiteral("The master index CUSTNO no longer exists on the server: another "
                                 "user has deleted it.\r\n\r\nClose this search."));
    }
}

// The key browse and the versions window open on the definition the search read: after
// another user changes the master index, the key browse's First Page and Last Page, and a
// versions window opened then, say so (in the search's words) rather than listing nothing or
// keys cut into fields the index no longer has; after a delete, the same.
TEST_F(MasterIndexSearchEndToEndTest, TheKeyBrowseAndTheVersionsWindowSayWhenTheIndexChanged)
{
    ASSERT_NE(server_, nullptr);
    const QString key = QStringLiteral("1000000042");
    frmMasterIndexSearchLogic search;
    ASSERT_TRUE(loadWith(search, key));
    ASSERT_TRUE(search.prepareBrowse());
    const auto browse = [&] {
        auto logic = std::make_unique<frmMasterIndexBrowseLogic>();
        logic->setServer(server_);
        logic->setMasterIndex(search.definition());
        logic->setSearchCollection(search.searchCriteria());
        return logic;
    };
    const auto versions = [&] {
        auto logic = std::make_unique<frmMasterIndexVersionLogic>();
        logic->setServer(server_);
        logic->setMasterIndex(search.definition());
        logic->setSearchKey(key);
        return logic;
    };
    const auto keys = browse();
    ASSERT_TRUE(keys->Load());
    ASSERT_FALSE(keys->rows().empty());
    const auto otherKeys = browse();
    ASSERT_TRUE(otherKeys->Load());
    ASSERT_TRUE(versions()->Load());
    ASSERT_TRUE(boxes_->boxes().empty());

    const QString changed =
        QStringLiteral("The master index CUSTNO has been changed by another user since this "
                       "search opened: its key fields are no longer the ones shown here.\r\n\r\n"
                       "Close this search and open it again.");
    const QString deleted = QStringLiteral("The master index CUSTNO no longer exists on the "
                                           "server: another user has deleted it.\r\n\r\nClose "
                                           "this search.");
    changeOnServer([](testserver::MasterIndex& index) { index.fields.front().length = 12; });
    for (int i = 0; i < 3; ++i)
        boxes_->answer(ui::vbOK);
    EXPECT_FALSE(keys->FirstPage());
    EXPECT_FALSE(otherKeys->LastPage());
    EXPECT_FALSE(versions()->Load());
    EXPECT_EQ(boxTexts(), (QStringList{changed, changed, changed}));

    demo_->server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.masterIndexes,
                      [](const auto& index) { return index.name == "CUSTNO"; });
    });
    for (int i = 0; i < 2; ++i)
        boxes_->answer(ui::vbOK);
    EXPECT_FALSE(keys->LastPage());
    EXPECT_FALSE(versions()->Load());
    EXPECT_EQ(boxTexts(3), (QStringList{deleted, deleted}));
}

} // namespace
} // namespace desk::test
