// Every window that creates a record under a name the user types, or saves one under a new
// name, against the stand-in server: the name is one another administrator's record holds,
// and the check of the name is refused (with a status of its own or "not found"), its
// connection dropped, its reply cut short or padded past what the client takes, or its list
// answered for a first part and refused after it. Nothing is stored (the stored record stays
// as it was) and the box says the name could not be asked about. The windows are found in
// the sources: one that reports an unasked name, or that makes a store creating a named
// record, without a row fails the test.
#include "desk/access/frmNewAccessGroupLogic.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/NewNamedRecords.h"
#include "desk/export/frmExportTemplateDefLogic.h"
#include "desk/export/tests/ExportHandles.h"
#include "desk/indexdefs/frmMasterIndexDefLogic.h"
#include "desk/profiles/frmImportProfileLogic.h"
#include "desk/profiles/frmReportProfileSaveAsLogic.h"
#include "desk/server/AutomationText.h"
#include "desk/server/clsServer.h"
#include "desk/users/frmGroupProfileMaintLogic.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/Fault.h"

#include "qvlink/automation/QvLinkLib.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desk::test::newname {
namespace {

using Box = std::optional<ui::MessageBoxRequest>;

class NewNameCheckTableTest : public AccessDemoTest {
public:
    using AccessDemoTest::demo_;
    using AccessDemoTest::server_;
    using DeskTest::boxes_;
};

struct NameCheckRow {
    // The requests of the name check, each failed.
    std::vector<std::uint8_t> checks;
    // The window opened on a new record and given the name in use; what its OK then shows.
    std::function<std::function<Box()>(NewNameCheckTableTest&)> openNew;
    // The record under that name, as stored.
    std::function<std::string(NewNameCheckTableTest&)> stored;
    // Makes the list the check walks longer than one request, so that it can fail part way
    // (its second request); none where the check is one exact request, which can only fail
    // whole, or be cut.
    std::function<void(testserver::ServerState&)> lengthen{};
};

// `count` names that sort before every name the rows ask about, each made by `make`.
template <class Make> void namesBefore(int count, const Make& make)
{
    for (int i = 0; i < count; ++i)
        make(QStringLiteral("A%1").arg(i, 4, 10, QChar(u'0')).toStdString());
}

// `count` copies of the list's first record under such names.
template <class Record> void copiesBefore(std::vector<Record>& list, int count)
{
    const Record like = list.front();
    namesBefore(count, [&](const std::string& name) {
        list.push_back(like);
        list.back().name = name;
    });
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : ",") + part;
    return out;
}

// The requests the name checks use.
constexpr std::uint8_t kReportGroupRequest = 70;
constexpr std::uint8_t kMasterIndexListRequest = 73;
constexpr std::uint8_t kImportProfileListRequest = 92;
constexpr std::uint8_t kReportProfileListRequest = 71;
constexpr std::uint8_t kRetrieveImportProfileRequest = 93;
constexpr std::uint8_t kTemplateListRequest = 154; // on the report's connection

