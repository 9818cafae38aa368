// The master index windows' logic through the real QvLink against the stand-in server: the
// key browse paging over more keys than one server page holds, both ways; a key whose first
// field is blank handed on whole and finding its versions; the search value cut as its check
// accepted it; and a value the code page cannot carry refused before anything is searched.
#include "desk/common/ObjectOf.h"
#include "desk/common/StoredText.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/search/MasterIndexKey.h"
#include "desk/search/frmMasterIndexBrowseLogic.h"
#include "desk/search/frmMasterIndexSearchLogic.h"
#include "desk/search/frmMasterIndexVersionLogic.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ReportOpeners.h"
#include "testserver/CatalogueHandlers.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/ServerState.h"

#include <gtest/gtest.h>

#include "qvlink/automation/QvLinkLib.h"
#include <optional>
#include <string>
#include <vector>

namespace desk::test {
namespace {

class MasterIndexDemoTest : public DeskTest {
protected:
    ~MasterIndexDemoTest() override { openReportWindow().install({}); }

    // A master index of the fields whose every key is found in TRIALBL version 3.
    void addMasterIndex(const std::string& name, std::vector<testserver::MasterIndexField> fields,
                        const std::vector<std::string>& keys)
    {
        demo_.server().inspect([&](testserver::ServerState& s) {
            testserver::MasterIndex m;
            m.name = name;
            m.fields = std::move(fields);
            m.assigned.push_back({"TRIALBL", 1, 0});
            for (const std::string& key : keys)
                m.hits.push_back({key, "TRIALBL", 3, 1});
            s.catalogue.masterIndexes.push_back(std::move(m));
            testserver::sortCatalogue(s.catalogue);
        });
    }
    // MANY: 1005 keys, more than one server page (1000) holds; the keys in their order.
    std::vector<std::string> addManyKeys()
    {
        std::vector<std::string> keys;
        for (int i = 0; i < 1005; ++i)
            keys.push_back(std::to_string(2000000000 + i));
        addMasterIndex("MANY", {{"ACCOUNT", 2, 10, 1}}, keys);
        return keys;
    }
    std::shared_ptr<clsServer> logOn()
    {
        return demo_.logOn(QStringLiteral("CLERK"), QStringLiteral("CLERK1"));
    }
    static com::ComPtr<qvlink::IMasterIndexDef> definition(clsServer& server, const char* name)
    {
        com::Variant out;
        std::int32_t istat = -1;
        EXPECT_TRUE(win::SUCCEEDED(server.ServerConnection()->GetMasterIndexDef(
            toBstr(QString::fromLatin1(name)).get(), &out, &istat)));
        EXPECT_EQ(istat, 0);
        return objectOf<qvlink::IMasterIndexDef>(out);
    }
    // The key browse over every key of the master index.
    void browseAll(frmMasterIndexBrowseLogic& browse, const std::shared_ptr<clsServer>& server,
                   const char* name, SearchCriteriaCollectionHandle criteria = newSearchCriteria())
    {
        browse.box = [this](const QString& text, int) {
            boxes_.push_back(text);
            return 1;
        };
        browse.setServer(server);
        browse.setMasterIndex(handleOf(definition(*server, name)));
        browse.setSearchCollection(std::move(criteria));
    }
    static QStringList tags(const frmMasterIndexBrowseLogic& browse)
    {
        QStringList keys;
        for (const MasterKeyRow& row : browse.rows())
            keys.append(row.tag);
        return keys;
    }
    // The values of the criteria, in their order.
    static QStringList values(qvlink::ISearchCriteriaCollection& criteria)
    {
        QStringList texts;
        std::int32_t count = 0;
        (void)criteria.get_Count(&count);
        for (std::int32_t i = 1; i <= count; ++i) {
            com::Variant item;
            if (win::FAILED(criteria.get_Item(i, &item))) continue;
            const auto criterion = objectOf<qvlink::ISearchFldCriteria>(item);
            if (!criterion) continue;
            com::Bstr value;
            (void)criterion->get_IndexValue(value.out());
            texts.append(fromBstr(value));
        }
        return texts;
    }
    std::size_t dataRequests()
    {
        std::size_t count = 0;
        for (const auto& request : demo_.server().requestLog())
            if (request.port == testserver::Port::Logon &&
                request.opcode >= testserver::cataloguerq::kFirstData &&
                request.opcode <= testserver::cataloguerq::kFirstData + 3)
                ++count;
        return count;
    }

