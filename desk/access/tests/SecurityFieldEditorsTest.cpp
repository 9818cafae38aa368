// The security field value editor and the security field editor, offscreen over the demo
// catalogue (fields EMPLOYEE and REGION; SALES holds REGION=NORTH): what OK refuses, the
// name key filter, a field a security index uses refused by the server, and Esc showing
// help.
#include "desk/access/frmSecurityFieldValueEdit.h"
#include "desk/access/frmSecurityFields.h"
#include "desk/access/frmSecurityFieldsLogic.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "platform/ui/Help.h"
#include "testing/RecordingServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class SecurityFieldEditorsTest : public AccessDemoTest {
protected:
    // "name=description" of each field the server holds.
    std::vector<std::string> fieldsStored()
    {
        std::vector<std::string> stored;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& f : s.catalogue.security.fields)
                stored.push_back(f.name + "=" + f.description);
        });
        return stored;
    }
};

TEST_F(SecurityFieldEditorsTest, TheValueEditorRefusesAMissingFieldAnEmptyValueAndAListedPair)
{
    struct Case {
        const char* name;
        int field; // index in the choice, -1: none
        const char* value;
        const char* refusal; // nullptr: accepted
    };
    const Case cases[] = {
        {"no field chosen", -1, "EAST", "Please select a Security Field."},
        {"only spaces", 1, "   ", "Please enter a value for this Security Field."},
        {"the pair a row holds", 1, " NORTH ",
         "Please enter a unique value for this Security Field."},
        {"another letter case", 1, "north", nullptr},
        {"the same text under another field", 0, "NORTH", nullptr},
    };
    for (const Case& c : cases) {
        frmSecurityFieldValueEdit editor;
        editor.setServer(server_);
        editor.setSecurityFieldValueColl({{"REGION", {}, "NORTH", {}}});
        ASSERT_TRUE(editor.Load());
        ASSERT_EQ(editor.cbSecurityFields().count(), 2) << c.name;
        EXPECT_EQ(editor.cbSecurityFields().currentIndex(), 0) << "the first field is chosen";
        editor.cbSecurityFields().setCurrentIndex(c.field);
        editor.edtValue().setText(QString::fromLatin1(c.value));
        if (c.refusal) boxes_->answer(ui::vbOK);
        editor.btnOk_Click();
        EXPECT_EQ(editor.Ok(), c.refusal == nullptr) << c.name;
        if (c.refusal)
            EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.refusal));
        else
            EXPECT_EQ(editor.Value(), QString::fromLatin1(c.value).trimmed()) << c.name;
    }
}

// Security fields are the whole server's: a department administrator gives its users values
// of the fields there are, and is not offered the dialog that creates, describes and deletes
// them (the server refuses those requests of it).
TEST_F(SecurityFieldEditorsTest, SecurityFieldsAreOfferedToASystemAdministratorOnly)
{
    const auto deptadm = demo_.logOn(QStringLiteral("DEPTADM"), QStringLiteral("DEPT1"));
    for (const auto& [caller, offered] : {std::pair{server_, true}, std::pair{deptadm, false}}) {
        frmSecurityFieldValueEdit editor;
        editor.setServer(caller);
        editor.setSecurityFieldValueColl({});
        ASSERT_TRUE(editor.Load());
        EXPECT_EQ(editor.cbSecurityFields().count(), 2);
        EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("btnSecurityFields"))
                      ->isVisibleTo(&editor),
                  offered)
            << caller->userID().toStdString();
    }
}

TEST_F(SecurityFieldEditorsTest, AChangedValueKeepsItsFieldAndMustDiffer)
{
    frmSecurityFieldValueEdit editor;
    editor.setSecurityFieldValueColl({{"REGION", {}, "NORTH", {}}});
    editor.setFieldName(QStringLiteral("REGION"));
    editor.setValue(QStringLiteral("NORTH"));
    ASSERT_TRUE(editor.Load()) << "a fixed field needs no server";
    EXPECT_FALSE(editor.cbSecurityFields().isVisibleTo(&editor));
    boxes_->answer(ui::vbOK);
    editor.btnOk_Click();
    EXPECT_FALSE(editor.Ok());
    editor.edtValue().setText(QStringLiteral("SOUTH"));
    editor.btnOk_Click();
    EXPECT_TRUE(editor.Ok());
    EXPECT_EQ(editor.FieldName(), QStringLiteral("REGION"));
}

