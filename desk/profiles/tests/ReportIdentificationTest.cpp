// Report identification and its criteria dialog over the demo profile INVOICE through the real
// QvLink: numbers kept across deletions, criteria following their identifiers (new ones
// included), the END rule of the grid, and the dialogs worked offscreen end to end, stored with
// Update and read back from the stand-in server.
#include "desk/common/Common.h"
#include "desk/common/tests/FakeValues.h"
#include "desk/common/tests/ReportStubs.h"
#include "desk/profiles/ProfileOpenersInstall.h"
#include "desk/profiles/frmReportID.h"
#include "desk/profiles/frmReportIDCriteria.h"
#include "desk/profiles/frmReportIDEdit.h"
#include "desk/profiles/tests/IdentificationProfile.h"
#include "desk/profiles/tests/ProfileHandles.h"
#include "desk/server/DefinitionOpeners.h"
#include "platform/ui/ListView.h"

#include <QLineEdit>
#include <QPushButton>

#include "qvlink/automation/QvLinkLib.h"
#include <gtest/gtest.h>

namespace desk::test {
namespace {

constexpr std::int32_t kAnd = 1, kOr = 2, kEndCode = 3, kEqual = 1, kBetweenCode = 7;

class IdentificationTest : public IdentificationProfile {
protected:
    frmReportIDLogic& loaded()
    {
        logic_.setReportProfile(profileHandle(profile_));
        EXPECT_TRUE(logic_.Load().shown);
        return logic_;
    }
    frmReportIDLogic logic_;
};

TEST_F(IdentificationTest, DeletionKeepsTheOtherNumbersAndTheNextNewOneIsNumberedAfterThem)
{
    ASSERT_EQ(addIdentifier(QStringLiteral("B")), 2);
    ASSERT_EQ(addIdentifier(QStringLiteral("C")), 3);
    storeCriteria({{1, kEqual, kAnd, QStringLiteral("A")},
                   {2, kEqual, kOr, QStringLiteral("B")},
                   {3, kEqual, kOr, QStringLiteral("C")}});
    auto& logic = loaded();
    EXPECT_FALSE(logic.Delete({1}));
    // The deleted one's criteria go at once; the last remaining one carries END.
    EXPECT_EQ(criteriaOf(objectIn(logic.criteria())),
              (Criteria{{1, kEqual, kAnd, QStringLiteral("A")},
                        {3, kEqual, kEndCode, QStringLiteral("C")}}));
    EXPECT_FALSE(logic.OK());
    const auto kept = identifiers();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].SequenceNumber, 1);
    EXPECT_EQ(kept[1].SequenceNumber, 3);

    frmReportIDLogic again;
    again.setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(again.Load().shown);
    again.added(record(QStringLiteral("D")));
    EXPECT_FALSE(again.OK());
    ASSERT_EQ(identifiers().size(), 3u);
    EXPECT_EQ(identifiers()[2].SequenceNumber, 4);
}

// Two identifiers whose names differ only in case (another client stored both) are two
// rows: each shows itself, and Edit and Delete on the second act on the second.
TEST_F(IdentificationTest, NamesDifferingOnlyInCaseAreTwoIdentifiers)
{
    ASSERT_EQ(addIdentifier(QStringLiteral("title")), 2);
    storeCriteria({{1, kEqual, kAnd, QStringLiteral("A")}, {2, kEqual, 0, QStringLiteral("B")}});
    auto& logic = loaded();
    const auto shown = logic.rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].SequenceNumber, 1);
    EXPECT_EQ(shown[1].SequenceNumber, 2);
    EXPECT_EQ(shown[1].IDName, QStringLiteral("title"));
    EXPECT_EQ(shown[1].Row, 3);

    clsReportID edited = shown[1];
    edited.Row = 9;
    logic.edited(1, edited);
    ASSERT_EQ(logic.rows().size(), 2u);
    EXPECT_EQ(logic.rows()[0].Row, shown[0].Row) << "the first keeps its values";
    EXPECT_EQ(logic.rows()[1].Row, 9);
    EXPECT_FALSE(logic.OK());
    auto stored = identifiers();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].Row, shown[0].Row);
    EXPECT_EQ(stored[1].IDName, QStringLiteral("title"));
    EXPECT_EQ(stored[1].Row, 9);

    frmReportIDLogic again;
    again.setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(again.Load().shown);
    EXPECT_FALSE(again.Delete({1}));
    EXPECT_FALSE(again.OK());
    stored = identifiers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].IDName, QStringLiteral("TITLE"));
    // The last criterion reads back with connector 0, as the profile's text keeps it.
    EXPECT_EQ(storedCriteria(), (Criteria{{1, kEqual, 0, QStringLiteral("A")}}));
}

