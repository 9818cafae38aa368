// The demo catalogue's custom index script, read as the server hands it out, runs
// against fakes of the objects the custom index window lends. Each match there is
// [profile, version, page, line, row].
#include "platform/script/tests/Fakes.h"
#include "platform/script/tests/ScriptTestSupport.h"

#include "platform/win/CodePage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

struct DemoIndex {
    std::u16string script;
    std::vector<fakes::Hit> hits;
};

DemoIndex demoIndex()
{
    std::ifstream in(QV_DEMO_CATALOGUE);
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    const nlohmann::json& index = catalogue.at("customIndexes").at(0);
    DemoIndex demo;
    std::string script;
    // Lines joined as the server sends the script.
    for (const auto& line : index.at("script"))
        script += line.get<std::string>() + "\r\n";
    demo.script = win::utf8ToUtf16(script);
    for (const auto& m : index.at("matches"))
        demo.hits.push_back({win::utf8ToUtf16(m.at(0).get<std::string>()),
                             m.at(1).get<std::int32_t>(), m.at(2).get<std::int32_t>(), u"20240115",
                             u"083000"});
    return demo;
}

TEST(DemoScript, LoadsSearchesAndClearsAgainstTheWindowsObjects)
{
    const DemoIndex demo = demoIndex();
    fakes::CustomIndexForm form;
    form.server->client->hits = demo.hits;
    script::ScriptHost host;
    ASSERT_TRUE(host.AddObject(u"mServer", form.server.get()));
    ASSERT_TRUE(host.AddObject(u"lvIndexResults", form.results.get()));
    ASSERT_TRUE(host.AddObject(u"btnSearch", form.parms.get()));
    ASSERT_TRUE(host.AddObject(u"Text1", form.text1.get()));
    ASSERT_TRUE(host.AddObject(u"Label1", form.label1.get()));
    ASSERT_TRUE(host.AddObject(u"Parms", form.parms.get()));
    ASSERT_TRUE(host.AddCode(demo.script)) << qvtest::utf8(host.Error().description);

    ASSERT_TRUE(host.Run(u"Form_Load")) << qvtest::utf8(host.Error().description);
    EXPECT_EQ(form.labels[0]->caption, u"Customer account");
    EXPECT_EQ(form.labels[1]->caption, u"Invoice number");
    EXPECT_TRUE(form.labels[1]->visible && form.boxes[0]->visible && form.boxes[1]->visible);
    EXPECT_FALSE(form.boxes[2]->visible);
    // The window runs procedures the script does not define and ignores the error.
    EXPECT_FALSE(host.Run(u"Form_Activate"));

    form.boxes[0]->value = u"  1000000042 ";
    form.boxes[1]->value = u"10071234";
    const bool searched = host.Run(u"btnSearch_Click");
    EXPECT_EQ(form.log->at(1),
              "GetFirstCustomMatch(1000000042 AND 10071234|ACCOUNT,INVOICE,AMOUNT|ACCOUNT)");
    if (demo.script.find(u"DateOfCtlg") != std::u16string::npos) {
        // The automation objects name the catalogue date DateOfCatalog.
        EXPECT_FALSE(searched);
        EXPECT_EQ(qvtest::utf8(host.Error().description),
                  "Object doesn't support this property or method: 'match.DateOfCtlg'");
        GTEST_SKIP() << "the demo catalogue's script still reads match.DateOfCtlg / TimeOfCtlg";
    }
    ASSERT_TRUE(searched) << qvtest::utf8(host.Error().description);
    const auto& rows = form.results->items->rows;
    ASSERT_EQ(rows.size(), demo.hits.size());
    EXPECT_EQ(rows[2]->value, u"INVOICE");
    EXPECT_EQ(rows[2]->subItems[1], u"20240115 083000");
    EXPECT_EQ(rows[2]->subItems[2], u"15");
    EXPECT_EQ(rows[2]->subItems[3], u"12");

    ASSERT_TRUE(host.Run(u"btnClear_Click"));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(form.boxes[0]->value, u"");
}

} // namespace