TEST_F(SecurityFieldEditorsTest, ANewFieldNameIsTypedInCapitalsAndMustBeNewInAnyCase)
{
    frmSecurityFieldEdit editor;
    editor.logic().setSecurityFieldColl({QStringLiteral("REGION")});
    ASSERT_TRUE(editor.Load());
    type(editor.edtFieldName(), QStringLiteral("re-g ion"));
    EXPECT_EQ(editor.edtFieldName().text(), QStringLiteral("REGION"));
    EXPECT_EQ(beeps_->count(), 2);
    editor.edtFieldName().setText(QStringLiteral("a-b_c"));
    Q_EMIT editor.edtFieldName().textEdited(editor.edtFieldName().text());
    EXPECT_EQ(editor.edtFieldName().text(), QStringLiteral("AB_C")) << "pasted text too";
    editor.edtFieldName().setText(QStringLiteral("  region "));
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    editor.btnOk_Click();
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Please enter a unique name for this Security Field."));
    EXPECT_EQ(editor.edtFieldName().text(), QStringLiteral("region"));
    editor.edtFieldName().setText(QStringLiteral("   "));
    editor.btnOk_Click();
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Please enter a name for this Security Field."));
    type(editor.edtFieldName(), QStringLiteral("cost_centre"));
    editor.btnOk_Click();
    EXPECT_TRUE(editor.Ok());
    EXPECT_EQ(editor.logic().SecurityFieldName(), QStringLiteral("COST_CENTRE"));
}

TEST_F(SecurityFieldEditorsTest, AFieldDeletedAndCreatedAgainIsDeletedThenCreated)
{
    frmSecurityFields dialog;
    dialog.setServer(server_);
    ASSERT_TRUE(dialog.Load());
    frmSecurityFieldsLogic& logic = dialog.logic();
    ASSERT_EQ(logic.names(), (QStringList{"EMPLOYEE", "REGION"}));
    logic.Deleted({1});
    logic.Added(QStringLiteral("REGION"), QStringLiteral("Regions again"));
    logic.Edited(0, QStringLiteral("first"));
    logic.Edited(0, QStringLiteral("Staff numbers"));
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(fieldsStored(),
              (std::vector<std::string>{"EMPLOYEE=Staff numbers", "REGION=Regions again"}));
}

// The server refuses to delete EMPLOYEE (PAYVIEW's index on PAYROLL compares with it): the
// refusal leaves the pending set, EMPLOYEE is listed again, and the next OK sends REGION's
// change, which the refusal must not hold up.
TEST_F(SecurityFieldEditorsTest, ARefusedDeletionIsListedAgainAndTheNextOkSendsTheRest)
{
    frmSecurityFields dialog;
    dialog.setServer(server_);
    ASSERT_TRUE(dialog.Load());
    frmSecurityFieldsLogic& logic = dialog.logic();
    ASSERT_EQ(logic.names(), (QStringList{"EMPLOYEE", "REGION"}));
    logic.Edited(1, QStringLiteral("Regions of sale"));
    QTreeWidget& list = dialog.lvSecurityFields();
    list.topLevelItem(0)->setSelected(true);
    boxes_->answer(ui::vbOK); // the question that warns of it
    dialog.btnDelete_Click();
    ASSERT_EQ(logic.names(), QStringList{"REGION"});

    dialog.show();
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(boxes_->boxes().back().text,
              QStringLiteral("Error Deleting Security Field.\r\n\r\n"
                             "The security field EMPLOYEE stays as the server holds it, and the "
                             "list shows it so.\r\nPress OK to send the other changes."));
    EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
    EXPECT_FALSE(dialog.Ok());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(logic.pending().deleted().empty());
    ASSERT_EQ(logic.pending().changed().size(), 1u);
    EXPECT_EQ(logic.pending().changed()[0].second.Description, QStringLiteral("Regions of sale"));
    EXPECT_EQ(logic.names(), (QStringList{"REGION", "EMPLOYEE"}));
    EXPECT_EQ(list.topLevelItemCount(), 2) << "the list shows the rows anew";
    EXPECT_EQ(fieldsStored(),
              (std::vector<std::string>{"EMPLOYEE=Employee numbers", "REGION=Sales region"}));

    // The index still compares with EMPLOYEE: the next OK stores REGION's change.
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(fieldsStored(),
              (std::vector<std::string>{"EMPLOYEE=Employee numbers", "REGION=Regions of sale"}));
}

