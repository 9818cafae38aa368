// The Security Index Criteria dialog over the real QvLink and the stand-in server: SALES on
// INVOICE's index "REGION AND DATE" (the text field REGION and the date DATE), with the
// security fields EMPLOYEE and REGION among SALES's values.
#include "desk/access/frmSecurityIndexCriteria.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/users/UserDialogs.h"

#include "platform/com/Object.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QPushButton>

#include <algorithm>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// One criterion as the index holds it.
struct ServerCriterion {
    // The members are in the order the expected lists use: {region, 4, 2, 1, "EMPLOYEE"} is field,
    // operator 4 (<), connector 2 (OR), order 1, then the value. Other codes met below are 1 for
    // =, 5 for >= and 7 for BW, and for connectors 1 for AND and 3 for END.
    std::int32_t field, compare, connector, order;
    std::string value;
    friend bool operator==(const ServerCriterion&, const ServerCriterion&) = default;
};

// A security index that refuses new criteria, over a real one.
class RefusingIndex : public com::Object<RefusingIndex, qvlink::ISecurityIndex> {
public:
    // Shares the wrapped index, so a test that keeps its own pointer can look at the criteria
    // behind the refusing object.
    explicit RefusingIndex(com::ComPtr<qvlink::ISecurityIndex> inner) : inner_(std::move(inner)) {}
    HRESULT get_Owner(BSTR* v) override { return inner_->get_Owner(v); }
    HRESULT get_ReportName(BSTR* v) override { return inner_->get_ReportName(v); }
    HRESULT get_IndexNumber(std::int32_t* v) override { return inner_->get_IndexNumber(v); }
    HRESULT get_IndexName(BSTR* v) override { return inner_->get_IndexName(v); }
    // Refuses through the status only: the HRESULT is S_OK, so a caller that checks just the
    // HRESULT would take the criterion as stored.
    HRESULT AddSecurityCriteria(std::int32_t, std::int32_t, BSTR, std::int32_t, std::int32_t,
                                std::int32_t* s) override
    {
        *s = -1;
        return win::S_OK;
    }
    HRESULT GetFirstCriteria(VARIANT* c, std::int32_t* s) override
    {
        return inner_->GetFirstCriteria(c, s);
    }
    HRESULT GetNextCriteria(VARIANT* c, std::int32_t* s) override
    {
        return inner_->GetNextCriteria(c, s);
    }
    HRESULT RemoveCriteria(std::int32_t o, std::int32_t* s) override
    {
        return inner_->RemoveCriteria(o, s);
    }
    HRESULT Update(std::int32_t* s) override { return inner_->Update(s); }
    // Passed on like the other calls, so the real index can be emptied through this object but not
    // filled again.
    HRESULT RemoveAll(std::int32_t* s) override { return inner_->RemoveAll(s); }

private:
    com::ComPtr<qvlink::ISecurityIndex> inner_;
};

