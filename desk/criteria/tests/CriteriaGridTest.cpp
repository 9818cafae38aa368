// The criteria grid's logic: which rows become criteria and how their values are sent, the
// rows shown back from saved criteria, and the editors' rules for "BW", "END", new and
// removed rows.
#include "desk/criteria/CriteriaGrid.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/server/HandleAccess.h"
#include "platform/com/Object.h"
#include "qvlink/automation/QvLinkLib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desk::test {
namespace {

// One row as a test writes it, in the order of the grid's columns 0 to 3. The value is decoded as
// UTF-8, the other three as Latin-1, so only a value may hold characters beyond Latin-1.
struct Row {
    const char* field;
    const char* op;
    const char* value;
    const char* connector;
};

SearchCriteriaCollectionHandle criteriaHandle(const com::ComPtr<FakeCriteria>& criteria)
{
    return handleOf<qvlink::ISearchCriteriaCollection>(criteria.get());
}

// ORDER numeric of 6, NAME text, DATE MM/DD/YYYY: numbered by position from 0.
CriteriaGrid grid(const std::vector<Row>& rows = {})
{
    CriteriaGrid g;
    // The number after the name is the field's type (1 numeric, 2 text, 4 date) and the last one
    // its length: with length 6 the number 42 is sent as 000042.
    g.setFields({{QStringLiteral("ORDER"), 1, 0, 6},
                 {QStringLiteral("NAME"), 2, 1, 10},
                 {QStringLiteral("DATE"), 4, 2, 8}});
    // The place in this list is not the code sent: "=" goes out as 1, but ">", fifth here, as 3
    // and "<", fourth here, as 4.
    g.setOperators({"=", ">=", "<=", "<", ">", "!="});
    // Row 0 holds no criterion, so two test rows need setRows(3) and stand in rows 1 and 2.
    g.setRows(static_cast<std::int32_t>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto row = static_cast<std::int32_t>(i) + 1;
        g.setCell(row, 0, QString::fromLatin1(rows[i].field));
        g.setCell(row, 1, QString::fromLatin1(rows[i].op));
        g.setCell(row, 2, QString::fromUtf8(rows[i].value));
        g.setCell(row, 3, QString::fromLatin1(rows[i].connector));
    }
    return g;
}

// Writes each criterion as "field compare connector value", the form in which FakeCriteria keeps
// its own list, so both can be compared as text. Connectors are 1 for AND, 2 for OR and 3 for END.
// A refused row is not reported here; a test that expects one looks at buildRows itself.
std::vector<std::string> sent(const CriteriaGrid& g)
{
    std::vector<std::string> out;
    for (const BuiltCriterion& c : g.buildRows().criteria)
        out.push_back(std::to_string(c.field) + " " + std::to_string(c.compare) + " " +
                      std::to_string(c.connector) + " " + c.value.toStdString());
    return out;
}

QStringList column(const CriteriaGrid& g, std::int32_t col)
{
    QStringList cells;
    for (std::int32_t row = 1; row < g.Rows(); ++row)
        cells.append(g.cell(row, col));
    return cells;
}

// The expected texts show the connector of the last row sent becoming END, whatever its cell says:
// with ORDER empty, the NAME row with ">" and OR goes out as "1 3 3 SMITH". When the row with "~"
// or the field GONE drops out, the row above ends the list and its AND turns from 1 into 3. A
// number shorter than its field is padded, except under BW; a longer one is never cut.
TEST(CriteriaGridTest, RowsBecomeCriteriaAsTheyAreSent)
{
    const struct {
        const char* name;
        std::vector<Row> rows;
        std::vector<std::string> expected;
    } cases[] = {
        {"an empty value is never sent, whatever the row holds",
         {{"ORDER", "=", "", "AND"}, {"NAME", ">", "SMITH", "OR"}},
         {"1 3 3 SMITH"}},
        {"rows 1 and 3 filled: row 1 keeps its connector, row 3 carries END",
         {{"NAME", "=", "A", "OR"}, {"NAME", "=", "", "AND"}, {"NAME", "<", "C", "AND"}},
         {"1 1 2 A", "1 4 3 C"}},
        {"a later row with an operator outside the list takes no END",
         {{"NAME", "=", "A", "AND"}, {"NAME", "~", "B", "AND"}},
         {"1 1 3 A"}},
        {"a row naming no field is not sent",
         {{"NAME", "=", "A", "AND"}, {"GONE", "=", "B", "END"}},
         {"1 1 3 A"}},
        {"a short number is padded to the field's length",
         {{"ORDER", "=", "42", "END"}},
         {"0 1 3 000042"}},
        {"not under BW", {{"ORDER", "BW", "42", "END"}}, {"0 7 3 42"}},
        {"a number as long as the field is sent as typed",
         {{"ORDER", "=", "1234567", "END"}},
         {"0 1 3 1234567"}},
        {"trailing blanks go", {{"NAME", "=", "AB  ", "END"}}, {"1 1 3 AB"}},
        {"a date with slashes", {{"DATE", "=", "12/31/2009", "END"}}, {"2 1 3 20091231"}},
        {"a date with dashes", {{"DATE", "=", "12-31-2009", "END"}}, {"2 1 3 20091231"}},
        {"a date with a leading blank", {{"DATE", "=", " 1/05/2009", "END"}}, {"2 1 3 20090105"}},
        {"a date with a sign", {{"DATE", "=", "+1/05/2009", "END"}}, {"2 1 3 20090105"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CriteriaGrid g = grid(c.rows);
        // A refused row also yields an empty list, so this tells a refusal from rows that were
        // merely skipped.
        EXPECT_FALSE(g.buildRows().badRow);
        EXPECT_EQ(sent(g), c.expected);
    }
}

TEST(CriteriaGridTest, ValuesAreCheckedByTheirFieldType)
{
    // In these cases badRow is only a flag: 0 means the row is accepted, 1 that it is refused with
    // the message. The row number itself is checked in the loop.
    const struct {
        Row row;
        std::int32_t badRow;
        const char* message;
    } cases[] = {
        {{"ORDER", "=", "12A", "END"}, 1, "Please enter a valid numeric value."},
        {{"DATE", "=", "31/12/2009", "END"},
         1,
         "Please enter a valid date value in the format (MM/DD/YYYY) or (MM-DD-YYYY)."},
        {{"ORDER", "=", "$(1,234.50)-", "END"}, 0, ""},
        {{"NAME", "=", "12A", "END"}, 0, ""},
        // A character the code page has no byte for would be sent as "?".
        {{"NAME", "=",
          "\xC5\x81\xC3\x93"
          "D\xC5\xB9",
          "END"},
         1,
         "The server cannot store the character \"\xC5\x81\" (U+0141). Please remove or replace "
         "it."},
        {{"ORDER", "=", "12\xCE\xA9", "END"},
         1,
         "The server cannot store the character \"\xCE\xA9\" (U+03A9). Please remove or replace "
         "it."},
        {{"NAME", "=", "CAF\xC3\x89", "END"}, 0, ""},
        // A row without an operator, or naming no field, is not checked.
        {{"ORDER", "", "12A", "END"}, 0, ""},
        {{"GONE", "=", "12A", "END"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.value);
        // An empty NAME row goes first, so the row under test is row 2. The number reported is
        // thus the row in the grid, where the user can find it, and not the place among the
        // criteria sent, where an empty row does not count.
        const GridRows rows = grid({{"NAME", "=", "", "AND"}, c.row}).buildRows();
        if (c.badRow == 0) {
            EXPECT_FALSE(rows.badRow);
            continue;
        }
        ASSERT_TRUE(rows.badRow);
        EXPECT_EQ(*rows.badRow, 2);
        EXPECT_EQ(rows.message, c.message);
        EXPECT_TRUE(rows.criteria.empty());
    }
}

TEST(CriteriaGridTest, SavedCriteriaShowAsRowsAndDatesAsMonthDayYear)
{
    CriteriaGrid g = grid({{"DATE", "=", "12-31-2009", "AND"}, {"ORDER", ">", "42", "END"}});
    const auto saved = com::makeObject<FakeCriteria>();
    // The criteria are stored as the grid would send them, so the date is kept as 20091231 and the
    // number as 000042.
    for (const BuiltCriterion& c : g.buildRows().criteria)
        (void)saved->AddCriteria(c.field, c.compare, c.connector,
                                 com::Bstr(c.value.toStdU16String()).get());
    // Pushed in as text because the grid has no field 9 and could not build this criterion from a
    // row.
    saved->added.push_back("9 1 3 LOST");

    CriteriaGrid shown = grid();
    shown.ResetGrid();
    ASSERT_TRUE(shown.ShowCriteria(searchCriteriaOf(criteriaHandle(saved))));
    EXPECT_EQ(column(shown, 0), (QStringList{"DATE", "ORDER", "unknown (9)"}));
    EXPECT_EQ(column(shown, 1), (QStringList{"=", ">", "="}));
    // The stored form does not tell how a value was typed: 12-31-2009 comes back with slashes, and
    // 42 with its padding.
    EXPECT_EQ(column(shown, 2), (QStringList{"12/31/2009", "000042", "LOST"}));
    // The second row shows END although a third follows, since connectors are shown as stored and
    // not worked out anew from the row's place.
    EXPECT_EQ(column(shown, 3), (QStringList{"AND", "END", "END"}));
    // The last criterion named no field: the default field stays.
    EXPECT_EQ(shown.DefaultField, "");
}

// Criteria as another program may hold them: a field the grid lacks, operators 0, 8 and 99,
// connectors 0 and 5 mid-list, a value with a trailing blank and a last AND. What the user
// leaves alone goes back as it was read, whatever the grid shows it as; only a cell the user
// changed replaces its part, and a row removed or added is removed or added.
TEST(CriteriaGridTest, LoadedCriteriaGoBackAsReadSaveWhatTheUserChanged)
{
    // Each entry would change if it were rebuilt from its cells. The 42 of ORDER, for one, is
    // stored without padding, while a typed 42 would go out as 000042, and "SMITH " would lose its
    // blank.
    const std::vector<std::string> stored{"9 1 0 LOST", "0 0 5 42", "1 8 1 SMITH ", "1 99 2 JONES",
                                          "2 1 1 20091231"};
    const auto saved = com::makeObject<FakeCriteria>();
    saved->added = stored;
    // Each block edits a grid of its own, loaded afresh, so no change carries over. The check
    // inside is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    const auto shown = [&] {
        CriteriaGrid g = grid();
        g.ResetGrid();
        EXPECT_TRUE(g.ShowCriteria(searchCriteriaOf(criteriaHandle(saved))));
        return g;
    };
    // The expected list is the stored one with a single entry replaced, so every comparison also
    // proves that the other entries were left alone.
    const auto with = [&](std::size_t at, const std::string& criterion) {
        std::vector<std::string> out = stored;
        out[at] = criterion;
        return out;
    };
    {
        CriteriaGrid g = shown();
        EXPECT_EQ(column(g, 0), (QStringList{"unknown (9)", "ORDER", "NAME", "NAME", "DATE"}));
        EXPECT_EQ(column(g, 1),
                  (QStringList{"=", "unknown (0)", "unknown (8)", "unknown (99)", "="}));
        // The last criterion keeps its AND (1) instead of getting END, the rule
        // keepsLoadedConnector states: it is still the last one read and its connector cell is
        // untouched.
        EXPECT_EQ(sent(g), stored) << "untouched";
    }
    {
        SCOPED_TRACE("one value typed");
        CriteriaGrid g = shown();
        // The value is typed the way a user does it: the cell is made current, the editor placed
        // on it, and the text reaches the cell when the editor closes. Operator 99, which the grid
        // can only show as unknown, must survive this.
        g.setCurrentCell(4, 2);
        g.PlaceEditor();
        g.setValueText(QStringLiteral("BROWN"));
        g.closeEditor();
        EXPECT_EQ(sent(g), with(3, "1 99 2 BROWN"));
    }
    {
        SCOPED_TRACE("one field chosen");
        CriteriaGrid g = shown();
        g.setCell(1, 0, QStringLiteral("NAME"));
        EXPECT_EQ(sent(g), with(0, "1 1 0 LOST"));
    }
    {
        // The value was loaded in its field's form: under another field it is what the cell
        // shows, checked for that field, never the old form unchecked.
        SCOPED_TRACE("a date row's field changed to a text field");
        CriteriaGrid g = shown();
        g.setCell(5, 0, QStringLiteral("NAME"));
        // Only the field and the value differ from what was stored; the connector stays 1, as its
        // cell was not touched.
        EXPECT_EQ(sent(g), with(4, "1 1 1 12/31/2009"));
    }
    {
        SCOPED_TRACE("a number row's field changed to a date field");
        CriteriaGrid g = shown();
        g.setCell(2, 0, QStringLiteral("DATE"));
        const GridRows rows = g.buildRows();
        ASSERT_TRUE(rows.badRow);
        EXPECT_EQ(*rows.badRow, 2);
        // Row 1 can be sent and stands before the refused row, so the empty list shows that one
        // bad row holds back all criteria, not just its own.
        EXPECT_TRUE(rows.criteria.empty());
    }
    {
        SCOPED_TRACE("a value shown as typed is no change");
        CriteriaGrid g = shown();
        // Opening and closing the editor without typing must not count as a change: row 3 still
        // sends "SMITH " with its blank. The connector set on row 2 is the one real change, from 5
        // to 2, and its 42 stays unpadded.
        g.setCurrentCell(3, 2);
        g.PlaceEditor();
        g.closeEditor();
        g.setCell(2, 3, QStringLiteral("OR"));
        EXPECT_EQ(sent(g), with(1, "0 0 2 42"));
    }
    {
        SCOPED_TRACE("the last value emptied: the row above now ends the list");
        CriteriaGrid g = shown();
        g.setCell(5, 2, QString());
        // Row 5 has no value and is not sent. Row 4 is now the last one sent but not the last
        // criterion read, so its OR (2) gives way to END (3).
        EXPECT_EQ(sent(g),
                  (std::vector<std::string>{stored[0], stored[1], stored[2], "1 99 3 JONES"}));
    }
    {
        SCOPED_TRACE("a row removed");
        CriteriaGrid g = shown();
        // The rows below the removed one move up and must take their loaded criteria with them;
        // tied to row numbers, they would be sent with their neighbours' parts. The last row still
        // stands for the fifth of five criteria read, so it keeps its AND.
        g.setCurrentCell(2, 2);
        g.RemoveRow();
        EXPECT_EQ(sent(g), (std::vector<std::string>{stored[0], stored[2], stored[3], stored[4]}));
    }
    {
        SCOPED_TRACE("the last row removed: the row above now ends the list");
        CriteriaGrid g = shown();
        g.setCurrentCell(5, 0);
        g.RemoveRow();
        // Row 4 stands for the fourth of five criteria read, so it does not keep its loaded
        // connector as the last row and ends with 3.
        EXPECT_EQ(sent(g),
                  (std::vector<std::string>{stored[0], stored[1], stored[2], "1 99 3 JONES"}));
    }
    {
        SCOPED_TRACE("a row added after the last");
        CriteriaGrid g = shown();
        // Seven rows are row 0, the five loaded ones and a new row 6. The new row has no loaded
        // criterion behind it and is read from its cells alone, so its 7 is padded to 000007.
        g.setRows(7);
        g.setCell(6, 0, QStringLiteral("ORDER"));
        g.setCell(6, 1, QStringLiteral(">"));
        g.setCell(6, 2, QStringLiteral("7"));
        g.setCell(6, 3, QStringLiteral("END"));
        g.setCell(5, 3, QStringLiteral("OR"));
        std::vector<std::string> out = with(4, "2 1 2 20091231");
        out.push_back("0 3 3 000007");
        EXPECT_EQ(sent(g), out);
    }
}

TEST(CriteriaGridTest, TheUntouchedDatePlaceholderLeavesTheCellEmpty)
{
    CriteriaGrid g = grid({{"DATE", "=", "", "END"}, {"NAME", "=", "", "END"}});
    g.setCurrentCell(1, 2);
    g.PlaceEditor();
    EXPECT_EQ(g.visibleEditor(), GridEditor::Value);
    EXPECT_EQ(g.valueText(), "00/00/0000");
    g.closeEditor();
    EXPECT_EQ(g.visibleEditor(), GridEditor::None);
    // The placeholder must not stay in the cell: it would be a value, and the row would no longer
    // be the unfilled one that buildRows skips.
    EXPECT_EQ(g.cell(1, 2), "");

    // A text row gets no placeholder; what is typed goes into the cell.
    g.setCurrentCell(2, 2);
    g.PlaceEditor();
    EXPECT_EQ(g.valueText(), "");
    g.setValueText(QStringLiteral("SMITH"));
    g.closeEditor();
    EXPECT_EQ(g.cell(2, 2), "SMITH");
}

TEST(CriteriaGridTest, BetweenIsOfferedOnTextRowsOnly)
{
    CriteriaGrid g = grid({{"NAME", "=", "", "AND"}, {"ORDER", "=", "", "END"}});
    g.setCurrentCell(1, 1);
    g.PlaceEditor();
    EXPECT_EQ(g.entries(GridEditor::CompOp).last(), "BW");
    g.closeEditor();
    // The same grid moves from a text row to a numeric one, so BW has to be taken out again,
    // leaving the six operators set at the start.
    g.setCurrentCell(2, 1);
    g.PlaceEditor();
    EXPECT_FALSE(g.entries(GridEditor::CompOp).contains(QStringLiteral("BW")));
    EXPECT_EQ(g.entries(GridEditor::CompOp).size(), 6);
}

TEST(CriteriaGridTest, EndIsOfferedOnTheLastRowAndBeforeAnEmptyLastConnector)
{
    const struct {
        const char* name;
        std::vector<Row> rows;
        std::int32_t row;
        bool offered;
    } cases[] = {
        {"the last row", {{"NAME", "=", "", "AND"}, {"NAME", "=", "", "END"}}, 2, true},
        {"the row before a last row without connector",
         {{"NAME", "=", "", "AND"}, {"NAME", "=", "", ""}},
         1,
         true},
        {"the row before a last row with one",
         {{"NAME", "=", "", "OR"}, {"NAME", "=", "", "END"}},
         1,
         false},
        {"a row further up",
         {{"NAME", "=", "", "AND"}, {"NAME", "=", "", "AND"}, {"NAME", "=", "", ""}},
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CriteriaGrid g = grid(c.rows);
        // The row is set directly and no editor is placed, so the result comes from OfferEnd
        // alone.
        g.EditRow = c.row;
        g.OfferEnd();
        EXPECT_EQ(g.entries(GridEditor::BoolOp).contains(QStringLiteral("END")), c.offered);
        // A second call must not add END twice: the list holds AND, OR and END, or just the first
        // two.
        g.OfferEnd();
        EXPECT_EQ(g.entries(GridEditor::BoolOp).size(), c.offered ? 3 : 2);
    }
}

TEST(CriteriaGridTest, EndDropsTheRowsBelow)
{
    // END is offered on row 2 while the last row has no connector yet.
    CriteriaGrid g =
        grid({{"NAME", "=", "A", "AND"}, {"NAME", "=", "B", ""}, {"NAME", "=", "C", ""}});
    g.setCurrentCell(2, 3);
    g.PlaceEditor();
    ASSERT_EQ(g.visibleEditor(), GridEditor::BoolOp);
    ASSERT_EQ(g.entries(GridEditor::BoolOp).size(), 3);
    // Entry 2 is END, after AND and OR. It is picked first because ChooseConnector acts on the
    // entry chosen.
    g.choose(GridEditor::BoolOp, 2);
    g.ChooseConnector();
    // The count goes from 4 to 3, row 0 included: row 3 with the value C is gone.
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(column(g, 2), (QStringList{"A", "B"}));
    g.closeEditor();
    EXPECT_EQ(g.cell(2, 3), "END");
}

TEST(CriteriaGridTest, OrOnTheLastRowAppendsADefaultRowAndOpensItsField)
{
    CriteriaGrid g = grid({{"NAME", "=", "A", "END"}});
    g.DefaultField = QStringLiteral("NAME");
    g.DefaultOperator = QStringLiteral("BW");
    g.setCurrentCell(1, 3);
    g.PlaceEditor();
    g.choose(GridEditor::BoolOp, 1);
    g.ChooseConnector();
    // The new row takes the default field and operator and carries END itself, while row 1 now
    // joins it with OR. The cursor moves there too, so the user goes on with its field.
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.cell(1, 3), "OR");
    EXPECT_EQ(g.cell(2, 0), "NAME");
    EXPECT_EQ(g.cell(2, 1), "BW");
    EXPECT_EQ(g.cell(2, 3), "END");
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.visibleEditor(), GridEditor::Fields);
    EXPECT_TRUE(g.EditorOpen);

    // Opening the connector editor on the last row while it reads AND appends one too.
    g.closeEditor();
    g.setCell(2, 3, QStringLiteral("AND"));
    g.setCurrentCell(2, 3);
    // Placing the editor is enough here, with no entry chosen: an AND on the last row calls for a
    // following row, so the count goes from 3 to 4.
    g.PlaceEditor();
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.visibleEditor(), GridEditor::Fields);
}

TEST(CriteriaGridTest, RemoveRowResetsTheOnlyRowAndEndsTheNewLastRow)
{
    int rebuilt = 0;
    CriteriaGrid g = grid({{"NAME", "<", "A", "END"}});
    g.rebuild = [&] { return ++rebuilt, true; };
    // Resetting the only row takes its field and operator from the entries chosen in these two
    // editors: entry 2 is DATE and entry 1 is ">=", which replace NAME and "<".
    g.choose(GridEditor::Fields, 2);
    g.choose(GridEditor::CompOp, 1);
    g.removeRowEnabled = true;
    g.RemoveRow();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_FALSE(g.removeRowEnabled);
    EXPECT_EQ(column(g, 0), QStringList{"DATE"});
    EXPECT_EQ(column(g, 1), QStringList{">="});
    EXPECT_EQ(column(g, 2), QStringList{""});
    // The reset of the only row does not call rebuild; removing one of several rows, below, calls
    // it once.
    EXPECT_EQ(rebuilt, 0);

    g = grid({{"NAME", "=", "A", "AND"}, {"NAME", "=", "B", "OR"}, {"NAME", "=", "C", "END"}});
    // The assignment above replaced the whole grid, its callback included, so it is set again.
    g.rebuild = [&] { return ++rebuilt, true; };
    g.setCurrentCell(3, 2);
    g.RemoveRow();
    EXPECT_EQ(column(g, 2), (QStringList{"A", "B"}));
    // Row 2 joined the removed row with OR; as the new last row it has to read END. The cursor
    // follows from row 3 to row 2 and keeps its column, which opens the Value editor there.
    EXPECT_EQ(g.cell(2, 3), "END");
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.visibleEditor(), GridEditor::Value);
    EXPECT_EQ(rebuilt, 1);
}

TEST(CriteriaGridTest, ClearEmptiesTheValuesOnly)
{
    CriteriaGrid g = grid({{"NAME", "=", "A", "AND"}, {"ORDER", ">", "4", "END"}});
    bool rebuilt = false;
    g.rebuild = [&] { return rebuilt = true; };
    g.ClearValues();
    EXPECT_EQ(column(g, 2), (QStringList{"", ""}));
    EXPECT_EQ(column(g, 0), (QStringList{"NAME", "ORDER"}));
    EXPECT_TRUE(rebuilt);
    // The fields and operators are still in place, but rows without a value send nothing.
    EXPECT_TRUE(sent(g).empty());
}

} // namespace
} // namespace desk::test