TEST_F(IdentificationTest, RenamesKeepCriteriaAndEveryWayOfDeletingReachesTheProfileRight)
{
    ASSERT_EQ(addIdentifier(QStringLiteral("B")), 2);
    ASSERT_EQ(addIdentifier(QStringLiteral("C")), 3);
    storeCriteria({{1, kEqual, kAnd, QStringLiteral("A")}, {3, kEqual, 0, QStringLiteral("C")}});
    auto& logic = loaded();
    clsReportID heading = logic.rows()[0];
    heading.IDName = QStringLiteral("HEADING");
    logic.edited(0, heading);
    clsReportID renamed = logic.rows()[1];
    renamed.IDName = QStringLiteral("BEE");
    logic.edited(1, renamed);
    // Renamed, then deleted: removed from the profile under the name it holds.
    EXPECT_FALSE(logic.Delete({1}));
    // Added, then deleted: never reaches the profile.
    logic.added(record(QStringLiteral("GONE")));
    EXPECT_FALSE(logic.Delete({2}));
    // Deleted and added again under the same name: a new identifier with a new number.
    EXPECT_FALSE(logic.Delete({1}));
    logic.added(record(QStringLiteral("C"), 7, 8, 9));
    EXPECT_EQ(names(logic.rows()), (QStringList{QStringLiteral("HEADING"), QStringLiteral("C")}));
    EXPECT_FALSE(logic.OK());
    const auto stored = identifiers();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].IDName, QStringLiteral("HEADING"));
    EXPECT_EQ(stored[0].SequenceNumber, 1);
    EXPECT_EQ(stored[1].IDName, QStringLiteral("C"));
    // Numbered like any new one: above the highest the profile still holds.
    EXPECT_EQ(stored[1].SequenceNumber, 2);
    EXPECT_EQ(stored[1].Row, 7);
    EXPECT_EQ(storedCriteria(), (Criteria{{1, kEqual, 0, QStringLiteral("A")}}));
}

TEST_F(IdentificationTest, SeveralSelectedRowsGoAtOnce)
{
    (void)addIdentifier(QStringLiteral("B"));
    (void)addIdentifier(QStringLiteral("C"));
    auto& logic = loaded();
    EXPECT_FALSE(logic.Delete({0, 2}));
    EXPECT_FALSE(logic.OK());
    EXPECT_EQ(names(identifiers()), QStringList{QStringLiteral("B")});
}

TEST_F(IdentificationTest, CriteriaOnTwoNewIdentifiersLandOnTheirOwnNumbers)
{
    auto& logic = loaded();
    logic.added(record(QStringLiteral("X")));
    logic.added(record(QStringLiteral("Y")));
    const std::int32_t x = logic.working().find(QStringLiteral("X"))->SequenceNumber;
    const std::int32_t y = logic.working().find(QStringLiteral("Y"))->SequenceNumber;
    EXPECT_NE(x, y);
    EXPECT_LT(x, 0);
    logic.criteriaSet(criteriaHandle(collection({{y, kEqual, kAnd, QStringLiteral("why")},
                                                 {1, kEqual, kOr, QStringLiteral("title")},
                                                 {x, kEqual, kEndCode, QStringLiteral("ex")}})));
    EXPECT_FALSE(logic.OK());
    EXPECT_EQ(names(identifiers()),
              (QStringList{QStringLiteral("TITLE"), QStringLiteral("X"), QStringLiteral("Y")}));
    EXPECT_EQ(storedCriteria(), (Criteria{{3, kEqual, kAnd, QStringLiteral("why")},
                                          {1, kEqual, kOr, QStringLiteral("title")},
                                          {2, kEqual, 0, QStringLiteral("ex")}}));
}

TEST_F(IdentificationTest, TheEleventhNewIsRefusedWithABox)
{
    auto& logic = loaded();
    for (int i = 2; i <= 10; ++i) {
        EXPECT_FALSE(logic.newRefusal());
        logic.added(record(QStringLiteral("N%1").arg(i)));
    }
    const auto refused = logic.newRefusal();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text,
              QStringLiteral("A report profile holds at most 10 report identifiers."));
    EXPECT_FALSE(logic.OK());
    EXPECT_EQ(identifiers().size(), 10u);
}

class UnreadableCriteria : public ReportProfileStub<UnreadableCriteria> {
public:
    com::HRESULT GetReportIDCriteria(com::VARIANT*, std::int32_t* status) override
    {
        *status = -1;
        return 0;
    }
};

TEST_F(IdentificationTest, AFailedReadOfTheCriteriaClosesWithABox)
{
    frmReportID dialog;
    dialog.logic().setReportProfile(profileHandle(com::makeObject<UnreadableCriteria>()));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Error reading Report ID criteria"));
    EXPECT_FALSE(dialog.logic().Ok());
}

// The profile as the server holds it, but for the faults asked for: its identifiers up to a
// step that fails as a call, or its criteria refused when they are written back.
class FaultyProfile : public ReportProfileStub<FaultyProfile> {
public:
    explicit FaultyProfile(com::ComPtr<qvlink::IReportProfile> real) : real_(std::move(real)) {}
    com::HRESULT GetReportIDCriteria(com::VARIANT* read, std::int32_t* status) override
    {
        return real_->GetReportIDCriteria(read, status);
    }
    com::HRESULT SetReportIDCriteria(const com::VARIANT& criteria, std::int32_t* status) override
    {
        if (refuseCriteria) {
            *status = -1;
            return win::S_OK;
        }
        return real_->SetReportIDCriteria(criteria, status);
    }
    com::HRESULT CreateSearchCriteria(com::VARIANT* made, std::int32_t* status) override
    {
        return real_->CreateSearchCriteria(made, status);
    }
    com::HRESULT GetFirstReportIdentifier(com::VARIANT* item, std::int32_t* status) override
    {
        return real_->GetFirstReportIdentifier(item, status);
    }
    com::HRESULT GetNextReportIdentifier(com::VARIANT* item, std::int32_t* status) override
    {
        if (breakIdentifierList) return win::E_FAIL;
        return real_->GetNextReportIdentifier(item, status);
    }
    com::HRESULT GetReportIdentifier(std::int32_t number, com::VARIANT* item,
                                     std::int32_t* status) override
    {
        return real_->GetReportIdentifier(number, item, status);
    }
    com::HRESULT CreateReportIdentifier(com::VARIANT* item, std::int32_t* status) override
    {
        if (refuseIdentifiers) {
            *status = -1;
            return win::S_OK;
        }
        return real_->CreateReportIdentifier(item, status);
    }
    com::HRESULT DeleteReportIdentifier(com::BSTR name, std::int32_t* status) override
    {
        return real_->DeleteReportIdentifier(name, status);
    }
    com::HRESULT get_DataValue(com::BSTR* text) override { return real_->get_DataValue(text); }
    com::HRESULT put_DataValue(com::BSTR text) override
    {
        if (refuseCriteria) return win::E_FAIL;
        return real_->put_DataValue(text);
    }

