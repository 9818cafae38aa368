// The Master Index Search dialog over the kit's fake Client: its variant of the criteria grid
// (one field: rows joined by AND or OR; several fields: one row a field under one operator),
// the named filters, the remembered operator, the value checks, the search patterns Browse
// builds, and Browse itself with the key browse and the versions window.
#include "desk/search/frmMasterIndexBrowse.h"
#include "desk/search/frmMasterIndexSearch.h"
#include "desk/search/frmMasterIndexVersion.h"
#include "desk/search/tests/MasterIndexFixture.h"
#include "platform/ui/Settings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

using Rows = std::vector<std::vector<QString>>;

// Drives the dialog's logic without its window: tests write cells straight into the grid, store
// them, and compare the rows shown with the criteria that reached the fake collections. Grid row 0
// is not a criteria row, so Rows() is one more than the number of criteria. Columns 0 to 3 hold
// the field, operator, value and connector.
class MasterIndexSearchTest : public MasterIndexTest {
protected:
    void oneNumericField() { master_->fields = {{u"ACCOUNT", 1, 6}}; }
    // The fields of the search patterns: account, name and a date of Length 10.
    void threeFields()
    {
        master_->fields = {{u"ACCOUNT", 1, 6}, {u"NAME", 2, 10}, {u"DATE", 4, 10}};
    }
    // The server and the index name have to be set before Load, which refuses to go on without
    // them.
    frmMasterIndexSearchLogic& load()
    {
        logic_.setServer(server_);
        logic_.setCurrentMasterIndex(QStringLiteral("CUSTNO"));
        EXPECT_TRUE(logic_.Load());
        return logic_;
    }
    [[nodiscard]] Rows rows() const
    {
        Rows shown;
        const CriteriaGrid& grid = logic_.grid();
        for (std::int32_t row = 1; row < grid.Rows(); ++row)
            shown.push_back(
                {grid.cell(row, 0), grid.cell(row, 1), grid.cell(row, 2), grid.cell(row, 3)});
        // Starts at row 1, so a grid of Rows() 4 gives three entries.
        return shown;
    }
    // The rows' operators and values written into the grid, then stored.
    bool enter(const QString& op, const QStringList& values)
    {
        // Fills the rows that exist and adds none. A list shorter than the grid blanks the values
        // of the remaining rows, because QStringList::value gives an empty string past its end.
        // Fields and connectors are left as they are.
        CriteriaGrid& grid = logic_.grid();
        for (std::int32_t row = 1; row < grid.Rows(); ++row) {
            grid.setCell(row, 1, op);
            grid.setCell(row, 2, values.value(row - 1));
        }
        return logic_.StoreFilterCriteria();
    }
    // The criteria of the filter shown.
    std::vector<std::string> stored()
    {
        // Looks up the shown filter by its name, then finds the fake collection behind its handle.
        // The collection made last would not do, as it may belong to another filter or to a
        // search. In the texts compared, the field counts from 0, the operators seen are 1 for =,
        // 4 for <, 5 for >= and 7 for BW, and the connectors are 1 for AND, 2 for OR and 3 for
        // END.
        for (const MasterIndexFilter& filter : logic_.filters())
            if (filter.FilterName == logic_.filterText() && filter.IndexSearchColl)
                for (const auto& made : master_->criteriaMade)
                    if (handleOf(made.as<qvlink::ISearchCriteriaCollection>()) ==
                        filter.IndexSearchColl)
                        return made->added;
        // Also the result when the filter holds no collection, so an empty list does not tell the
        // two cases apart.
        return {};
    }
    // Opens the editor of the cell, as a click on it does.
    void click(std::int32_t row, std::int32_t col)
    {
        CriteriaGrid& grid = logic_.grid();
        grid.setCurrentCell(row, col);
        // Cleared because tests click from one cell to another without closing the editor in
        // between.
        grid.EditorOpen = false;
        grid.PlaceEditor();
    }

    frmMasterIndexSearchLogic logic_;
};

