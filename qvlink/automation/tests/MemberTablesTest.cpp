// The member tables of the page, index value, index definition, criteria, logon-defaults,
// profile-information, report-id and catalogue objects: slot order, DISPIDs and kinds as
// callers compile against them, and every member reachable late-bound by name and DISPID.
#include "qvlink/automation/CIndexDef.h"
#include "qvlink/automation/CIndexDefCollection.h"
#include "qvlink/automation/CIndexFld.h"
#include "qvlink/automation/CIndexPage.h"
#include "qvlink/automation/CIndexVal.h"
#include "qvlink/automation/CIndexValueCollection.h"
#include "qvlink/automation/CLogonDefaults.h"
#include "qvlink/automation/CReportCatalog.h"
#include "qvlink/automation/CReportId.h"
#include "qvlink/automation/CReportPage.h"
#include "qvlink/automation/CReportProfileInfo.h"
#include "qvlink/automation/CSearchCriteriaCollection.h"
#include "qvlink/automation/CSearchFldCriteria.h"
#include "qvlink/automation/CTestFld.h"

#include "platform/com/DispatchDriver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

using namespace qvlink;
using namespace com;

namespace {

constexpr MemberKind G = MemberKind::PropGet;
constexpr MemberKind P = MemberKind::PropPut;
constexpr MemberKind M = MemberKind::Method;

struct Row {
    int slot;
    DISPID dispid;
    const char* name;
    MemberKind kind;
};

// Slots count from 7: IUnknown and IDispatch take 0 to 6.
constexpr int kFirstSlot = 7;

template <class I> void expectTable(IDispatch* object, const std::vector<Row>& rows)
{
    const auto& table = dispatchTableOf<I>;
    ASSERT_EQ(table.size(), rows.size());
    DispatchDriver late(object);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(std::string(row.name) + " slot " + std::to_string(row.slot));
        // The interface declares its members in table order, one slot each.
        EXPECT_EQ(row.slot, kFirstSlot + static_cast<int>(i));
        EXPECT_EQ(table[i].dispid, row.dispid);
        EXPECT_EQ(table[i].name, row.name);
        EXPECT_EQ(table[i].kind, row.kind);

        DISPID byName = DISPID_UNKNOWN;
        const std::string name = row.name;
        EXPECT_EQ(late.idOf(std::u16string(name.begin(), name.end()), &byName), win::S_OK);
        EXPECT_EQ(byName, row.dispid);

        // Called by DISPID without arguments: whatever the member answers, it is found.
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        Variant result;
        EXCEPINFO exception{};
        UINT argError = 0;
        const HRESULT hr = object->Invoke(row.dispid, GUID_NULL, 0, static_cast<WORD>(row.kind),
                                          &none, &result, &exception, &argError);
        clearExcepInfo(&exception);
        EXPECT_NE(hr, win::DISP_E_MEMBERNOTFOUND);
    }
}