    DemoServer demo_;
    QStringList boxes_;
};

// More keys than one server page (1000): a short page ends the walk only in the direction it
// was fetched, so every key is shown once, from the first page forward and back, and from
// the last page back and forward.
TEST_F(MasterIndexDemoTest, TheKeyBrowseShowsEachOf1005KeysOnceBothWays)
{
    QStringList expected;
    for (const std::string& key : addManyKeys())
        expected.append(QString::fromStdString(key));
    const auto server = logOn();
    ASSERT_TRUE(server);
    frmMasterIndexBrowseLogic browse;
    browseAll(browse, server, "MANY");
    ASSERT_TRUE(browse.Load());

    // Pages are asked for until the button that asks is disabled; a walk that never ends
    // fails at the bound.
    const auto walk = [&browse](bool forward, QStringList shown) {
        for (int pages = 0; pages < 120; ++pages) {
            if (!(forward ? browse.buttons().next : browse.buttons().prev)) return shown;
            EXPECT_TRUE(forward ? browse.NextPage() : browse.PrevPage());
            shown = forward ? shown + tags(browse) : tags(browse) + shown;
        }
        ADD_FAILURE() << "the walk did not end";
        return shown;
    };
    EXPECT_EQ(walk(true, tags(browse)), expected) << "First Page, then Next Page to the end";
    EXPECT_EQ(tags(browse).front(), expected.at(1000));
    EXPECT_EQ(walk(false, tags(browse)), expected) << "then Prev Page to the start";

    ASSERT_TRUE(browse.LastPage());
    EXPECT_EQ(walk(false, tags(browse)), expected) << "Last Page, then Prev Page to the start";
    EXPECT_EQ(tags(browse).size(), 5);
    EXPECT_EQ(walk(true, tags(browse)), expected) << "then Next Page to the end";
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(u'\n').toStdString();
}

// The second server page of 1005 keys refused, then its connection dropped: the key browse
// says so at key 1000 and keeps Next Page, which fetches keys 1001 to 1005 once the server
// answers; the drop is reported once as the lost connection, and no page command is offered
// after it, each of which would fail the same.
TEST_F(MasterIndexDemoTest, ASecondPageOfKeysNotSentIsReportedAndNextPageStaysToAskAgain)
{
    constexpr std::uint16_t kRefused = 44;
    const std::vector<std::string> keys = addManyKeys();
    const auto server = logOn();
    ASSERT_TRUE(server);
    frmMasterIndexBrowseLogic browse;
    browseAll(browse, server, "MANY");
    ASSERT_TRUE(browse.Load());
    for (int page = 1; page < 49; ++page)
        ASSERT_TRUE(browse.NextPage());
    ASSERT_EQ(tags(browse).front(), QString::fromStdString(keys.at(960)));
    const QString reported = QStringLiteral("The master index keys could not be read from the "
                                            "server.\r\n\r\nThe server did not send the list");

    demo_.server().injectFault(
        testserver::Fault::answering(kRefused).onOpcode(testserver::cataloguerq::kNextData));
    ASSERT_TRUE(browse.NextPage());
    EXPECT_EQ(tags(browse).size(), 20);
    EXPECT_EQ(tags(browse).back(), QString::fromStdString(keys.at(999)));
    EXPECT_TRUE(browse.buttons().next) << "the page ended at a refusal, not at the last key";
    EXPECT_EQ(boxes_, QStringList{reported});

    ASSERT_TRUE(browse.NextPage());
    EXPECT_EQ(tags(browse).size(), 5);
    EXPECT_EQ(tags(browse).front(), QString::fromStdString(keys.at(1000)));
    EXPECT_EQ(tags(browse).back(), QString::fromStdString(keys.at(1004)));
    EXPECT_FALSE(browse.buttons().next);
    EXPECT_EQ(boxes_.size(), 1);

    // Back to the first page of the keys: its server page is fetched again, and dropped.
    for (int page = 0; page < 50 && browse.buttons().prev; ++page)
        ASSERT_TRUE(browse.PrevPage());
    ASSERT_TRUE(browse.LastPage());
    demo_.server().injectFault(testserver::Fault::of(testserver::FaultKind::Drop)
                                   .onOpcode(testserver::cataloguerq::kPrevData));
    const QStringList shown = tags(browse);
    for (int page = 0; page < 50 && boxes_.size() == 1; ++page)
        ASSERT_TRUE(browse.PrevPage());
    ASSERT_EQ(boxes_.size(), 2) << "the dropped page was reported";
    EXPECT_EQ(boxes_.back(),
              QStringLiteral("The master index keys could not be read from the server.\r\n\r\n"
                             "The connection to the server is lost. Log off and log on to the "
                             "server again."));
    EXPECT_EQ(browse.buttons(),
              (frmMasterIndexBrowseLogic::PageButtons{false, false, false, false}))
        << "a page command is offered over the lost connection";
    EXPECT_EQ(tags(browse).front(), QString::fromStdString(keys.at(5)))
        << "the keys read before the failure stay";
}

// "    XYZ123": a first field of 4 blanks and a second of 6 characters. The picked key keeps
// its blanks, finds its version, and the criteria that open the version hold each field's
// own value.
TEST_F(MasterIndexDemoTest, AKeyWhoseFirstFieldIsBlankFindsItsVersions)
{
    addMasterIndex("BLANKS", {{"REGION", 2, 4, 1}, {"CODE", 2, 6, 2}}, {"    XYZ123"});
    const auto server = logOn();
    ASSERT_TRUE(server);
    frmMasterIndexBrowseLogic browse;
    browseAll(browse, server, "BLANKS");
    ASSERT_TRUE(browse.Load());
    ASSERT_EQ(browse.rows().size(), 1u);
    EXPECT_EQ(browse.rows().front().texts, (QStringList{QString(), QStringLiteral("XYZ123")}));
    ASSERT_TRUE(browse.pick(0));
    EXPECT_EQ(browse.SearchKey(), QStringLiteral("    XYZ123"));

    frmMasterIndexVersionLogic versions;
    versions.box = [this](const QString& text, int) {
        boxes_.push_back(text);
        return 1;
    };
    versions.setServer(server);
    versions.setMasterIndex(handleOf(definition(*server, "BLANKS")));
    versions.setSearchKey(browse.SearchKey());
    versions.newCriteria = [] { return newSearchCriteria(); };
    ASSERT_TRUE(versions.Load());
    ASSERT_EQ(versions.rows().size(), 1u) << "the version the key was found in";
    EXPECT_EQ(versions.rows().front().at(frmMasterIndexVersionLogic::Report), "TRIALBL");
    EXPECT_EQ(versions.rows().front().at(frmMasterIndexVersionLogic::Version).trimmed(), "3");

    std::optional<OpenVersionRequest> opened;
    openReportWindow().install([&opened](const OpenVersionRequest& request) { opened = request; });
    versions.Open(0);
    ASSERT_TRUE(opened.has_value());
    ASSERT_TRUE(opened->searchCriteria);
    EXPECT_EQ(values(*objectIn(opened->searchCriteria)),
              (QStringList{QString(), QStringLiteral("XYZ123")}));
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(u'\n').toStdString();
}

// CUSTNO (alphanumeric, length 10): " 1000000042" is the value 1000000042, which the demo's
// keys hold.
TEST_F(MasterIndexDemoTest, AFullLengthValueTypedWithALeadingBlankFindsItsKey)
{
    const auto server = logOn();
    ASSERT_TRUE(server);
    frmMasterIndexSearchLogic search;
    search.box = [this](const QString& text, int, const QString&) {
        boxes_.push_back(text);
        return 1;
    };
    search.setServer(server);
    search.setCurrentMasterIndex(QStringLiteral("CUSTNO"));
    ASSERT_TRUE(search.Load());
    search.grid().setCell(1, 2, QStringLiteral(" 1000000042"));
    ASSERT_TRUE(search.StoreFilterCriteria());
    ASSERT_TRUE(search.prepareBrowse()) << boxes_.join(u'\n').toStdString();
    EXPECT_EQ(values(*objectIn(search.searchCriteria())), QStringList{"1000000042"});

    frmMasterIndexBrowseLogic browse;
    browseAll(browse, server, "CUSTNO", search.searchCriteria());
    ASSERT_TRUE(browse.Load());
    EXPECT_EQ(tags(browse), QStringList{"1000000042"});
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(u'\n').toStdString();
}

// A character the code page has no byte for would travel as "?", which may match other keys:
// the value is refused with the stored texts' message and nothing is searched; once it is
// mended, the search runs.
TEST_F(MasterIndexDemoTest, ASearchValueOutsideTheCodePageIsRefused)
{
    const auto server = logOn();
    ASSERT_TRUE(server);
    frmMasterIndexSearchLogic search;
    QStringList titles;
    search.box = [this, &titles](const QString& text, int, const QString& title) {
        boxes_.push_back(text);
        titles.push_back(title);
        return 1;
    };
    search.setServer(server);
    search.setCurrentMasterIndex(QStringLiteral("REGION"));
    ASSERT_TRUE(search.Load());
    demo_.server().clearRequestLog();
    search.grid().setCell(1, 2, QStringLiteral("EAST\u0141"));
    EXPECT_FALSE(search.StoreFilterCriteria());
    EXPECT_FALSE(search.prepareBrowse());
    EXPECT_EQ(boxes_, (QStringList{unstorableTextBox(QStringLiteral("\u0141")).text,
                                   unstorableTextBox(QStringLiteral("\u0141")).text}));
    EXPECT_EQ(dataRequests(), 0u) << "searched for what was not typed";

    boxes_.clear();
    search.grid().setCell(1, 2, QStringLiteral("EAST"));
    ASSERT_TRUE(search.StoreFilterCriteria());
    EXPECT_TRUE(search.prepareBrowse()) << boxes_.join(u'\n').toStdString();
    EXPECT_EQ(dataRequests(), 1u);
    EXPECT_TRUE(boxes_.isEmpty());
}

} // namespace
} // namespace desk::test