TEST_F(MasterIndexSearchTest, LoadRefusesWhatItCannotSearch)
{
    struct Case {
        const char* what;
        bool server;
        QString name;
        std::int32_t definitionStatus;
        bool fields;
        QString box;
        QString title;
    } cases[] = {
        {"no server", false, QStringLiteral("CUSTNO"), 0, true,
         QStringLiteral("Server object is required"), QStringLiteral("QvDesk")},
        {"a blank name", true, QStringLiteral("  "), 0, true,
         QStringLiteral("Master Index is required"), QStringLiteral("QvDesk")},
        {"no definition", true, QStringLiteral("CUSTNO"), -1, true,
         QStringLiteral("Error getting Master Index Definition"), QStringLiteral("Fatal Error")},
        {"no fields", true, QStringLiteral("CUSTNO"), 0, false,
         QStringLiteral("Master Index does not contain any fields."), QStringLiteral("QvDesk")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script is shared by the cases, so its status and fields are set afresh for each, and
        // a new logic object keeps one case's server or name out of the next.
        master_->definitionStatus = c.definitionStatus;
        master_->fields.clear();
        if (c.fields) oneNumericField();
        frmMasterIndexSearchLogic logic;
        if (c.server) logic.setServer(server_);
        logic.setCurrentMasterIndex(c.name);
        // Boxes pile up over the cases, so the test checks that exactly one was added and then
        // looks at the last.
        const std::size_t before = boxes_->boxes().size();
        okBoxes(1);
        EXPECT_FALSE(logic.Load());
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, c.box);
        EXPECT_EQ(boxes_->boxes().back().title, c.title);
        EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly | ui::vbCritical);
    }
}

TEST_F(MasterIndexSearchTest, OneFieldRowsAreJoinedByAndOrOrAndAnEmptyValueIsKeptOnlyWithEquals)
{
    oneNumericField();
    load();
    EXPECT_EQ(logic_.filterEntries(),
              (QStringList{"New Master Index Filter", "Master Index Filter 1"}));
    // Entry 0 is the one that makes a new filter. Load has already made filter 1, which is entry 1
    // and selected.
    EXPECT_EQ(logic_.filterSelected(), 1);
    EXPECT_EQ(rows(), (Rows{{"ACCOUNT", "=", "", "END"}}));
    // The order counts as well as the content, since choose takes an entry by its index.
    EXPECT_EQ(logic_.grid().entries(GridEditor::CompOp),
              (QStringList{"=", ">=", "BW", "<=", "<", ">", "!="}));
    EXPECT_TRUE(logic_.removeRowEnabled());
    EXPECT_FALSE(logic_.noticeVisible());

    // The last row's connector offers END; AND there appends a row like it.
    click(1, 3);
    EXPECT_EQ(logic_.grid().entries(GridEditor::BoolOp), (QStringList{"AND", "OR", "END"}));
    logic_.grid().setCell(1, 1, QStringLiteral(">"));
    // Entry 0 is AND. ChooseConnector then appends a row with the same field and operator, which
    // takes over END, so row 1 no longer offers it.
    logic_.grid().choose(GridEditor::BoolOp, 0);
    logic_.grid().ChooseConnector();
    EXPECT_EQ(logic_.grid().entries(GridEditor::BoolOp), (QStringList{"AND", "OR"}));
    logic_.grid().closeEditor();
    EXPECT_EQ(rows(), (Rows{{"ACCOUNT", ">", "", "AND"}, {"ACCOUNT", ">", "", "END"}}));
    click(1, 3);
    EXPECT_EQ(logic_.grid().entries(GridEditor::BoolOp), (QStringList{"AND", "OR"}));
    click(2, 3);
    EXPECT_EQ(logic_.grid().entries(GridEditor::BoolOp), (QStringList{"AND", "OR", "END"}));
    logic_.grid().closeEditor();

    // Field is never edited.
    click(1, 0);
    EXPECT_EQ(logic_.grid().visibleEditor(), GridEditor::None);

    // Row 1 now has = and row 2 still has >, both without a value. Only row 1 is kept, and its
    // criterion carries connector 1 because the row says AND.
    logic_.grid().setCell(1, 1, QStringLiteral("="));
    ASSERT_TRUE(logic_.StoreFilterCriteria());
    EXPECT_EQ(stored(), (std::vector<std::string>{"0 1 1 "}));
    logic_.grid().setCell(1, 1, QStringLiteral(">"));
    ASSERT_TRUE(logic_.StoreFilterCriteria());
    // With > in both rows and no values, nothing is left to store.
    EXPECT_TRUE(stored().empty());
}