    bool breakIdentifierList = false;
    bool refuseCriteria = false;
    bool refuseIdentifiers = false;

private:
    com::ComPtr<qvlink::IReportProfile> real_;
};

// An identifier left out of the list would be dropped by OK: a list that breaks off closes
// the dialog with a box instead of showing the part that came.
TEST_F(IdentificationTest, AnIdentifierListThatBreaksOffClosesWithABox)
{
    const auto faulty = com::makeObject<FaultyProfile>(profile_);
    faulty->breakIdentifierList = true;
    frmReportID dialog;
    dialog.logic().setReportProfile(profileHandle(faulty));
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(dialog.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(
        boxes_->boxes()[0].text.startsWith(QStringLiteral("Error reading Report ID criteria")))
        << boxes_->boxes()[0].text.toStdString();
    EXPECT_FALSE(dialog.logic().Ok());
}

// What the profile does not take is reported at OK, and the dialog is not confirmed: criteria
// refused would leave the identifiers stored with them tested by the criteria they had
// before, and a new identifier the profile will not make is named (the others are stored
// all the same).
TEST_F(IdentificationTest, WhatTheProfileRefusesIsReportedAtOk)
{
    const auto faulty = com::makeObject<FaultyProfile>(profile_);
    frmReportIDLogic logic;
    logic.setReportProfile(profileHandle(faulty));
    ASSERT_TRUE(logic.Load().shown);
    logic.added(record(QStringLiteral("REGION")));
    const std::int32_t region = logic.working().find(QStringLiteral("REGION"))->SequenceNumber;
    logic.criteriaSet(
        criteriaHandle(collection({{region, kEqual, kEndCode, QStringLiteral("north")}})));
    faulty->refuseCriteria = true;
    const auto refused = logic.OK();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.contains(
        QStringLiteral("The report identification criteria could not be stored.")))
        << refused->text.toStdString();
    EXPECT_FALSE(logic.Ok());

    // The cause gone, OK again stores the new identifier once, under the number the first OK
    // gave it, with the criteria naming it: the refused OK's work is not done a second time.
    faulty->refuseCriteria = false;
    EXPECT_FALSE(logic.OK());
    EXPECT_TRUE(logic.Ok());
    const std::vector<clsReportID> stored = identifiers();
    EXPECT_EQ(names(stored), (QStringList{QStringLiteral("TITLE"), QStringLiteral("REGION")}));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(storedCriteria(),
              (Criteria{{stored[1].SequenceNumber, kEqual, 0, QStringLiteral("north")}}));
}

// The profile makes no new identifier (it holds ten already, say): the identifier is named in
// the box, and the checked build does not stop at the number never read.
TEST_F(IdentificationTest, AnIdentifierTheProfileDoesNotMakeIsReportedAtOk)
{
    const auto faulty = com::makeObject<FaultyProfile>(profile_);
    frmReportIDLogic logic;
    logic.setReportProfile(profileHandle(faulty));
    ASSERT_TRUE(logic.Load().shown);
    logic.added(record(QStringLiteral("REGION")));
    faulty->refuseIdentifiers = true;
    const auto refused = logic.OK();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.startsWith(
        QStringLiteral("The report identifiers REGION could not be stored.")))
        << refused->text.toStdString();
    EXPECT_FALSE(logic.Ok());
    EXPECT_EQ(names(identifiers()), QStringList{QStringLiteral("TITLE")});
}

class CriteriaDialogTest : public IdentificationProfile {
protected:
    frmReportIDCriteriaLogic& loaded(const Criteria& criteria)
    {
        ids_.add(record(QStringLiteral("TITLE")));
        clsReportID& title = const_cast<clsReportID&>(ids_.items()[0]);
        title.SequenceNumber = 1;
        clsReportID region = record(QStringLiteral("REGION"));
        region.SequenceNumber = 4;
        ids_.add(region);
        logic_.setReportIDs(&ids_);
        logic_.setReportProfile(profileHandle(profile_));
        if (!criteria.empty()) logic_.setCriteriaCollection(criteriaHandle(collection(criteria)));
        EXPECT_TRUE(logic_.Load().shown);
        return logic_;
    }
    QStringList row(std::int32_t r)
    {
        QStringList cells;
        for (std::int32_t c = 0; c < CriteriaGrid::Cols; ++c)
            cells << logic_.grid().cell(r, c);
        return cells;
    }
    void open(std::int32_t r, GridEditor editor)
    {
        logic_.grid().setCurrentCell(r, static_cast<std::int32_t>(editor));
        logic_.grid().PlaceEditor();
    }
    Criteria built()
    {
        EXPECT_FALSE(logic_.OK());
        EXPECT_TRUE(logic_.Ok());
        return criteriaOf(objectIn(logic_.CriteriaCollection()));
    }
    ReportIDList ids_;
    frmReportIDCriteriaLogic logic_;
};