// The fixture builds indexes and grid rows for the tests and reads criteria back out of an index,
// so that a test can compare the grid, the index object and the server separately.
class SecurityIndexCriteriaTest : public AccessDemoTest {
protected:
    // Marks INVOICE's index 4 as a security index and gives SALES an EMPLOYEE value, which
    // together with the demo's REGION makes two names for the value column.
    SecurityIndexCriteriaTest()
    {
        markSecurityIndex("INVOICE", 4);
        giveValue("SALES", "EMPLOYEE", "5");
    }
    // Alters the server's catalogue, so it has to run before the Load that reads the index
    // definition. indexes[3] is index number 4, since the vector counts from 0.
    void setFieldType(const char* field, int type)
    {
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (auto& p : s.catalogue.profiles)
                if (p.name == "INVOICE")
                    for (auto& f : p.indexes[3].fields)
                        if (f.name == field) f.type = type;
        });
    }
    // Everything Load needs. Without an index the handle is empty, and Load then makes a new index
    // for this owner, report and number.
    void setUp(frmSecurityIndexCriteriaLogic& logic, com::ComPtr<qvlink::ISecurityIndex> index = {})
    {
        logic.setServer(server_);
        logic.setUserID(QStringLiteral("SALES"));
        logic.setReportName(QStringLiteral("INVOICE"));
        logic.setIndexNumber(4);
        logic.setSecurityIndex(handleOf(index));
    }
    com::ComPtr<qvlink::ISecurityIndex> newIndex()
    {
        com::Variant made;
        std::int32_t istat = -1;
        (void)connectionOf(server_)->CreateSecurityIndex(toBstr(QStringLiteral("SALES")).get(),
                                                         toBstr(QStringLiteral("INVOICE")).get(), 4,
                                                         &made, &istat);
        return objectOf<qvlink::ISecurityIndex>(made);
    }
    // Walks the index from its first criterion until the status is no longer 0. It copies the raw
    // codes, so criteria the dialog cannot name are compared as exactly as the others.
    static std::vector<ServerCriterion> criteriaIn(qvlink::ISecurityIndex& index)
    {
        std::vector<ServerCriterion> out;
        com::Variant v;
        // A call that leaves the status unwritten gives an empty list, because the loop runs only
        // on 0.
        std::int32_t istat = -1;
        (void)index.GetFirstCriteria(&v, &istat);
        while (istat == 0) {
            const auto c = objectOf<qvlink::ISecurityIndexCriteria>(v);
            ServerCriterion h{};
            com::Bstr value;
            (void)c->get_IndexField(&h.field);
            (void)c->get_CompareOperator(&h.compare);
            (void)c->get_BooleanOperator(&h.connector);
            (void)c->get_Order(&h.order);
            (void)c->get_SecurityField(value.out());
            h.value = fromBstr(value).toStdString();
            out.push_back(h);
            // The Variant is used again as an out parameter, which does not release what it holds;
            // without the clear each criterion but the last would leak.
            v.clear();
            (void)index.GetNextCriteria(&v, &istat);
        }
        return out;
    }
    static QStringList row(CriteriaGrid& grid, std::int32_t r)
    {
        QStringList cells;
        for (std::int32_t c = 0; c < CriteriaGrid::Cols; ++c)
            cells << grid.cell(r, c);
        return cells;
    }
    // Writes the cells directly, past the editors and their rules, so a test can set up rows a
    // user could not enter. The grid grows as needed, and cells missing from the list become empty
    // because value() gives an empty string beyond the end.
    static void setRow(CriteriaGrid& grid, std::int32_t r, const QStringList& cells)
    {
        if (grid.Rows() <= r) grid.setRows(r + 1);
        for (std::int32_t c = 0; c < CriteriaGrid::Cols; ++c)
            grid.setCell(r, c, cells.value(c));
    }
    // The GridEditor value serves as the column number too, so the order of that enumeration has
    // to match the columns.
    static void open(CriteriaGrid& grid, std::int32_t r, GridEditor editor)
    {
        grid.setCurrentCell(r, static_cast<std::int32_t>(editor));
        // PlaceEditor works on the current cell, so the cell must be set first.
        grid.PlaceEditor();
    }
    // The connector editor opened on the row, and its entry chosen.
    static void chooseConnector(CriteriaGrid& grid, std::int32_t r, std::int32_t entry)
    {
        open(grid, r, GridEditor::BoolOp);
        // Entries count from 0: AND, OR, and END where it is offered. ChooseConnector then acts on
        // the choice, adding or dropping rows.
        grid.choose(GridEditor::BoolOp, entry);
        grid.ChooseConnector();
    }
};

TEST_F(SecurityIndexCriteriaTest, ANewIndexOpensWithOneDefaultRowAndTheOwnersFieldNames)
{
    frmSecurityIndexCriteriaLogic logic;
    setUp(logic);
    const SecurityCriteriaOpening o = logic.Load();
    ASSERT_FALSE(o.close) << o.message->text.toStdString();
    EXPECT_EQ(o.indexName, QStringLiteral("REGION AND DATE"));
    EXPECT_EQ(o.ownerLabel, QStringLiteral("User ID:"));
    // setUp passed no index, so this one was made during Load.
    ASSERT_TRUE(logic.SecurityIndex()) << "made for the owner, report and number";
    CriteriaGrid& grid = logic.grid();
    // Row 0 is the heading, so two rows mean one criterion, and the criteria start at row 1.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(row(grid, 1), (QStringList{"REGION", "=", "", "END"}));
    // The entries are names of security fields the owner has values for, not the values
    // themselves.
    EXPECT_EQ(grid.entries(GridEditor::Value), (QStringList{"EMPLOYEE", "REGION"}));
    open(grid, 1, GridEditor::Value);
    EXPECT_EQ(grid.editorText(GridEditor::Value), QStringLiteral("EMPLOYEE"))
        << "an empty value proposes the first name";
}