TEST_F(MasterIndexSearchTest, MultiFieldRowsShareOneOperatorAndKeepTheirConnectors)
{
    threeFields();
    load();
    EXPECT_EQ(
        rows(),
        (Rows{{"ACCOUNT", "=", "", "AND"}, {"NAME", "=", "", "AND"}, {"DATE", "=", "", "END"}}));
    EXPECT_FALSE(logic_.removeRowEnabled());
    EXPECT_TRUE(logic_.noticeVisible());
    EXPECT_EQ(logic_.grid().entries(GridEditor::CompOp), (QStringList{"=", ">=", "BW"}));

    // The connectors of a multi-field index are fixed, so clicking one opens no editor.
    click(2, 3);
    EXPECT_EQ(logic_.grid().visibleEditor(), GridEditor::None);
    click(2, 1);
    ASSERT_EQ(logic_.grid().visibleEditor(), GridEditor::CompOp);
    // Entry 1 is >=. Chosen in row 2, it is written to all three rows, since the fields share one
    // operator.
    logic_.grid().choose(GridEditor::CompOp, 1);
    EXPECT_EQ(
        rows(),
        (Rows{{"ACCOUNT", ">=", "", "AND"}, {"NAME", ">=", "", "AND"}, {"DATE", ">=", "", "END"}}));
    logic_.grid().closeEditor();
    EXPECT_EQ(logic_.CurrentOperator(), ">=");
    // The choice is kept in the settings under the server's name, from where a later Load picks it
    // up.
    EXPECT_EQ(ui::GetSetting(QStringLiteral("SERVER1\\MasterIndex"), QStringLiteral("Operator")),
              ">=");
    // Every field is sent, open or not.
    EXPECT_EQ(stored(), (std::vector<std::string>{"0 5 1 ", "1 5 1 ", "2 5 3 "}));
}

TEST_F(MasterIndexSearchTest, AnOperatorTheIndexDoesNotOfferIsShownAndSentUntilAnEditorOpens)
{
    // Has to be saved before Load, which fills the rows with the remembered operator. A
    // multi-field index offers just =, >= and BW, so < is a value its list cannot show.
    ASSERT_TRUE(ui::SaveSetting(QStringLiteral("SERVER1\\MasterIndex"), QStringLiteral("Operator"),
                                QStringLiteral("<")));
    threeFields();
    load();
    EXPECT_EQ(logic_.CurrentOperator(), "<");
    for (const auto& row : rows())
        EXPECT_EQ(row[1], "<");
    ASSERT_TRUE(enter(QStringLiteral("<"), {QStringLiteral("42")}));
    // The operator goes out as 4 although the list does not offer it. The value list was short, so
    // the name and the date are stored empty.
    EXPECT_EQ(stored(), (std::vector<std::string>{"0 4 1 42", "1 4 1 ", "2 4 3 "}));

    // Opening the operator editor on row 3 falls back to the first entry, =, and that replaces <
    // in the other rows too.
    click(3, 1);
    EXPECT_EQ(logic_.grid().editorText(GridEditor::CompOp), "=");
    for (const auto& row : rows())
        EXPECT_EQ(row[1], "=");
}

TEST_F(MasterIndexSearchTest, FilterNumbersFillGapsAndUntouchedFiltersAreDropped)
{
    oneNumericField();
    load();
    // Each filter in use holds a value.
    for (int n = 1; n <= 3; ++n) {
        // Load made filter 1, so only the second and third rounds ask for a new one. Without a
        // stored value the filter would be dropped on the next selection.
        if (n > 1) logic_.selectFilter(0);
        ASSERT_TRUE(enter(QStringLiteral("="), {QString::number(n)}));
    }
    EXPECT_EQ(logic_.filterEntries(),
              (QStringList{"New Master Index Filter", "Master Index Filter 1",
                           "Master Index Filter 2", "Master Index Filter 3"}));
    // Entry 2 is filter 2. Once it is deleted, filter 3 moves up into its place and is shown with
    // its own value.
    logic_.selectFilter(2);
    logic_.btnDeleteFilter_Click();
    EXPECT_EQ(logic_.filterText(), "Master Index Filter 3");
    EXPECT_EQ(rows(), (Rows{{"ACCOUNT", "=", "3", "END"}}));
    logic_.selectFilter(0);
    EXPECT_EQ(logic_.filterEntries(),
              (QStringList{"New Master Index Filter", "Master Index Filter 1",
                           "Master Index Filter 2", "Master Index Filter 3"}));
    // The new filter takes the lowest free number, 2, and is listed in number order, so it is
    // entry 2 and not the last one.
    EXPECT_EQ(logic_.filterSelected(), 2);

    // Filter 2 is new and untouched: choosing another entry drops it, and a new filter
    // takes its number again.
    logic_.selectFilter(1);
    EXPECT_EQ(
        logic_.filterEntries(),
        (QStringList{"New Master Index Filter", "Master Index Filter 1", "Master Index Filter 3"}));
    EXPECT_EQ(logic_.filters().size(), 2u);
    // A cleared filter counts as untouched.
    logic_.btnClear_Click();
    EXPECT_EQ(rows(), (Rows{{"ACCOUNT", "=", "", "END"}}));
    // Filter 1 was cleared, so it is dropped here, and the new filter takes the number 1 that this
    // frees. The list reads as before.
    logic_.selectFilter(0);
    EXPECT_EQ(
        logic_.filterEntries(),
        (QStringList{"New Master Index Filter", "Master Index Filter 1", "Master Index Filter 3"}));
    EXPECT_EQ(logic_.filterText(), "Master Index Filter 1");
}