const std::map<std::string, NameCheckRow>& rows()
{
    static const std::map<std::string, NameCheckRow> table{
        {"report group",
         {{kReportGroupRequest},
          [](NewNameCheckTableTest& t) -> std::function<Box()> {
              auto logic = std::make_shared<frmGroupProfileMaintLogic>();
              logic->setServer(t.server_);
              logic->setGroup(QString());
              EXPECT_FALSE(logic->Load().message);
              EXPECT_FALSE(logic->Assign(QStringLiteral("STOCK")));
              return [logic] { return logic->Add(QStringLiteral("SALES")).message; };
          },
          [](NewNameCheckTableTest& t) {
              std::string stored;
              t.demo_.server().inspect([&](testserver::ServerState& s) {
                  for (const auto& g : s.catalogue.reportGroups)
                      if (g.name == "SALES") stored = joined(g.profiles);
              });
              return stored;
          },
          [](testserver::ServerState& s) {
              copiesBefore(s.catalogue.reportGroups, 1100);
              testserver::sortCatalogue(s.catalogue);
          }}},
        {"master index definition",
         {{kMasterIndexListRequest},
          [](NewNameCheckTableTest& t) -> std::function<Box()> {
              auto logic = std::make_shared<frmMasterIndexDefLogic>();
              logic->setServer(t.server_);
              EXPECT_TRUE(logic->Load().boxes.empty());
              const QStringList reports{QStringLiteral("INVOICE")};
              EXPECT_TRUE(logic->RefreshAvailableIndexes(reports).empty());
              EXPECT_FALSE(logic->available().empty());
              if (!logic->available().empty()) {
                  EXPECT_TRUE(logic->Assign(logic->available().front(), 3, reports).assigned);
              }
              return [logic] { return logic->OK(QStringLiteral("CUSTNO")).box; };
          },
          [](NewNameCheckTableTest& t) {
              std::vector<std::string> entries;
              t.demo_.server().inspect([&](testserver::ServerState& s) {
                  for (const auto& m : s.catalogue.masterIndexes)
                      if (m.name == "CUSTNO")
                          for (const auto& a : m.assigned)
                              entries.push_back(a.profile + ":" + std::to_string(a.indexNumber));
              });
              return joined(entries);
          },
          [](testserver::ServerState& s) {
              copiesBefore(s.catalogue.masterIndexes, 1100);
              testserver::sortCatalogue(s.catalogue);
          }}},
        {"import profile",
         {{kRetrieveImportProfileRequest, kImportProfileListRequest},
          [](NewNameCheckTableTest& t) -> std::function<Box()> {
              auto logic = std::make_shared<frmImportProfileLogic>();
              logic->setServer(t.server_);
              logic->setImportProfile(QString());
              EXPECT_TRUE(logic->Load().shown);
              return [logic] {
                  ImportProfileEdits edits;
                  edits.name = QStringLiteral("PAYIMP");
                  edits.fileName = QStringLiteral("OTHER*.DAT");
                  edits.report = QStringLiteral("None");
                  return logic
                      ->OK(edits,
                           [](const ui::MessageBoxRequest&) { return static_cast<int>(ui::vbNo); })
                      .box;
              };
          },
          [](NewNameCheckTableTest& t) {
              std::string stored;
              t.demo_.server().inspect([&](testserver::ServerState& s) {
                  for (const auto& p : s.catalogue.importProfiles)
                      if (p.name == "PAYIMP") stored = p.fileName + "/" + p.profile;
              });
              return stored;
          }}},
        {"report profile save as",
         {{kReportProfileListRequest},
          [](NewNameCheckTableTest& t) -> std::function<Box()> {
              auto logic = std::make_shared<frmReportProfileSaveAsLogic>();
              logic->setServer(t.server_);
              EXPECT_TRUE(logic->Load().shown);
              return [logic]() -> Box {
                  const auto answer = logic->OK(QStringLiteral("INVOICE"));
                  // The report window saves only under a name the dialog ended with.
                  EXPECT_FALSE(logic->Ok());
                  EXPECT_FALSE(answer.askOverwrite);
                  return answer.box;
              };
          },
          [](NewNameCheckTableTest& t) {
              std::string stored;
              t.demo_.server().inspect([&](testserver::ServerState& s) {
                  for (const auto& p : s.catalogue.profiles)
                      if (p.name == "INVOICE") stored = p.description;
              });
              return stored;
          },
          [](testserver::ServerState& s) {
              copiesBefore(s.catalogue.profiles, 1100);
              testserver::sortCatalogue(s.catalogue);
              s.profileLists.clear();
          }}},
        {"new access group",
         {{kUserIdListRequest},
          [](NewNameCheckTableTest& t) -> std::function<Box()> {
              auto logic = std::make_shared<frmNewAccessGroupLogic>(AccessGroupKind::Page);
              logic->setServer(t.server_);
              return [logic] {
                  return logic->OK(QStringLiteral("CLERK"), QStringLiteral("Clerks")).message;
              };
          },
          [](NewNameCheckTableTest& t) {
              // The user who holds the name, and no group of it.
              std::string stored;
              t.demo_.server().inspect([&](testserver::ServerState& s) {
                  if (const auto* user = s.catalogue.findUser("CLERK")) stored = user->name;
                  for (const auto& g : s.catalogue.security.securityGroups)
                      if (g.name == "CLERK") stored += "/group " + g.description;
              });
              return stored;
          },
          [](testserver::ServerState& s) {
              namesBefore(40, [&](const std::string& name) {
                  testserver::User user;
                  user.id = name;
                  user.password = "pass1234";
                  s.catalogue.users.add(user);
              });
          }}},
        {"export template",
         {{kTemplateListRequest},
          [](NewNameCheckTableTest& t) -> std::function<Box()> {
              const auto version = invoiceOf(*t.server_->ServerConnection());
              com::Variant made;
              std::int32_t istat = -1;
              EXPECT_TRUE(version && win::SUCCEEDED(version->CreateExportTemplate(&made, &istat)) &&
                          istat == 0);
              const auto templ = objectOf<qvlink::IExportTemplate>(made);
              EXPECT_TRUE(templ && win::SUCCEEDED(templ->put_Description(
                                       toBstr(QStringLiteral("New")).get())));
              auto logic = std::make_shared<frmExportTemplateDefLogic>();
              logic->setRptVersion(versionHandle(version));
              logic->setExpTemplate(templateHandle(templ));
              auto settings = std::make_shared<ExportTemplateSettings>(logic->Load().settings);
              EXPECT_EQ(logic->mode(), ExportTemplateMode::New);
              settings->name = QStringLiteral("Customers by region");
              return [logic, settings]() -> Box {
                  const auto refused = logic->OK(*settings);
                  return refused ? Box(refused->message) : std::nullopt;
              };
          },
          [](NewNameCheckTableTest& t) {
              std::string stored;
              t.demo_.server().inspect([&](testserver::ServerState& s) {
                  if (const auto* templ = storedExportTemplate(s, "INVOICE", "Customers by region"))
                      stored = templ->owner + "/" + std::to_string(templ->fields.size());
              });
              return stored;
          },
          [](testserver::ServerState& s) {
              for (auto& profile : s.catalogue.profiles) {
                  if (profile.name != "INVOICE" || profile.exportTemplates.empty()) continue;
                  auto& templates = profile.exportTemplates;
                  copiesBefore(templates, 150);
                  std::sort(templates.begin(), templates.end(),
                            [](const auto& a, const auto& b) { return a.name < b.name; });
              }
          }}},
    };
    return table;
}

