// Report profiles, master indexes, image mappings and import profiles against the stand-in
// server, as an administrator: saves with their statuses and the overlay upload, the
// criteria text, the assigned-index walk, the Client's definition members and the objects
// it hands out or creates, and the master index collections.
#include "qvlink/automation/CImageMapping.h"
#include "qvlink/automation/CMasterIndexDef.h"
#include "qvlink/automation/CMasterIndexDefCol.h"
#include "qvlink/automation/CMasterIndexRptCol.h"
#include "qvlink/automation/CReportProfile.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/tests/VersionFixture.h"

#include "platform/com/Bstr.h"
#include "platform/com/EnumVariant.h"
#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/session/AdministrationRequests.h"
#include "qvlink/core/session/CatalogueRequests.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueRecords.h"
#include "testserver/Fault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace qvlink;
using namespace com;
using qvtest::lastErrorText;
using qvtest::objectIn;

namespace {

// Request opcodes as the server's log records them. The tests count them to tell whether a save
// sent overlay bytes or a definition. Both Add and Update store through kInsertReportDefinition,
// so the opcode alone does not say which of the two ran.
constexpr std::uint8_t kOverlayChunk = 125;
constexpr std::uint8_t kInsertReportDefinition = 153;

// Twelve assigned profile indexes (the server sends nine at a time), one hit, an import
// profile and an image mapping.
const char* const kExtra = R"(,
  "masterIndexes": [
    {"name": "CUSTNO", "fields": [{"name": "CUSTOMER NUMBER", "length": 10}],
     "assigned": [{"profile": "A1", "index": 1}, {"profile": "A2", "index": 1},
                  {"profile": "A3", "index": 1}, {"profile": "A4", "index": 1},
                  {"profile": "A5", "index": 1}, {"profile": "A6", "index": 1},
                  {"profile": "A7", "index": 1}, {"profile": "A8", "index": 1},
                  {"profile": "A9", "index": 1}, {"profile": "B1", "index": 2},
                  {"profile": "B2", "index": 1}, {"profile": "B3", "index": 1}],
     "keys": {"0000010042": [["LEDGER", 1]], "0000020000": [["LEDGER", 1], ["LEDGER", 2]]}}],
  "importProfiles": [{"name": "PAYIMP", "fileName": "PAYROLL.TXT", "profile": "LEDGER"}],
  "imageMappings": [{"profile": "LEDGER", "application": "DOCIMAGE", "indexNumber": 1,
     "indexField": "ACCOUNT", "sub": 0,
     "maps": [{"type": "K", "field": "F1", "fieldType": 1, "length": 10},
              {"type": "L", "field": "F2", "fieldType": 2, "length": 20},
              {"type": "M", "field": "F3", "fieldType": 3, "length": 30},
              {"type": "N", "field": "F4", "fieldType": 4, "length": 40}],
     "numVer": 3, "lastVer": 12, "processVer": 1}])";

// Shared ground for the tests below: a logged-on client, a server with the catalogue from kExtra,
// and helpers that turn COM calls into plain values. Results are checked by reading back through
// the session, so that what is compared comes from the server and not from the object just edited.
class Definitions : public qvtest::VersionTest {
protected:
    // kExtra starts with a comma because it continues the members that ledgerCatalogue has already
    // written. The tests rely on its numbers: twelve assignments, one field, one hit for key
    // 0000010042 and two for 0000020000.
    void SetUp() override
    {
        start(testserver::parseCatalogue(qvtest::ledgerCatalogue(kExtra)), u"ADMIN", u"admin1");
    }

    // Takes ownership of the definition and passes it on to Bind together with the client's
    // session, which the object needs for its saves. EXPECT is used since gtest's ASSERT macros
    // return without a value and do not compile in a function that returns one.
    ComPtr<CReportProfile> profile(std::unique_ptr<CReportDefinition> definition)
    {
        auto object = makeObject<CReportProfile>();
        EXPECT_TRUE(object->Bind(client->session(), std::move(definition)));
        return object;
    }
    // Goes straight to the session instead of through the client's GetReportDefinition, so tests
    // of the profile object do not depend on the client method, which has a test of its own.
    ComPtr<CReportProfile> fetched(const std::string& name)
    {
        return profile(client->session()->RetrieveReportDefinition(name));
    }
    // The CUSTNO master index definition the client hands out.
    ComPtr<IMasterIndexDef> custno()
    {
        Variant out;
        // Status variables start at 9, a value these tests never expect a call to report. An
        // expected 0 or -1 thus proves that the call wrote the status, and an expected 9 proves
        // that it left the status alone.
        std::int32_t istat = 9;
        EXPECT_EQ(client->GetMasterIndexDef(Bstr(u"CUSTNO").get(), &out, &istat), win::S_OK);
        EXPECT_EQ(istat, 0);
        return objectIn<IMasterIndexDef>(out);
    }
    // The variant must come from a step that returned S_OK with status 0, since the interface
    // taken out of it is used at once.
    static std::string profileNameOf(const Variant& assignment)
    {
        Bstr name;
        objectIn<IMasterIndexAssignedProfIndex>(assignment)->get_ProfileName(name.out());
        return name.toAnsi();
    }
    // Returns copies in the order of the log, so the result stays usable after clearRequestLog,
    // and front() is the first matching request sent. Requests on other ports are left out even
    // when their opcode number is the same.
    std::vector<testserver::Request> logged(std::uint8_t opcode) const
    {
        std::vector<testserver::Request> out;
        for (auto& r : server->requestLog())
            if (r.port == testserver::Port::Logon && r.opcode == opcode) out.push_back(r);
        return out;
    }
    // The getter is passed as a member pointer, so one helper serves the different text
    // properties. A null BSTR shows up as "<null>", which keeps it apart from an allocated empty
    // string; COM callers may treat the two alike, but a test expecting "" accepts the allocated
    // one only.
    static std::string text(IReportProfile& p, HRESULT (IReportProfile::*get)(BSTR*))
    {
        Bstr value;
        EXPECT_EQ((p.*get)(value.out()), win::S_OK);
        return value.get() ? value.toAnsi() : std::string("<null>");
    }
    // Runs Add or Update and returns its status. The HRESULT has to be S_OK even when the save is
    // refused: refusals such as -1, -2 or kProfilePictureChanged arrive in the status, so a caller
    // who looks at the HRESULT alone would take them for success.
    static std::int32_t saved(IReportProfile& p, bool add)
    {
        std::int32_t istat = 9;
        EXPECT_EQ(add ? p.Add(&istat) : p.Update(&istat), win::S_OK);
        return istat;
    }
};