TEST_F(SecurityIndexCriteriaTest, BetweenIsOfferedOnTextFieldsOnly)
{
    struct Case {
        int type;
        bool between;
    };
    // Of these field types only 2 and 9 offer BW; the rest cover types on either side of them.
    const Case cases[] = {{1, false}, {2, true}, {3, false}, {6, false}, {8, false}, {9, true}};
    for (const Case& c : cases) {
        // Set before the logic is built, since the type is read when it loads.
        setFieldType("REGION", c.type);
        frmSecurityIndexCriteriaLogic logic;
        setUp(logic);
        ASSERT_FALSE(logic.Load().close);
        CriteriaGrid& grid = logic.grid();
        // BW is planted in the cell first, to see what the editor does with an operator the field
        // type may not allow.
        grid.setCell(1, 1, QStringLiteral("BW"));
        open(grid, 1, GridEditor::CompOp);
        EXPECT_EQ(grid.entries(GridEditor::CompOp).contains(QStringLiteral("BW")), c.between)
            << c.type;
        // Closing writes the editor's choice into the cell. Where BW is not on offer the cell
        // therefore falls back to =.
        grid.closeEditor();
        EXPECT_EQ(grid.cell(1, 1), QLatin1String(c.between ? "BW" : "=")) << c.type;
    }
}

TEST_F(SecurityIndexCriteriaTest, EndIsOfferedOnTheLastRowsAndAndAppendsADefaultRow)
{
    frmSecurityIndexCriteriaLogic logic;
    setUp(logic);
    ASSERT_FALSE(logic.Load().close);
    CriteriaGrid& grid = logic.grid();
    // Row 3 has no connector yet. That makes row 2 the last row with one, so END is offered on
    // rows 2 and 3 but not on row 1, which has a connected row after it.
    setRow(grid, 1, {"REGION", "=", "REGION", "AND"});
    setRow(grid, 2, {"DATE", ">=", "EMPLOYEE", "OR"});
    setRow(grid, 3, {"REGION", "!=", "REGION", ""});
    struct Case {
        std::int32_t row;
        bool end;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        open(grid, c.row, GridEditor::BoolOp);
        EXPECT_EQ(grid.entries(GridEditor::BoolOp).contains(QStringLiteral("END")), c.end) << c.row;
        grid.closeEditor();
    }
    // END on the middle row drops every row below it (opening the last row's editor gave it
    // END; emptied again, the row above offers END as well).
    grid.setCell(3, 3, QString());
    // Entry 2 is END.
    chooseConnector(grid, 2, 2);
    // The heading and two criteria are left; the third row is gone.
    EXPECT_EQ(grid.Rows(), 3);
    // AND on the last row appends a row of defaults and opens its field editor.
    grid.closeEditor();
    // Emptied so that the choice of AND is a real change on what is now the last row.
    grid.setCell(2, 3, QString());
    chooseConnector(grid, 2, 0);
    // The new row 3 gets the first field, the = operator and END, and its value stays empty until
    // the user picks one.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(row(grid, 3), (QStringList{"REGION", "=", "", "END"}));
    EXPECT_EQ(grid.visibleEditor(), GridEditor::Fields);
}

TEST_F(SecurityIndexCriteriaTest, StoredRowsTakeOrdersFromNoughtAndTheLastEnds)
{
    frmSecurityIndexCriteriaLogic logic;
    setUp(logic);
    ASSERT_FALSE(logic.Load().close);
    CriteriaGrid& grid = logic.grid();
    // Read while row 1 still holds the default field REGION, so the expected list needs no fixed
    // field number.
    const std::int32_t region = grid.FieldNumberOfRow(1);
    setRow(grid, 1, {"REGION", "=", "REGION", "AND"});
    setRow(grid, 2, {"DATE", ">=", "", "OR"});          // no value: dropped
    setRow(grid, 3, {"NOSUCH", "=", "EMPLOYEE", "OR"}); // no such field: dropped
    setRow(grid, 4, {"DATE", "<", "EMPLOYEE", "OR"});
    setRow(grid, 5, {"REGION", "", "REGION", "OR"}); // no operator: dropped
    setRow(grid, 6, {"REGION", "BW", "REGION", "AND"});
    // Row 4 names DATE, so its field number can be asked for once the row is filled.
    const std::int32_t date = grid.FieldNumberOfRow(4);
    // OK stores the grid into the index and returns a message on failure; Ok, in the next check,
    // only tells whether that has succeeded.
    EXPECT_FALSE(logic.OK());
    EXPECT_TRUE(logic.Ok());
    // Rows 1, 4 and 6 survive and are numbered 0, 1 and 2 with no gaps for the dropped ones. Row 6
    // said AND, but as the last criterion it is stored with connector 3, END.
    EXPECT_EQ(criteriaIn(*objectIn(logic.SecurityIndex())),
              (std::vector<ServerCriterion>{{region, 1, 1, 0, "REGION"},
                                            {date, 4, 2, 1, "EMPLOYEE"},
                                            {region, 7, 3, 2, "REGION"}}));
}