TEST_F(MasterIndexSearchTest, DeletingTheOnlyFilterMakesFilterOneAgain)
{
    oneNumericField();
    load();
    ASSERT_TRUE(enter(QStringLiteral("="), {QStringLiteral("7")}));
    // The list is not left without a filter: a new one takes number 1 at once, with an empty row
    // in place of the 7.
    logic_.btnDeleteFilter_Click();
    EXPECT_EQ(logic_.filterEntries(),
              (QStringList{"New Master Index Filter", "Master Index Filter 1"}));
    EXPECT_EQ(logic_.filterSelected(), 1);
    EXPECT_EQ(rows(), (Rows{{"ACCOUNT", "=", "", "END"}}));
}

TEST_F(MasterIndexSearchTest, RemoveRowClearsTheOnlyRowAndEndsTheNewLastRow)
{
    oneNumericField();
    load();
    CriteriaGrid& grid = logic_.grid();
    // Three criteria rows, as row 0 counts too.
    grid.setRows(4);
    const Rows three{
        {"ACCOUNT", "=", "1", "OR"}, {"ACCOUNT", "=", "2", "OR"}, {"ACCOUNT", "=", "3", "END"}};
    for (std::int32_t row = 1; row <= 3; ++row)
        for (std::int32_t col = 0; col < 4; ++col)
            grid.setCell(row, col, three[row - 1][col]);
    // The current cell decides which row goes. Removing row 3 turns the OR of row 2 into END,
    // since no row follows it any more.
    grid.setCurrentCell(3, 2);
    logic_.btnRemoveRow_Click();
    EXPECT_EQ(rows(), (Rows{{"ACCOUNT", "=", "1", "OR"}, {"ACCOUNT", "=", "2", "END"}}));
    // The removal has stored the rows as well: connector 2 is the OR kept in row 1, 3 the END that
    // row 2 received.
    EXPECT_EQ(stored(), (std::vector<std::string>{"0 1 2 1", "0 1 3 2"}));
    // The first click removes the row with value 1. The second finds a single row and empties it
    // instead, so the grid keeps a row to type in.
    grid.setCurrentCell(1, 2);
    logic_.btnRemoveRow_Click();
    logic_.btnRemoveRow_Click();
    EXPECT_EQ(rows(), (Rows{{"ACCOUNT", "=", "", "END"}}));
    // An emptied filter is back in the state of a new one, which is what lets the next selection
    // drop it.
    EXPECT_EQ(logic_.FilterState(), frmMasterIndexSearchLogic::Untouched);
}

TEST_F(MasterIndexSearchTest, ADateValueOpensOnThePlaceholderAndStoresEmptyWhenLeft)
{
    master_->fields = {{u"DUE", 4, 10}};
    load();
    click(1, 2);
    // The placeholder lives in the editor alone. Left unchanged it must come back as an empty
    // value, or the date check would see 00/00/0000 as something typed.
    EXPECT_EQ(logic_.grid().valueText(), "00/00/0000");
    logic_.grid().closeEditor();
    EXPECT_EQ(rows(), (Rows{{"DUE", "=", "", "END"}}));
    EXPECT_EQ(stored(), (std::vector<std::string>{"0 1 3 "}));
}