TEST_F(CriteriaDialogTest, AnUntouchedRowGivesAnEmptyCollection)
{
    auto& logic = loaded({});
    EXPECT_EQ(logic.grid().Rows(), 2);
    EXPECT_EQ(row(1), (QStringList{QString(), QStringLiteral("="), QString(), QString()}));
    EXPECT_TRUE(built().empty());
}

// What the grid cannot show (a field no identifier holds, an operator or a middle connector
// it does not know) shows as what it is; untouched, the criteria go back as they came, and a
// row the user did not touch keeps its codes and value whole when another row is edited.
TEST_F(CriteriaDialogTest, StoredCriteriaShowAsWhatTheyAreAndGoBackAsTheyCame)
{
    // Longer than a value typed may be: loaded, it goes back whole.
    const QString odd(60, u'L');
    const Criteria stored{{9, kEqual, kAnd, QStringLiteral("lost")},
                          {4, kBetweenCode, kOr, QStringLiteral("A B ")},
                          {1, 12, 5, odd},
                          {1, kEqual, 0, QStringLiteral("SALES")}};
    auto& logic = loaded(stored);
    EXPECT_EQ(row(1), (QStringList{QStringLiteral("unknown (9)"), QStringLiteral("="),
                                   QStringLiteral("lost"), QStringLiteral("AND")}));
    EXPECT_EQ(row(2), (QStringList{QStringLiteral("REGION"), QStringLiteral("BW"),
                                   QStringLiteral("A B "), QStringLiteral("OR")}));
    EXPECT_EQ(row(3), (QStringList{QStringLiteral("TITLE"), QStringLiteral("unknown (12)"), odd,
                                   QStringLiteral("unknown (5)")}));
    EXPECT_EQ(row(4), (QStringList{QStringLiteral("TITLE"), QStringLiteral("="),
                                   QStringLiteral("SALES"), QStringLiteral("END")}));
    // BW is no entry of the operator list, but a stored one goes back as it came.
    EXPECT_FALSE(logic.grid().entries(GridEditor::CompOp).contains(QStringLiteral("BW")));
    EXPECT_EQ(built(), stored);
    // A value edited: only that value changes, the untouched parts keep their codes.
    logic.grid().setCell(4, 2, QStringLiteral("LEDGER"));
    EXPECT_EQ(built(), (Criteria{{9, kEqual, kAnd, QStringLiteral("lost")},
                                 {4, kBetweenCode, kOr, QStringLiteral("A B ")},
                                 {1, 12, 5, odd},
                                 {1, kEqual, 0, QStringLiteral("LEDGER")}}));
    // A field chosen on the row of an unknown operator: the operator stays as it came.
    logic.grid().setCell(3, 0, QStringLiteral("REGION"));
    EXPECT_EQ(built(), (Criteria{{9, kEqual, kAnd, QStringLiteral("lost")},
                                 {4, kBetweenCode, kOr, QStringLiteral("A B ")},
                                 {4, 12, 5, odd},
                                 {1, kEqual, 0, QStringLiteral("LEDGER")}}));
    // Once its editor has been used, the cell holds the editor's choice.
    open(2, GridEditor::CompOp);
    logic.grid().closeEditor();
    EXPECT_EQ(logic.grid().cell(2, 1), QStringLiteral("="));
}

TEST_F(CriteriaDialogTest, EndIsOfferedOnTheLastRowAndAboveAFreshOne)
{
    auto& logic = loaded({});
    open(1, GridEditor::BoolOp);
    EXPECT_EQ(logic.grid().cell(1, 3), QStringLiteral("END"));
    EXPECT_EQ(logic.grid().entries(GridEditor::BoolOp).size(), 3);
    logic.grid().choose(GridEditor::BoolOp, 0);
    logic.grid().ChooseConnector();
    EXPECT_EQ(logic.grid().Rows(), 3);
    // The new row opens nothing: its cells stay empty, and END stays on offer above it.
    EXPECT_EQ(row(2), (QStringList{QString(), QString(), QString(), QString()}));
    logic.grid().closeEditor();
    open(1, GridEditor::BoolOp);
    ASSERT_EQ(logic.grid().entries(GridEditor::BoolOp).size(), 3);
    logic.grid().choose(GridEditor::BoolOp, 2);
    logic.grid().ChooseConnector();
    EXPECT_EQ(logic.grid().Rows(), 2);
    // Above a row that has been clicked, only AND and OR.
    logic.grid().choose(GridEditor::BoolOp, 1);
    logic.grid().ChooseConnector();
    logic.grid().closeEditor();
    open(2, GridEditor::Fields);
    logic.grid().closeEditor();
    open(1, GridEditor::BoolOp);
    EXPECT_EQ(logic.grid().entries(GridEditor::BoolOp),
              (QStringList{QStringLiteral("AND"), QStringLiteral("OR")}));
}