TEST_F(SecurityIndexCriteriaTest, UnknownCriteriaShowAsThemselvesAndAnUntouchedOkKeepsThem)
{
    // Opened only to learn the number of REGION, which the criteria planted below need.
    frmSecurityIndexCriteriaLogic probe;
    setUp(probe);
    ASSERT_FALSE(probe.Load().close);
    const std::int32_t region = probe.grid().FieldNumberOfRow(1);
    const auto index = newIndex();
    std::int32_t istat = -1;
    (void)index->AddSecurityCriteria(region, 5, toBstr(QStringLiteral("REGION")).get(), 2, 0,
                                     &istat);
    (void)index->AddSecurityCriteria(99, 1, toBstr(QStringLiteral("EMPLOYEE")).get(), 5, 1, &istat);
    (void)index->AddSecurityCriteria(region, 9, toBstr(QStringLiteral("EMPLOYEE")).get(), 3, 2,
                                     &istat);
    // Read back from the index and not written out by hand, so later comparisons are against what
    // the index really holds.
    const std::vector<ServerCriterion> before = criteriaIn(*index);

    frmSecurityIndexCriteriaLogic logic;
    setUp(logic, index);
    ASSERT_FALSE(logic.Load().close);
    CriteriaGrid& grid = logic.grid();
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(row(grid, 1), (QStringList{"REGION", ">=", "REGION", "OR"}));
    // Field 99 and connector 5 have no names here, so the cells show the numbers, and those can be
    // carried through to the store.
    EXPECT_EQ(row(grid, 2), (QStringList{"unknown (99)", "=", "EMPLOYEE", "unknown (5)"}));
    EXPECT_EQ(row(grid, 3), (QStringList{"REGION", "unknown (9)", "EMPLOYEE", "END"}))
        << "an operator outside the seven shows as what it is";

    // The reset grid has one default row without a value, and such a row is not stored, so the
    // index ends up empty.
    EXPECT_FALSE(logic.Clear());
    EXPECT_TRUE(criteriaIn(*index).empty()) << "Clear stores the reset grid at once";
    // Clear has already changed the index, so Cancel has to write the three opening criteria back,
    // unknown codes included.
    EXPECT_FALSE(logic.Cancel());
    EXPECT_EQ(criteriaIn(*index), before);
    // A cancelled dialog must not report success, although the index was written to on the way.
    EXPECT_FALSE(logic.Ok());

    // Untouched, OK stores every criterion back as it was read: none dropped, no connector
    // recoded (the last one's AND stays).
    frmSecurityIndexCriteriaLogic again;
    // The same index object is opened again, so this also shows that the restored criteria can be
    // loaded.
    setUp(again, index);
    ASSERT_FALSE(again.Load().close);
    EXPECT_FALSE(again.OK());
    EXPECT_EQ(criteriaIn(*index), before);
}

