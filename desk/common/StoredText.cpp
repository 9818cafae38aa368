#include "desk/common/StoredText.h"

#include "platform/win/CodePage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace desk {

namespace {

// Where the character starts in the text, or -1.
qsizetype unstorableAt(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // No character maps to NUL but NUL, so it stands for "no byte".
        if (unit != 0 && win::unicodeToAnsi(unit, '\0') == '\0') return i;
    }
    return -1;
}

qsizetype characterLength(const QString& text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()
               ? 2
               : 1;
}

QString boxText(QWidget* box)
{
    if (const auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (const auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
    if (const auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    return QString();
}

void selectIn(QWidget* box, qsizetype at, qsizetype length)
{
    QLineEdit* line = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box)) line = combo->lineEdit();
    if (line) {
        line->setSelection(static_cast<int>(at), static_cast<int>(length));
        return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(static_cast<int>(at));
        cursor.setPosition(static_cast<int>(at + length), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

} // namespace

QString unstorableCharacter(const QString& text)
{
    const qsizetype at = unstorableAt(text);
    return at < 0 ? QString() : text.mid(at, characterLength(text, at));
}

ui::MessageBoxRequest unstorableTextBox(const QString& character)
{
    return {QStringLiteral("The server cannot store the character \"") + character +
                QStringLiteral("\" (U+") +
                QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0') +
                QStringLiteral("). Please remove or replace it."),
            ui::vbOKOnly | ui::vbExclamation, QString()};
}

bool refuseUnstorableText(std::initializer_list<QWidget*> boxes, QWidget* owner)
{
    for (QWidget* box : boxes) {
        if (!box) continue;
        const QString text = boxText(box);
        const qsizetype at = unstorableAt(text);
        if (at < 0) continue;
        const qsizetype length = characterLength(text, at);
        const ui::MessageBoxRequest refusal = unstorableTextBox(text.mid(at, length));
        ui::MsgBox(refusal.text, refusal.style, refusal.title, owner);
        box->setFocus();
        selectIn(box, at, length);
        return true;
    }
    return false;
}

} // namespace desk
