// The server registration dialog refuses a name or address the code page cannot carry (the
// registrations keep Windows-1252 text): the character is named, the focus goes to its
// box, nothing is registered, and the registration goes through once the text is mended.
#include "desk/server/CreateObject.h"
#include "desk/server/ServerCollection.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/logon/frmNetworkRegisterServer.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class RegisterServerTextTest : public DeskTest {
protected:
    FakeClientFactory fakeClients_{script_};
    ServerCollection servers_;
};

TEST_F(RegisterServerTextTest, ANameOrAddressTheCodePageLacksIsRefusedUntilMended)
{
    frmNetworkRegisterServer dialog;
    dialog.setServerCollection(&servers_);
    ASSERT_TRUE(dialog.Load());
    ASSERT_NO_FATAL_FAILURE(showAndActivate(dialog));
    dialog.edtName().setText(QStringLiteral("\u0421\u0415\u0420\u0412\u0415\u0420"));
    dialog.edtAddress().setText(QStringLiteral("\u0161ef.example\u2024"));
    boxes_->answer(ui::vbOK).answer(ui::vbOK);
    dialog.btnAdd_Click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("The server cannot store the character \"\u0421\" (U+0421). "
                             "Please remove or replace it."));
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtName());
    EXPECT_EQ(dialog.edtName().selectedText(), QStringLiteral("\u0421"));
    EXPECT_TRUE(script_->registrations.empty());

    // The name mended, the address is next; its s with caron is in the code page, the one
    // dot leader is not.
    dialog.edtName().setText(QStringLiteral("SERVER"));
    dialog.btnAdd_Click();
    ASSERT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_TRUE(boxes_->boxes()[1].text.contains(QStringLiteral("(U+2024)")));
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtAddress());
    EXPECT_TRUE(script_->registrations.empty());

    dialog.edtAddress().setText(QStringLiteral("\u0161ef.example"));
    dialog.btnAdd_Click();
    EXPECT_EQ(boxes_->boxes().size(), 2u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(script_->registrations.count(QStringLiteral("SERVER")), 1u);
    EXPECT_EQ(script_->registrations[QStringLiteral("SERVER")].address,
              QStringLiteral("\u0161ef.example"));
}

} // namespace
} // namespace desk::test
