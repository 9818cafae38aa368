/*
 * Moves an item editor's texts between its widgets and an ExportEditTexts value, and keeps the row
 * and literal boxes enabled in step with level and type. setUp has to run before show, because
 * show picks a position in the type list that setUp fills. For the same reason showTypes belongs
 * before show: refilling the list loses the chosen position.
 */
#include "desk/export/ExportEditBoxes.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/OptionButtons.h"
#include "desk/export/ExportCodes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace desk {

void ExportEditBoxes::setUp() const
{
    type->clear();
    type->addItems(ExportCodes::TypeListTexts());
    // The handlers copy the struct, which is only widget pointers, so they do not depend on the
    // ExportEditBoxes object that set them up.
    QObject::connect(page, &QRadioButton::clicked, page, guarded(page, [*this] { applyRules(); }));
    QObject::connect(detail, &QRadioButton::clicked, detail,
                     guarded(detail, [*this] { applyRules(); }));
    QObject::connect(type, &QComboBox::activated, type, guarded(type, [*this] { applyRules(); }));
}

void ExportEditBoxes::showTypes(const QStringList& rows) const
{
    type->clear();
    type->addItems(rows);
}

void ExportEditBoxes::show(const ExportEditTexts& texts) const
{
    showWhole(*name, texts.name);
    row->setText(texts.row);
    column->setText(texts.column);
    length->setText(texts.length);
    chooseOption(*(texts.detail ? detail : page));
    type->setCurrentIndex(texts.typePosition);
    showWhole(*literal, texts.literal);
    // Setting the index in code emits no activated, so the rules are applied here directly.
    applyRules();
}

ExportEditTexts ExportEditBoxes::read() const
{
    return {name->text(),        row->text(),          column->text(), length->text(),
            detail->isChecked(), type->currentIndex(), literal->text()};
}

void ExportEditBoxes::applyRules() const
{
    // A disabled row box keeps its text, and read still returns it for a detail field.
    row->setEnabled(page->isChecked());
    rowLabel->setEnabled(row->isEnabled());
    // An empty list has index -1, which leaves the literal off.
    const bool on = literalEnabled(type->currentIndex());
    literal->setEnabled(on);
    literalLabel->setEnabled(on);
}

void ExportEditBoxes::focus(const ExportEditRefusal& refusal) const
{
    // With no box to blame, the focus stays where it is.
    if (!refusal.focus) return;
    QLineEdit* box = nullptr;
    switch (*refusal.focus) {
    case ExportEditBox::Name: box = name; break;
    case ExportEditBox::Row: box = row; break;
    case ExportEditBox::Column: box = column; break;
    case ExportEditBox::Length: box = length; break;
    case ExportEditBox::Literal: box = literal; break;
    }
    if (refusal.selectName) name->selectAll();
    box->setFocus();
}

} // namespace desk
