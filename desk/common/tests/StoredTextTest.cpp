// The one check of text the server stores: which character of a text Windows-1252 lacks,
// the box that names it, and the widget check that shows the box, moves the focus and
// selects the character in a line edit, an editable combo box or a plain text edit.
#include "desk/common/StoredText.h"
#include "desk/common/tests/DeskTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

TEST(StoredText, TheFirstCharacterTheCodePageLacksIsFoundWhole)
{
    const struct {
        QString text;
        QString character;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("Caf\u00E9 \u20AC \u0160 \u0178 \u2122"), QString()},
        // The five bytes the code page leaves undefined keep their own value both ways.
        {QStringLiteral("\u0081\u008D\u008F\u0090\u009D"), QString()},
        {QStringLiteral("\u0141ukasz \u017B\u00F3\u0142\u0107"), QStringLiteral("\u0141")},
        {QStringLiteral("/home/clerk/\u041E\u0442\u0447\u0451\u0442\u044B/"),
         QStringLiteral("\u041E")},
        {QStringLiteral("a\U0001F600b"), QStringLiteral("\U0001F600")},
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), QString(QChar(0xD800))},
        {QStringLiteral("x\u0080"), QStringLiteral("\u0080")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(unstorableCharacter(c.text), c.character);
        EXPECT_EQ(storable(c.text), c.character.isEmpty());
    }
    EXPECT_EQ(unstorableTextBox(QStringLiteral("\U0001F600")).text,
              QStringLiteral("The server cannot store the character \"\U0001F600\" (U+1F600). "
                             "Please remove or replace it."));
    EXPECT_EQ(unstorableTextBox(QStringLiteral("\u0141")).style, ui::vbOKOnly | ui::vbExclamation);
}

TEST(StoredText, ALogicsCheckAnswersTheFirstFieldInItsOrder)
{
    enum class Field { A, B, C };
    EXPECT_FALSE(firstUnstorable<Field>({{Field::A, QStringLiteral("x")}}));
    const auto refused = firstUnstorable<Field>({{Field::A, QStringLiteral("fine")},
                                                 {Field::B, QStringLiteral("\u03A9")},
                                                 {Field::C, QStringLiteral("\u0416")}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->first, Field::B);
    EXPECT_TRUE(refused->second.text.contains(QStringLiteral("\"\u03A9\"")));
}

class StoredTextBoxesTest : public DeskTest {};

TEST_F(StoredTextBoxesTest, TheFirstBoxRefusedShowsTheBoxTakesTheFocusAndSelectsTheCharacter)
{
    QWidget owner;
    auto* line = new QLineEdit(QStringLiteral("plain"), &owner);
    auto* combo = new QComboBox(&owner);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("AB\u0416*.TXT"));
    auto* plain = new QPlainTextEdit(QStringLiteral("one\ntwo \U0001F600"), &owner);
    EXPECT_FALSE(refuseUnstorableText({line}, &owner));
    EXPECT_TRUE(boxes_->boxes().empty());

    boxes_->answer(ui::vbOK);
    EXPECT_TRUE(refuseUnstorableText({line, nullptr, combo, plain}, &owner));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.contains(QStringLiteral("\"\u0416\" (U+0416)")));
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("\u0416"));

    combo->setEditText(QStringLiteral("AB*.TXT"));
    boxes_->answer(ui::vbOK);
    EXPECT_TRUE(refuseUnstorableText({line, combo, plain}, &owner));
    EXPECT_EQ(plain->textCursor().selectedText(), QStringLiteral("\U0001F600"));
}

} // namespace
} // namespace desk::test