// EMPLOYEE deleted and added again before OK: the refused deletion leaves it on the server,
// and the addition becomes a change of what it holds.
TEST_F(SecurityFieldEditorsTest, AFieldAddedBackAfterARefusedDeletionTakesItsNewDescription)
{
    frmSecurityFields dialog;
    dialog.setServer(server_);
    ASSERT_TRUE(dialog.Load());
    frmSecurityFieldsLogic& logic = dialog.logic();
    logic.Deleted({0});
    logic.Added(QStringLiteral("EMPLOYEE"), QStringLiteral("Staff"));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(
        boxes_->boxes()[0].text.startsWith(QStringLiteral("Error Deleting Security Field.")));
    EXPECT_EQ(logic.names(), (QStringList{"REGION", "EMPLOYEE"}));
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(fieldsStored(), (std::vector<std::string>{"EMPLOYEE=Staff", "REGION=Sales region"}));
}

// Another administrator deleted REGION already: its deletion counts as done.
TEST_F(SecurityFieldEditorsTest, DeletingAFieldTheServerNoLongerHoldsCountsAsDone)
{
    frmSecurityFields dialog;
    dialog.setServer(server_);
    ASSERT_TRUE(dialog.Load());
    dialog.logic().Deleted({1});
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.security.fields,
                      [](const auto& f) { return f.name == "REGION"; });
    });
    dialog.btnOK_Click();
    EXPECT_TRUE(boxes_->boxes().empty());
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(fieldsStored(), std::vector<std::string>{"EMPLOYEE=Employee numbers"});
}

// Another administrator changed REGION's description too: Cancel at the question stores
// it not, and the box does not claim that nothing was stored when EMPLOYEE's change, sent
// before it, was.
TEST_F(SecurityFieldEditorsTest, CancelAtAClashAfterAStoredChangeDoesNotSayNothingWasStored)
{
    frmSecurityFieldsLogic logic;
    logic.setServer(server_);
    QStringList asked;
    logic.setAsk([&](const ui::MessageBoxRequest& box) {
        asked << box.text;
        return static_cast<int>(ui::vbCancel);
    });
    ASSERT_FALSE(logic.Load());
    ASSERT_EQ(logic.names(), (QStringList{"EMPLOYEE", "REGION"}));
    logic.Edited(0, QStringLiteral("Staff numbers"));
    logic.Edited(1, QStringLiteral("Regions"));
    demo_.server().inspect([](testserver::ServerState& s) {
        for (auto& f : s.catalogue.security.fields)
            if (f.name == "REGION") f.description = "Sales areas";
    });
    const auto reported = logic.Apply();
    EXPECT_EQ(asked.size(), 1);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->text, QStringLiteral("The change was not stored.\r\n\r\nThe security field "
                                             "REGION stays as the server holds it, and the list "
                                             "shows it so."));
    EXPECT_EQ(fieldsStored(),
              (std::vector<std::string>{"EMPLOYEE=Staff numbers", "REGION=Sales areas"}));
}

