#pragma once
// The detail boxes both item editors hold (row, column, length, level, type, literal),
// shown and read one way.
#include "desk/export/ExportEditTexts.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace desk {

struct ExportEditBoxes {
    QLineEdit* name;
    QLineEdit* row;
    QLabel* rowLabel;
    QLineEdit* column;
    QLineEdit* length;
    QRadioButton* page;
    QRadioButton* detail;
    QComboBox* type;
    QLineEdit* literal;
    QLabel* literalLabel;

    // Fills the type list with the 22 texts, and wires the level and type rules.
    void setUp() const;
    // The type list as an editor offers it for an item loaded with a type it lacks.
    void showTypes(const QStringList& rows) const;
    void show(const ExportEditTexts& texts) const;
    [[nodiscard]] ExportEditTexts read() const;
    // The row follows the level, the literal the type.
    void applyRules() const;
    // Carries out a refusal: the focus (and the selected name), after the box was shown.
    void focus(const ExportEditRefusal& refusal) const;
};

} // namespace desk