// Criteria as another client may store them on the server: a field the index lacks,
// operators 0, 8 and 99, connectors 0 and 5 mid-list and a last AND. One cell chosen anew,
// then OK and the index's Update: every other part stays on the server as it was, and a
// row removed is the only one gone.
TEST_F(SecurityIndexCriteriaTest, AnEditedCellReplacesOnlyItsPartOfWhatTheServerStored)
{
    frmSecurityIndexCriteriaLogic probe;
    setUp(probe);
    ASSERT_FALSE(probe.Load().close);
    ASSERT_EQ(probe.grid().fields().size(), 2u);
    // The order of the index's own fields: REGION comes first and DATE second.
    const std::int32_t region = probe.grid().fields()[0].number;
    const std::int32_t date = probe.grid().fields()[1].number;
    // The server's struct is ordered differently from ServerCriterion: field, operator, security
    // field, connector, order. So {region, 0, "REGION", 5, 1} has operator 0 and connector 5.
    const std::vector<testserver::SecurityCriterion> planted{{99, 1, "EMPLOYEE", 0, 0},
                                                             {region, 0, "REGION", 5, 1},
                                                             {region, 8, "EMPLOYEE", 1, 2},
                                                             {date, 99, "REGION", 1, 3}};
    struct Case {
        const char* what;
        std::function<void(frmSecurityIndexCriteriaLogic&)> edit;
        std::vector<testserver::SecurityCriterion> stored;
    };
    // Each expected list is a copy of the planted one with a single part changed, so a recoded
    // number anywhere else makes the comparison fail.
    auto valueChosen = planted;
    valueChosen[2].securityField = "REGION";
    auto connectorChosen = planted;
    // planted[1] is grid row 2, because the heading takes row 0, and 2 is the code for OR.
    connectorChosen[1].booleanOp = 2;
    const Case cases[] = {
        {"untouched", [](frmSecurityIndexCriteriaLogic&) {}, planted},
        {"a value chosen",
         [](frmSecurityIndexCriteriaLogic& logic) {
             CriteriaGrid& grid = logic.grid();
             open(grid, 3, GridEditor::Value);
             // Found by name, so the case does not depend on where REGION stands in the list.
             grid.choose(GridEditor::Value,
                         static_cast<std::int32_t>(
                             grid.entries(GridEditor::Value).indexOf(QStringLiteral("REGION"))));
             // The choice reaches the cell when the editor closes.
             grid.closeEditor();
         },
         valueChosen},
        {"a connector chosen",
         [](frmSecurityIndexCriteriaLogic& logic) { chooseConnector(logic.grid(), 2, 1); },
         connectorChosen},
        {"a middle row removed",
         [](frmSecurityIndexCriteriaLogic& logic) {
             // Row 3 holds planted[2]. With it gone the DATE criterion moves up from order 3 to 2,
             // and its unknown operator 99 stays.
             logic.grid().setCurrentCell(3, 2);
             EXPECT_FALSE(logic.RemoveRow());
         },
         {planted[0], planted[1], {date, 99, "REGION", 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight into the catalogue, because these codes are meant to be there without
        // having passed through the dialog. Earlier indexes of SALES are erased, so a case never
        // sees the result of the one before.
        demo_.server().inspect([&](testserver::ServerState& s) {
            auto& indexes = s.catalogue.security.indexes;
            std::erase_if(indexes, [](const auto& i) { return i.owner == "SALES"; });
            indexes.push_back({"SALES", "INVOICE", 4, planted});
            // Puts the new entry in its place by owner, profile and number, so that the table
            // stays in that order.
            std::sort(indexes.begin(), indexes.end(), [](const auto& a, const auto& b) {
                return std::tie(a.owner, a.profile, a.number) <
                       std::tie(b.owner, b.profile, b.number);
            });
        });
        // Read through the connection for each case, so the object holds what was just planted.
        com::Variant read;
        std::int32_t istat = -1;
        (void)connectionOf(server_)->GetSecurityIndex(toBstr(QStringLiteral("SALES")).get(),
                                                      toBstr(QStringLiteral("INVOICE")).get(), 4,
                                                      &read, &istat);
        ASSERT_EQ(istat, 0);
        const auto index = objectOf<qvlink::ISecurityIndex>(read);
        ASSERT_TRUE(index);

        frmSecurityIndexCriteriaLogic logic;
        setUp(logic, index);
        ASSERT_FALSE(logic.Load().close);
        // The heading and four criteria; a row dropped in loading would fail here, before the
        // edit.
        ASSERT_EQ(logic.grid().Rows(), 5);
        c.edit(logic);
        EXPECT_FALSE(logic.OK());
        // OK changes only the index object; Update is what sends it to the server, where the next
        // check looks.
        ASSERT_EQ(index->Update(&istat), 0);
        ASSERT_EQ(istat, 0);
        const auto stored = indexesOf("SALES");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].criteria, c.stored);
    }
}

// The demo's criterion of PAYVIEW on PAYROLL's EMPLOYEE index, as the server keeps it: shown
// in its row, and OK stores it back as it was, on the server too.
TEST_F(SecurityIndexCriteriaTest, TheDemoCriterionIsShownAndOkStoresItBackUnchanged)
{
    com::Variant read;
    // Must become 0 below, so a read that sets no status fails the test.
    std::int32_t istat = -1;
    (void)connectionOf(server_)->GetSecurityIndex(toBstr(QStringLiteral("PAYVIEW")).get(),
                                                  toBstr(QStringLiteral("PAYROLL")).get(), 1, &read,
                                                  &istat);
    ASSERT_EQ(istat, 0);
    const auto index = objectOf<qvlink::ISecurityIndex>(read);
    ASSERT_TRUE(index);
    // Field 0, operator 5 (>=), connector 3 (END), order 0, compared with the security field
    // EMPLOYEE.
    const std::vector<ServerCriterion> demo{{0, 5, 3, 0, "EMPLOYEE"}};
    ASSERT_EQ(criteriaIn(*index), demo);

    frmSecurityIndexCriteriaLogic logic;
    logic.setServer(server_);
    // The owner is a group this time, where the other tests use a user.
    logic.setSecurityGroup(QStringLiteral("PAYVIEW"));
    logic.setReportName(QStringLiteral("PAYROLL"));
    logic.setIndexNumber(1);
    logic.setSecurityIndex(handleOf(index));
    ASSERT_FALSE(logic.Load().close);
    ASSERT_EQ(logic.grid().Rows(), 2);
    // Field number 0 is a valid field, EMPLOYEE NUMBER, and must not be taken for a missing one.
    EXPECT_EQ(row(logic.grid(), 1), (QStringList{"EMPLOYEE NUMBER", ">=", "EMPLOYEE", "END"}));
    EXPECT_FALSE(logic.OK());
    EXPECT_TRUE(logic.Ok());
    EXPECT_EQ(criteriaIn(*index), demo);

    // Set back because the read above left 0 here, which would hide an Update that writes no
    // status.
    istat = -1;
    ASSERT_EQ(index->Update(&istat), 0);
    ASSERT_EQ(istat, 0);
    const auto stored = indexesOf("PAYVIEW");
    // These two size checks come first because the lines below index into both vectors.
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0].criteria.size(), 1u);
    const testserver::SecurityCriterion& c = stored[0].criteria[0];
    EXPECT_EQ(c.indexField, 0);
    EXPECT_EQ(c.compareOp, 5);
    EXPECT_EQ(c.securityField, "EMPLOYEE");
    EXPECT_EQ(c.booleanOp, 3);
    EXPECT_EQ(c.order, 0);
}