// Two administrators: A's dialog loads, B (a client of his own) changes, deletes, or deletes
// and creates again REGION, then A changes EMPLOYEE, or REGION, or leaves REGION's description
// as it was, and presses OK. B's change stays where A changed nothing; A's goes over it where
// A did; a field B deleted is not created again; what A is shown or asked comes once, and the
// way out after it (OK again, or Cancel) stores nothing more.
// A description another client stored with blanks the box would not keep (around it, or
// filling the field's whole width) goes back as stored through an untouched OK and through
// an OK that changes another field's description only.
TEST_F(SecurityFieldEditorsTest, PlantedDescriptionsGoBackAsStored)
{
    const std::string planted[] = {"  Badge numbers  ", std::string(29, 'W') + " ", " "};
    for (const std::string& description : planted)
        for (const bool editOther : {false, true}) {
            SCOPED_TRACE("\"" + description + "\"" + (editOther ? " other edited" : ""));
            demo_.server().inspect([&](testserver::ServerState& s) {
                for (auto& f : s.catalogue.security.fields)
                    if (f.name == "REGION") f.description = description;
            });
            const std::vector<std::string> before = fieldsStored();
            frmSecurityFieldsLogic logic;
            logic.setServer(server_);
            ASSERT_FALSE(logic.Load());
            std::string employee;
            for (std::size_t row = 0; row < logic.rows().size(); ++row)
                if (editOther && logic.rows()[row].name == QLatin1String("EMPLOYEE")) {
                    employee = "Staff " + std::to_string(description.size());
                    logic.Edited(row, QString::fromStdString(employee));
                }
            EXPECT_FALSE(logic.Apply());
            std::vector<std::string> expected = before;
            for (std::string& f : expected)
                if (editOther && f.starts_with("EMPLOYEE=")) f = "EMPLOYEE=" + employee;
            EXPECT_EQ(fieldsStored(), expected);
        }
}

