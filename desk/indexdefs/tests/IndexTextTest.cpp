// Text the server cannot store in the index dialogs: a master field's display prompt and an
// index test field's literal are refused with the character named and the focus on their
// box, and taken once mended.
#include "desk/common/tests/DeskTest.h"
#include "desk/indexdefs/frmIndexTestFieldEdit.h"
#include "desk/indexdefs/frmPrompt.h"
#include "desk/server/clsIndexTestField.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// Both tests follow one path: fill a dialog, press OK with a character the server's code page
// lacks, check the message, the focus and that the dialog is not accepted, then mend the text and
// press OK again. The shared helper checks the wording of the message.
class IndexTextTest : public DeskTest {
protected:
    // Looks at the latest box and builds the whole expected text. For "Literal" and U+2116 it
    // starts with "Literal:", quotes the character and ends its first sentence with "(U+2116)".
    void expectNamed(const char* field, const QString& character, const char* code) const
    {
        // Stops the helper here when no box was shown, since back() on an empty list is undefined.
        ASSERT_FALSE(boxes_->boxes().empty());
        EXPECT_EQ(boxes_->boxes().back().text,
                  QString::fromLatin1(field) +
                      QStringLiteral(": The server cannot store the character \"") + character +
                      QStringLiteral("\" (U+") + QString::fromLatin1(code) +
                      QStringLiteral("). Please remove or replace it."));
    }
};

TEST_F(IndexTextTest, ADisplayPromptTheCodePageLacksIsRefused)
{
    frmPrompt dialog;
    dialog.logic().setIndexField(QStringLiteral("ACCOUNT"));
    dialog.logic().setDisplayPrompt(QStringLiteral("Account"));
    ASSERT_TRUE(dialog.Load());
    // The window must be active before focusWidget() can name its box. The macro ends the test if
    // the helper fails, because a fatal failure inside a helper returns from the helper alone.
    ASSERT_NO_FATAL_FAILURE(showAndActivate(dialog));
    dialog.edtDisplayPrompt().setText(QStringLiteral("\u0421\u0447\u0451\u0442"));
    boxes_->answer(ui::vbOK);
    dialog.btnOK_Click();
    // The text holds four Cyrillic letters; the message names the first of them.
    expectNamed("Display Prompt", QStringLiteral("\u0421"), "0421");
    EXPECT_FALSE(dialog.logic().Ok());
    EXPECT_EQ(QApplication::focusWidget(), &dialog.edtDisplayPrompt());
    // Accented letters are accepted, so the rule is what the code page holds and not plain ASCII.
    // No further answer is queued, as this OK should show no box.
    dialog.edtDisplayPrompt().setText(QStringLiteral("Compte d\u00E9bit\u00E9"));
    dialog.btnOK_Click();
    EXPECT_TRUE(dialog.logic().Ok());
    EXPECT_EQ(dialog.logic().DisplayPrompt(), QStringLiteral("Compte d\u00E9bit\u00E9"));
    dialog.hide();
}

TEST_F(IndexTextTest, ATestFieldsLiteralTheCodePageLacksIsRefused)
{
    frmIndexTestFieldEdit test;
    test.logic().setFieldList({});
    test.logic().setIndexName(QStringLiteral("ACCOUNT"));
    ASSERT_TRUE(test.Load());
    ASSERT_NO_FATAL_FAILURE(showAndActivate(test));
    test.cbTestType().setCurrentIndex(3);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand to let the dialog react to the new test type.
    Q_EMIT test.cbTestType().activated(3);
    type(test.edtFieldName(), QStringLiteral("mark"));
    // The other boxes get valid values, so the literal is the one thing that can be refused. The
    // later OK, with the literal alone changed, confirms this.
    for (QLineEdit* box : {&test.edtRow(), &test.edtColumn(), &test.edtLength()})
        box->setText(QStringLiteral("1"));
    test.edtLiteral().setText(QStringLiteral("\u2116 TOTAL"));
    boxes_->answer(ui::vbOK);
    test.btnOK().click();
    expectNamed("Literal", QStringLiteral("\u2116"), "2116");
    EXPECT_FALSE(test.logic().Ok());
    EXPECT_EQ(QApplication::focusWidget(), &test.edtLiteral());
    test.edtLiteral().setText(QStringLiteral("No TOTAL"));
    test.btnOK().click();
    EXPECT_TRUE(test.logic().Ok());
    EXPECT_EQ(test.logic().IndexTestFieldCls()->Literal, QStringLiteral("No TOTAL"));
    test.hide();
}

} // namespace
} // namespace desk::test
