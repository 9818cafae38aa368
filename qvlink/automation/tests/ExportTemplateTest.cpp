// The export template objects made by an open version, against the stand-in server: new
// and fetched templates, field numbering and the test field walk, the version's template
// information, and the user's template list read whole and sent back by Update.
#include "qvlink/automation/CExportField.h"
#include "qvlink/automation/CExportTemplate.h"
#include "qvlink/automation/CUserExpTempList.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/tests/VersionFixture.h"

#include "platform/com/DispatchDriver.h"
#include "testserver/ServerState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace qvlink;
using namespace com;
using qvtest::lastErrorText;
using qvtest::objectIn;

namespace {

// Templates of ADMIN beyond "Admin totals" and "Budget", so that ADMIN owns `kOwnTemplates`.
constexpr int kOwnTemplates = 150;

// An administrator works here: the server keeps templates and template lists that an
// administrator sends.
class ExportTemplates : public qvtest::VersionTest {
protected:
    // gtest builds a new fixture and calls this before each test, so each one starts from a newly
    // parsed catalogue and a fresh logon. The count of 150 below relies on that.
    void SetUp() override
    {
        start(testserver::parseCatalogue(qvtest::ledgerCatalogue()), u"ADMIN", u"admin1");
    }
    // istat starts at 9 so that a 0 afterwards shows the member wrote it. The checks are EXPECT,
    // not ASSERT, because a gtest ASSERT cannot be used in a function that returns a value, so
    // callers must test the pointer themselves.
    ComPtr<IExportTemplate> newTemplate(IReportVersion& version)
    {
        Variant out;
        std::int32_t istat = 9;
        EXPECT_EQ(version.CreateExportTemplate(&out, &istat), win::S_OK);
        EXPECT_EQ(istat, 0);
        return objectIn<IExportTemplate>(out);
    }
    // A non-zero status gives a null pointer and not a test failure, so the 32 field limit can be
    // tested through this helper. The HRESULT must be S_OK even when the template refuses the
    // field.
    static ComPtr<IExportField> newField(IExportTemplate& t)
    {
        Variant out;
        std::int32_t istat = 9;
        EXPECT_EQ(t.CreateExportField(&out, &istat), win::S_OK);
        return istat == 0 ? objectIn<IExportField>(out) : nullptr;
    }
    // The result code is dropped. If the getter wrote nothing, -9 would come back, which matches
    // none of the numbers the tests expect.
    static std::int32_t number(IExportField& f)
    {
        std::int32_t n = -9;
        f.get_FieldNumber(&n);
        return n;
    }
    // Changes the server's state directly, without a request from the client. A test can call it
    // before or after it opens a version, as long as that comes before the list is read.
    void addOwnTemplates()
    {
        // Counting starts at 3 because ADMIN already owns two templates: T003 to T150 are 148 new
        // ones, and 148 + 2 = kOwnTemplates. If the catalogue gains or loses a template of ADMIN,
        // this start must move with it.
        server->inspect([](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == "LEDGER")
                    for (int i = 3; i <= kOwnTemplates; ++i) {
                        // Three padded digits keep the order by name the same as the order by
                        // number, so T150 comes last. The longest name takes 5 of the 16 bytes
                        // with its terminator.
                        char name[16];
                        std::snprintf(name, sizeof name, "T%03d", i);
                        testserver::ExportTemplateDef t;
                        t.name = name;
                        t.owner = "ADMIN";
                        p.exportTemplates.push_back(t);
                    }
        });
    }
    // Reads from the first entry to the first answer that is not S_OK with status 0. A failure
    // ends the loop just as the end of the list does, so callers check the number of names. Each
    // name is copied at once because the next call writes into the same variants. The walk also
    // loads the list, which Assign and Update depend on.
    static std::vector<std::string> walk(IUserExpTempList& list)
    {
        std::vector<std::string> names;
        Variant name, num;
        std::int32_t istat = 9;
        for (HRESULT hr = list.GetFirstExportTemplate(&name, &num, &istat);
             hr == win::S_OK && istat == 0; hr = list.GetNextExportTemplate(&name, &num, &istat))
            names.push_back(Bstr::copyOf(name.bstrVal).toAnsi());
        return names;
    }
};

} // namespace

