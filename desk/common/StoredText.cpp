/*
 * Refuses text or passwords the server cannot store, box by box in the order given, and stops at
 * the first refusal. Each box is first given the composed form of its text, which is read back and
 * searched for a character without a byte. For ordinary text a width check follows. A refusal
 * shows its message, then moves the focus to the box; only ordinary text also gets the offending
 * part selected.
 */
#include "desk/common/StoredText.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/PlainTextBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace desk {

namespace {

void setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        // A combo box that is not editable keeps its text, which comes from its list.
        if (combo->isEditable()) combo->setEditText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->setPlainText(text);
    }
}

QString boxText(QWidget* box)
{
    if (const auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (const auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
    if (const auto* plain = qobject_cast<QPlainTextEdit*>(box)) return typedText(*plain);
    return QString();
}

// The box's text in its stored form, which the box is given first. Only a box whose text
// changes is set: setting one moves its cursor.
QString storedBoxText(QWidget* box)
{
    const QString text = boxText(box);
    const QString stored = storedForm(text);
    if (stored == text) return text;
    setBoxText(box, stored);
    // Read back rather than returned from `stored`, since the box may hold something else than it
    // was given (a line edit cuts at its maximum length), and callers select by positions in this
    // text.
    return boxText(box);
}

void selectIn(QWidget* box, qsizetype at, qsizetype length)
{
    QLineEdit* line = qobject_cast<QLineEdit*>(box);
    // A combo box that is not editable has no line edit, so `line` stays null and nothing is
    // selected.
    if (auto* combo = qobject_cast<QComboBox*>(box)) line = combo->lineEdit();
    if (line) {
        line->setSelection(static_cast<int>(at), static_cast<int>(length));
        return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = plain->textCursor();
        // The first call moves cursor and anchor to the start; KeepAnchor then leaves the anchor
        // there, so the range between them is selected.
        cursor.setPosition(static_cast<int>(at));
        cursor.setPosition(static_cast<int>(at + length), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

} // namespace

ui::MessageBoxRequest unstorableTextBox(const QString& character, const QString& field)
{
    // With field "Name" and character U+0141 the text starts "Name: The server cannot store the
    // character" and gives "(U+0141)" after the character; without a field the prefix is left out.
    return {(field.isEmpty() ? QString() : field + QStringLiteral(": ")) +
                QStringLiteral("The server cannot store the character \"") + character +
                QStringLiteral("\" (") + codePointText(character) +
                QStringLiteral("). Please remove or replace it."),
            ui::vbOKOnly | ui::vbExclamation, QString()};
}

ui::MessageBoxRequest unstorablePasswordBox()
{
    return {QStringLiteral("The password holds a character the server cannot store. Please "
                           "use only letters, digits and signs of Western European text."),
            ui::vbOKOnly | ui::vbExclamation, QString()};
}

bool refuseUnstorablePassword(std::initializer_list<QWidget*> boxes, QWidget* owner)
{
    for (QWidget* box : boxes) {
        if (!box) continue;
        if (unstorableAt(storedBoxText(box)) < 0) continue;
        const ui::MessageBoxRequest refusal = unstorablePasswordBox();
        ui::MsgBox(refusal.text, refusal.style, refusal.title, owner);
        box->setFocus();
        return true;
    }
    return false;
}

bool refuseUnstorableText(std::initializer_list<QWidget*> boxes, QWidget* owner)
{
    // The explicit vector picks the other overload; passing `boxes` on as it is would call this
    // function again without end.
    return refuseUnstorableText(std::vector<QWidget*>(boxes), owner);
}

bool refuseUnstorableText(const std::vector<QWidget*>& boxes, QWidget* owner)
{
    for (QWidget* box : boxes) {
        if (!box) continue;
        const QString text = storedBoxText(box);
        if (const qsizetype at = unstorableAt(text); at >= 0) {
            // Two units for a surrogate pair, so that message and selection take the whole
            // character and not half of it.
            const qsizetype length = characterLength(text, at);
            const ui::MessageBoxRequest refusal =
                unstorableTextBox(text.mid(at, length), boxCaption(*box));
            ui::MsgBox(refusal.text, refusal.style, refusal.title, owner);
            box->setFocus();
            selectIn(box, at, length);
            return true;
        }
        // A text longer than its field, which no limit of the box stopped (set from code, a
        // default, a browsed path), would reach the server cut: it is refused too, the part
        // beyond the field's width selected.
        int at = 0;
        int length = 0;
        if (const auto refusal = boxRefusal(*box, at, length)) {
            ui::MsgBox(refusal->text, refusal->style, refusal->title, owner);
            box->setFocus();
            selectIn(box, at, length);
            return true;
        }
    }
    return false;
}

} // namespace desk
