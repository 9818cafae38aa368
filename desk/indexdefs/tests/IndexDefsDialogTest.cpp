// The index definitions dialog's logic over the real profile object, and the whole way of
// a new definition from the dialog through the editors into the profile, stored on the
// stand-in server and read back from it.
#include "desk/common/tests/ReportStubs.h"
#include "desk/indexdefs/frmIndexDefEditLogic.h"
#include "desk/indexdefs/frmIndexDefLogic.h"
#include "desk/indexdefs/frmIndexFieldEditLogic.h"
#include "desk/indexdefs/frmIndexTestFieldEditLogic.h"
#include "desk/indexdefs/tests/DemoProfileTest.h"

#include <functional>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {
namespace {

using Rows = frmIndexDefLogic::Rows;

class IndexDefsDialogTest : public DemoProfileTest {
protected:
    void SetUp() override
    {
        DemoProfileTest::SetUp();
        dialog_.setReportProfile(profileHandle(profile_));
        ASSERT_TRUE(dialog_.Load());
    }
    QStringList listed() const { return dialog_.IndexList(); }
    // A new definition of one field as the definition editor gives it back.
    static std::shared_ptr<clsIndexDef> made(const char* name)
    {
        auto definition = std::make_shared<clsIndexDef>();
        definition->IndexName = QString::fromLatin1(name);
        definition->Level = QStringLiteral("P");
        auto field = std::make_shared<clsIndexField>();
        field->FieldName = QStringLiteral("F");
        field->Row = field->Column = field->Length = field->OrderNumber = 1;
        definition->IndexFields().add(field->FieldName, field);
        return definition;
    }

    // The row's definition edited into a security index, as the definition editor gives it
    // back.
    void makeSecurityIndex(int row)
    {
        const auto start = dialog_.startEdit(row);
        ASSERT_TRUE(start.record);
        auto copy = std::make_shared<clsIndexDef>();
        copy->Copy(*start.record);
        copy->SecurityIndex = true;
        dialog_.edited(row, copy);
    }

