// The member tables of the page, index value, index definition, criteria, logon-defaults,
// profile-information, report-id, catalogue, report version and export template objects and
// the Client's catalogue members: slot order, DISPIDs and kinds as
// callers compile against them, and every member reachable late-bound by name and DISPID.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/CExportField.h"
#include "qvlink/automation/CExportTemplate.h"
#include "qvlink/automation/CIndexDef.h"
#include "qvlink/automation/CIndexDefCollection.h"
#include "qvlink/automation/CIndexFld.h"
#include "qvlink/automation/CIndexPage.h"
#include "qvlink/automation/CIndexVal.h"
#include "qvlink/automation/CIndexValueCollection.h"
#include "qvlink/automation/CLogonDefaults.h"
#include "qvlink/automation/CMasterIndexDefCol.h"
#include "qvlink/automation/CMasterIndexRptCol.h"
#include "qvlink/automation/CReportCatalog.h"
#include "qvlink/automation/CReportId.h"
#include "qvlink/automation/CReportPage.h"
#include "qvlink/automation/CReportProfileInfo.h"
#include "qvlink/automation/CReportVersion.h"
#include "qvlink/automation/CSearchCriteriaCollection.h"
#include "qvlink/automation/CSearchFldCriteria.h"
#include "qvlink/automation/CTestFld.h"
#include "qvlink/automation/CUserExpTempList.h"

#include "platform/com/DispatchDriver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace qvlink;
using namespace com;

namespace {

// One-letter names keep the expected tables below readable as columns. They stand for the property
// get, the property put and the plain method.
constexpr MemberKind G = MemberKind::PropGet;
constexpr MemberKind P = MemberKind::PropPut;
constexpr MemberKind M = MemberKind::Method;

// One expected member. The get and the put of a property are two rows: they share name and DISPID
// but take a slot each, so {7, 1, "Offset", G} is followed by {8, 1, "Offset", P}.
struct Row {
    // Position in the interface's vtable, counted from 0 with the seven IUnknown and IDispatch
    // members included.
    int slot;
    // The number late-bound callers pass to Invoke. It may skip values where the slots do not, so
    // neither number can be worked out from the other in general.
    DISPID dispid;
    // Spelled as in the dispatch table, case included, and in plain ASCII, since the lookup widens
    // it one character at a time.
    const char* name;
    // Also decides the flags the member is invoked with, so a row with the wrong kind fails the
    // comparison with the table and may fail the call too.
    MemberKind kind;
};

// Slots count from 7: IUnknown and IDispatch take 0 to 6.
constexpr int kFirstSlot = 7;

template <class I> void expectTable(IDispatch* object, const std::vector<Row>& rows)
{
    // The table is chosen by the interface type alone, so the comparisons with it do not depend on
    // the object; only the name lookup and the Invoke below do.
    const auto& table = dispatchTableOf<I>;
    // Has to stop here on a difference: the loop counts by rows and indexes the table with the
    // same number, so a shorter table would be read past its end. The assertion leaves only this
    // function, and the calling test goes on with its next table.
    ASSERT_EQ(table.size(), rows.size());
    // The driver is used for the lookup by name. Invoke is called on the object directly, so that
    // the raw HRESULT can be examined.
    DispatchDriver late(object);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Names the member in each failure message; without it a failure in the loop would not say
        // which row it belongs to. The slot tells the get from the put, which share a name.
        SCOPED_TRACE(std::string(row.name) + " slot " + std::to_string(row.slot));
        // The interface declares its members in table order, one slot each.
        EXPECT_EQ(row.slot, kFirstSlot + static_cast<int>(i));
        // Position i has to hold this very row, so two members swapped in the table fail even when
        // both are present with the right DISPIDs.
        EXPECT_EQ(table[i].dispid, row.dispid);
        EXPECT_EQ(table[i].name, row.name);
        EXPECT_EQ(table[i].kind, row.kind);

        // Starts as DISPID_UNKNOWN, which is -1 and matches no row, so a lookup that leaves the
        // variable alone cannot pass the comparison below.
        DISPID byName = DISPID_UNKNOWN;
        const std::string name = row.name;
        // Copying the characters one by one into UTF-16 is a correct conversion only because
        // member names are ASCII.
        EXPECT_EQ(late.idOf(std::u16string(name.begin(), name.end()), &byName), win::S_OK);
        // For a property this runs twice with the same name, once for the get row and once for the
        // put row, and has to give the same DISPID both times.
        EXPECT_EQ(byName, row.dispid);

        // Called by DISPID without arguments: whatever the member answers, it is found.
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        // Declared inside the loop, so each call starts with an empty result and whatever a member
        // returned is released before the next row.
        Variant result;
        EXCEPINFO exception{};
        UINT argError = 0;
        // The kind is passed as the flags argument of Invoke, so the values of MemberKind have to
        // be the DISPATCH_ flags: a get is asked for as a get and a put as a put. The object is
        // not bound to any data, so an error result is expected from many members.
        const HRESULT hr = object->Invoke(row.dispid, GUID_NULL, 0, static_cast<WORD>(row.kind),
                                          &none, &result, &exception, &argError);
        // Under the rules of Invoke the caller owns the strings an exception leaves in the
        // structure, so they have to be released for every row, also when the call failed.
        clearExcepInfo(&exception);
        // The one result that fails the row. A put called without its value or a method without
        // its parameters may complain about the arguments, and that still proves the DISPID and
        // kind lead to a member.
        EXPECT_NE(hr, win::DISP_E_MEMBERNOTFOUND);
    }
}