enum class CheckFails { Refused, Dropped, NotFound, Cut, Oversized };

class NewNameCheckCase : public NewNameCheckTableTest,
                         public ::testing::WithParamInterface<std::tuple<std::string, CheckFails>> {
};

class NewNameCheckPartWay : public NewNameCheckTableTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(NewNameCheckCase, ANameTheServerCouldNotBeAskedAboutStoresNothing)
{
    const auto [window, fails] = GetParam();
    const auto found = rows().find(window);
    ASSERT_NE(found, rows().end()) << window << " has no row";
    const NameCheckRow& row = found->second;
    ASSERT_TRUE(server_);
    const std::string before = row.stored(*this);
    ASSERT_FALSE(before.empty()) << "the server holds no " << window << " of the name";
    const std::function<Box()> ok = row.openNew(*this);
    for (const std::uint8_t request : row.checks)
        demo_.server().injectFault(
            fails == CheckFails::Refused    ? testserver::Fault::answering(44).onOpcode(request)
            : fails == CheckFails::NotFound ? testserver::Fault::answering(46).onOpcode(request)
            : fails == CheckFails::Cut
                ? testserver::Fault::of(testserver::FaultKind::ShortFrame).onOpcode(request)
            : fails == CheckFails::Oversized
                ? testserver::Fault::of(testserver::FaultKind::Oversized).onOpcode(request)
                : testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(request));
    const Box box = ok();
    ASSERT_TRUE(box) << "no box: the " << window << " was stored";
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("The server could not be asked whether ")) &&
                box->text.contains(QStringLiteral(" already exists. Nothing was stored.")))
        << box->text.toStdString();
    EXPECT_EQ(row.stored(*this), before) << "the stored " << window << " was replaced";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<std::string, CheckFails>>& info)
{
    static const char* const names[] = {"_Refused", "_Dropped", "_NotFound", "_Cut", "_Oversized"};
    return placeTestName(std::get<0>(info.param)) + names[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    EveryNewNamedRecord, NewNameCheckCase,
    ::testing::Combine(::testing::ValuesIn(rowsOfTable(kNewNamedRecords, "access")),
                       ::testing::Values(CheckFails::Refused, CheckFails::Dropped,
                                         CheckFails::NotFound, CheckFails::Cut,
                                         CheckFails::Oversized)),
    caseName);

// The list a name check walks fails part way: its first request is answered, its second
// refused. What it read up to there is no answer either.
TEST_P(NewNameCheckPartWay, AListThatFailsPartWayStoresNothing)
{
    const auto found = rows().find(GetParam());
    ASSERT_NE(found, rows().end()) << GetParam() << " has no row";
    const NameCheckRow& row = found->second;
    ASSERT_TRUE(server_);
    const std::string before = row.stored(*this);
    ASSERT_FALSE(before.empty()) << "the server holds no " << GetParam() << " of the name";
    demo_.server().inspect(row.lengthen);
    const std::function<Box()> ok = row.openNew(*this);
    demo_.server().injectFault(
        testserver::Fault::answering(44).onOpcode(row.checks.front()).onNth(2));
    const Box box = ok();
    EXPECT_EQ(demo_.server().clearFaults(), 0u) << "the list took one request: nothing failed";
    ASSERT_TRUE(box) << "no box: the " << GetParam() << " was stored";
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("The server could not be asked whether ")) &&
                box->text.contains(QStringLiteral(" already exists. Nothing was stored.")))
        << box->text.toStdString();
    EXPECT_EQ(row.stored(*this), before) << "the stored " << GetParam() << " was replaced";
}