TEST_F(CriteriaDialogTest, RemoveRowOnTheLastAndOnTheOnlyRowAndClear)
{
    auto& logic = loaded({{1, kEqual, kAnd, QStringLiteral("a")},
                          {4, kEqual, kOr, QStringLiteral("b")},
                          {1, kEqual, 0, QStringLiteral("c")}});
    logic.grid().setCurrentCell(3, 2);
    logic.grid().RemoveRow();
    EXPECT_EQ(logic.grid().Rows(), 3);
    EXPECT_EQ(logic.grid().Row(), 2);
    EXPECT_EQ(row(2), (QStringList{QStringLiteral("REGION"), QStringLiteral("="),
                                   QStringLiteral("b"), QStringLiteral("END")}));
    EXPECT_EQ(logic.grid().visibleEditor(), GridEditor::None);
    logic.Clear();
    EXPECT_EQ(logic.grid().cell(1, 2), QString());
    EXPECT_EQ(logic.grid().cell(2, 2), QString());
    EXPECT_EQ(logic.grid().cell(1, 0), QStringLiteral("TITLE"));
    logic.grid().RemoveRow();
    // The only row is refilled with the field and operator the lists hold selected.
    open(1, GridEditor::Fields);
    logic.grid().choose(GridEditor::Fields, 1);
    logic.grid().closeEditor();
    logic.grid().RemoveRow();
    EXPECT_EQ(logic.grid().Rows(), 2);
    EXPECT_EQ(row(1),
              (QStringList{QStringLiteral("REGION"), QStringLiteral("="), QString(), QString()}));
    EXPECT_EQ(built(), (Criteria{{4, kEqual, 0, QString()}}));
}

// Criteria reach the profile's one criteria text whole or are refused with a box that names
// the room, the refused value's cell current: a value holding the text's separator, a value
// longer than a criterion holds, criteria that together pass the text's field. Once the
// cause is gone, OK builds them.
TEST_F(CriteriaDialogTest, ValuesTheCriteriaTextCannotCarryWholeAreRefused)
{
    const QString fifty(50, u'V');
    struct Case {
        const char* what;
        Criteria rows;
        std::int32_t currentRow; // 0: the whole text
        const char* box;
        Criteria mended;
    };
    const QString sixCriteria =
        QStringLiteral("The report identification criteria hold at most 254 characters");
    Criteria six;
    for (int i = 0; i < 6; ++i)
        six.push_back({1, kEqual, i == 5 ? kEndCode : kAnd, fifty});
    // Four of them fit the text's 254 characters (4 x 54 and three separators of 4); the
    // server kept the fifth cut to 18 characters.
    Criteria four(six.begin(), six.begin() + 3);
    four.push_back({1, kEqual, kEndCode, fifty});
    const Case cases[] = {
        {"a value holding the separator",
         {{1, kEqual, kAnd, QStringLiteral("SALES^LEDGER")}, {1, 2, kEndCode, QStringLiteral("X")}},
         1,
         "Value cannot hold \"^\", which parts its entries.",
         {{1, kEqual, kAnd, QStringLiteral("SALES LEDGER")},
          {1, 2, kEndCode, QStringLiteral("X")}}},
        {"a value of 51 characters",
         {{4, kEqual, kEndCode, QString(51, u'W')}},
         1,
         "Value holds at most 50 characters.",
         {{4, kEqual, kEndCode, QString(50, u'W')}}},
        {"six criteria of 50 characters", six, 0, nullptr, four},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportIDList ids;
        clsReportID title = record(QStringLiteral("TITLE"));
        title.SequenceNumber = 1;
        ids.add(title);
        clsReportID region = record(QStringLiteral("REGION"));
        region.SequenceNumber = 4;
        ids.add(region);
        frmReportIDCriteriaLogic logic;
        logic.setReportIDs(&ids);
        logic.setReportProfile(profileHandle(profile_));
        ASSERT_TRUE(logic.Load().shown);
        // The rows as the user types them.
        logic.grid().setRows(static_cast<std::int32_t>(c.rows.size()) + 1);
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            const BuiltCriterion& typed = c.rows[k];
            const QStringList cells{typed.field == 1 ? title.IDName : region.IDName,
                                    Common::OperatorText(typed.compare), typed.value,
                                    Common::ConnectorText(typed.connector)};
            for (std::int32_t col = 0; col < CriteriaGrid::Cols; ++col)
                logic.grid().setCell(static_cast<std::int32_t>(k + 1), col, cells[col]);
        }
        logic.grid().setCurrentCell(1, 0);
        const auto refused = logic.OK();
        ASSERT_TRUE(refused);
        if (c.box)
            EXPECT_EQ(refused->text, QString::fromLatin1(c.box));
        else
            EXPECT_TRUE(refused->text.startsWith(sixCriteria)) << refused->text.toStdString();
        EXPECT_EQ(refused->style, ui::vbOKOnly | ui::vbExclamation);
        EXPECT_FALSE(logic.Ok());
        if (c.currentRow > 0) {
            EXPECT_EQ(logic.grid().Row(), c.currentRow);
            EXPECT_EQ(logic.grid().Col(), 2);
        }
        // The user mends the values (or removes the last row), and OK builds them.
        if (c.mended.size() < c.rows.size()) {
            for (std::size_t k = c.mended.size(); k < c.rows.size(); ++k) {
                logic.grid().setCurrentCell(logic.grid().Rows() - 1, 2);
                logic.grid().RemoveRow();
            }
        } else {
            for (std::size_t k = 0; k < c.mended.size(); ++k)
                logic.grid().setCell(static_cast<std::int32_t>(k + 1), 2, c.mended[k].value);
        }
        EXPECT_FALSE(logic.OK());
        EXPECT_TRUE(logic.Ok());
        EXPECT_EQ(criteriaOf(objectIn(logic.CriteriaCollection())), c.mended);
    }
}

class NoNewCriteria : public ReportProfileStub<NoNewCriteria> {
public:
    com::HRESULT CreateSearchCriteria(com::VARIANT*, std::int32_t* status) override
    {
        *status = -1;
        return 0;
    }
};

