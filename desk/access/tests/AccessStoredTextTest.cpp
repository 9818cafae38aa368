// Text the server cannot store, in the access dialogs over the stand-in server: a page
// access group's description, an access group's description edited with its members, a
// security field's description and a security field value are refused with the character
// named and the focus on their box, and stored once mended; the boxes take no more than
// the records hold.
#include "desk/access/frmAccessGroupMembers.h"
#include "desk/access/frmNewAccessGroup.h"
#include "desk/access/frmSecurityFieldValueEdit.h"
#include "desk/access/frmSecurityFields.h"
#include "desk/access/tests/AccessDemoTest.h"
#include "desk/common/BoxWidth.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// "Отдел" (department), which Windows-1252 has no letter of.
const QString kCyrillic = QStringLiteral("\u041E\u0442\u0434\u0435\u043B");

class AccessStoredTextTest : public AccessDemoTest {
protected:
    // The last box named the field and the first Cyrillic letter.
    void expectRefused(const char* field) const
    {
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text,
                  QString::fromLatin1(field) +
                      QStringLiteral(": The server cannot store the character \"\u041E\" (U+041E). "
                                     "Please remove or replace it."));
    }
};

TEST_F(AccessStoredTextTest, ANewGroupsDescriptionIsCheckedBeforeTheGroupIsCreated)
{
    frmSecurityGroupNew dialog;
    dialog.setServer(server_);
    ASSERT_NO_FATAL_FAILURE(showAndActivate(dialog));
    dialog.edtGroupName().setText(QStringLiteral("AUDIT"));
    dialog.edtDescription().setText(kCyrillic + QStringLiteral(" audit"));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    expectRefused("Description");
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtDescription());
    EXPECT_EQ(dialog.edtDescription().selectedText(), QStringLiteral("\u041E"));
    EXPECT_FALSE(dialog.Ok());
    bool created = false;
    demo_.server().inspect([&](testserver::ServerState& s) {
        created = testserver::findGroup(s.catalogue.security.securityGroups, "AUDIT") != nullptr;
    });
    EXPECT_FALSE(created);
    dialog.edtDescription().setText(QStringLiteral("Audit d\u00E9partement"));
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(group("AUDIT").description, "Audit d\xE9partement");
}

TEST_F(AccessStoredTextTest, AMembersDialogsDescriptionIsCheckedBeforeTheGroupIsStored)
{
    frmSecurityGroupUserMaint dialog;
    dialog.setServer(server_);
    dialog.setGroupName(QStringLiteral("PAYVIEW"));
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(boxLimit(dialog.edtDescription()), 30);
    dialog.edtDescription().setText(kCyrillic);
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    expectRefused("Description");
    EXPECT_FALSE(dialog.Ok());
    EXPECT_EQ(group("PAYVIEW").description, "Payroll readers");
    dialog.edtDescription().setText(QStringLiteral("Payroll readers \u20AC"));
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(group("PAYVIEW").description, "Payroll readers \x80");
}

TEST_F(AccessStoredTextTest, ASecurityFieldAndAValueAreCheckedAndLimitedToTheirRecords)
{
    frmSecurityFieldEdit field;
    field.logic().setSecurityFieldColl({QStringLiteral("REGION")});
    ASSERT_TRUE(field.Load());
    EXPECT_EQ(boxLimit(field.edtFieldName()), 30);
    EXPECT_EQ(boxLimit(field.edtDescription()), 30);
    field.edtFieldName().setText(QStringLiteral("BRANCH"));
    field.edtDescription().setText(kCyrillic);
    boxes_->answer(ui::vbOK);
    field.btnOk_Click();
    expectRefused("Description");
    EXPECT_FALSE(field.Ok());
    field.edtDescription().setText(QStringLiteral("Branch"));
    field.btnOk_Click();
    EXPECT_TRUE(field.Ok());

    frmSecurityFieldValueEdit value;
    value.setServer(server_);
    value.setSecurityFieldValueColl({{"REGION", {}, "NORTH", {}}});
    ASSERT_TRUE(value.Load());
    EXPECT_EQ(boxLimit(value.edtValue()), 30);
    value.edtValue().setText(kCyrillic);
    boxes_->answer(ui::vbOK);
    value.btnOk_Click();
    expectRefused("Value");
    EXPECT_FALSE(value.Ok());
    value.edtValue().setText(QStringLiteral("M\u00DCNCHEN"));
    value.btnOk_Click();
    EXPECT_TRUE(value.Ok());
    EXPECT_EQ(value.Value(), QStringLiteral("M\u00DCNCHEN"));
}

} // namespace
} // namespace desk::test