    frmIndexDefLogic dialog_;
};

TEST_F(IndexDefsDialogTest, ListsTheDefinitionsWithTheirLevels)
{
    ASSERT_EQ(dialog_.rows().size(), 4u);
    EXPECT_EQ(dialog_.rows()[0].name, QStringLiteral("ACCOUNT"));
    EXPECT_EQ(dialog_.rows()[0].level, QStringLiteral("Page"));
    EXPECT_EQ(dialog_.rows()[3].level, QStringLiteral("Detail"));
    EXPECT_EQ(frmIndexDefLogic::Help().context, 405);
}

// The profile's list of definitions as the real profile walks it, failing as a call at one
// step of the walk (0: the first).
class BrokenOffList : public ReportProfileStub<BrokenOffList> {
public:
    BrokenOffList(com::ComPtr<qvlink::IReportProfile> profile, int failingStep)
        : profile_(std::move(profile)), failingStep_(failingStep)
    {
    }
    // A deletion answered "not there, or refused"; `deletes` says whether it was done.
    bool deletes = true;
    HRESULT DeleteIndex(BSTR name, std::int32_t* istat) override
    {
        if (deletes) (void)profile_->DeleteIndex(name, istat);
        *istat = -1;
        return win::S_OK;
    }
    HRESULT GetFirstIndexDefinition(VARIANT* item, std::int32_t* istat) override
    {
        step_ = 0;
        return step(item, istat, &qvlink::IReportProfile::GetFirstIndexDefinition);
    }
    HRESULT GetNextIndexDefinition(VARIANT* item, std::int32_t* istat) override
    {
        return step(item, istat, &qvlink::IReportProfile::GetNextIndexDefinition);
    }

private:
    HRESULT step(VARIANT* item, std::int32_t* istat,
                 HRESULT (qvlink::IReportProfile::*member)(VARIANT*, std::int32_t*))
    {
        if (step_++ == failingStep_) return win::E_FAIL;
        return ((*profile_).*member)(item, istat);
    }
    com::ComPtr<qvlink::IReportProfile> profile_;
    int failingStep_;
    int step_ = 0;
};

TEST_F(IndexDefsDialogTest, AListThatBreaksOffOpensNothingButItsBox)
{
    for (const int failingStep : {0, 1, 3}) {
        frmIndexDefLogic broken;
        broken.setReportProfile(
            profileHandle(com::makeObject<BrokenOffList>(profile_, failingStep)));
        EXPECT_FALSE(broken.Load()) << failingStep;
        EXPECT_TRUE(broken.rows().empty()) << failingStep;
        ASSERT_TRUE(broken.LoadFailure()) << failingStep;
        EXPECT_EQ(broken.LoadFailure()->text, QStringLiteral("Cannot get index definition"));
    }
    // The whole list opens as before.
    frmIndexDefLogic whole;
    whole.setReportProfile(profileHandle(com::makeObject<BrokenOffList>(profile_, 5)));
    ASSERT_TRUE(whole.Load());
    EXPECT_FALSE(whole.LoadFailure());
    EXPECT_EQ(whole.rows().size(), 4u);
}

// A deletion answered "not there, or refused" is taken as done only when the profile's list no
// longer holds the definition.
TEST_F(IndexDefsDialogTest, ADeletionTheProfileRefusedIsNamed)
{
    struct Case {
        bool deletes;
        bool named;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        auto profile = com::makeObject<BrokenOffList>(profile_, 99);
        profile->deletes = c.deletes;
        frmIndexDefLogic dialog;
        dialog.setReportProfile(profileHandle(profile));
        ASSERT_TRUE(dialog.Load());
        ASSERT_FALSE(dialog.rows().empty());
        const QString first = dialog.rows()[0].name;
        dialog.Delete({0});
        const auto box = dialog.OK();
        EXPECT_EQ(box.has_value(), c.named) << c.deletes;
        if (box) {
            EXPECT_EQ(box->text, QStringLiteral("These index definitions could not be saved: ") +
                                     first + QLatin1Char('.'));
        }
    }
}

TEST_F(IndexDefsDialogTest, PendingChangesReachTheProfileOnlyAtOk)
{
    dialog_.added(made("NEWONE"));
    dialog_.Delete(Rows{4});
    dialog_.Delete(Rows{0});
    dialog_.added(made("ACCOUNT"));
    ASSERT_NO_FATAL_FAILURE(makeSecurityIndex(0));
    EXPECT_EQ(definitionCount(), 4);

    EXPECT_FALSE(dialog_.OK());
    EXPECT_TRUE(dialog_.Ok());
    EXPECT_TRUE(load(QStringLiteral("NEWONE")).IndexName.isEmpty());
    EXPECT_TRUE(load(QStringLiteral("CUSTOMER")).SecurityIndex);
    const clsIndexDef account = load(QStringLiteral("ACCOUNT"));
    EXPECT_EQ(fieldNames(account), QStringList{"F"});
}

// Only an OK that writes a pending record counts as a change of the profile: nothing done,
// or a new definition deleted again before OK, leaves the window nothing to ask at close.
TEST_F(IndexDefsDialogTest, AnOkWithNothingPendingLeavesTheProfileUnchanged)
{
    struct Case {
        const char* what;
        std::function<void(frmIndexDefLogic&)> work;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](frmIndexDefLogic&) {}, false},
        {"a new one deleted again",
         [](frmIndexDefLogic& d) {
             d.added(made("NEWONE"));
             d.Delete(Rows{4});
         },
         false},
        {"a deletion", [](frmIndexDefLogic& d) { d.Delete(Rows{0}); }, true},
        {"a new one", [](frmIndexDefLogic& d) { d.added(made("NEWONE")); }, true},
        {"an edit", [this](frmIndexDefLogic&) { makeSecurityIndex(1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(fetch());
        dialog_ = frmIndexDefLogic();
        dialog_.setReportProfile(profileHandle(profile_));
        ASSERT_TRUE(dialog_.Load());
        c.work(dialog_);
        EXPECT_FALSE(dialog_.OK());
        EXPECT_TRUE(dialog_.Ok());
        EXPECT_EQ(dialog_.Changed(), c.changed);
    }
}

TEST_F(IndexDefsDialogTest, EveryPendingRecordIsCheckedBeforeTheProfileIsTouched)
{
    auto tooBig = made("TOOBIG");
    for (int i = 2; i <= 7; ++i) {
        auto field = std::make_shared<clsIndexField>();
        field->FieldName = QStringLiteral("F%1").arg(i);
        tooBig->IndexFields().add(field->FieldName, field);
    }
    dialog_.Delete(Rows{0});
    ASSERT_NO_FATAL_FAILURE(makeSecurityIndex(0));
    dialog_.added(tooBig);
    dialog_.added(made("FINE"));

    const auto refused = dialog_.OK();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, QStringLiteral("These index definitions could not be saved: TOOBIG."));
    EXPECT_FALSE(dialog_.Ok());
    // Neither the deletion, the edit nor the fitting new definition reached the profile,
    // so a Cancel now leaves it as the window last saw it.
    EXPECT_EQ(definitionCount(), 4);
    EXPECT_EQ(load(QStringLiteral("ACCOUNT")).IndexName, QStringLiteral("ACCOUNT"));
    EXPECT_FALSE(load(QStringLiteral("CUSTOMER")).SecurityIndex);
    EXPECT_TRUE(load(QStringLiteral("FINE")).IndexName.isEmpty());

    // Without the refused one OK writes everything pending.
    ASSERT_EQ(dialog_.rows()[3].name, QStringLiteral("TOOBIG"));
    dialog_.Delete(Rows{3});
    EXPECT_FALSE(dialog_.OK());
    EXPECT_TRUE(dialog_.Ok());
    EXPECT_EQ(definitionCount(), 4);
    EXPECT_TRUE(load(QStringLiteral("ACCOUNT")).IndexName.isEmpty());
    EXPECT_TRUE(load(QStringLiteral("CUSTOMER")).SecurityIndex);
    EXPECT_EQ(fieldNames(load(QStringLiteral("FINE"))), QStringList{"F"});
}

TEST_F(IndexDefsDialogTest, WhatTheProfileWouldRefuseIsFoundBeforeAnythingIsWritten)
{
    // An edit of a definition the profile no longer holds (CUSTOMER, deleted from the
    // profile object behind the dialog's back), and new definitions beyond the ten a
    // profile takes once the deletion is made (two kept, nine new).
    dialog_.Delete(Rows{0});
    const auto start = dialog_.startEdit(0);
    ASSERT_TRUE(start.record);
    dialog_.edited(0, start.record);
    for (int i = 0; i < 9; ++i)
        dialog_.added(made(QByteArray("N" + QByteArray::number(i)).constData()));
    std::int32_t istat = -1;
    ASSERT_EQ(profile_->DeleteIndex(toBstr(QStringLiteral("CUSTOMER")).get(), &istat), 0);
    ASSERT_EQ(istat, 0);

    const auto refused = dialog_.OK();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text,
              QStringLiteral("These index definitions could not be saved: CUSTOMER, N8."));
    EXPECT_FALSE(dialog_.Ok());
    EXPECT_EQ(definitionCount(), 3);
    EXPECT_EQ(load(QStringLiteral("ACCOUNT")).IndexName, QStringLiteral("ACCOUNT"));
    EXPECT_TRUE(load(QStringLiteral("N0")).IndexName.isEmpty());
}