// Only a check that walks a list can fail part way; one exact request fails whole, or cut.
std::vector<std::string> listWalkingRows()
{
    std::vector<std::string> walking;
    for (const std::string& window : rowsOfTable(kNewNamedRecords, "access")) {
        const auto found = rows().find(window);
        if (found == rows().end() || found->second.lengthen) walking.push_back(window);
    }
    return walking;
}

INSTANTIATE_TEST_SUITE_P(EveryNewNamedRecord, NewNameCheckPartWay,
                         ::testing::ValuesIn(listWalkingRows()), PlaceTestName{});

// The sources that check a new record's name (unaskedNameText, newExportTemplateName) or
// make a store creating a record under a typed name (InsertDB and InsertReportGroup write
// over whatever was stored under the name): each is listed with the row that holds it.
TEST(NewNameCheckTable, EverySourceOfANewNamedRecordHasARow)
{
    const QRegularExpression places(
        QStringLiteral("\\b(unaskedNameText|newExportTemplateName)\\s*\\(|(::|->|\\.)"
                       "(InsertDB|InsertReportGroup)\\b"));
    std::vector<std::string> unlisted;
    int found = 0;
    QDirIterator files(QStringLiteral(QVDESK_SOURCE_DIR "/desk"), {QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(QStringLiteral(QVDESK_SOURCE_DIR "/").size());
        if (relative.contains(QStringLiteral("/tests/")) ||
            relative == QLatin1String("desk/server/DeletedElsewhere.cpp"))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        if (!places.match(QString::fromUtf8(file.readAll())).hasMatch()) continue;
        ++found;
        if (!placeListed(kNewNamedRecords, relative.toStdString()))
            unlisted.push_back(relative.toStdString());
    }
    EXPECT_GT(found, 0) << "the scan found no source";
    EXPECT_EQ(joined(unlisted), "") << "each makes a new named record and has no row";
    // Each entry's row is in this table or the report window's.
    for (const TablePlace& record : kNewNamedRecords)
        if (record.table == "access") {
            EXPECT_TRUE(rows().count(std::string(record.row))) << record.row;
        } else {
            EXPECT_EQ(record.table, "reportwin") << record.row;
        }
}

} // namespace
} // namespace desk::test::newname