TEST_F(Definitions, AProfileIsCreatedReadBackAndRefusedTwice)
{
    auto created = profile(std::make_unique<CReportDefinition>());
    created->put_PcRptName(Bstr(u"NEWRPT").get());
    created->put_Description(Bstr(u"NEW REPORT").get());
    created->put_HeaderRows(2);
    EXPECT_EQ(saved(*created, true), 0);
    // The name exists now: 45, which Add reports as -2 and Update would as -1.
    EXPECT_EQ(saved(*created, true), -2);

    // A second object bound to a fresh fetch: the values compared have been to the server and
    // back, which reading them from the created object would not show.
    auto back = fetched("NEWRPT");
    EXPECT_EQ(text(*back, &IReportProfile::get_Description), "NEW REPORT");
    std::int32_t rows = 0;
    back->get_HeaderRows(&rows);
    EXPECT_EQ(rows, 2);

    // A profile the server does not hold: 46, -2 from Update and -1 from Add's view.
    auto missing = profile(std::make_unique<CReportDefinition>());
    missing->put_PcRptName(Bstr(u"NOSUCH").get());
    EXPECT_EQ(saved(*missing, false), -2);
}

TEST_F(Definitions, IdentifiersAndIndexDefinitionsEditedAndStored)
{
    auto ledger = fetched("LEDGER");
    Variant out;
    std::int32_t istat = 9;
    // Creating a definition adds it to the profile at once and numbers it after the existing ones.
    // LEDGER comes with three, so the new one is number 4. The object handed out is live: the name
    // put into it below is stored by the profile's Update.
    ASSERT_EQ(ledger->CreateIndexDefinition(&out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    auto added = objectIn<IIndexDef>(out);
    std::int32_t number = 0;
    added->get_IndexNumber(&number);
    EXPECT_EQ(number, 4);
    added->put_Name(Bstr(u"REGION").get());

    ASSERT_EQ(ledger->CreateReportIdentifier(&out, &istat), win::S_OK);
    auto id = objectIn<IReportId>(out);
    // As with the index definition, no separate call adds the identifier to the profile. The puts
    // go into the profile's own entry, and its sequence number counts from 1.
    id->put_IDName(Bstr(u"TITLE").get());
    id->put_Row(1);
    id->put_Column(40);
    id->put_Length(12);
    std::int32_t seq = 0;
    id->get_SequenceNum(&seq);
    EXPECT_EQ(seq, 1);

    // A name that is not found is reported by status -1 with S_OK, and nothing is removed. Only
    // the exact "PAGE" takes the definition out.
    ASSERT_EQ(ledger->DeleteIndex(Bstr(u"page").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, -1) << "names compare exactly";
    ASSERT_EQ(ledger->DeleteIndex(Bstr(u"PAGE").get(), &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(saved(*ledger, false), 0);

    auto back = client->session()->RetrieveReportDefinition("LEDGER");
    ASSERT_TRUE(back);
    // Three fetched, one created and one deleted leave three. REGION was added last and so stands
    // at position 2, as the session's records count from 0, unlike the collections, which count
    // from 1.
    ASSERT_EQ(back->IndexDefinitionCount(), 3);
    EXPECT_EQ(back->GetIndexDefinition(2)->GetName(), "REGION");
    ASSERT_EQ(back->ReportIdentifierCount(), 1);
    EXPECT_EQ(back->GetReportIdentifier(0)->IDName(), "TITLE");
    EXPECT_EQ(back->GetReportIdentifier(0)->Column(), 40);
}

TEST_F(Definitions, NextBeforeFirstAndTheFullLists)
{
    auto ledger = fetched("LEDGER");
    Variant out;
    std::int32_t istat = 9;
    // A Next with no First before it is an error in the HRESULT, not a status of -1. Status -1 is
    // kept for a walk that has started and reached its end.
    EXPECT_EQ(ledger->GetNextIndexDefinition(&out, &istat), kHrInvalidSequence);
    // LEDGER's three definitions and the seven made here fill the list to ten. The create after
    // the loop is the eleventh, which is refused by status while the HRESULT stays S_OK, and the
    // count does not move.
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(ledger->CreateIndexDefinition(&out, &istat), win::S_OK);
    ASSERT_EQ(ledger->CreateIndexDefinition(&out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1) << "ten is the most";
    std::int32_t count = 0;
    ledger->get_IndexDefCnt(&count);
    EXPECT_EQ(count, 10);
}

// Putting a name that differs from the current one marks the profile as renamed, and a save in
// that state sends the definition without the picture's bytes. The chosen picture is not
// forgotten: the second save, with the mark cleared, uploads it.
TEST_F(Definitions, ARenameSavesWithoutUploadingThePicture)
{
    const std::string picture = cache.write("pick/MYFORM.bmp", "BM my own picture");
    auto ledger = fetched("LEDGER");
    ledger->put_FormOverlay(Bstr::fromAnsi(picture).get());
    ledger->put_PcRptName(Bstr(u"LEDGER2").get());
    // Cleared after the fetch and the puts, so that the log read below holds just what the save
    // sent.
    server->clearRequestLog();
    EXPECT_EQ(saved(*ledger, true), 0);
    EXPECT_TRUE(logged(kOverlayChunk).empty());
    EXPECT_EQ(logged(kInsertReportDefinition).size(), 1u);
    // The same name again clears the flag.
    ledger->put_PcRptName(Bstr(u"LEDGER2").get());
    // Update can succeed here because the Add above has already stored LEDGER2.
    EXPECT_EQ(saved(*ledger, false), 0);
    EXPECT_FALSE(logged(kOverlayChunk).empty());
}

TEST_F(Definitions, TheServersOwnPictureIsNeverUploaded)
{
    auto ledger = fetched("LEDGER");
    // The view fetches the picture into the cache; a save still sends only the name.
    const std::string path = text(*ledger, &IReportProfile::get_FormOverlay);
    // The getter answers with a path to the cached file, whose name contains the stored name
    // LEDFORM. That path must not be mistaken for a picture the user chose, or viewing a form and
    // saving would send it back.
    EXPECT_NE(path.find("LEDFORM"), std::string::npos);
    server->clearRequestLog();
    EXPECT_EQ(saved(*ledger, false), 0);
    EXPECT_TRUE(logged(kOverlayChunk).empty());
    auto back = client->session()->RetrieveReportDefinition("LEDGER");
    // The stored value is still the bare name, so the local path shown by the getter did not leak
    // into the record.
    EXPECT_EQ(back->FormOverlay(), "LEDFORM");
}

// The local path may be replaced by the stored name only once the whole save has succeeded. If the
// upload alone were enough, the retry would have no file left to read.
TEST_F(Definitions, AFailedSaveKeepsTheChosenPictureForTheRetry)
{
    const std::string bytes = "BM the picture the user chose";
    const std::string picture = cache.write("pick/MYFORM.bmp", bytes);
    auto ledger = fetched("LEDGER");
    ledger->put_FormOverlay(Bstr::fromAnsi(picture).get());
    // LEDGER exists: Add fails after the upload.
    EXPECT_EQ(saved(*ledger, true), -2);
    EXPECT_EQ(text(*ledger, &IReportProfile::get_FormOverlay), picture);

    // Drops the chunks of the failed Add, so those found below can only come from the retry.
    server->clearRequestLog();
    EXPECT_EQ(saved(*ledger, false), 0);
    const auto chunks = logged(kOverlayChunk);
    ASSERT_FALSE(chunks.empty());
    // Looks for the file's bytes inside the first chunk's packet, which shows that the content was
    // read and sent again and not just the name.
    EXPECT_NE(chunks.front().packet.find(bytes), std::string::npos);
    auto back = client->session()->RetrieveReportDefinition("LEDGER");
    // The record holds the file's name without folder and extension: pick/MYFORM.bmp becomes
    // MYFORM.
    EXPECT_EQ(back->FormOverlay(), "MYFORM");
}

// A picture another program writes on while it is sent goes as it was then: the save says
// the picture changed, stores no definition, and keeps the picture for the retry, which
// stores it once it is left alone.
TEST_F(Definitions, APictureThatChangesWhileItIsSentIsReportedAndKeptForTheRetry)
{
    const std::string picture = cache.write("pick/MYFORM.bmp", "BM the picture");
    auto ledger = fetched("LEDGER");
    ledger->put_FormOverlay(Bstr::fromAnsi(picture).get());
    // Captured by reference in the handler below, so the test can stop the growth later and leave
    // the handler in place.
    bool grow = true;
    server->addHandler(testserver::Port::Logon, kOverlayChunk, [&](testserver::RequestContext&) {
        // The temporary stream closes at the end of this statement, so the added bytes are in the
        // file before the reply goes out and the client can notice them after the chunk.
        if (grow) std::ofstream(picture, std::ios::binary | std::ios::app) << " still drawn";
        // The server accepts the chunk with status 0. The failure reported below therefore has to
        // come from the client's own look at the file and not from a refusal.
        return testserver::Reply::final(kOverlayChunk, 0);
    });
    server->clearRequestLog();
    EXPECT_EQ(saved(*ledger, false), kProfilePictureChanged);
    // The definition must not go out after such an upload, or the server would hold a record that
    // names a half-drawn picture.
    EXPECT_TRUE(logged(kInsertReportDefinition).empty());
    EXPECT_EQ(text(*ledger, &IReportProfile::get_FormOverlay), picture);

    grow = false;
    EXPECT_EQ(saved(*ledger, false), 0);
    // The log has not been cleared between the two saves, so one insert in all means that the
    // first save sent none and the retry sent one.
    EXPECT_EQ(logged(kInsertReportDefinition).size(), 1u);
    EXPECT_EQ(client->session()->RetrieveReportDefinition("LEDGER")->FormOverlay(), "MYFORM");
}

TEST_F(Definitions, OverLongTextsAreCutAndOverLongNamesRefused)
{
    auto ledger = fetched("LEDGER");
    ledger->put_Description(Bstr(u"A DESCRIPTION LONGER THAN ITS THIRTY CHARACTERS").get());
    EXPECT_EQ(text(*ledger, &IReportProfile::get_Description),
              "A DESCRIPTION LONGER THAN ITS THIRTY CHARACTERS")
        << "the put keeps the whole text";
    EXPECT_EQ(saved(*ledger, false), 0);
    EXPECT_EQ(client->session()->RetrieveReportDefinition("LEDGER")->Description(),
              "A DESCRIPTION LONGER THAN ITS")
        << "cut to its 30 characters, the last a blank the server drops";

    // Names are treated differently from descriptions: this one of nine characters is refused with
    // -1 before an insert is sent. A name is the key of the record, so a shortened one would
    // create or hit a different profile.
    ledger->put_PcRptName(Bstr(u"LEDGERXYZ").get());
    server->clearRequestLog();
    EXPECT_EQ(saved(*ledger, true), -1);
    EXPECT_TRUE(logged(kInsertReportDefinition).empty());
    EXPECT_FALSE(client->session()->RetrieveReportDefinition("LEDGERX"));
}

// In the text form a criterion is "field compare value", and "^n" after it carries its logical
// operator to the next one. The first half builds text from a collection, the second half parses
// texts back into collections.
TEST_F(Definitions, CriteriaTextBothWays)
{
    auto ledger = fetched("LEDGER");
    Variant out;
    std::int32_t pstat = 9;
    ASSERT_EQ(ledger->CreateSearchCriteria(&out, &pstat), win::S_OK);
    auto criteria = objectIn<ISearchCriteriaCollection>(out);
    // The arguments are field number, compare operator, logical operator and value. The criteria
    // pointer and the variant named out refer to the same collection, so passing the variant below
    // hands over what is added here.
    criteria->AddCriteria(1, 1, 0, Bstr(u"A").get());
    criteria->AddCriteria(2, 5, 0, Bstr(u"B").get());
    ASSERT_EQ(ledger->SetReportIDCriteria(out, &pstat), win::S_OK);
    EXPECT_EQ(pstat, 0);
    // The last pair is always joined: an operator 0 before it is written as 1.
    EXPECT_EQ(text(*ledger, &IReportProfile::get_DataValue), "1 1 A ^1 2 5 B");
    // A variant that holds no collection is turned down by status -1, while the HRESULT stays
    // S_OK.
    ASSERT_EQ(ledger->SetReportIDCriteria(Variant(), &pstat), win::S_OK);
    EXPECT_EQ(pstat, -1);

    // One text and the criteria expected from it, each as field, compare operator, logical
    // operator and value, in the order in which the tuple is built in the loop below.
    struct Case {
        const char16_t* text;
        std::vector<std::tuple<int, int, int, std::string>> criteria;
    };
    // A value runs up to the next "^", so it may contain blanks: "1 1 A B" is one criterion with
    // the value "A B". A tail too short to be a criterion is dropped, as the "2" in "1 1 A ^1 2",
    // yet the criterion before it keeps its operator 1.
    const Case cases[] = {
        {u"1 1 A B", {{1, 1, 0, "A B"}}},
        {u"1 1", {}},
        {u"1 1 A ^1 2 5 B ^2 3 2 X", {{1, 1, 1, "A"}, {2, 5, 2, "B"}, {3, 2, 0, "X"}}},
        // A "^" right after the operator: nothing before the value is lost.
        {u"4 1 ^2 5 1 Z", {{4, 1, 2, ""}, {5, 1, 0, "Z"}}},
        // An empty value last, as SetReportIDCriteria writes it, comes back: four characters
        // are a whole criterion when the operator's space ends them.
        {u"1 1 ", {{1, 1, 0, ""}}},
        {u"1 1 A ^1 2 1 ", {{1, 1, 1, "A"}, {2, 1, 0, ""}}},
        {u"1 1 A ^1 2", {{1, 1, 1, "A"}}},
    };
    for (const Case& c : cases) {
        ledger->put_DataValue(Bstr(c.text).get());
        Variant parsed;
        ASSERT_EQ(ledger->GetReportIDCriteria(&parsed, &pstat), win::S_OK);
        // The status is 0 for incomplete text too: "1 1" gives a collection with no entries, not a
        // missing collection or a status of -1.
        EXPECT_EQ(pstat, 0);
        auto collection = objectIn<ISearchCriteriaCollection>(parsed);
        ASSERT_TRUE(collection);
        // Starting at -1 keeps the case that expects no criteria honest: a count that was never
        // written could not pass for 0.
        std::int32_t count = -1;
        collection->get_Count(&count);
        // Has to be an ASSERT, since the loop below uses the count to index the expected list.
        ASSERT_EQ(count, static_cast<std::int32_t>(c.criteria.size())) << Bstr(c.text).toAnsi();
        for (std::int32_t i = 0; i < count; ++i) {
            Variant item;
            // Item positions start at 1 while the expected list starts at 0, hence i + 1 here and
            // plain i in the comparison.
            collection->get_Item(i + 1, &item);
            auto one = objectIn<ISearchFldCriteria>(item);
            std::int32_t field = 0, compare = 0, logical = 0;
            Bstr value;
            one->get_FieldNumber(&field);
            one->get_CompareOperator(&compare);
            one->get_LogicalOperator(&logical);
            one->get_IndexValue(value.out());
            EXPECT_EQ(std::make_tuple(field, compare, logical, value.toAnsi()), c.criteria[i]);
        }
    }
}

TEST_F(Definitions, TwelveAssignedProfileIndexesWalked)
{
    Variant out;
    std::int32_t istat = 9;
    ASSERT_EQ(client->GetMasterIndexDef(Bstr(u"CUSTNO").get(), &out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    auto def = objectIn<IMasterIndexDef>(out);
    ASSERT_TRUE(def);
    // The first piece, A1 to A9, came with GetMasterIndexDef and is not counted. Asking from A9
    // brings A9, B1, B2 and B3, of which the repeated A9 is dropped; asking from B3 brings B3
    // alone, which tells the walk that nothing follows.
    server->clearRequestLog();
    std::vector<std::string> names;
    Variant entry;
    for (HRESULT hr = def->GetFirstAssignedProfileIndex(&entry, &istat);
         hr == win::S_OK && istat == 0; hr = def->GetNextAssignedProfileIndex(&entry, &istat))
        names.push_back(profileNameOf(entry));
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9",
                                               "B1", "B2", "B3"}));
    // Fetched from the 9th, then from the 12th (which answers only itself).
    EXPECT_EQ(server->requestLog().size(), 2u);
    EXPECT_EQ(istat, -1);

    // A change through the walk's object stays in the walk's copy.
    ASSERT_EQ(def->GetFirstAssignedProfileIndex(&entry, &istat), win::S_OK);
    objectIn<IMasterIndexAssignedProfIndex>(entry)->put_VersionsToKeep(99);
    // An assignment is looked up by profile name and index number together, as one profile can be
    // assigned with several of its indexes.
    ASSERT_EQ(def->GetAssignedProfileIndex(Bstr(u"A1").get(), 1, &entry, &istat), win::S_OK);
    std::int32_t keep = -1;
    objectIn<IMasterIndexAssignedProfIndex>(entry)->get_VersionsToKeep(&keep);
    EXPECT_NE(keep, 99);

    // A master index that does not exist gives S_OK with status -1, unlike GetImportProfile, which
    // raises an error for an unknown name.
    ASSERT_EQ(client->GetMasterIndexDef(Bstr(u"NOSUCH").get(), &out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
}

// Between the ninth step and the tenth another client changes the assignments. The next
// piece is asked for from the ninth: its first assignment is dropped only when it is the
// ninth again, so no other is lost, whether or not the server still holds the ninth; a
// piece that never comes is no end of the walk.
TEST_F(Definitions, AssignmentsChangedAtThePieceEdgeLoseNoOther)
{
    using Names = std::vector<std::string>;
    const Names all{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "B1", "B2", "B3"};
    // Each case names the change made after the ninth step and the names the whole walk must then
    // yield. An empty removed or added means that this part of the change is left out.
    const struct {
        const char* name;
        std::string removed;
        std::string added; // after the ninth
        bool ordered;      // the server resumes after an assignment it no longer holds
        Names walked;
    } cases[] = {
        {"nothing changed", "", "", false, all},
        {"the tenth removed",
         "B1",
         "",
         false,
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "B2", "B3"}},
        {"one added after the ninth",
         "",
         "A99",
         false,
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A99", "B1", "B2", "B3"}},
        // The ninth came with the first piece, before it went.
        {"the ninth removed, the server goes on after it", "A9", "", true, all},
        {"the ninth removed and one added in its place",
         "A9",
         "A99",
         true,
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A99", "B1", "B2", "B3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the full catalogue again, because the case before it has removed
        // or added assignments.
        server->inspect([&](testserver::ServerState& s) {
            s.catalogue = testserver::parseCatalogue(qvtest::ledgerCatalogue(kExtra));
        });
        // The handler is not taken out again within the loop, so the cases that rely on the
        // server's usual answer stand before the ordered ones in the table.
        if (c.ordered) {
            // A server that keeps the assignments in key order answers from the first one
            // at or after the key it is asked from.
            server->addHandler(testserver::Port::Logon, catalogue::kMasterIndexDef,
                               [](testserver::RequestContext& ctx) {
                                   // The request carries the master index name in 9 characters at
                                   // offset 0, the profile name in 8 at offset 9 and the index
                                   // number at offset 17.
                                   WireReader r = ctx.request.reader();
                                   const auto* m = testserver::findMasterIndex(ctx.server.catalogue,
                                                                               r.text(0, 9));
                                   const auto key = std::make_pair(r.text(9, 8), r.i32(17));
                                   std::size_t first = 0;
                                   // An empty profile name asks for the start of the list, so
                                   // first stays 0. Otherwise entries below the key are skipped,
                                   // by profile and then by number: with A9 gone, the key (A9, 1)
                                   // passes A1 to A8 and stops at position 8, which is A99 if it
                                   // was added and B1 if not.
                                   while (!key.first.empty() && first < m->assigned.size() &&
                                          std::make_pair(m->assigned[first].profile,
                                                         m->assigned[first].indexNumber) < key)
                                       ++first;
                                   return testserver::Reply::final(
                                       ctx.request.opcode, 0,
                                       testserver::records::masterIndexDefinition(*m, first));
                               });
        }
        const auto def = custno();
        ASSERT_TRUE(def);
        Names names;
        Variant entry;
        std::int32_t istat = 9;
        // Reads whatever the last step left in entry, so it may run only after a step that gave
        // S_OK and status 0.
        const auto take = [&] { names.push_back(profileNameOf(entry)); };
        ASSERT_EQ(def->GetFirstAssignedProfileIndex(&entry, &istat), win::S_OK);
        ASSERT_EQ(istat, 0);
        take();
        // Stops at exactly nine names. The first piece is then used up and the next step has to
        // ask the server, which makes this the one point where a change on the server can upset
        // the walk.
        while (names.size() < 9) {
            ASSERT_EQ(def->GetNextAssignedProfileIndex(&entry, &istat), win::S_OK);
            ASSERT_EQ(istat, 0);
            take();
        }
        server->inspect([&](testserver::ServerState& s) {
            auto& assigned = s.catalogue.masterIndexes[0].assigned;
            // No assignment has an empty profile name, so a case with nothing to remove erases
            // nothing.
            std::erase_if(assigned, [&](const testserver::MasterIndexAssignment& a) {
                return a.profile == c.removed;
            });
            if (!c.added.empty()) {
                // The new entry goes directly before B1, right after the ninth place. A99 sorts
                // between A9 and B1, which keeps the list in the key order that the ordered
                // handler counts on.
                const auto at = std::find_if(assigned.begin(), assigned.end(),
                                             [](const auto& a) { return a.profile == "B1"; });
                assigned.insert(at, testserver::MasterIndexAssignment{c.added, 1, 0});
            }
        });
        // With B1 removed, asking from A9 brings A9, B2 and B3; A9 is a repeat and is dropped,
        // leaving eleven names. With A9 itself removed, the ordered server's piece starts at B1,
        // which is no repeat and must be kept. Dropping the first entry blindly would lose it.
        for (HRESULT hr = def->GetNextAssignedProfileIndex(&entry, &istat);
             hr == win::S_OK && istat == 0; hr = def->GetNextAssignedProfileIndex(&entry, &istat))
            take();
        EXPECT_EQ(names, c.walked);
        EXPECT_EQ(istat, -1);
    }
}

// The next piece never comes: the walk fails and says so instead of ending.
TEST_F(Definitions, AnAssignmentPieceThatNeverComesIsNoEnd)
{
    const auto def = custno();
    ASSERT_TRUE(def);
    Variant entry;
    std::int32_t istat = 9;
    ASSERT_EQ(def->GetFirstAssignedProfileIndex(&entry, &istat), win::S_OK);
    // First and eight Next steps use up the nine assignments of the first piece, so these need no
    // request. The fault is set after them and meets the request for the second piece.
    for (int i = 1; i < 9; ++i)
        ASSERT_EQ(def->GetNextAssignedProfileIndex(&entry, &istat), win::S_OK);
    server->injectFault(
        testserver::Fault::of(testserver::FaultKind::Drop).onOpcode(catalogue::kMasterIndexDef));
    istat = 9;
    // The status is -1 here just as at a normal end, so the HRESULT is what tells a broken walk
    // from a finished one. A loop has to test both, as the walks in these tests do.
    EXPECT_EQ(def->GetNextAssignedProfileIndex(&entry, &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(lastErrorText(), u"The server did not send the list");
}

// A definition made here holds only what it was given: ten assignments, more than the
// server sends in a piece, are walked to their end without a request (the server holds no
// definition of that name to ask).
TEST_F(Definitions, ANewDefinitionWalksItsOwnAssignmentsAskingNothing)
{
    Variant out;
    std::int32_t istat = -1;
    ASSERT_EQ(client->CreateMasterIndexDef(&out, &istat), win::S_OK);
    const auto def = objectIn<IMasterIndexDef>(out);
    ASSERT_TRUE(def);
    // The ten entries share a profile name and differ in their index number, from 1 to 10, so each
    // is still an assignment of its own.
    for (std::int32_t number = 1; number <= 10; ++number) {
        Variant assigned;
        ASSERT_EQ(def->NewAssignedProfileIndex(&assigned, &istat), win::S_OK);
        const auto a = objectIn<IMasterIndexAssignedProfIndex>(assigned);
        a->put_ProfileName(Bstr(u"PAYROLL").get());
        a->put_IndexNumber(number);
    }
    server->clearRequestLog();
    int walked = 0;
    Variant entry;
    HRESULT hr = def->GetFirstAssignedProfileIndex(&entry, &istat);
    for (; hr == win::S_OK && istat == 0; hr = def->GetNextAssignedProfileIndex(&entry, &istat))
        ++walked;
    // Checked apart from the status, since the loop would also stop on a failed step. S_OK
    // together with -1 shows that the list simply ran out.
    EXPECT_EQ(hr, win::S_OK);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(walked, 10);
    EXPECT_TRUE(server->requestLog().empty());
}

// An object that was never bound answers with kHrNotInitialized, while a bound one answers a
// misplaced Next with kHrInvalidSequence. The test keeps the two errors apart.
TEST_F(Definitions, MasterIndexFieldsAndUnboundDefinition)
{
    auto unbound = makeObject<CMasterIndexDef>();
    Variant out;
    std::int32_t istat = 9;
    EXPECT_EQ(unbound->GetNextIndexField(&out, &istat), kHrNotInitialized);
    EXPECT_EQ(istat, -1);
    // Set back to 9 because the call above wrote -1. InsertDB on an unbound object leaves the
    // status untouched, unlike GetNextIndexField.
    istat = 9;
    EXPECT_EQ(unbound->InsertDB(&istat), kHrNotInitialized);
    EXPECT_EQ(istat, 9);

    ASSERT_EQ(client->GetMasterIndexDef(Bstr(u"CUSTNO").get(), &out, &istat), win::S_OK);
    auto def = objectIn<IMasterIndexDef>(out);
    EXPECT_EQ(def->GetNextIndexField(&out, &istat), kHrInvalidSequence);
    EXPECT_EQ(def->GetIndexField(7, &out, &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Unable to intialize master index field interface");
    ASSERT_EQ(def->GetFirstIndexField(&out, &istat), win::S_OK);
    Bstr name;
    objectIn<IMasterIndexFld>(out)->get_Name(name.out());
    EXPECT_EQ(name.toAnsi(), "CUSTOMER NUMBER");
    // CUSTNO has a single field, so the second step already ends the walk with S_OK and -1.
    ASSERT_EQ(def->GetNextIndexField(&out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
}

TEST_F(Definitions, IndexDefinitionsOfTheClient)
{
    Variant out;
    std::int32_t istat = 9;
    EXPECT_EQ(client->GetNextIndexDef(&out, &istat), kHrInvalidSequence);
    // Reads the variant by reference, so the number belongs to whichever step filled it last.
    auto number = [&] {
        std::int32_t n = 0;
        objectIn<IIndexDef>(out)->get_IndexNumber(&n);
        return n;
    };
    // Blanks around the report name are ignored: the padded text finds LEDGER.
    ASSERT_EQ(client->GetFirstIndexDef(Bstr(u"  LEDGER ").get(), &out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    auto first = objectIn<IIndexDef>(out);
    EXPECT_EQ(number(), 1);
    ASSERT_EQ(client->GetNextIndexDef(&out, &istat), win::S_OK);
    ASSERT_EQ(client->GetNextIndexDef(&out, &istat), win::S_OK);
    EXPECT_EQ(number(), 3);
    // The step past the end gets a variant of its own. The cursor stays on definition 3, so the
    // Prev that follows gives 2; had it moved beyond the end, Prev would give 3 again.
    Variant none;
    ASSERT_EQ(client->GetNextIndexDef(&none, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(client->GetPrevIndexDef(&out, &istat), win::S_OK);
    EXPECT_EQ(number(), 2) << "the cursor stayed on the edge";
    ASSERT_EQ(client->GetLastIndexDef(Bstr(u"LEDGER").get(), &out, &istat), win::S_OK);
    EXPECT_EQ(number(), 3);
    // An object taken earlier keeps its entry after the list was fetched anew.
    Bstr name;
    first->get_Name(name.out());
    EXPECT_EQ(name.toAnsi(), "ACCOUNT");
}

TEST_F(Definitions, MasterIndexesMatchesAndImportProfileNames)
{
    Variant out;
    std::int32_t istat = 9;
    ASSERT_EQ(client->GetFirstMasterIndex(&out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    // Master indexes and import profiles are listed as plain names, so the variant holds a string
    // here and not an object as in the match calls below.
    EXPECT_EQ(Bstr::copyOf(out.bstrVal).toAnsi(), "CUSTNO");
    ASSERT_EQ(client->GetNextMasterIndex(&out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    // Last needs no First before it: it starts a walk of its own.
    ASSERT_EQ(client->GetLastImportProfile(&out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    EXPECT_EQ(Bstr::copyOf(out.bstrVal).toAnsi(), "PAYIMP");

    ASSERT_EQ(
        client->GetFirstMasterMatch(Bstr(u"CUSTNO").get(), Bstr(u"0000010042").get(), &out, &istat),
        win::S_OK);
    ASSERT_EQ(istat, 0);
    auto match = objectIn<IMasterIndexReport>(out);
    Bstr profile;
    match->get_profile(profile.out());
    EXPECT_EQ(profile.toAnsi(), "LEDGER");
    std::int32_t version = 0;
    match->get_Version(&version);
    EXPECT_EQ(version, 1);
    // The key 0000010042 has a single hit, LEDGER version 1, so the next step is the end.
    ASSERT_EQ(client->GetNextMasterMatch(&out, &istat), win::S_OK);
    EXPECT_EQ(istat, -1);
    ASSERT_EQ(
        client->GetLastMasterMatch(Bstr(u"CUSTNO").get(), Bstr(u"0000010042").get(), &out, &istat),
        win::S_OK);
    EXPECT_EQ(istat, 0);
}

TEST_F(Definitions, ImportProfileFetchedStoredOrMissing)
{
    Variant out;
    std::int32_t istat = 9;
    // An unknown import profile raises an error instead of returning -1, and the error record
    // carries a code besides its text, so both are compared.
    EXPECT_EQ(client->GetImportProfile(Bstr(u"NOSUCH").get(), &out, &istat), win::DISP_E_EXCEPTION);
    // The server's word that it holds none: a refusal, which a caller acts on by its code.
    EXPECT_EQ(qvtest::lastError(),
              std::pair(std::u16string(u"Unable to create Import profile object"),
                        qvlink::ErrorCode::Refused));

    ASSERT_EQ(client->GetImportProfile(Bstr(u"PAYIMP").get(), &out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    auto imp = objectIn<IImportProfile>(out);
    Bstr file;
    imp->get_FileName(file.out());
    EXPECT_EQ(file.toAnsi(), "PAYROLL.TXT");
    imp->put_LRecl(0);
    imp->put_AutoImp(Bstr(u"Y").get());
    // InsertDB also stores a profile that the server already holds, with status 0. A report
    // profile's Add, by contrast, refuses an existing name with -2.
    ASSERT_EQ(imp->InsertDB(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(client->session()->RetrieveImportProfile("PAYIMP")->AutoImp(), "Y");
    EXPECT_EQ(imp->InsertDB(nullptr), win::E_POINTER);
}

// "No such profile" is raised only on the server's word: a fetch refused whose name list is
// refused too, or one that never came, is another error, so that a caller asking whether
// the profile is gone does not take a failure for "gone". A listed profile whose fetch is
// refused is no "none" either.
TEST_F(Definitions, AnImportProfileThatCannotBeFetchedIsNotCalledMissing)
{
    Variant out;
    std::int32_t istat = 9;
    // When the fetch is refused, the client looks at the server's list of names to learn whether
    // the profile exists. Here the list is refused as well, so nothing is known about NOSUCH and
    // the error is NotReceived, not Refused.
    server->injectFault(
        testserver::Fault::answering(44).onOpcode(administration::kRetrieveImportProfile));
    server->injectFault(testserver::Fault::answering(44).onOpcode(catalogue::kImportProfiles));
    EXPECT_EQ(client->GetImportProfile(Bstr(u"NOSUCH").get(), &out, &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(qvtest::lastError(), std::pair(std::u16string(u"The server did not send the list"),
                                             qvlink::ErrorCode::NotReceived));
    EXPECT_EQ(istat, -1);

    // This time only the fetch is refused. The list arrives and contains PAYIMP, so the error
    // speaks of a profile that was not sent, not of one that does not exist.
    server->injectFault(
        testserver::Fault::answering(44).onOpcode(administration::kRetrieveImportProfile));
    EXPECT_EQ(client->GetImportProfile(Bstr(u"PAYIMP").get(), &out, &istat), win::DISP_E_EXCEPTION);
    EXPECT_EQ(qvtest::lastError(),
              std::pair(std::u16string(u"The server did not send the import profile"),
                        qvlink::ErrorCode::NotReceived));

    // The cause gone, the same calls answer.
    EXPECT_EQ(client->GetImportProfile(Bstr(u"NOSUCH").get(), &out, &istat), win::DISP_E_EXCEPTION);
    // The injected faults were used up by the calls above, so NOSUCH is now missing on the
    // server's word and gets the other text.
    EXPECT_EQ(lastErrorText(), u"Unable to create Import profile object");
    ASSERT_EQ(client->GetImportProfile(Bstr(u"PAYIMP").get(), &out, &istat), win::S_OK);
    EXPECT_EQ(istat, 0);
}

TEST_F(Definitions, AnImageMappingPutTouchesOnlyItsOwnItem)
{
    auto mapping = makeObject<CImageMapping>();
    ASSERT_TRUE(
        mapping->Bind(client->session(), client->session()->RetrieveImageMapping("LEDGER")));
    // The third map starts with type 3 and length 30, and the fourth has type 4. After the put the
    // third type is 7, while its length and its neighbour keep 30 and 4.
    ASSERT_EQ(mapping->put_QV_Type3(7), win::S_OK);
    std::int32_t type3 = 0, len3 = 0, type4 = 0;
    mapping->get_QV_Type3(&type3);
    mapping->get_QV_Len3(&len3);
    mapping->get_QV_Type4(&type4);
    EXPECT_EQ(std::make_tuple(type3, len3, type4), std::make_tuple(7, 30, 4));

    auto unbound = makeObject<CImageMapping>();
    std::int32_t number = 9;
    // On an unbound mapping a number reads as 0 with S_OK, whereas a text property raises an
    // error. Unbound report profiles follow the same pattern.
    EXPECT_EQ(unbound->get_QV_IndxNum(&number), win::S_OK);
    EXPECT_EQ(number, 0);
    Bstr report;
    EXPECT_EQ(unbound->get_QV_Report(report.out()), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Image Mapping object not initialized");
}

TEST_F(Definitions, UnboundReportProfile)
{
    auto unbound = makeObject<CReportProfile>();
    std::int32_t rows = 9;
    EXPECT_EQ(unbound->get_HeaderRows(&rows), win::S_OK);
    EXPECT_EQ(rows, 0);
    Bstr value;
    EXPECT_EQ(unbound->get_PcRptName(value.out()), win::DISP_E_EXCEPTION);
    EXPECT_EQ(lastErrorText(), u"Report definition object not initialized");
    // The overlay getter fails with kHrNotLoggedOn and not with the "not initialized" text of the
    // name getter: showing a picture may mean fetching it, which takes a session. Update needs one
    // as well and also sets the status to -1.
    EXPECT_EQ(unbound->get_FormOverlay(value.out()), kHrNotLoggedOn);
    std::int32_t istat = 9;
    EXPECT_EQ(unbound->Update(&istat), kHrNotLoggedOn);
    EXPECT_EQ(istat, -1);
}

TEST_F(Definitions, TheClientHandsOutWhatItFetches)
{
    Variant out;
    std::int32_t istat = 9;
    // Whatever the out VARIANT held is cleared first.
    out = Variant(Bstr(u"old"));
    ASSERT_EQ(client->GetReportDefinition(Bstr(u"LEDGER").get(), &out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    ASSERT_EQ(out.vt, VT_DISPATCH);
    auto ledger = objectIn<IReportProfile>(out);
    EXPECT_EQ(text(*ledger, &IReportProfile::get_Description), "SALES LEDGER");
    // Puts the name the profile already has. That does not count as a rename, and the Update goes
    // to the same record.
    ledger->put_PcRptName(Bstr(u"LEDGER").get());
    ledger->put_HeaderRows(4);
    EXPECT_EQ(saved(*ledger, false), 0) << "bound to the session it came through";
    EXPECT_EQ(client->session()->RetrieveReportDefinition("LEDGER")->HeaderRows(), 4);

    ASSERT_EQ(client->GetImageMapping(Bstr(u"LEDGER").get(), &out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    auto mapping = objectIn<IImageMapping>(out);
    ASSERT_TRUE(mapping);
    Bstr application;
    mapping->get_JU_App(application.out());
    EXPECT_EQ(application.toAnsi(), "DOCIMAGE");
    std::int32_t last = 0;
    mapping->get_LastVer(&last);
    EXPECT_EQ(last, 12);

    // Nothing to fetch: no object, the status stays -1.
    for (auto get : {&IClient::GetReportDefinition, &IClient::GetImageMapping}) {
        Variant none;
        istat = 9;
        ASSERT_EQ((client.get()->*get)(Bstr(u"NOSUCH").get(), &none, &istat), win::S_OK);
        EXPECT_EQ(istat, -1);
        EXPECT_EQ(none.vt, VT_EMPTY);
        EXPECT_EQ((client.get()->*get)(Bstr(u"LEDGER").get(), nullptr, &istat), win::E_POINTER);
        EXPECT_EQ((client.get()->*get)(Bstr(u"LEDGER").get(), &none, nullptr), win::E_POINTER);
    }
}

TEST_F(Definitions, CreatedObjectsReachTheServerOnlyThroughTheirOwnSave)
{
    server->clearRequestLog();
    Variant out;
    std::int32_t istat = 9;
    ASSERT_EQ(client->CreateReportDefinition(&out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    {
        // The block limits the life of this reference. Together with out.clear() it releases the
        // object before the log is looked at, so a save made on release would show up there.
        auto fresh = objectIn<IReportProfile>(out);
        // A new profile's name is an allocated empty string; the helper would show a null one as
        // "<null>".
        EXPECT_EQ(text(*fresh, &IReportProfile::get_PcRptName), "");
        std::int32_t rows = 9;
        fresh->get_HeaderRows(&rows);
        EXPECT_EQ(rows, 0);
        out.clear();
    }
    EXPECT_TRUE(server->requestLog().empty()) << "made and released, nothing sent";

    // A new report profile.
    ASSERT_EQ(client->CreateReportDefinition(&out, &istat), win::S_OK);
    auto profileObject = objectIn<IReportProfile>(out);
    profileObject->put_PcRptName(Bstr(u"PAYROLL").get());
    profileObject->put_Description(Bstr(u"PAYROLL REGISTER").get());
    // Add succeeds because the server has no report profile named PAYROLL yet. The import profile
    // and the master index made below refer to this name.
    EXPECT_EQ(saved(*profileObject, true), 0);
    EXPECT_EQ(client->session()->RetrieveReportDefinition("PAYROLL")->Description(),
              "PAYROLL REGISTER");

    // A new import profile.
    ASSERT_EQ(client->CreateImportProfile(&out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    auto imp = objectIn<IImportProfile>(out);
    ASSERT_TRUE(imp);
    Bstr empty;
    imp->get_ProfName(empty.out());
    EXPECT_EQ(empty.toAnsi(), "");
    imp->put_ProfName(Bstr(u"NEWIMP").get());
    imp->put_FileName(Bstr(u"NEW.TXT").get());
    imp->put_PcRptName(Bstr(u"PAYROLL").get());
    imp->put_SourceData(Bstr(u"2").get());
    imp->put_CrrtCntl(Bstr(u"1").get());
    ASSERT_EQ(imp->InsertDB(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    auto stored = client->session()->RetrieveImportProfile("NEWIMP");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->FileName(), "NEW.TXT");
    EXPECT_EQ(stored->PcRptName(), "PAYROLL");

    // A new master index with one field and one assigned profile index.
    ASSERT_EQ(client->CreateMasterIndexDef(&out, &istat), win::S_OK);
    ASSERT_EQ(istat, 0);
    auto def = objectIn<IMasterIndexDef>(out);
    std::int32_t fields = 9;
    def->get_FieldCount(&fields);
    EXPECT_EQ(fields, 0);
    def->put_Name(Bstr(u"EMPNO").get());
    Variant field, assigned;
    // The new field belongs to the definition from the moment it is created, and so does the
    // assignment made further down. Both are filled through the objects handed out and reach the
    // server with the definition's InsertDB.
    ASSERT_EQ(def->CreateIndexField(&field, &istat), win::S_OK);
    auto f = objectIn<IMasterIndexFld>(field);
    f->put_Name(Bstr(u"EMPLOYEE").get());
    f->put_Length(6);
    ASSERT_EQ(def->NewAssignedProfileIndex(&assigned, &istat), win::S_OK);
    auto a = objectIn<IMasterIndexAssignedProfIndex>(assigned);
    a->put_ProfileName(Bstr(u"PAYROLL").get());
    a->put_IndexNumber(1);
    a->put_VersionsToKeep(5);
    ASSERT_EQ(def->InsertDB(&istat), win::S_OK);
    EXPECT_EQ(istat, 0);
    // An empty profile name and number 0 ask for the assignments from the beginning, as there is
    // no earlier piece to continue from.
    auto back = client->session()->RetrieveMasterIndexDef("EMPNO", "", 0);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetFieldCount(), 1u);
    EXPECT_EQ(back->GetIndexField(0)->Name(), "EMPLOYEE");
    EXPECT_EQ(back->GetIndexField(0)->Length(), 6);
    ASSERT_EQ(back->GetAssignedProfIndexCount(), 1u);
    EXPECT_EQ(back->AssignedProfileIndexes().at(0)->ProfileName(), "PAYROLL");
    EXPECT_EQ(back->AssignedProfileIndexes().at(0)->VersionsToKeep(), 5);

    // A null result pointer and a null status pointer are both refused with E_POINTER, even though
    // the client is logged on.
    EXPECT_EQ(client->CreateImportProfile(nullptr, &istat), win::E_POINTER);
    EXPECT_EQ(client->CreateMasterIndexDef(&out, nullptr), win::E_POINTER);
}

TEST_F(Definitions, MasterIndexCollections)
{
    // A collection that was never filled still reports a count of 0 with S_OK, but Item and the
    // enumerator fail with E_POINTER. That differs from the E_INVALIDARG which a filled collection
    // gives for a bad position.
    auto matches = makeObject<CMasterIndexRptCol>();
    std::int32_t count = 9;
    EXPECT_EQ(matches->get_Count(&count), win::S_OK);
    EXPECT_EQ(count, 0);
    Variant item;
    EXPECT_EQ(matches->get_Item(1, &item), win::E_POINTER) << "never filled";
    ComPtr<IUnknown> enumerator;
    EXPECT_EQ(matches->get__NewEnum(enumerator.out()), win::E_POINTER);

    // Fetches the hits for one key of CUSTNO. The result goes straight into Fill, which also has
    // to cope with an empty list or none at all.
    auto hits = [&](const char* key) {
        return client->session()->RetrieveMasterMatches("CUSTNO", key, "", 0, 0, 1, 1, 500);
    };
    ASSERT_TRUE(matches->Fill(hits("0000020000")));
    matches->get_Count(&count);
    EXPECT_EQ(count, 2);
    std::vector<std::int32_t> versions;
    for (std::int32_t i = 1; i <= count; ++i) {
        ASSERT_EQ(matches->get_Item(i, &item), win::S_OK);
        std::int32_t version = 0;
        objectIn<IMasterIndexReport>(item)->get_Version(&version);
        versions.push_back(version);
    }
    EXPECT_EQ(versions, (std::vector<std::int32_t>{1, 2}));
    ASSERT_EQ(matches->get_Item(1, &item), win::S_OK);
    auto firstHit = objectIn<IMasterIndexReport>(item);
    // Two hits make 1 and 2 the valid positions. The values tried are the one below the range, the
    // one above it and a negative one.
    for (std::int32_t outside : {0, 3, -1}) {
        EXPECT_EQ(matches->get_Item(outside, &item), win::E_INVALIDARG);
        EXPECT_EQ(item.vt, VT_UNKNOWN);
    }
    // An empty or missing list leaves the collection as it was.
    EXPECT_FALSE(matches->Fill(hits("9999999999")));
    EXPECT_FALSE(matches->Fill(std::nullopt));
    matches->get_Count(&count);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(matches->get__NewEnum(enumerator.out()), win::S_OK);
    ComPtr<IEnumVARIANT> walk;
    ASSERT_EQ(enumerator->QueryInterface(IID_IEnumVARIANT, walk.outVoid()), win::S_OK);
    Variant each[3];
    ULONG fetched = 0;
    // Asking for three when two are left gives S_FALSE and a fetched count of 2, as IEnumVARIANT
    // prescribes. The two items are valid all the same.
    EXPECT_EQ(walk->Next(3, each, &fetched), win::S_FALSE);
    EXPECT_EQ(fetched, 2u);
    // A refill and the collection's release leave items already handed out valid.
    ASSERT_TRUE(matches->Fill(hits("0000010042")));
    matches.reset();
    Bstr profileName;
    firstHit->get_profile(profileName.out());
    EXPECT_EQ(profileName.toAnsi(), "LEDGER");

    auto definitions = makeObject<CMasterIndexDefCol>();
    std::vector<CQuivMasterIndex> list;
    // A single fetch brings the definition with its first nine assignments, and that is all the
    // collection will hold of the twelve. SECOND is built locally and has neither fields nor
    // assignments.
    list.push_back(*client->session()->RetrieveMasterIndexDef("CUSTNO", "", 0));
    list.push_back(CQuivMasterIndex("SECOND", {}, {}));
    ASSERT_TRUE(definitions->Fill(std::move(list)));
    definitions->get_Count(&count);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(definitions->get_Item(1, &item), win::S_OK);
    auto custno = objectIn<IMasterIndexDef>(item);
    Bstr name;
    custno->get_Name(name.out());
    EXPECT_EQ(name.toAnsi(), "CUSTNO");
    EXPECT_EQ(definitions->get_Item(3, &item), win::E_INVALIDARG);
    // An empty list is refused here as it is by the match collection.
    EXPECT_FALSE(definitions->Fill(std::vector<CQuivMasterIndex>{}));

    // A definition of a collection has no session: it cannot be stored, and its walk of
    // assigned profile indexes ends with the nine it holds, asking nothing.
    std::int32_t istat = 9;
    // The error comes back in the HRESULT and the status keeps its 9, just as for a definition
    // that was never bound.
    EXPECT_EQ(custno->InsertDB(&istat), kHrNotInitialized);
    EXPECT_EQ(lastErrorText(), u"Object has not been initialized.");
    EXPECT_EQ(istat, 9);
    server->clearRequestLog();
    int walked = 0;
    Variant entry;
    for (HRESULT hr = custno->GetFirstAssignedProfileIndex(&entry, &istat);
         hr == win::S_OK && istat == 0; hr = custno->GetNextAssignedProfileIndex(&entry, &istat))
        ++walked;
    EXPECT_EQ(walked, 9);
    EXPECT_EQ(istat, -1);
    EXPECT_TRUE(server->requestLog().empty());
    // Its fields are the collection's own: a change shows through the next Item.
    ASSERT_EQ(custno->GetFirstIndexField(&entry, &istat), win::S_OK);
    objectIn<IMasterIndexFld>(entry)->put_Length(44);
    ASSERT_EQ(definitions->get_Item(1, &item), win::S_OK);
    ASSERT_EQ(objectIn<IMasterIndexDef>(item)->GetFirstIndexField(&entry, &istat), win::S_OK);
    std::int32_t length = 0;
    objectIn<IMasterIndexFld>(entry)->get_Length(&length);
    EXPECT_EQ(length, 44);
}

// Uses a bare TEST, since the fixture would log a client on. These calls have to fail before they
// need a server, with kHrNotLoggedOn for fetching and for creating alike, and the result variant
// stays empty.
TEST(DefinitionHandOutsBeforeLogon, RaiseUserNotLoggedOn)
{
    auto stranger = makeObject<CClient>();
    Variant out;
    std::int32_t istat = 9;
    EXPECT_EQ(stranger->GetReportDefinition(Bstr(u"LEDGER").get(), &out, &istat), kHrNotLoggedOn);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(stranger->GetImageMapping(Bstr(u"LEDGER").get(), &out, &istat), kHrNotLoggedOn);
    EXPECT_EQ(stranger->CreateReportDefinition(&out, &istat), kHrNotLoggedOn);
    EXPECT_EQ(stranger->CreateImportProfile(&out, &istat), kHrNotLoggedOn);
    EXPECT_EQ(stranger->CreateMasterIndexDef(&out, &istat), kHrNotLoggedOn);
    EXPECT_EQ(qvtest::lastErrorText(), u"User not logged on");
    EXPECT_EQ(out.vt, VT_EMPTY);
}

} // namespace
