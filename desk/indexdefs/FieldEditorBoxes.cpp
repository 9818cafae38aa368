/*
 * Runs the boxes that field editor dialogs have in common: it fills them from a loaded field,
 * collects them into an entry, and shows a refusal with the focus on the box concerned. Keys are
 * filtered as they are typed, and pasted text is corrected after it arrives, by the same character
 * rule. The controls belong to the dialog; this object only works on them and must be built before
 * show is called.
 */
#include "desk/indexdefs/FieldEditorBoxes.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/Common.h"
#include "desk/common/OptionButtons.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <memory>

namespace desk {

namespace {

// A name character as the key filter leaves it: its capital, or nothing when refused.
std::optional<QChar> nameCharacter(QChar typed, bool spaces)
{
    // Capitals come first, so the rule below is asked about the character that would really be
    // stored.
    const QChar upper = typed.toUpper();
    if (upper == QLatin1Char(' ')) return spaces ? std::optional<QChar>(upper) : std::nullopt;
    // A capital can lie outside the single-byte range even when the typed letter does not: "ÿ"
    // becomes U+0178. The range is tested first, so the narrowing cast cannot turn such a
    // character into another one.
    if (upper.unicode() > 0xFF || !Common::IsNameKey(static_cast<std::int16_t>(upper.unicode())))
        return std::nullopt;
    return upper;
}

// Text that arrives by pasting passes the key filter's rule too: the inserted part is
// upper-cased and stripped of what a key would not have typed, with a beep. The text the
// box was given (a preset such as "IF:3-10-8") is left as it came.
void guardPastedText(QLineEdit* box, bool spaces)
{
    // Both handlers share these two texts, which live as long as the connections do.
    auto last = std::make_shared<QString>(box->text());
    auto beforeLast = std::make_shared<QString>(*last);
    QObject::connect(box, &QLineEdit::textChanged, box,
                     guarded(box, [last, beforeLast](const QString& text) {
                         *beforeLast = *last;
                         *last = text;
                     }));
    QObject::connect(box, &QLineEdit::textEdited, box,
                     guarded(box, [box, last, beforeLast, spaces](const QString& text) {
                         // The text before the edit is needed. If textChanged has already recorded
                         // the new text, that is the older of the two; otherwise it is still the
                         // last one.
                         const QString base = *last == text ? *beforeLast : *last;
                         qsizetype prefix = 0;
                         // What the old and new texts share at both ends was not inserted. Pasting
                         // "x-1" into "AB" after the A gives "Ax-1B": prefix 1, suffix 1, inserted
                         // "x-1". The result is "AX1B" with the cursor at 3.
                         while (prefix < base.size() && prefix < text.size() &&
                                base[prefix] == text[prefix])
                             ++prefix;
                         qsizetype suffix = 0;
                         // The suffix may not run into the prefix. Without this limit, going from
                         // "AA" to "AAA" would count the same letters twice.
                         while (suffix < base.size() - prefix && suffix < text.size() - prefix &&
                                base[base.size() - 1 - suffix] == text[text.size() - 1 - suffix])
                             ++suffix;
                         const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
                         QString kept;
                         for (const QChar c : inserted)
                             if (const auto accepted = nameCharacter(c, spaces)) kept += *accepted;
                         if (kept == inserted) return;
                         // A mere change to capitals keeps the length and stays silent; only
                         // dropped characters beep.
                         if (kept.size() != inserted.size()) ui::Beep();
                         // setText raises textChanged but not textEdited, so this handler does not
                         // call itself.
                         box->setText(text.left(prefix) + kept + text.right(suffix));
                         box->setCursorPosition(static_cast<int>(prefix + kept.size()));
                     }));
}

} // namespace

void installNameKeys(QLineEdit* box, bool spaces)
{
    ui::installKeyPressFilter(box, guarded(box, [spaces](ui::KeyAscii& key) {
                                  // Backspace arrives as a key too and must pass, or the user
                                  // could not delete.
                                  if (key == 8) return;
                                  const auto accepted =
                                      nameCharacter(QChar(static_cast<char16_t>(key)), spaces);
                                  if (!accepted) {
                                      key = 0;
                                      ui::Beep();
                                      return;
                                  }
                                  key = static_cast<ui::KeyAscii>(accepted->unicode());
                              }));
    guardPastedText(box, spaces);
}

// The dialog is the parent, so this object is deleted with it and the reference to it stays good.
FieldEditorBoxes::FieldEditorBoxes(QDialog& dialog, const FieldEditorControls& controls)
    : QObject(&dialog), dialog_(dialog), c_(controls)
{
    installNameKeys(c_.edtFieldName, true);
    // An index name typed into the combo is taken as the definition editor takes one: no
    // blanks, no more than an index name holds.
    if (QLineEdit* typed = c_.cbIndexName->lineEdit()) {
        installNameKeys(typed, false);
        setBoxWidth(*typed, boxWidth(widths::IndexName));
    }
    for (QLineEdit* number : {c_.edtRow, c_.edtColumn, c_.edtLength})
        ui::installKeyPressFilter(
            number, ui::acceptKeysOnly([](ui::KeyAscii key) { return Common::IsDecimalKey(key); }));
    for (QLineEdit* box : {c_.edtFieldName, c_.edtRow, c_.edtColumn, c_.edtLength})
        box->installEventFilter(this);
    for (QRadioButton* level : {c_.optPageLevel, c_.optDetailLevel})
        onClicked(level, this, [this] { levelChanged(); });
}

void FieldEditorBoxes::show(const FieldLoad& load)
{
    if (!load.caption.isEmpty()) dialog_.setWindowTitle(load.caption);
    c_.cbIndexName->setVisible(load.comboShown);
    c_.lblIndexName->setVisible(!load.comboShown);
    c_.lblIndexName->setText(load.indexLabel);
    c_.cbIndexName->clear();
    c_.cbIndexName->addItems(load.indexNames);
    // Qt selects the first item when an empty combo is filled. Clearing the index and the text
    // makes the user choose, rather than accept the first name unnoticed.
    c_.cbIndexName->setCurrentIndex(-1);
    c_.cbIndexName->setEditText(QString());
    showWhole(*c_.edtFieldName, load.entry.name);
    c_.edtRow->setText(load.entry.row);
    c_.edtColumn->setText(load.entry.column);
    c_.edtLength->setText(load.entry.length);
    chooseOption(*(load.entry.detail ? c_.optDetailLevel : c_.optPageLevel));
    // Called directly, because the connection reacts to clicks and the level was set here from
    // code.
    levelChanged();
}

FieldEntry FieldEditorBoxes::entry() const
{
    FieldEntry entry;
    entry.name = c_.edtFieldName->text();
    entry.indexName = c_.cbIndexName->currentText();
    entry.row = c_.edtRow->text();
    entry.column = c_.edtColumn->text();
    entry.length = c_.edtLength->text();
    entry.detail = c_.optDetailLevel->isChecked();
    return entry;
}

void FieldEditorBoxes::levelChanged()
{
    // A detail field needs no row, so the box is greyed but keeps its text.
    const bool page = c_.optPageLevel->isChecked();
    c_.edtRow->setEnabled(page);
    c_.lblRow->setEnabled(page);
}

void FieldEditorBoxes::refuse(const FieldOkAnswer& answer)
{
    if (answer.box) ui::MsgBox(answer.box->text, answer.box->style, answer.box->title, &dialog_);
    QWidget* focus = nullptr;
    switch (answer.focus) {
    case FieldFocus::Name: focus = c_.edtFieldName; break;
    case FieldFocus::IndexCombo: focus = c_.cbIndexName; break;
    case FieldFocus::Row: focus = c_.edtRow; break;
    case FieldFocus::Column: focus = c_.edtColumn; break;
    case FieldFocus::Length: focus = c_.edtLength; break;
    case FieldFocus::Literal: focus = c_.literal; break;
    case FieldFocus::None: break;
    }
    // Moved after the message box has closed. There is nothing to move to when the answer names no
    // box or the dialog gave no literal control.
    if (focus) focus->setFocus();
}

// Entering a box selects its whole text, also when it is entered by the mouse.
bool FieldEditorBoxes::eventFilter(QObject* watched, QEvent* event)
{
    return guarded(this, [&]() -> bool {
        // On a mouse click the focus arrives before the press sets the cursor, which would undo a
        // selection made now. The zero timer selects once that event is done, and is dropped if
        // the box is gone by then.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return QObject::eventFilter(watched, event);
    })();
}

} // namespace desk