TEST_F(CriteriaDialogTest, OkWithoutANewCollectionKeepsTheDialogOpenAndTheCallersCriteria)
{
    const auto handedIn = collection({{1, kEqual, 0, QStringLiteral("a")}});
    ids_.add(record(QStringLiteral("TITLE")));
    frmReportIDCriteria dialog;
    dialog.logic().setReportIDs(&ids_);
    dialog.logic().setReportProfile(profileHandle(com::makeObject<NoNewCriteria>()));
    dialog.logic().setCriteriaCollection(criteriaHandle(handedIn));
    ASSERT_TRUE(dialog.Load());
    dialog.logic().grid().setCell(1, 2, QStringLiteral("b"));
    boxes_->answer(ui::vbOK);
    dialog.btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, QStringLiteral("Error creating Report ID criteria"));
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_FALSE(dialog.logic().Ok());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(objectIn(dialog.logic().CriteriaCollection()), handedIn.get());
}

// A collection that says it holds one criterion and hands out none, and takes none: each
// of its members other than Count fails as a call.
class BrokenCriteria : public SearchCriteriaStub<BrokenCriteria> {
public:
    explicit BrokenCriteria(std::int32_t count) : count_(count) {}
    com::HRESULT get_Count(std::int32_t* count) override
    {
        *count = count_;
        return 0;
    }

private:
    std::int32_t count_;
};

class RefusingNewCriteria : public ReportProfileStub<RefusingNewCriteria> {
public:
    com::HRESULT CreateSearchCriteria(com::VARIANT* made, std::int32_t* status) override
    {
        put(made, com::makeObject<BrokenCriteria>(0));
        *status = 0;
        return 0;
    }
};

// Criteria read or built in part are never shown or handed back as the profile's.
TEST_F(CriteriaDialogTest, CriteriaThatCannotBeReadOrBuiltWholeAreReportedAndNotKept)
{
    ids_.add(record(QStringLiteral("TITLE")));
    frmReportIDCriteriaLogic unread;
    unread.setReportIDs(&ids_);
    unread.setReportProfile(profileHandle(profile_));
    unread.setCriteriaCollection(criteriaHandle(com::makeObject<BrokenCriteria>(1)));
    const DialogLoad load = unread.Load();
    EXPECT_FALSE(load.shown);
    ASSERT_TRUE(load.box);
    EXPECT_EQ(load.box->text, QStringLiteral("Error reading Report ID criteria"));

    const auto handedIn = collection({});
    frmReportIDCriteriaLogic refusing;
    refusing.setReportIDs(&ids_);
    refusing.setReportProfile(profileHandle(com::makeObject<RefusingNewCriteria>()));
    refusing.setCriteriaCollection(criteriaHandle(handedIn));
    ASSERT_TRUE(refusing.Load().shown);
    refusing.grid().setCell(1, 0, QStringLiteral("TITLE"));
    refusing.grid().setCell(1, 1, QStringLiteral("="));
    refusing.grid().setCell(1, 2, QStringLiteral("a"));
    const auto box = refusing.OK();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, QStringLiteral("Error creating Report ID criteria"));
    EXPECT_FALSE(refusing.Ok());
    EXPECT_EQ(objectIn(refusing.CriteriaCollection()), handedIn.get());
}

// The dialogs as the administrator works them: a new identifier with a criterion on it and
// one on the stored identifier, stored with Update and read back from the server.
TEST_F(IdentificationTest, DialogsEditAProfileThatIsStoredAndReadBack)
{
    frmReportID dialog;
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.lvReportIDFields().count(), 1);
    EXPECT_TRUE(dialog.btnEdit().isEnabled());

    dialogs_->respond([](QDialog& shown) {
        auto& editor = dynamic_cast<frmReportIDEdit&>(shown);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Report ID"));
        editor.edtFieldName().setText(QStringLiteral("REGION"));
        editor.edtRow().setText(QStringLiteral("4"));
        editor.edtColumn().setText(QStringLiteral("40"));
        editor.edtLength().setText(QStringLiteral("8"));
        editor.btnOK().click();
        return editor.result();
    });
    dialog.btnNew().click();
    ASSERT_EQ(dialog.lvReportIDFields().count(), 2);
    EXPECT_EQ(dialog.lvReportIDFields().item(2)->subItem(2), QStringLiteral("40"));

    dialogs_->respond([](QDialog& shown) {
        auto& criteria = dynamic_cast<frmReportIDCriteria&>(shown);
        CriteriaGrid& grid = criteria.logic().grid();
        grid.setRows(3);
        const QStringList first{QStringLiteral("TITLE"), QStringLiteral("="),
                                QStringLiteral("SALES LEDGER"), QStringLiteral("AND")};
        const QStringList second{QStringLiteral("REGION"), QStringLiteral("!="),
                                 QStringLiteral("NORTH"), QStringLiteral("END")};
        for (int c = 0; c < CriteriaGrid::Cols; ++c) {
            grid.setCell(1, c, first[c]);
            grid.setCell(2, c, second[c]);
        }
        criteria.btnOK().click();
        return criteria.result();
    });
    dialog.btnSetCriteria().click();
    dialog.btnOK().click();
    EXPECT_TRUE(dialog.logic().Ok());
    EXPECT_EQ(dialogs_->shown(), (std::vector<QString>{QStringLiteral("frmReportIDEdit"),
                                                       QStringLiteral("frmReportIDCriteria")}));

    std::int32_t istat = -1;
    ASSERT_EQ(profile_->Update(&istat), 0);
    ASSERT_EQ(istat, 0);
    com::Variant item;
    ASSERT_EQ(server_->ServerConnection()->GetReportDefinition(
                  toBstr(QStringLiteral("INVOICE")).get(), &item, &istat),
              0);
    const auto fresh = objectOf<qvlink::IReportProfile>(item);
    ASSERT_TRUE(fresh);
    const auto stored = identifiers(*fresh);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].IDName, QStringLiteral("REGION"));
    EXPECT_EQ(stored[1].SequenceNumber, 2);
    EXPECT_EQ(stored[1].Column, 40);
    EXPECT_EQ(storedCriteria(*fresh), (Criteria{{1, kEqual, kAnd, QStringLiteral("SALES LEDGER")},
                                                {2, 2, 0, QStringLiteral("NORTH")}}));
}