TEST_F(ExportTemplates, ANewTemplateNumbersItsFieldsByPosition)
{
    ComPtr<IReportVersion> version = openVersion();
    ComPtr<IExportTemplate> t = newTemplate(*version);
    ASSERT_TRUE(t);
    // Reads the properties through IDispatch by their dispids, the way a late bound script does,
    // while the rest of the test calls the interface directly.
    DispatchDriver late(static_cast<IDispatch*>(t.get()));
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IExportTemplate>("FieldCount")).value, 0);
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IExportTemplate>("ExportHeadings")).value, 1);
    std::int16_t rows = 9;
    ASSERT_EQ(t->get_HeaderRows(&rows), win::S_OK);
    EXPECT_EQ(rows, 0);
    Variant field;
    std::int32_t istat = 9;
    // A walk over no fields is an answer and not an error: S_OK, with the end reported by the
    // status -1.
    ASSERT_EQ(t->GetFirstExportField(&field, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);

    // An object made without a version fails in two ways: the property raises DISP_E_EXCEPTION,
    // while the walk returns kHrNotLoggedOn with a different text. Callers can see either, so both
    // are pinned here.
    ComPtr<CExportTemplate> unbound = makeObject<CExportTemplate>();
    Bstr text;
    EXPECT_EQ(unbound->get_Description(text.out()), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Export Template object not initialized");
    EXPECT_EQ(unbound->GetFirstExportField(&field, &istat), kHrNotLoggedOn);
    EXPECT_EQ(lastErrorText(), u"Object has not been initialized.");
    // This needs a second template. The first has already had GetFirstExportField called on it, so
    // a Next there would no longer be out of sequence.
    ComPtr<IExportTemplate> other = newTemplate(*version);
    EXPECT_EQ(other->GetNextExportField(&field, &istat), kHrInvalidSequence);
    EXPECT_EQ(lastErrorText(), u"Invalid calling sequence");

    std::vector<ComPtr<IExportField>> fields;
    // The column name is put after the field has been added to the template, and DeleteExportField
    // below still finds the field by it. The lookup therefore sees later changes made through the
    // field object.
    for (const char16_t* column : {u"ACCOUNT", u"NAME", u"AMOUNT"}) {
        fields.push_back(newField(*t));
        ASSERT_TRUE(fields.back());
        fields.back()->put_ColumnName(Bstr(column).get());
    }
    EXPECT_EQ(number(*fields[0]), 0);
    EXPECT_EQ(number(*fields[2]), 2);
    ASSERT_EQ(t->DeleteExportField(Bstr(u"NAME").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    // The second delete finds no such column. That is reported by the status, and the call itself
    // still succeeds.
    ASSERT_EQ(t->DeleteExportField(Bstr(u"NAME").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IExportTemplate>("FieldCount")).value, 2);
    // The argument is the field's number, not its place among those left. With NAME gone two
    // fields remain, numbered 0 and 2, and 2 still finds AMOUNT because a delete does not renumber
    // the others.
    ASSERT_EQ(t->GetExportField(2, &field, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    Bstr column;
    objectIn<IExportField>(field)->get_ColumnName(column.out());
    EXPECT_EQ(column.str(), u"AMOUNT");
    // The walk goes past the gap in the numbers (0 and 2) to every field held, and ends
    // after the last.
    ASSERT_EQ(t->GetFirstExportField(&field, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(number(*objectIn<IExportField>(field)), 0);
    ASSERT_EQ(t->GetNextExportField(&field, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(number(*objectIn<IExportField>(field)), 2);
    ASSERT_EQ(t->GetNextExportField(&field, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(field.vt, VT_EMPTY);

    // The deleted field's object keeps working on its own entry, outside the template.
    EXPECT_EQ(fields[1]->put_Line(4), win::S_OK);
    // 32 fields at most.
    while (late.get<std::int32_t>(dispidOf<IExportTemplate>("FieldCount")).value < 32)
        ASSERT_TRUE(newField(*t));
    // The loop stopped at 32, so this asks for a 33rd field. The null pointer stands for a
    // non-zero status, and the count must not move.
    EXPECT_FALSE(newField(*t));
    EXPECT_EQ(late.get<std::int32_t>(dispidOf<IExportTemplate>("FieldCount")).value, 32);

    // Update sends the whole template.
    ASSERT_EQ(t->put_PcRptName(Bstr(u"LEDGER").get()), win::S_OK);
    // The description doubles as the template's name: the GetExportTemplate call below looks it up
    // by this text.
    ASSERT_EQ(t->put_Description(Bstr(u"New totals").get()), win::S_OK);
    ASSERT_EQ(t->put_Owner(Bstr(u"CLERK").get()), win::S_OK);
    // Emptying the log first means that whatever it holds afterwards was sent by Update.
    server->clearRequestLog();
    ASSERT_EQ(t->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_FALSE(server->requestLog().empty());
    ASSERT_EQ(version->GetExportTemplate(Bstr(u"New totals").get(), &field, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);

    // The fields keep their template alive.
    ComPtr<IExportField> kept = fields[0];
    t = nullptr;
    version = nullptr;
    Bstr still;
    ASSERT_EQ(kept->get_ColumnName(still.out()), win::S_OK);
    EXPECT_EQ(still.str(), u"ACCOUNT");
}

TEST_F(ExportTemplates, TestFieldsOfAField)
{
    // The version is held only by a temporary here, which lets go at the end of the statement. The
    // template has to work on without the test holding its version.
    ComPtr<IExportTemplate> t = newTemplate(*openVersion());
    ComPtr<IExportField> f = newField(*t);
    std::int32_t count = 0;
    // A new field already has one test field, the default, before any is created.
    ASSERT_EQ(f->get_TestFldCount(&count), win::S_OK);
    EXPECT_EQ(count, 1);
    Variant test;
    std::int32_t istat = 9;
    EXPECT_EQ(f->GetNextTestField(&test, &istat), kHrInvalidSequence);
    ASSERT_EQ(f->GetFirstTestField(&test, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    ComPtr<IExportTestField> byDefault = objectIn<IExportTestField>(test);
    std::int32_t n = 0;
    byDefault->get_FieldNum(&n);
    // The default test field starts with number 5, while one made by CreateExportTestField starts
    // with 0, as checked below.
    EXPECT_EQ(n, 5);
    // A Line put reaches the default test field; a target column put does not.
    ASSERT_EQ(f->put_Line(12), win::S_OK);
    ASSERT_EQ(f->put_TargetColPos(40), win::S_OK);
    byDefault->get_Line(&n);
    EXPECT_EQ(n, 12);
    byDefault->get_Column(&n);
    EXPECT_EQ(n, 0);
    ASSERT_EQ(f->CreateExportTestField(&test, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    objectIn<IExportTestField>(test)->get_FieldNum(&n);
    EXPECT_EQ(n, 0);
    // The default, the one just created and these four make 6. The next request is refused with
    // status -1 and leaves the output variant empty.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(f->CreateExportTestField(&test, &istat), win::S_OK);
    ASSERT_EQ(f->CreateExportTestField(&test, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(test.vt, VT_EMPTY);
    // The put is accepted but has no effect: the count stays 6 and does not drop to 3.
    ASSERT_EQ(f->put_TestFldCount(3), win::S_OK);
    f->get_TestFldCount(&count);
    EXPECT_EQ(count, 6);
    ASSERT_EQ(f->DeleteExportTestField(Bstr(u"NO SUCH").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);

    ComPtr<CExportTestField> unbound = makeObject<CExportTestField>();
    EXPECT_EQ(unbound->get_FieldNum(&n), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Export test field object not initialized");
    // Unlike the field number, the width of an unbound test field reads as 0 without an error.
    // Starting from 9 shows that the 0 was written.
    n = 9;
    EXPECT_EQ(unbound->get_Width(&n), win::S_OK);
    EXPECT_EQ(n, 0);
}

TEST_F(ExportTemplates, FetchedTemplatesAndTheVersionsTemplateInformation)
{
    ComPtr<IReportVersion> version = openVersion();
    Variant out;
    std::int32_t istat = 9;
    // ADMIN can fetch this template by name although CLERK owns it, so the lookup is not limited
    // to the user's own templates.
    ASSERT_EQ(version->GetExportTemplate(Bstr(u"Clerk totals").get(), &out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    Bstr owner;
    objectIn<IExportTemplate>(out)->get_Owner(owner.out());
    EXPECT_EQ(owner.str(), u"CLERK");
    ASSERT_EQ(version->GetExportTemplate(Bstr(u"No such").get(), &out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(out.vt, VT_EMPTY);
    ASSERT_EQ(version->GetExportTemplate(Bstr(u"").get(), &out, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);

    // 151 entries over two pages of 100, each once.
    addOwnTemplates();
    std::vector<std::string> names;
    Variant name, number, who;
    EXPECT_EQ(version->GetNextExportTemplateInfo(&name, &number, &who, &istat), kHrInvalidSequence);
    for (HRESULT hr = version->GetFirstExportTemplateInfo(&name, &number, &who, &istat);
         hr == win::S_OK && istat == 0;
         hr = version->GetNextExportTemplateInfo(&name, &number, &who, &istat))
        names.push_back(Bstr::copyOf(name.bstrVal).toAnsi());
    // ADMIN's 150 and "Clerk totals" make 151, so the pages hold 100 and 51. If the second page
    // began again with the last entry of the first, there would be 152 names but only 151
    // different ones, and both checks would fail.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kOwnTemplates + 1));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

    std::int32_t deleted = 9;
    ASSERT_EQ(version->DeleteExportTemplate(Bstr(u"Clerk totals").get(), &deleted), win::S_OK);
    EXPECT_EQ(deleted, 0);
    ASSERT_EQ(version->DeleteExportTemplate(Bstr(u"Clerk totals").get(), &deleted), win::S_OK);
    EXPECT_EQ(deleted, -1);
}

TEST_F(ExportTemplates, TheUsersWholeListSurvivesAnUpdate)
{
    addOwnTemplates();
    ComPtr<IReportVersion> version = openVersion();
    Variant out;
    std::int32_t istat = 9;
    ASSERT_EQ(version->CreateUserExportTemplateList(&out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    ComPtr<IUserExpTempList> list = objectIn<IUserExpTempList>(out);
    // Before the list is read it is unknown, not empty.
    ASSERT_EQ(list->AssignExportTemplate(Bstr(u"Clerk totals").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(list->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    Variant name, num;
    EXPECT_EQ(list->GetNextExportTemplate(&name, &num, &istat), kHrInvalidSequence);

    const std::vector<std::string> names = walk(*list);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kOwnTemplates));
    // The ends show that the walk ran in name order from the first page through to the last.
    // "Clerk totals" is left out of the count because this list holds the user's own templates.
    EXPECT_EQ(names.front(), "Admin totals");
    EXPECT_EQ(names.back(), "T150");
    ASSERT_EQ(list->UnassignExportTemplate(Bstr(u"T077").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(list->UnassignExportTemplate(Bstr(u"T077").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    // Putting T077 back brings the list to 150 again, so the size after Update can be compared
    // with kOwnTemplates.
    ASSERT_EQ(list->AssignExportTemplate(Bstr(u"T077").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);

    server->clearRequestLog();
    ASSERT_EQ(list->Update(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    // A second list object has to read its entries from the server, so its size shows what Update
    // stored. Had Update sent only part of the list, fewer than 150 would come back.
    ASSERT_EQ(version->CreateUserExportTemplateList(&out, &istat), win::S_OK);
    EXPECT_EQ(walk(*objectIn<IUserExpTempList>(out)).size(),
              static_cast<std::size_t>(kOwnTemplates));
}

TEST_F(ExportTemplates, AFullListRefusesAnotherAssignment)
{
    ComPtr<IReportVersion> version = openVersion();
    Variant out;
    std::int32_t istat = 9;
    ASSERT_EQ(version->CreateUserExportTemplateList(&out, &istat), win::S_OK);
    ComPtr<IUserExpTempList> list = objectIn<IUserExpTempList>(out);
    Variant name, num;
    // The list must be read before anything is assigned, since an unread list answers -1 to each
    // assignment.
    ASSERT_EQ(list->GetFirstExportTemplate(&name, &num, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    // ADMIN owns two templates here, so 997 assignments fill the list to 999. All use the name X,
    // so repeated names count as separate entries. LAST is then the 1000th and fits, and ONE MORE
    // gets -2, which tells a full list from the -1 of an unread one.
    for (std::size_t held = walk(*list).size(); held < 999; ++held)
        ASSERT_EQ(list->AssignExportTemplate(Bstr(u"X").get(), &istat), win::S_OK);
    ASSERT_EQ(list->AssignExportTemplate(Bstr(u"LAST").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(list->AssignExportTemplate(Bstr(u"ONE MORE").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -2);

    ComPtr<CUserExpTempList> unbound = makeObject<CUserExpTempList>();
    EXPECT_EQ(unbound->Update(&istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Report object not initialized");
}