TEST_F(SecurityIndexCriteriaTest, RemoveRowOnTheLastRowEndsTheRowAbove)
{
    frmSecurityIndexCriteriaLogic logic;
    setUp(logic);
    ASSERT_FALSE(logic.Load().close);
    CriteriaGrid& grid = logic.grid();
    setRow(grid, 1, {"REGION", "=", "REGION", "AND"});
    setRow(grid, 2, {"DATE", ">", "EMPLOYEE", "END"});
    // RemoveRow works on the row of the current cell.
    grid.setCurrentCell(2, 2);
    // Returns a message only on failure, so an empty result means the row is gone and the index is
    // stored.
    EXPECT_FALSE(logic.RemoveRow());
    EXPECT_EQ(grid.Rows(), 2);
    // The row above said AND. With nothing after it the connector must become END, or the list
    // would point to a criterion that does not exist.
    EXPECT_EQ(row(grid, 1), (QStringList{"REGION", "=", "REGION", "END"}));
    EXPECT_EQ(criteriaIn(*objectIn(logic.SecurityIndex())).size(), 1U) << "stored at once";
    // The grid keeps at least one criterion row, so removing the last one sets it back to the
    // defaults.
    EXPECT_FALSE(logic.RemoveRow());
    EXPECT_EQ(row(grid, 1), (QStringList{"REGION", "=", "", "END"})) << "the only row resets";
}