TEST_F(SecurityFieldEditorsTest, TwoAdministratorsKeepEachOthersFields)
{
    enum class B { Changes, Deletes, MakesAnew };
    enum class A { EditsEmployee, EditsRegion, LeavesRegion };
    enum class Out { None, Ok, Cancel };
    const struct {
        const char* what;
        B other;
        A mine;
        // What A sees: "changed", the question (answered No, which stores the rest and
        // closes); or the box that keeps the dialog open, then the way out; "" for nothing.
        const char* reported;
        Out out;
        std::vector<std::string> stored;
    } cases[] = {
        {"B changes, A edits another",
         B::Changes,
         A::EditsEmployee,
         "",
         Out::None,
         {"EMPLOYEE=Staff", "REGION=Badge numbers"}},
        {"B changes, A leaves it",
         B::Changes,
         A::LeavesRegion,
         "",
         Out::None,
         {"EMPLOYEE=Employee numbers", "REGION=Badge numbers"}},
        {"B changes, A too: No",
         B::Changes,
         A::EditsRegion,
         "changed",
         Out::None,
         {"EMPLOYEE=Staff", "REGION=Badge numbers"}},
        {"B deletes, A edits another",
         B::Deletes,
         A::EditsEmployee,
         "",
         Out::None,
         {"EMPLOYEE=Staff"}},
        {"B deletes, A edits it: OK",
         B::Deletes,
         A::EditsRegion,
         "is not on the server",
         Out::Ok,
         {"EMPLOYEE=Staff"}},
        {"B deletes, A edits it: Cancel",
         B::Deletes,
         A::EditsRegion,
         "is not on the server",
         Out::Cancel,
         {"EMPLOYEE=Staff"}},
        {"B deletes, A leaves it",
         B::Deletes,
         A::LeavesRegion,
         "is not on the server",
         Out::Ok,
         {"EMPLOYEE=Employee numbers"}},
        {"B makes anew, A edits another",
         B::MakesAnew,
         A::EditsEmployee,
         "",
         Out::None,
         {"EMPLOYEE=Staff", "REGION=Made again"}},
        {"B makes anew, A leaves it",
         B::MakesAnew,
         A::LeavesRegion,
         "",
         Out::None,
         {"EMPLOYEE=Employee numbers", "REGION=Made again"}},
        {"B makes anew, A edits it: No",
         B::MakesAnew,
         A::EditsRegion,
         "changed",
         Out::None,
         {"EMPLOYEE=Staff", "REGION=Made again"}},
    };
    testserver::Catalogue pristine;
    demo_.server().inspect([&](testserver::ServerState& s) { pristine = s.catalogue; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        demo_.server().inspect([&](testserver::ServerState& s) { s.catalogue = pristine; });
        const auto other = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(server_ && other);
        frmSecurityFields dialog;
        dialog.setServer(server_);
        ASSERT_TRUE(dialog.Load());
        dialog.show();
        frmSecurityFieldsLogic& logic = dialog.logic();
        ASSERT_EQ(logic.names(), (QStringList{"EMPLOYEE", "REGION"}));

        qvlink::IClient& b = *other->ServerConnection();
        std::int32_t istat = -1;
        const auto describe = [&](com::ComPtr<qvlink::ISecurityField> field, const char* text) {
            ASSERT_TRUE(field);
            ASSERT_EQ(field->put_Description(toBstr(QString::fromLatin1(text)).get()), win::S_OK);
            ASSERT_EQ(field->Update(&istat), win::S_OK);
            ASSERT_EQ(istat, 0);
        };
        com::Variant found;
        if (c.other == B::Changes) {
            ASSERT_EQ(b.GetSecurityField(toBstr(QStringLiteral("REGION")).get(), &found, &istat),
                      win::S_OK);
            describe(objectOf<qvlink::ISecurityField>(found), "Badge numbers");
        } else {
            ASSERT_EQ(b.DeleteSecurityField(toBstr(QStringLiteral("REGION")).get(), &istat),
                      win::S_OK);
            ASSERT_EQ(istat, 0);
            if (c.other == B::MakesAnew) {
                ASSERT_EQ(
                    b.CreateSecurityField(toBstr(QStringLiteral("REGION")).get(), &found, &istat),
                    win::S_OK);
                describe(objectOf<qvlink::ISecurityField>(found), "Made again");
            }
        }

        if (c.mine != A::LeavesRegion) logic.Edited(0, QStringLiteral("Staff"));
        if (c.mine == A::EditsRegion) logic.Edited(1, QStringLiteral("Regions"));
        if (c.mine == A::LeavesRegion) {
            logic.Edited(0, QStringLiteral("Employee numbers"));
            logic.Edited(1, QStringLiteral("Sales region"));
        }
        const std::size_t before = boxes_->boxes().size();
        const QString reported = QString::fromLatin1(c.reported);
        const bool asks = reported == QLatin1String("changed");
        if (!reported.isEmpty()) boxes_->answer(asks ? ui::vbNo : ui::vbOK);
        dialog.btnOK_Click();
        const QStringList shown = boxTexts(before);
        ASSERT_EQ(shown.size(), reported.isEmpty() ? 0 : 1) << shown.join(u'|').toStdString();
        if (!reported.isEmpty()) {
            EXPECT_TRUE(shown.front().contains(reported)) << shown.front().toStdString();
        }
        EXPECT_EQ(dialog.Ok(), c.out == Out::None);
        if (c.out != Out::None) {
            EXPECT_TRUE(dialog.isVisible());
            if (c.out == Out::Ok) {
                dialog.btnOK_Click();
                EXPECT_TRUE(dialog.Ok());
            } else {
                dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
                EXPECT_FALSE(dialog.Ok());
            }
            EXPECT_EQ(boxes_->boxes().size(), before + 1) << "nothing more is shown";
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(fieldsStored(), c.stored);
    }
}

TEST_F(SecurityFieldEditorsTest, EscShowsHelpAndLeavesEachDialogOpen)
{
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    const ui::ScopedService<ui::HelpService> helpService(help);
    frmSecurityFieldValueEdit valueEditor;
    valueEditor.setServer(server_);
    valueEditor.setSecurityFieldValueColl({});
    frmSecurityFields fields;
    fields.setServer(server_);
    frmSecurityFieldEdit fieldEditor;
    fieldEditor.logic().setSecurityFieldColl({});
    ASSERT_TRUE(valueEditor.Load() && fields.Load() && fieldEditor.Load());
    for (QDialog* dialog : std::initializer_list<QDialog*>{&valueEditor, &fields, &fieldEditor}) {
        dialog->show();
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible()) << dialog->objectName().toStdString();
    }
    ASSERT_EQ(help->requests().size(), 3U);
    EXPECT_EQ(help->requests()[0].context, 523);
    EXPECT_EQ(help->requests()[1].context, 522);
    EXPECT_EQ(help->requests()[2].context, 521);
}

} // namespace
} // namespace desk::test