// The vtable slot of a virtual member, read from its member pointer as the Itanium C++
// ABI lays it out (the slot's byte offset plus one).
template <auto Member> int slotOf()
{
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    const auto member = Member;
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    return static_cast<int>((raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
}

template <class T> ComPtr<IDispatch> unbound()
{
    ComPtr<T> object = makeObject<T>();
    return ComPtr<IDispatch>(static_cast<IDispatch*>(object.get()));
}

} // namespace

TEST(MemberTables, ReportPage)
{
    expectTable<IReportPage>(unbound<CReportPage>().get(), {{7, 1, "Data", G},
                                                            {8, 2, "Length", G},
                                                            {9, 3, "Number", G},
                                                            {10, 4, "Offset", G},
                                                            {11, 5, "GetAnnotation", M},
                                                            {12, 6, "SaveAnnotation", M},
                                                            {13, 7, "DeleteAnnotation", M}});
}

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

TEST(MemberTables, IndexValAndItsCollection)
{
    expectTable<IIndexVal>(unbound<CIndexVal>().get(), {{7, 1, "Offset", G},
                                                        {8, 1, "Offset", P},
                                                        {9, 2, "IndexValue", G},
                                                        {10, 2, "IndexValue", P}});
    expectTable<IIndexValueCollection>(unbound<CIndexValueCollection>().get(),
                                       {{7, 1, "_NewEnum", G},
                                        {8, 2, "Count", G},
                                        {9, 3, "Item", G},
                                        {10, 4, "AddIndexValue", M},
                                        {11, 5, "DeleteLast", M}});
}

TEST(MemberTables, IndexDefinitionObjects)
{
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
    std::vector<Row> field;
    int slot = 7;
    DISPID id = 1;
    for (const char* name : {"Column", "Length", "Line", "Name", "Type", "IsAscending", "OrderNum",
                             "CenturyProcess", "Level"}) {
        field.push_back({slot++, id, name, G});
        field.push_back({slot++, id++, name, P});
    }
    expectTable<IIndexFld>(unbound<CIndexFld>().get(), field);
    std::vector<Row> test;
    slot = 7;
    id = 1;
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
    defaults.push_back({19, 7, "Save", M});
    expectTable<ILogonDefaults>(unbound<CLogonDefaults>().get(), defaults);

    expectTable<ISearchFldCriteria>(unbound<CSearchFldCriteria>().get(),
                                    {{7, 1, "CompareOperator", G},
                                     {8, 1, "CompareOperator", P},
                                     {9, 2, "LogicalOperator", G},
                                     {10, 2, "LogicalOperator", P},
                                     {11, 3, "IndexValue", G},
                                     {12, 3, "IndexValue", P},
                                     {13, 4, "FieldNumber", G},
                                     {14, 4, "FieldNumber", P}});
    expectTable<ISearchCriteriaCollection>(
        unbound<CSearchCriteriaCollection>().get(),
        {{7, 1, "Count", G}, {8, 2, "Item", G}, {9, 3, "_NewEnum", G}, {10, 4, "AddCriteria", M}});
    expectTable<IReportProfileInfo>(unbound<CReportProfileInfo>().get(),
                                    {{7, 1, "Name", G},
                                     {8, 2, "Description", G},
                                     {9, 3, "GetFirstGroupName", M},
                                     {10, 4, "GetNextGroupName", M},
                                     {11, 5, "AssignReportGroup", M},
                                     {12, 6, "UnassignReportGroup", M},
                                     {13, 7, "Update", M}});
}

TEST(MemberTables, ReportIdAndReportCatalog)
{
    std::vector<Row> id;
    int slot = 7;
    DISPID dispid = 1;
    for (const char* name : {"IDName", "SequenceNum", "Row", "Column", "Length"}) {
        id.push_back({slot++, dispid, name, G});
        id.push_back({slot++, dispid++, name, P});
    }
    expectTable<IReportId>(unbound<CReportId>().get(), id);
    std::vector<Row> catalogue;
    slot = 7;
    dispid = 1;
    for (const char* name : {"Version", "FileExtension", "ArchiveLabel", "CatalogDate",
                             "CatalogTime", "FileSize", "ReportDate", "ReportTime", "ReportName"}) {
        catalogue.push_back({slot++, dispid, name, G});
        catalogue.push_back({slot++, dispid++, name, P});
    }
    expectTable<IReportCatalog>(unbound<CReportCatalog>().get(), catalogue);
}

TEST(MemberTables, FirstAndLastSlotsOfEachInterface)
{
    EXPECT_EQ(slotOf<&IReportPage::get_Data>(), 7);
    EXPECT_EQ(slotOf<&IReportPage::DeleteAnnotation>(), 13);
    EXPECT_EQ(slotOf<&IIndexPage::get_Column>(), 7);
    EXPECT_EQ(slotOf<&IIndexPage::GetIndexValue>(), 10);
    EXPECT_EQ(slotOf<&IIndexPage::DeleteAnnotation>(), 18);
    EXPECT_EQ(slotOf<&IIndexVal::put_IndexValue>(), 10);
    EXPECT_EQ(slotOf<&IIndexValueCollection::DeleteLast>(), 11);
    EXPECT_EQ(slotOf<&IIndexDef::get_FieldCount>(), 7);
    EXPECT_EQ(slotOf<&IIndexDef::GetNextTestField>(), 24);
    EXPECT_EQ(slotOf<&IIndexDef::put_SecurityIndex>(), 30);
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