TEST_F(MasterIndexSearchTest, AFailedCheckKeepsTheRowsAboveItAndMovesToTheValue)
{
    oneNumericField();
    load();
    CriteriaGrid& grid = logic_.grid();
    grid.setRows(4);
    // The first two pass, so thousands separators, decimals and brackets count as numeric; the
    // letter in the third makes it fail.
    const QStringList values{QStringLiteral("1,234.50"), QStringLiteral("(12)"),
                             QStringLiteral("12a")};
    for (std::int32_t row = 1; row <= 3; ++row) {
        grid.setCell(row, 0, QStringLiteral("ACCOUNT"));
        grid.setCell(row, 1, QStringLiteral("="));
        grid.setCell(row, 2, values[row - 1]);
        grid.setCell(row, 3, row == 3 ? QStringLiteral("END") : QStringLiteral("AND"));
    }
    // One answer for the box of StoreFilterCriteria and one for prepareBrowse, which checks the
    // values again.
    okBoxes(2);
    EXPECT_FALSE(logic_.StoreFilterCriteria());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Please enter a valid numeric value.");
    EXPECT_EQ(boxes_->boxes()[0].title, "Validation Error");
    // Rows are stored one by one until a check fails, so the two good rows above it are already in
    // the filter, with their values as typed.
    EXPECT_EQ(stored(), (std::vector<std::string>{"0 1 1 1,234.50", "0 1 1 (12)"}));
    // The grid's current cell is now the failing value, row 3 and column 2, where the user has to
    // correct it.
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_TRUE(logic_.focusGrid);

    // Browse searches nothing while the failing value stands.
    EXPECT_FALSE(logic_.prepareBrowse());
    EXPECT_EQ(std::count(master_->calls.begin(), master_->calls.end(), "GetFirstMasterIndexData"),
              0);
    EXPECT_EQ(boxes_->boxes().size(), 2u);
}