// Criteria another client stored that the dialogs cannot show or the profile's writing of
// criteria would not keep (a value longer than the value box, an operator, field or middle
// connector the desk does not know): OK with nothing changed, also after the criteria dialog
// was opened and cancelled or confirmed untouched, stores them back byte for byte.
TEST_F(IdentificationTest, AnUntouchedOkStoresTheCriteriaTextAsAnotherClientStoredIt)
{
    const QString texts[] = {
        QStringLiteral("1 1 ") + QString(60, u'L'),
        QStringLiteral("1 9 ABC ^1 1 1 X"),
        QStringLiteral("5 1 ABC ^2 1 1 X"),
        QStringLiteral("1 1 A ^0 1 2 B ^1 1 3 C"),
    };
    enum class CriteriaDialog { NotOpened, Cancelled, Confirmed };
    for (const QString& text : texts)
        for (const CriteriaDialog criteria :
             {CriteriaDialog::NotOpened, CriteriaDialog::Cancelled, CriteriaDialog::Confirmed}) {
            SCOPED_TRACE(text.toStdString() + " criteria dialog " +
                         std::to_string(static_cast<int>(criteria)));
            ASSERT_EQ(profile_->put_DataValue(toBstr(text).get()), 0);
            ASSERT_NO_FATAL_FAILURE(store());
            ASSERT_NO_FATAL_FAILURE(fetch());
            frmReportID dialog;
            dialog.logic().setReportProfile(profileHandle(profile_));
            ASSERT_TRUE(dialog.Load());
            if (criteria != CriteriaDialog::NotOpened) {
                dialogs_->respond([criteria](QDialog& shown) {
                    auto& opened = dynamic_cast<frmReportIDCriteria&>(shown);
                    (criteria == CriteriaDialog::Confirmed ? opened.btnOK() : opened.btnCancel())
                        .click();
                    return opened.result();
                });
                dialog.btnSetCriteria().click();
            }
            dialog.btnOK().click();
            ASSERT_TRUE(dialog.logic().Ok());
            ASSERT_NO_FATAL_FAILURE(store());
            ASSERT_NO_FATAL_FAILURE(fetch());
            com::Bstr stored;
            ASSERT_EQ(profile_->get_DataValue(stored.out()), 0);
            EXPECT_EQ(fromBstr(stored), text);
        }
}

// An identifier another client stored under a number the profile never gives (0, or below
// it) is one the dialog loaded, not one it makes: an untouched OK, and an OK that adds
// another, keep it under its number with its criteria, and the new one is numbered apart.
TEST_F(IdentificationTest, AnIdentifierStoredUnderANumberBelowOneKeepsItAndItsCriteria)
{
    for (const std::int32_t planted : {0, -1, -2}) {
        SCOPED_TRACE(planted);
        ASSERT_NO_FATAL_FAILURE(fetch());
        com::Variant item;
        std::int32_t status = -1;
        ASSERT_EQ(profile_->GetFirstReportIdentifier(&item, &status), 0);
        const auto title = objectOf<qvlink::IReportId>(item);
        ASSERT_TRUE(title);
        ASSERT_EQ(title->put_SequenceNum(planted), 0);
        ASSERT_NO_FATAL_FAILURE(storeCriteria({{planted, kEqual, kEndCode, QStringLiteral("X")}}));
        ASSERT_NO_FATAL_FAILURE(store());
        ASSERT_NO_FATAL_FAILURE(fetch());
        const std::vector<clsReportID> before = identifiers();
        const Criteria criteria = storedCriteria();
        ASSERT_EQ(before.size(), 1u);
        ASSERT_EQ(before.front().SequenceNumber, planted);
        ASSERT_EQ(criteria.size(), 1u);

        for (const bool add : {false, true}) {
            SCOPED_TRACE(add);
            frmReportIDLogic logic;
            logic.setReportProfile(profileHandle(profile_));
            ASSERT_TRUE(logic.Load().shown);
            if (add) logic.added(record(QStringLiteral("REGION")));
            EXPECT_FALSE(logic.OK());
            ASSERT_NO_FATAL_FAILURE(store());
            ASSERT_NO_FATAL_FAILURE(fetch());
            const std::vector<clsReportID> after = identifiers();
            ASSERT_EQ(after.size(), add ? 2u : 1u);
            EXPECT_EQ(after.front(), before.front());
            if (add) {
                EXPECT_EQ(after.back().IDName, QStringLiteral("REGION"));
                EXPECT_GT(after.back().SequenceNumber, 0);
            }
            EXPECT_EQ(storedCriteria(), criteria);
        }
        // The next round starts from the one identifier again.
        std::int32_t deleted = -1;
        ASSERT_EQ(
            profile_->DeleteReportIdentifier(toBstr(QStringLiteral("REGION")).get(), &deleted), 0);
        ASSERT_NO_FATAL_FAILURE(store());
    }
}