// The vtable slot of a virtual member, read from its member pointer as the Itanium C++
// ABI lays it out (the slot's byte offset plus one).
template <auto Member> int slotOf()
{
    // In this ABI a pointer to a member function is two words, the function part and the
    // adjustment of the object pointer. Where member pointers have another size the build stops
    // here instead of reading the wrong bytes.
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    // A template argument of this kind has no address, so memcpy needs a local copy to read from.
    const auto member = Member;
    std::ptrdiff_t raw[2];
    // Copying the bytes is the defined way to look inside a member pointer; casting it to an
    // integer type is not allowed.
    std::memcpy(raw, &member, sizeof raw);
    // With 8-byte pointers the member in slot 7 is stored as 7 * 8 + 1 = 57, and (57 - 1) / 8
    // gives 7 back. For a function that is not virtual the first word is a code address and the
    // result means nothing, so only virtual interface members may be passed.
    return static_cast<int>((raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
}

// Makes a fresh object with no element or connection bound to it, which is enough for the table
// checks: they ask whether a member is found, not what it answers. Members therefore have to cope
// with being called in this state.
template <class T> ComPtr<IDispatch> unbound()
{
    // This pointer goes when the function returns, so the returned one has to hold a reference of
    // its own to keep the object alive.
    ComPtr<T> object = makeObject<T>();
    return ComPtr<IDispatch>(static_cast<IDispatch*>(object.get()));
}

} // namespace

// No member here can be put, so slots and DISPIDs run side by side with a difference of 6, from
// {7, 1} to {13, 7}.
TEST(MemberTables, ReportPage)
{
    // The ComPtr returned by unbound is a temporary that lives until the end of the whole
    // statement, so the raw pointer from get() stays valid throughout the check. Storing that raw
    // pointer first and calling expectTable in a second statement would leave it dangling.
    expectTable<IReportPage>(unbound<CReportPage>().get(), {{7, 1, "Data", G},
                                                            {8, 2, "Length", G},
                                                            {9, 3, "Number", G},
                                                            {10, 4, "Offset", G},
                                                            {11, 5, "GetAnnotation", M},
                                                            {12, 6, "SaveAnnotation", M},
                                                            {13, 7, "DeleteAnnotation", M}});
}

// Twelve members without a put, so the slot is again the DISPID plus 6. Data, Length, Number and
// Offset stand in the same order as on the report page but at other positions, so the two tables
// cannot be shared.
TEST(MemberTables, IndexPage)
{
    expectTable<IIndexPage>(unbound<CIndexPage>().get(), {{7, 1, "Column", G},
                                                          {8, 2, "Row", G},
                                                          {9, 3, "FirstFieldLength", G},
                                                          {10, 4, "GetIndexValue", M},
                                                          {11, 5, "Data", G},
                                                          {12, 6, "Length", G},
                                                          {13, 7, "Number", G},
                                                          {14, 8, "Offset", G},
                                                          {15, 9, "FieldLength", G},
                                                          {16, 10, "GetAnnotation", M},
                                                          {17, 11, "SaveAnnotation", M},
                                                          {18, 12, "DeleteAnnotation", M}});
}

// The value object has two properties with get and put, so its four slots carry only DISPIDs 1 and
// 2.
TEST(MemberTables, IndexValAndItsCollection)
{
    expectTable<IIndexVal>(unbound<CIndexVal>().get(), {{7, 1, "Offset", G},
                                                        {8, 1, "Offset", P},
                                                        {9, 2, "IndexValue", G},
                                                        {10, 2, "IndexValue", P}});
    // The enumerator is listed under DISPID 1 here, not under the customary DISPID_NEWENUM of -4,
    // and the row has to show the number the table really holds.
    expectTable<IIndexValueCollection>(unbound<CIndexValueCollection>().get(),
                                       {{7, 1, "_NewEnum", G},
                                        {8, 2, "Count", G},
                                        {9, 3, "Item", G},
                                        {10, 4, "AddIndexValue", M},
                                        {11, 5, "DeleteLast", M}});
}

// Covers the index definition, its two kinds of field and the collection of definitions. The two
// field interfaces have get and put for every member, so their rows are generated from the names;
// the definition mixes kinds and is written out.
TEST(MemberTables, IndexDefinitionObjects)
{
    // Twenty DISPIDs fill 24 slots, because Name, Type, HideFromUser and SecurityIndex have a put
    // as well. Each put moves the later members one slot further from their DISPID: Name's get is
    // {10, 4}, while SecurityIndex ends at {30, 20}.
    expectTable<IIndexDef>(unbound<CIndexDef>().get(), {{7, 1, "FieldCount", G},
                                                        {8, 2, "IndexLength", G},
                                                        {9, 3, "IndexNumber", G},
                                                        {10, 4, "Name", G},
                                                        {11, 4, "Name", P},
                                                        {12, 5, "FieldLength", G},
                                                        {13, 6, "GetIndexField", M},
                                                        {14, 7, "FirstFieldLength", G},
                                                        {15, 8, "CreateIndexField", M},
                                                        {16, 9, "GetTestField", M},
                                                        {17, 10, "CreateTestField", M},
                                                        {18, 11, "DeleteIndexField", M},
                                                        {19, 12, "DeleteTestField", M},
                                                        {20, 13, "TestFieldCount", G},
                                                        {21, 14, "GetFirstIndexField", M},
                                                        {22, 15, "GetNextIndexField", M},
                                                        {23, 16, "GetFirstTestField", M},
                                                        {24, 17, "GetNextTestField", M},
                                                        {25, 18, "Type", G},
                                                        {26, 18, "Type", P},
                                                        {27, 19, "HideFromUser", G},
                                                        {28, 19, "HideFromUser", P},
                                                        {29, 20, "SecurityIndex", G},
                                                        {30, 20, "SecurityIndex", P}});
    // Built by counting instead of by hand: the order of the names below is the declared order,
    // and moving one name changes the expected slots and DISPIDs of the names after it.
    std::vector<Row> field;
    int slot = 7;
    DISPID id = 1;
    for (const char* name : {"Column", "Length", "Line", "Name", "Type", "IsAscending", "OrderNum",
                             "CenturyProcess", "Level"}) {
        // Only the put row moves the DISPID on, so the pair shares it: Column gives {7, 1, G} and
        // {8, 1, P}, Length then {9, 2, G} and {10, 2, P}. Nine names end with Level's put at {24,
        // 9}.
        field.push_back({slot++, id, name, G});
        field.push_back({slot++, id++, name, P});
    }
    expectTable<IIndexFld>(unbound<CIndexFld>().get(), field);
    std::vector<Row> test;
    // Both counters go back to the beginning, since every interface numbers its own members from
    // slot 7 and DISPID 1. Without this the test field would be expected to start at {25, 10}.
    slot = 7;
    id = 1;
    // Shares several names with the index field but in another order; Name, for one, is the fourth
    // there and the last here, so the lists must stay separate.
    for (const char* name : {"TrueTest", "Literal", "Line", "Column", "Length", "TestType",
                             "OrderNum", "Frequency", "Name"}) {
        test.push_back({slot++, id, name, G});
        test.push_back({slot++, id++, name, P});
    }
    expectTable<ITestFld>(unbound<CTestFld>().get(), test);
    expectTable<IIndexDefCollection>(
        unbound<CIndexDefCollection>().get(),
        {{7, 1, "_NewEnum", G}, {8, 2, "Count", G}, {9, 3, "Item", G}});
}

// Four unrelated interfaces with small tables. Each call of expectTable stands alone, so a failed
// size check in one does not keep the others from being checked.
TEST(MemberTables, LogonDefaultsCriteriaAndProfileInformation)
{
    std::vector<Row> defaults;
    int slot = 7;
    DISPID id = 1;
    for (const char* name : {"PasswordMinLength", "PasswordDuration", "PasswordNeverExpires",
                             "IdleLogoffTime", "LogonAttempts", "UserIdAsPassword"}) {
        defaults.push_back({slot++, id, name, G});
        defaults.push_back({slot++, id++, name, P});
    }
    // Written as literals, which pins where the loop has to end: six properties take slots 7 to 18
    // and DISPIDs 1 to 6, so the method after them is {19, 7}. A name added above without changing
    // this row fails the slot check.
    defaults.push_back({19, 7, "Save", M});
    expectTable<ILogonDefaults>(unbound<CLogonDefaults>().get(), defaults);

    // Four properties with get and put, so slots 7 to 14 share DISPIDs 1 to 4 in pairs.
    expectTable<ISearchFldCriteria>(unbound<CSearchFldCriteria>().get(),
                                    {{7, 1, "CompareOperator", G},
                                     {8, 1, "CompareOperator", P},
                                     {9, 2, "LogicalOperator", G},
                                     {10, 2, "LogicalOperator", P},
                                     {11, 3, "IndexValue", G},
                                     {12, 3, "IndexValue", P},
                                     {13, 4, "FieldNumber", G},
                                     {14, 4, "FieldNumber", P}});
    // The enumerator comes last of the three usual collection members here, with DISPID 3, whereas
    // the other collections checked have it first with DISPID 1. The common three-row table
    // therefore does not fit this interface.
    expectTable<ISearchCriteriaCollection>(
        unbound<CSearchCriteriaCollection>().get(),
        {{7, 1, "Count", G}, {8, 2, "Item", G}, {9, 3, "_NewEnum", G}, {10, 4, "AddCriteria", M}});
    // Name and Description have no put row, so seven DISPIDs take exactly seven slots. A put added
    // to either would shift all the methods after it and break callers compiled against the slots.
    expectTable<IReportProfileInfo>(unbound<CReportProfileInfo>().get(),
                                    {{7, 1, "Name", G},
                                     {8, 2, "Description", G},
                                     {9, 3, "GetFirstGroupName", M},
                                     {10, 4, "GetNextGroupName", M},
                                     {11, 5, "AssignReportGroup", M},
                                     {12, 6, "UnassignReportGroup", M},
                                     {13, 7, "Update", M}});
}

// Both interfaces consist of properties with get and put only, so a list of n names fills 2n
// slots: five names reach slot 16 and nine reach slot 24.
TEST(MemberTables, ReportIdAndReportCatalog)
{
    std::vector<Row> id;
    int slot = 7;
    DISPID dispid = 1;
    for (const char* name : {"IDName", "SequenceNum", "Row", "Column", "Length"}) {
        // The get leaves the DISPID as it is and the put moves it on, as in the tables above.
        id.push_back({slot++, dispid, name, G});
        id.push_back({slot++, dispid++, name, P});
    }
    expectTable<IReportId>(unbound<CReportId>().get(), id);
    std::vector<Row> catalogue;
    // The counters are reused for the second interface and have to start over with it.
    slot = 7;
    dispid = 1;
    for (const char* name : {"Version", "FileExtension", "ArchiveLabel", "CatalogDate",
                             "CatalogTime", "FileSize", "ReportDate", "ReportTime", "ReportName"}) {
        catalogue.push_back({slot++, dispid, name, G});
        catalogue.push_back({slot++, dispid++, name, P});
    }
    expectTable<IReportCatalog>(unbound<CReportCatalog>().get(), catalogue);
}

// Both collections have the same three members in the same places, so one list of rows serves for
// both.
TEST(MemberTables, MasterIndexCollections)
{
    const std::vector<Row> collection{{7, 1, "_NewEnum", G}, {8, 2, "Count", G}, {9, 3, "Item", G}};
    expectTable<IMasterIndexDefCol>(unbound<CMasterIndexDefCol>().get(), collection);
    expectTable<IMasterIndexRptCol>(unbound<CMasterIndexRptCol>().get(), collection);
    // The tables describe the interface but do not prove how the compiler laid it out. These lines
    // read the slot from the vtable layout itself. The double underscore is the get_ prefix
    // followed by the member name _NewEnum.
    EXPECT_EQ(slotOf<&IMasterIndexDefCol::get__NewEnum>(), 7);
    EXPECT_EQ(slotOf<&IMasterIndexDefCol::get_Item>(), 9);
    EXPECT_EQ(slotOf<&IMasterIndexRptCol::get_Item>(), 9);
}

// Compares the real vtable layout with the slots listed in the tables above. Checking the ends is
// enough to notice a virtual member added or removed between them: that moves every later slot by
// one, the last included, although the names and DISPIDs still agree.
TEST(MemberTables, FirstAndLastSlotsOfEachInterface)
{
    EXPECT_EQ(slotOf<&IReportPage::get_Data>(), 7);
    EXPECT_EQ(slotOf<&IReportPage::DeleteAnnotation>(), 13);
    EXPECT_EQ(slotOf<&IIndexPage::get_Column>(), 7);
    // A slot from the middle narrows down where a shift happened: if this one holds and the last
    // does not, the change lies after GetIndexValue.
    EXPECT_EQ(slotOf<&IIndexPage::GetIndexValue>(), 10);
    EXPECT_EQ(slotOf<&IIndexPage::DeleteAnnotation>(), 18);
    EXPECT_EQ(slotOf<&IIndexVal::put_IndexValue>(), 10);
    EXPECT_EQ(slotOf<&IIndexValueCollection::DeleteLast>(), 11);
    EXPECT_EQ(slotOf<&IIndexDef::get_FieldCount>(), 7);
    EXPECT_EQ(slotOf<&IIndexDef::GetNextTestField>(), 24);
    EXPECT_EQ(slotOf<&IIndexDef::put_SecurityIndex>(), 30);
    // Nine properties with get and put take 18 slots, 7 to 24, so the last put has to be in slot
    // 24. The same sum holds for the test field and the report catalogue below.
    EXPECT_EQ(slotOf<&IIndexFld::put_Level>(), 24);
    EXPECT_EQ(slotOf<&ITestFld::put_Name>(), 24);
    EXPECT_EQ(slotOf<&IIndexDefCollection::get_Item>(), 9);
    EXPECT_EQ(slotOf<&ILogonDefaults::Save>(), 19);
    EXPECT_EQ(slotOf<&ISearchFldCriteria::put_FieldNumber>(), 14);
    EXPECT_EQ(slotOf<&ISearchCriteriaCollection::AddCriteria>(), 10);
    EXPECT_EQ(slotOf<&IReportProfileInfo::Update>(), 13);
    EXPECT_EQ(slotOf<&IReportId::put_Length>(), 16);
    EXPECT_EQ(slotOf<&IReportCatalog::put_ReportName>(), 24);
}

namespace {

// Get and put rows of properties that follow one another from `slot` and `dispid`.
void addProperties(std::vector<Row>& rows, int& slot, DISPID& dispid,
                   std::initializer_list<const char*> names)
{
    // Both counters are the caller's own variables and are left one past the last row. Several
    // calls can thus follow one another, with single rows pushed in between, without any position
    // being worked out by hand.
    for (const char* name : names) {
        rows.push_back({slot++, dispid, name, G});
        rows.push_back({slot++, dispid++, name, P});
    }
}

} // namespace

// The largest table, written out because its DISPIDs have gaps: 4, 42, 43 and 51 are not used,
// while the slots run on without a break. The difference between slot and DISPID so shrinks from 6
// to 5 at slot 10, to 3 at slot 47 and to 2 at slot 54.
TEST(MemberTables, ReportVersion)
{
    // Names have to keep the table's spelling, such as profile and GetNextpage with their small
    // letters. Members such as get_PdfPage are methods whose real name includes the prefix, so
    // they have the kind M and are looked up with get_ in front.
    const std::vector<Row> rows = {{7, 1, "GetPageData", M},
                                   {8, 2, "PageCount", G},
                                   {9, 3, "CancelRequest", M},
                                   {10, 5, "GetFirstIndexDef", M},
                                   {11, 6, "GetNextIndexDef", M},
                                   {12, 7, "GetPrevIndexDef", M},
                                   {13, 8, "GetLastIndexDef", M},
                                   {14, 9, "Version", G},
                                   {15, 10, "profile", G},
                                   {16, 11, "Ping", M},
                                   {17, 12, "OpenIndex", M},
                                   {18, 13, "TextSearch", M},
                                   {19, 14, "SearchIndex", M},
                                   {20, 15, "GetFirstPage", M},
                                   {21, 16, "GetNextpage", M},
                                   {22, 17, "GetPrevPage", M},
                                   {23, 18, "GetLastPage", M},
                                   {24, 19, "CreateSearchCriteria", M},
                                   {25, 20, "GetFirstIndex", M},
                                   {26, 21, "GetLastIndex", M},
                                   {27, 22, "GetNextIndex", M},
                                   {28, 23, "GetPrevIndex", M},
                                   {29, 24, "GetFirstIndexPage", M},
                                   {30, 25, "GetNextIndexPage", M},
                                   {31, 26, "GetPrevIndexPage", M},
                                   {32, 27, "GetLastIndexPage", M},
                                   {33, 28, "GetIndexPage", M},
                                   {34, 29, "GetFirstPageNumWithAnnotation", M},
                                   {35, 30, "GetNextPageNumWithAnnotation", M},
                                   {36, 31, "GetPage", M},
                                   {37, 32, "FormOverlay", G},
                                   {38, 33, "FontName", G},
                                   {39, 34, "FontSize", G},
                                   {40, 35, "FontBold", G},
                                   {41, 36, "OverlayX", G},
                                   {42, 37, "OverlayY", G},
                                   {43, 38, "OverlayWidth", G},
                                   {44, 39, "OverlayHeight", G},
                                   {45, 40, "GetFirstExportTemplateInfo", M},
                                   {46, 41, "GetNextExportTemplateInfo", M},
                                   {47, 44, "GetExportTemplate", M},
                                   {48, 45, "CreateExportTemplate", M},
                                   {49, 46, "DeleteExportTemplate", M},
                                   {50, 47, "CreateUserExportTemplateList", M},
                                   {51, 48, "get_PdfPage", M},
                                   {52, 49, "get_PdfReport", M},
                                   {53, 50, "get_EmailFile", M},
                                   {54, 52, "delete_EmailFile", M},
                                   {55, 53, "IsPrintAllowed", M},
                                   {56, 54, "IsEmailAllowed", M},
                                   {57, 55, "IsViewAnnotationsAllowed", M},
                                   {58, 56, "IsUpdateAnnotationsAllowed", M},
                                   {59, 57, "IsDeleteAnnotationsAllowed", M},
                                   {60, 58, "IsExportAllowed", M},
                                   {61, 59, "IsOverlayAllowed", M},
                                   {62, 60, "IsNotifyAllowed", M},
                                   {63, 61, "get_PdfPassword", M},
                                   {64, 62, "IsCopyToClipboardAllowed", M},
                                   {65, 63, "IsExportTemplateAllowed", M},
                                   {66, 64, "get_PDFRangeEmailFile", M},
                                   {67, 65, "ReportIsPDF", M},
                                   {68, 66, "IsConnected", M}};
    // Slots 7 to 68 make 62 members, and the 66 DISPIDs less the four unused ones give the same
    // number. A row lost while editing the list is reported here, before the comparison with the
    // table.
    ASSERT_EQ(rows.size(), 62u);
    expectTable<IReportVersion>(unbound<CReportVersion>().get(), rows);
    // Slots taken from both ends and from the middle. Slot 37 follows 30 members, and the last two
    // lie beyond all the DISPID gaps, so a slot mistaken for a DISPID would show.
    EXPECT_EQ(slotOf<&IReportVersion::GetPageData>(), 7);
    EXPECT_EQ(slotOf<&IReportVersion::get_FormOverlay>(), 37);
    EXPECT_EQ(slotOf<&IReportVersion::ReportIsPDF>(), 67);
    EXPECT_EQ(slotOf<&IReportVersion::IsConnected>(), 68);
}

// Three interfaces whose tables are mostly properties, built with running counters. The slot each
// table should end on is checked before the table is used, so a name missing from a list shows up
// as a wrong count.
TEST(MemberTables, ExportTemplateObjects)
{
    std::vector<Row> t;
    int slot = 7;
    DISPID dispid = 1;
    addProperties(t, slot, dispid, {"PcRptName"});
    // DISPID 2 is not used. Only the DISPID is set, because the slots have no gap: PcRptName takes
    // slots 7 and 8 with DISPID 1, and Description goes on at {9, 3}.
    dispid = 3;
    addProperties(t, slot, dispid,
                  {"Description", "ExportMethod", "FlagStartApp", "ApplName", "FlagQuote",
                   "QuoteChar", "SepChar", "TargetDataDir", "TargetDataFile", "FlagPassDataFile",
                   "FlagCollapseData", "HeaderRows", "FooterRows"});
    // Has no put, so it takes one slot: the thirteen properties before it end at slot 34 with
    // DISPID 15, which puts this one at {35, 16}.
    t.push_back({slot++, dispid++, "FieldCount", G});
    for (const char* name : {"GetExportField", "CreateExportField", "DeleteExportField",
                             "GetFirstExportField", "GetNextExportField"})
        t.push_back({slot++, dispid++, name, M});
    // Two more properties after the five methods, at {41, 22} to {44, 23}. They must stay here and
    // not join the properties above, since the order is what callers were compiled against.
    addProperties(t, slot, dispid, {"ExportHeadings", "Owner"});
    t.push_back({slot++, dispid++, "Update", M});
    // The counter stands one past the last row, so 46 means that Update has slot 45 and that the
    // table has 39 members.
    EXPECT_EQ(slot, 46);
    expectTable<IExportTemplate>(unbound<CExportTemplate>().get(), t);

    // Ten properties fill slots 7 to 26 and five methods slots 27 to 31, which leaves the counter
    // at 32. TestFldCount is among the properties with a put, unlike FieldCount of the template.
    std::vector<Row> f;
    slot = 7;
    dispid = 1;
    addProperties(f, slot, dispid,
                  {"FieldNumber", "ColumnName", "ColumnType", "FieldLevel", "TestFldCount",
                   "FlagRepeatData", "Line", "Column", "Width", "TargetColPos"});
    for (const char* name : {"GetExportTestField", "CreateExportTestField", "DeleteExportTestField",
                             "GetFirstTestField", "GetNextTestField"})
        f.push_back({slot++, dispid++, name, M});
    EXPECT_EQ(slot, 32);
    expectTable<IExportField>(unbound<CExportField>().get(), f);

    // Nine properties with get and put and nothing else: 7 + 2 * 9 = 25 for the counter.
    std::vector<Row> test;
    slot = 7;
    dispid = 1;
    addProperties(test, slot, dispid,
                  {"FieldNum", "FieldName", "TestForTrue", "TestValue", "FieldLevel", "TestType",
                   "Line", "Column", "Width"});
    EXPECT_EQ(slot, 25);
    expectTable<IExportTestField>(unbound<CExportTestField>().get(), test);

    // The list is walked with a first and a next method; it has no Count, Item or _NewEnum row
    // like the collections.
    expectTable<IUserExpTempList>(unbound<CUserExpTempList>().get(),
                                  {{7, 1, "GetFirstExportTemplate", M},
                                   {8, 2, "GetNextExportTemplate", M},
                                   {9, 3, "AssignExportTemplate", M},
                                   {10, 4, "UnassignExportTemplate", M},
                                   {11, 5, "Update", M}});
}

// Checks a selection of members by name and DISPID and looks for each in the table. Unlike the
// full tables, members are not invoked here.
TEST(MemberTables, ClientCatalogueMembers)
{
    // The Client's interface is declared in part, so its slots are checked by order only.
    const std::vector<std::pair<DISPID, const char*>> members = {{0x4, "GetFirstGroup"},
                                                                 {0x5, "GetNextGroup"},
                                                                 {0x6, "GetFirstVersion"},
                                                                 {0x7, "GetNextVersion"},
                                                                 {0x8, "OpenReport"},
                                                                 {0x9, "GetFirstReportProfile"},
                                                                 {0xa, "GetNextReportProfile"},
                                                                 {0x18, "GetFirstUserID"},
                                                                 {0x19, "GetNextUserID"},
                                                                 {0x2a, "GetLastVersion"},
                                                                 {0x2b, "GetPrevVersion"},
                                                                 {0x38, "GetFirstImportFileName"},
                                                                 {0x39, "GetNextImportFileName"},
                                                                 {0x4b, "GoToVersion"},
                                                                 {0x57, "GetLastGroup"},
                                                                 {0x58, "GetPrevGroup"},
                                                                 {0x59, "GetLastReportProfile"},
                                                                 {0x5a, "GetPrevReportProfile"},
                                                                 {0x5c, "GoToGroup"},
                                                                 {0x5d, "GoToReportProfile"}};
    ComPtr<CClient> client = makeObject<CClient>();
    // The cast goes through IClient to pick the IDispatch that belongs to this interface; it stays
    // unambiguous even if the class has other bases derived from IDispatch.
    DispatchDriver late(static_cast<IDispatch*>(static_cast<IClient*>(client.get())));
    const auto& table = dispatchTableOf<IClient>;
    // The first member has to come after position 0 as well, so the check also requires that at
    // least one other member stands before GetFirstGroup.
    std::size_t previous = 0;
    // The list has to stay sorted by DISPID, because each member is expected further on in the
    // table than the one before it.
    for (const auto& [dispid, name] : members) {
        SCOPED_TRACE(name);
        // Set afresh for each member, so the DISPID found for the previous one cannot pass for
        // this one.
        DISPID byName = DISPID_UNKNOWN;
        const std::string text = name;
        EXPECT_EQ(late.idOf(std::u16string(text.begin(), text.end()), &byName), win::S_OK);
        EXPECT_EQ(byName, dispid);
        std::size_t at = 0;
        // Compared as text through a string_view, so the result does not hinge on the address of a
        // literal.
        while (at < table.size() && table[at].name != std::string_view(name))
            ++at;
        // A name that was not found leaves the position at the table's size. The test has to stop
        // there, as the next line would read past the end.
        ASSERT_LT(at, table.size());
        EXPECT_EQ(table[at].kind, M);
        // Slot order follows the DISPIDs here.
        EXPECT_GT(at, previous);
        // Kept for the next round: a member that stands before its predecessor, or in the same
        // place, fails the comparison above.
        previous = at;
    }
}
