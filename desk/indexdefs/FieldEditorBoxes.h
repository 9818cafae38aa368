#pragma once
// The controls both field editors share and their wiring: the name box and the index combo
// with the name key filter, the decimal key filter of the row, column and length boxes,
// whole text selected on entering a box, the row enabled at page level only, and the focus
// and box of a refused OK.
#include "desk/indexdefs/FieldEditorLogic.h"

#include <QObject>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace desk {

struct FieldEditorControls {
    QLineEdit* edtFieldName;
    QComboBox* cbIndexName;
    QLabel* lblIndexName;
    QLabel* lblRow;
    QLineEdit* edtRow;
    QLineEdit* edtColumn;
    QLineEdit* edtLength;
    QRadioButton* optPageLevel;
    QRadioButton* optDetailLevel;
    QWidget* literal; // the literal box, or null
};

class FieldEditorBoxes : public QObject {
public:
    FieldEditorBoxes(QDialog& dialog, const FieldEditorControls& controls);

    // Shows what load gives for the shared controls.
    void show(const FieldLoad& load);
    // The shared part of what the user entered.
    [[nodiscard]] FieldEntry entry() const;
    // Row box and label enabled exactly at page level.
    void levelChanged();
    // Shows a refused OK's box and moves the focus.
    void refuse(const FieldOkAnswer& answer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& dialog_;
    FieldEditorControls c_;
};

// The name key filter: capitals, and only what IsNameKey takes (and a space where
// `spaces`); also for text pasted into the box.
void installNameKeys(QLineEdit* box, bool spaces);

} // namespace desk