// An identifier deleted takes its criteria with it; the criteria left alone keep their codes
// and values whole, also those the profile's writing of a collection would cut or recode.
TEST_F(IdentificationTest, ADeletionKeepsTheOtherCriteriaWhole)
{
    ASSERT_EQ(addIdentifier(QStringLiteral("B")), 2);
    const QString longValue(60, u'L');
    ASSERT_EQ(profile_->put_DataValue(
                  toBstr(QStringLiteral("1 9 ABC ^1 2 1 X ^1 1 3 ") + longValue).get()),
              0);
    ASSERT_NO_FATAL_FAILURE(store());
    ASSERT_NO_FATAL_FAILURE(fetch());
    auto& logic = loaded();
    EXPECT_FALSE(logic.Delete({1}));
    EXPECT_FALSE(logic.OK());
    ASSERT_NO_FATAL_FAILURE(store());
    ASSERT_NO_FATAL_FAILURE(fetch());
    com::Bstr stored;
    ASSERT_EQ(profile_->get_DataValue(stored.out()), 0);
    EXPECT_EQ(fromBstr(stored), QStringLiteral("1 9 ABC ^1 1 3 ") + longValue);
}

TEST_F(IdentificationTest, CancelLeavesTheProfileAsItWas)
{
    storeCriteria({{1, kEqual, 0, QStringLiteral("A")}});
    frmReportID dialog;
    dialog.logic().setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(dialog.Load());
    dialog.lvReportIDFields().item(1)->setSelected(true);
    dialog.btnDelete().click();
    EXPECT_EQ(dialog.lvReportIDFields().count(), 0);
    EXPECT_FALSE(dialog.btnEdit().isEnabled());
    dialog.btnCancel().click();
    EXPECT_FALSE(dialog.logic().Ok());
    EXPECT_EQ(names(identifiers()), QStringList{QStringLiteral("TITLE")});
    EXPECT_EQ(storedCriteria(), (Criteria{{1, kEqual, 0, QStringLiteral("A")}}));
}

// An OK the profile takes in part (the deletion of TITLE made, the new REGION refused) leaves
// the dialog open with a box that says so; Cancel then gives the profile back what it had
// before the dialog, and the report window has nothing to show or ask about. Where even that
// is refused, the box names what could not be put back, and the window takes the profile as
// it now is as changed.
TEST_F(IdentificationTest, CancelAfterAnOkTakenInPartGivesTheProfileBackOrSaysWhatStays)
{
    installProfileOpeners();
    storeCriteria({{1, kEqual, 0, QStringLiteral("A")}});
    const std::vector<clsReportID> before = identifiers();
    ASSERT_EQ(names(before), QStringList{QStringLiteral("TITLE")});
    for (const bool restorable : {true, false}) {
        SCOPED_TRACE(restorable ? "given back" : "not given back");
        const auto faulty = com::makeObject<FaultyProfile>(profile_);
        const std::size_t boxesBefore = boxes_->boxes().size();
        bool openAfterOk = false;
        dialogs_->respond([&](QDialog& shown) {
            auto& dialog = dynamic_cast<frmReportID&>(shown);
            dialog.lvReportIDFields().item(1)->setSelected(true);
            dialog.btnDelete().click();
            dialog.logic().added(record(QStringLiteral("REGION")));
            faulty->refuseIdentifiers = true;
            boxes_->answer(ui::vbOK);
            dialog.btnOK().click();
            openAfterOk = dialog.result() != QDialog::Accepted && !dialog.logic().Ok();
            faulty->refuseIdentifiers = !restorable;
            if (!restorable) boxes_->answer(ui::vbOK);
            dialog.btnCancel().click();
            return dialog.result();
        });
        const bool windowChanged = reportIdentificationDialog()(nullptr, profileHandle(faulty));
        EXPECT_TRUE(openAfterOk) << "the dialog stays open after an OK taken in part";
        const auto reported =
            std::vector(boxes_->boxes().begin() + boxesBefore, boxes_->boxes().end());
        ASSERT_EQ(reported.size(), restorable ? 1u : 2u);
        EXPECT_TRUE(reported[0].text.startsWith(
            QStringLiteral("The report identifiers REGION could not be stored.")))
            << reported[0].text.toStdString();
        EXPECT_TRUE(reported[0].text.endsWith(
            QStringLiteral("The rest was stored in the profile. Press OK to store again, or "
                           "Cancel to give the profile back what it held before this dialog.")))
            << reported[0].text.toStdString();
        if (restorable) {
            const std::vector<clsReportID> after = identifiers();
            ASSERT_EQ(after.size(), 1u);
            EXPECT_EQ(after[0].IDName, before[0].IDName);
            EXPECT_EQ(after[0].SequenceNumber, before[0].SequenceNumber);
            EXPECT_EQ(after[0].Row, before[0].Row);
            EXPECT_EQ(after[0].Column, before[0].Column);
            EXPECT_EQ(after[0].Length, before[0].Length);
            EXPECT_EQ(storedCriteria(), (Criteria{{1, kEqual, 0, QStringLiteral("A")}}));
            EXPECT_FALSE(windowChanged) << "the window shows the profile as it was";
        } else {
            EXPECT_TRUE(reported[1].text.startsWith(
                QStringLiteral("The profile could not be given back all it held before this "
                               "dialog: TITLE could not be put back")))
                << reported[1].text.toStdString();
            EXPECT_TRUE(names(identifiers()).isEmpty()) << "as the OK left it";
            EXPECT_TRUE(windowChanged) << "the window shows the profile as it is now";
        }
    }
}

} // namespace
} // namespace desk::test