TEST_F(SecurityIndexCriteriaTest, ARefusedCriterionKeepsTheDialogOpenWithItsGrid)
{
    // The dialog sees a normal index that can be read and emptied; only storing a criterion fails.
    const auto refusing = com::makeObject<RefusingIndex>(newIndex());
    frmSecurityIndexCriteria dialog;
    setUp(dialog.logic(), refusing);
    ASSERT_TRUE(dialog.Load());
    // The row is complete, so OK cannot drop it and has to try to store it.
    setRow(dialog.logic().grid(), 1, {"REGION", "=", "REGION", "END"});
    // The answer must be waiting before the click, as the box comes up inside the handler.
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Error Storing Security Index Criteria."));
    EXPECT_FALSE(dialog.Ok());
    // The failure has to leave both the logic's flag and the Qt result unaccepted, or a caller
    // would go on as if the criteria were stored.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // What the user entered is still there for another try.
    EXPECT_EQ(dialog.logic().grid().cell(1, 2), QStringLiteral("REGION"));
}

// Cancel gives the index back the criteria it opened with; an index that does not take them
// back (the very object a pending change of the Security Indexes dialog may hold) is reported,
// so that the list's OK is not taken for a store of what the dialog opened with.
TEST_F(SecurityIndexCriteriaTest, ACancelThatCannotPutTheCriteriaBackIsReported)
{
    // Kept beside the wrapper: criteria are planted through it, and the test looks through it at
    // what the dialog really did.
    const auto inner = newIndex();
    ASSERT_TRUE(inner);
    std::int32_t istat = -1;
    ASSERT_EQ(
        inner->AddSecurityCriteria(0, 0, toBstr(QStringLiteral("REGION")).get(), 3, 0, &istat),
        win::S_OK);
    ASSERT_EQ(istat, 0);
    const auto refusing = com::makeObject<RefusingIndex>(inner);
    frmSecurityIndexCriteria dialog;
    setUp(dialog.logic(), refusing);
    ASSERT_TRUE(dialog.Load());
    // Clear needs only RemoveAll, which the wrapper passes on, so it succeeds where storing a
    // criterion would not.
    EXPECT_FALSE(dialog.logic().Clear()) << "an empty grid stores no criterion";
    ASSERT_TRUE(criteriaIn(*inner).empty());
    boxes_->answer(ui::vbOK);
    // Takes the dialog's cancel path. Putting the opening criterion back needs
    // AddSecurityCriteria, which is refused, so the index stays empty and the box says so.
    dialog.reject();
    ASSERT_FALSE(boxes_->boxes().empty());
    EXPECT_TRUE(boxes_->boxes().back().text.startsWith(
        QStringLiteral("The criteria the security index held when this dialog opened could not "
                       "be put back.")))
        << boxes_->boxes().back().text.toStdString();
}

// Each case breaks one setting and leaves the others good, so the message shows which check
// stopped the opening.
TEST_F(SecurityIndexCriteriaTest, OpeningEndsOnWhatCannotBeRead)
{
    struct Case {
        bool server;
        const char* report;
        std::int32_t number;
        const char* box;
        std::int32_t icon;
    };
    // Settings that are absent give the critical icon; a report or index the server does not know
    // gives the exclamation icon.
    const Case cases[] = {
        {false, "INVOICE", 4, "Internal Error, Server is required.", ui::vbCritical},
        {true, "", 4, "Internal Error, ReportName is required.", ui::vbCritical},
        {true, "INVOICE", 0, "Internal Error, IndexNumber is required.", ui::vbCritical},
        {true, "NOSUCH", 4, "Error getting ReportDefinition.", ui::vbExclamation},
        {true, "INVOICE", 9, "Error getting IndexDefinition.", ui::vbExclamation},
    };
    for (const Case& c : cases) {
        frmSecurityIndexCriteriaLogic logic;
        // Leaving the call out is the test for a missing server.
        if (c.server) logic.setServer(server_);
        logic.setUserID(QStringLiteral("SALES"));
        logic.setReportName(QString::fromLatin1(c.report));
        logic.setIndexNumber(c.number);
        const SecurityCriteriaOpening o = logic.Load();
        EXPECT_TRUE(o.close) << c.box;
        ASSERT_TRUE(o.message) << c.box;
        EXPECT_EQ(o.message->text.toStdString(), c.box);
        // The style combines buttons and icon in one number; the mask 0xf0 keeps just the icon
        // bits.
        EXPECT_EQ(o.message->style & 0xf0, c.icon) << c.box;
        EXPECT_FALSE(logic.Ok());
    }
}

} // namespace
} // namespace desk::test