TEST_F(IndexDefsDialogTest, NewIsRefusedAtTenListedDefinitions)
{
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(dialog_.newRefusal());
        dialog_.added(made(QByteArray("N" + QByteArray::number(i)).constData()));
    }
    EXPECT_TRUE(dialog_.newRefusal());
}

TEST_F(IndexDefsDialogTest, ADefinitionMadeThroughTheEditorsIsStoredAndReadBack)
{
    frmIndexDefEditLogic editor;
    editor.setIndexList(dialog_.IndexList());
    ASSERT_FALSE(editor.Load().box);
    for (const char* name : {"BRANCH", "TELLER"}) {
        frmIndexFieldEditLogic fieldEditor;
        fieldEditor.setFieldList(editor.fieldNames());
        fieldEditor.setLevel(QStringLiteral("P"));
        fieldEditor.setIndexName(QString());
        ASSERT_FALSE(fieldEditor.Load().close);
        frmIndexFieldEditLogic::Entry entry;
        entry.name = QString::fromLatin1(name);
        entry.row = QStringLiteral("4");
        entry.column = name[0] == 'B' ? QStringLiteral("2") : QStringLiteral("12");
        entry.length = QStringLiteral("6");
        entry.typeIndex = 1;
        ASSERT_FALSE(fieldEditor.OK(entry).box);
        ASSERT_TRUE(editor.addField(fieldEditor.IndexFieldCls()));
    }
    (void)editor.moveFieldsUp(frmIndexDefEditLogic::Rows{1});
    frmIndexTestFieldEditLogic testEditor;
    testEditor.setFieldList(editor.testFieldNames());
    testEditor.setIndexName(QString());
    (void)testEditor.Load();
    frmIndexTestFieldEditLogic::Entry test;
    test.name = QStringLiteral("HEADING");
    test.row = test.column = QStringLiteral("1");
    test.length = QStringLiteral("7");
    test.typeIndex = 3;
    test.literal = QStringLiteral("BRANCH");
    ASSERT_FALSE(testEditor.OK(test).box);
    ASSERT_TRUE(editor.addTestField(testEditor.IndexTestFieldCls()));
    ASSERT_FALSE(editor.OK(QStringLiteral("BRANCH TELLER")).box);

    dialog_.added(editor.IndexCls());
    dialog_.Delete(Rows{1});
    ASSERT_FALSE(dialog_.OK());
    ASSERT_NO_FATAL_FAILURE(store());
    ASSERT_NO_FATAL_FAILURE(fetch());
    EXPECT_TRUE(load(QStringLiteral("CUSTOMER")).IndexName.isEmpty());
    const clsIndexDef back = load(QStringLiteral("BRANCH TELLER"));
    ASSERT_EQ(back.IndexName, QStringLiteral("BRANCH TELLER"));
    EXPECT_EQ(back.Level, QStringLiteral("P"));
    const auto teller = back.IndexFields().item(QStringLiteral("TELLER"));
    const auto branch = back.IndexFields().item(QStringLiteral("BRANCH"));
    ASSERT_TRUE(teller && branch);
    EXPECT_EQ(teller->OrderNumber, 1);
    EXPECT_EQ(branch->OrderNumber, 2);
    EXPECT_EQ(teller->Column, 12);
    EXPECT_EQ(branch->FieldType, 2);
    const auto heading = back.IndexTestFields().item(QStringLiteral("HEADING"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->Literal, QStringLiteral("BRANCH"));
    EXPECT_EQ(heading->TestType, 4);
    EXPECT_TRUE(heading->TrueTest);
    EXPECT_EQ(heading->OrderNumber, 1);
}

} // namespace
} // namespace desk::test