TEST_F(MasterIndexSearchTest, DatesAreCheckedAndBlankDatesPass)
{
    master_->fields = {{u"DUE", 4, 10}};
    load();
    // The two refusals differ: 02/30/2024 has the right form but names no real day, while
    // 2024-01-05 is a real day written in the wrong order.
    struct Case {
        QString value;
        bool passes;
    } cases[] = {{QStringLiteral("01/05/2024"), true},
                 {QStringLiteral("01-05-2024"), true},
                 {QStringLiteral("   "), true},
                 {QStringLiteral("02/30/2024"), false},
                 {QStringLiteral("2024-01-05"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        logic_.grid().setCell(1, 2, c.value);
        if (!c.passes) okBoxes(1);
        EXPECT_EQ(logic_.StoreFilterCriteria(), c.passes);
    }
    EXPECT_EQ(boxes_->boxes().back().text,
              "Please enter a valid date value in the format (MM/DD/YYYY) or (MM-DD-YYYY).");
}

// The key patterns of a master index of account (numeric, 6), name (10) and a date (Length
// 10, 8 characters in a key).
TEST_F(MasterIndexSearchTest, MultiFieldSearchesAreOneKeyPattern)
{
    threeFields();
    // A pattern joins the fields at fixed widths, here 6 + 10 + 8 = 24 characters. With = and a
    // value in some field, the open fields become underscores. With >=, or with no value at all,
    // they become zeros for the account and blanks for the name and date. BW stops after the last
    // valued field: 42 is filled up to 42____ so that SMI starts at the name's place, and SMI
    // itself is not padded.
    struct Case {
        const char* what;
        QString op;
        QStringList values;
        // A single criterion on field 0 with connector 3, whatever the number of fields, as the
        // whole key is searched as one text.
        std::string sent;
    } cases[] = {
        {"an account",
         QStringLiteral("="),
         {QStringLiteral("42")},
         "0 1 3 000042" + std::string(10, '_') + std::string(8, '_')},
        {"begins with account and name",
         QStringLiteral("BW"),
         {QStringLiteral("42"), QStringLiteral("SMI")},
         "0 7 3 42____SMI"},
        {"begins with an account", QStringLiteral("BW"), {QStringLiteral("42")}, "0 7 3 42"},
        {"every field open", QStringLiteral("="), {}, "0 1 3 000000" + std::string(18, ' ')},
        {"a date only",
         QStringLiteral(">="),
         {QString(), QString(), QStringLiteral("01/05/2024")},
         "0 5 3 000000" + std::string(10, ' ') + "20240105"},
        {"a name too long",
         QStringLiteral("="),
         {QString(), QStringLiteral("ABCDEFGHIJKL")},
         "0 1 3 ______ABCDEFGHIJ________"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new logic object for each case, so that it starts from a fresh filter.
        frmMasterIndexSearchLogic logic;
        logic.setServer(server_);
        logic.setCurrentMasterIndex(QStringLiteral("CUSTNO"));
        ASSERT_TRUE(logic.Load());
        CriteriaGrid& grid = logic.grid();
        for (std::int32_t row = 1; row < grid.Rows(); ++row) {
            grid.setCell(row, 1, c.op);
            grid.setCell(row, 2, c.values.value(row - 1));
        }
        ASSERT_TRUE(logic.StoreFilterCriteria());
        // Works on the stored criteria, so it follows StoreFilterCriteria. The pattern goes into a
        // collection of its own, which is why lastMade is compared here and not the filter's
        // criteria.
        ASSERT_TRUE(logic.BuildSearchCriteria());
        EXPECT_EQ(lastMade(), (std::vector<std::string>{c.sent}));
    }
}

TEST_F(MasterIndexSearchTest, KeyFieldsAreFormattedByType)
{
    // Calls the formatting directly, one field at a time, to reach widths and types that the
    // three-field index does not have.
    struct Case {
        const char* what;
        QString value;
        // position is the field's place in the key counted from 1, and lastValued the place of the
        // last field with a value, -1 when there is none. Together they tell begins-with whether
        // to pad: AB in a field of 4 gives AB__ when a later field has a value, and plain AB when
        // it is the last.
        std::int32_t op, type, length, position, lastValued;
        // Blanks are trimmed before the cut for type 2: " 1000000042" has 11 characters, and
        // cutting it to 10 first would lose the final 2. Type 9 keeps its leading blank, so " A B
        // CD" cut to 4 is " A B". A date has Length 10 with its separators but takes 8 characters,
        // year first.
        QString pattern;
    } cases[] = {
        {"numeric right-aligned", QStringLiteral("42"), 1, 1, 6, 1, 1, QStringLiteral("000042")},
        {"numeric cut", QStringLiteral("12345678"), 1, 1, 6, 1, 1, QStringLiteral("123456")},
        {"numeric open after a value", QString(), 1, 1, 6, 2, 1, QStringLiteral("______")},
        {"numeric open, nothing valued", QString(), 5, 1, 4, 1, -1, QStringLiteral("0000")},
        {"numeric begins with, before the last", QStringLiteral("4"), 7, 1, 3, 1, 2,
         QStringLiteral("4__")},
        {"text padded", QStringLiteral("AB"), 5, 2, 4, 1, 1, QStringLiteral("AB  ")},
        {"text of full length after a blank", QStringLiteral(" 1000000042"), 1, 2, 10, 1, 1,
         QStringLiteral("1000000042")},
        {"text too long after a blank", QStringLiteral("  ABCDEF"), 1, 2, 4, 1, 1,
         QStringLiteral("ABCD")},
        {"text begins with, last", QStringLiteral("AB"), 7, 2, 4, 1, 1, QStringLiteral("AB")},
        {"text begins with, before the last", QStringLiteral("AB"), 7, 2, 4, 1, 2,
         QStringLiteral("AB__")},
        {"blanks that count", QStringLiteral(" A B"), 1, 9, 6, 1, 1, QStringLiteral(" A B  ")},
        {"blanks that count, cut", QStringLiteral(" A B CD"), 1, 9, 4, 1, 1,
         QStringLiteral(" A B")},
        {"blanks that count, begins with", QStringLiteral(" A"), 7, 9, 4, 1, 2,
         QStringLiteral(" A__")},
        {"blanks that count, open", QString(), 1, 9, 3, 2, 1, QStringLiteral("___")},
        {"date with dashes", QStringLiteral("03-07-2001"), 1, 6, 10, 1, 1,
         QStringLiteral("20010307")},
        {"date open, begins with, last", QString(), 7, 4, 10, 2, 1, QString()},
        {"date open, begins with, before", QString(), 7, 4, 10, 1, 2, QStringLiteral("________")},
        {"no such field", QStringLiteral(" X "), 1, -1, -1, 1, 1, QStringLiteral("X")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A type and length of -1 stand for a field that was not found; the value is then trimmed
        // and neither padded nor cut.
        EXPECT_EQ(FormatKeyField(c.value, c.op, c.type, c.length, c.position, c.lastValued),
                  c.pattern);
    }
}

TEST_F(MasterIndexSearchTest, OneFieldSearchesAreOneCriterionARow)
{
    oneNumericField();
    load();
    CriteriaGrid& grid = logic_.grid();
    // Makes room for two criteria rows. The helper enter writes operators and values only, so the
    // field and the connectors are set here first.
    grid.setRows(3);
    grid.setCell(1, 3, QStringLiteral("OR"));
    grid.setCell(2, 0, QStringLiteral("ACCOUNT"));
    grid.setCell(2, 3, QStringLiteral("END"));
    ASSERT_TRUE(enter(QStringLiteral("="), {QStringLiteral("42"), QStringLiteral("57")}));
    ASSERT_TRUE(logic_.BuildSearchCriteria());
    // Unlike a multi-field index, each row stays a criterion of its own and keeps its connector, 2
    // for OR and 3 for END. The values are filled up to the field's 6 digits, which the stored
    // filter does not do.
    EXPECT_EQ(lastMade(), (std::vector<std::string>{"0 1 2 000042", "0 1 3 000057"}));
}

// Runs the real dialog, with the key browse answered by a scripted reply. The reply has to be set
// before btnBrowse_Click, because the key browse opens and closes within that call.
class MasterIndexBrowseRunTest : public MasterIndexSearchTest {
protected:
    frmMasterIndexSearch& dialog()
    {
        dialog_ = std::make_unique<frmMasterIndexSearch>();
        dialog_->logic().setServer(server_);
        dialog_->logic().setCurrentMasterIndex(QStringLiteral("CUSTNO"));
        EXPECT_TRUE(dialog_->Load());
        dialog_->show();
        return *dialog_;
    }
    // The key browse picks its row `row`, or is cancelled (-1).
    void browseAnswers(int row)
    {
        dialogs_->respond([row](QDialog& shown) {
            // Casting to a reference throws if some other dialog is shown, so a wrong window
            // cannot pass for the key browse.
            auto& browse = dynamic_cast<frmMasterIndexBrowse&>(shown);
            if (row < 0) {
                browse.reject();
            } else {
                // The row is selected first, as OK takes the selected row.
                browse.lvIndexValues().topLevelItem(row)->setSelected(true);
                browse.btnOK_Click();
            }
            return browse.result();
        });
    }
    // How many walks were started from the first key, which shows whether a search was made again.
    [[nodiscard]] int firstDataCalls() const
    {
        return static_cast<int>(
            std::count(master_->calls.begin(), master_->calls.end(), "GetFirstMasterIndexData"));
    }

    std::unique_ptr<frmMasterIndexSearch> dialog_;
};

TEST_F(MasterIndexBrowseRunTest, EnterWithTheValueEditorOpenStoresTheValueFirst)
{
    oneNumericField();
    master_->keys = {QStringLiteral("000042")};
    frmMasterIndexSearch& search = dialog();
    CriteriaGrid& grid = search.logic().grid();
    // The value exists only in the open editor at this point; no cell holds it and nothing has
    // been stored.
    grid.setCurrentCell(1, 2);
    grid.PlaceEditor();
    grid.setValueText(QStringLiteral("42"));
    browseAnswers(-1);
    search.btnBrowse_Click();
    ASSERT_FALSE(master_->searched.empty());
    // The 42 reached the server as 000042, so Browse took the editor's text, stored it and built
    // the pattern before searching.
    EXPECT_EQ(master_->searched.back(), (std::vector<std::string>{"0 1 3 000042"}));
    EXPECT_EQ(dialogs_->shown(), (std::vector<QString>{"frmMasterIndexBrowse"}));
    // Cancelled: the search stays as it was, and searches again on the next Browse.
    EXPECT_TRUE(search.isVisible());
    EXPECT_EQ(search.versionsWindow(), nullptr);
    browseAnswers(-1);
    search.btnBrowse_Click();
    // Two clicks on Browse make four requests for the first key in all; the keys of the first
    // click are not kept for the second.
    EXPECT_EQ(firstDataCalls(), 4);
}

TEST_F(MasterIndexBrowseRunTest, AFilterWithoutCriteriaMatchesEveryKey)
{
    oneNumericField();
    master_->keys = {QStringLiteral("000001")};
    frmMasterIndexSearch& search = dialog();
    // An empty value is kept with = alone, so this filter ends up with no criteria.
    search.logic().grid().setCell(1, 1, QStringLiteral(">"));
    ASSERT_TRUE(search.logic().StoreFilterCriteria());
    browseAnswers(-1);
    search.btnBrowse_Click();
    ASSERT_FALSE(master_->searched.empty());
    // The walk was still started, with an empty list of criteria.
    EXPECT_TRUE(master_->searched.back().empty());
}

TEST_F(MasterIndexBrowseRunTest, NoMatchingKeyGivesTheMessageAndNoKeyBrowse)
{
    oneNumericField();
    // The script has no keys, so the fake answers -1 to the first request, which the dialog takes
    // as no match.
    frmMasterIndexSearch& search = dialog();
    okBoxes(1);
    search.btnBrowse_Click();
    EXPECT_EQ(boxTexts(),
              (QStringList{"No matching data found for the Master Index search query."}));
    // A plain box without the critical icon, as finding nothing is not an error.
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbOKOnly);
    EXPECT_TRUE(dialogs_->shown().empty());
    EXPECT_TRUE(search.isVisible());
}

TEST_F(MasterIndexBrowseRunTest, AnErrorRaisedByTheServerIsShownAndTheDialogStays)
{
    oneNumericField();
    // Makes the call itself fail, with this text as its description. The dialog puts it after its
    // own message, separated by an empty line.
    master_->dataError = QStringLiteral("The connection to the server was lost");
    frmMasterIndexSearch& search = dialog();
    okBoxes(1);
    search.btnBrowse_Click();
    EXPECT_EQ(boxTexts(), (QStringList{"The master index keys could not be read from the "
                                       "server.\r\n\r\nThe connection to the server was lost"}));
    EXPECT_TRUE(search.isVisible());
    // The button must be usable again after the failure, so that the user can retry from the same
    // dialog.
    EXPECT_TRUE(search.button("btnBrowse").isEnabled());
}

// A first key whose reply never came is neither a match nor "no matching data".
TEST_F(MasterIndexBrowseRunTest, AFirstKeyNotReceivedIsReportedAndNoKeyBrowseOpens)
{
    oneNumericField();
    master_->keys = {QStringLiteral("000001")};
    // There is a key to be found, but the fake answers the status before it looks at the keys. A
    // status carries no description, so the box shows the dialog's own message alone.
    master_->dataStatus = 3;
    frmMasterIndexSearch& search = dialog();
    okBoxes(1);
    search.btnBrowse_Click();
    EXPECT_EQ(boxTexts(),
              (QStringList{"The master index keys could not be read from the server."}));
    EXPECT_TRUE(dialogs_->shown().empty());
    EXPECT_TRUE(search.isVisible());
}

TEST_F(MasterIndexBrowseRunTest, AKeyPickedOpensItsVersionsAndTheSearchComesBackAfter)
{
    oneNumericField();
    master_->keys = {QStringLiteral("000042"), QStringLiteral("000057")};
    // Only the second key has a hit, so the single version listed below also proves that the key
    // picked was the one searched.
    master_->hits[QStringLiteral("000057")] = {FakeMasterHit{}};
    frmMasterIndexSearch& search = dialog();
    EXPECT_EQ(search.label("lblMasterIndexName").text(), "CUSTNO");
    EXPECT_FALSE(search.label("lblMultiFieldlNotice").isVisible());
    EXPECT_FALSE(search.button("btnOK").isVisible());
    // Rows count from 0, so this picks 000057.
    browseAnswers(1);
    search.btnBrowse_Click();
    frmMasterIndexVersion* versions = search.versionsWindow();
    ASSERT_NE(versions, nullptr);
    // The search hides while its versions window is open and is shown again when that window is
    // cancelled, with its filter still selected.
    EXPECT_FALSE(search.isVisible());
    EXPECT_TRUE(versions->isVisible());
    EXPECT_EQ(versions->logic().SearchKey(), "000057");
    EXPECT_EQ(versions->lvReportVersions().topLevelItemCount(), 1);
    versions->button("btnCancel").click();
    EXPECT_TRUE(search.isVisible());
    EXPECT_EQ(search.logic().filterText(), "Master Index Filter 1");
}

TEST_F(MasterIndexBrowseRunTest, ClosingTheSearchClosesItsVersionsWindow)
{
    oneNumericField();
    master_->keys = {QStringLiteral("000042")};
    frmMasterIndexSearch& search = dialog();
    browseAnswers(0);
    search.btnBrowse_Click();
    // A QPointer turns null when its window is destroyed, so the test can tell deleted from merely
    // hidden.
    QPointer<frmMasterIndexVersion> versions = search.versionsWindow();
    ASSERT_TRUE(versions);
    search.reject();
    // A deferred deletion waits for the event loop, which does not run here, so it is carried out
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(versions);
    EXPECT_FALSE(search.isVisible());
}

} // namespace
} // namespace desk::test
