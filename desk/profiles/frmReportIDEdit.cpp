/*
 * Moves texts between the four entry boxes and the logic, which holds the record and checks the
 * numbers and the name's uniqueness. Load fills the boxes from the logic's texts, and the OK
 * button hands their current texts back. The dialog is accepted only when nothing is refused;
 * otherwise it stays open.
 */
#include "desk/profiles/frmReportIDEdit.h"

#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/StoredText.h"
#include "desk/profiles/ProfileForms.h"

#include "desk/profiles/ui_frmReportIDEdit.h"

namespace desk {

frmReportIDEdit::frmReportIDEdit(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmReportIDEdit>())
{
    ui_->setupUi(this);
    // This replaces the whole set of window flags, so the title bar and close button have to be
    // named along with the fixed size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The width comes from the same widths::ReportIdName that the logic's OK checks the name
    // against, so box and check change together.
    setBoxWidth(*ui_->edtFieldName, frmReportIDEditLogic::kNameWidth);
    setBoxWidth(*ui_->edtLength, frmReportIDEditLogic::kLengthWidth);
    installProfileNameBox(ui_->edtFieldName);
    for (QLineEdit* number : {ui_->edtRow, ui_->edtColumn, ui_->edtLength})
        installProfileNumberBox(number);
    for (QLineEdit* box : {ui_->edtFieldName, ui_->edtRow, ui_->edtColumn, ui_->edtLength})
        selectAllOnEntry(box);
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
frmReportIDEdit::~frmReportIDEdit() = default;

void frmReportIDEdit::Load()
{
    logic_.Load();
    setWindowTitle(logic_.Caption());
    showWhole(*ui_->edtFieldName, logic_.NameText());
    showWhole(*ui_->edtRow, logic_.RowText());
    showWhole(*ui_->edtColumn, logic_.ColumnText());
    showWhole(*ui_->edtLength, logic_.LengthText());
}

void frmReportIDEdit::btnOK_Click()
{
    if (refuseUnstorableText({ui_->edtFieldName}, this)) return;
    using Box = frmReportIDEditLogic::Box;
    const auto refused = logic_.OK(ui_->edtFieldName->text(), ui_->edtRow->text(),
                                   ui_->edtColumn->text(), ui_->edtLength->text());
    if (!refused) {
        accept();
        return;
    }
    showBox(refused->box, this);
    switch (refused->focus) {
    case Box::Name: ui_->edtFieldName->setFocus(); break;
    case Box::Row: ui_->edtRow->setFocus(); break;
    case Box::Column: ui_->edtColumn->setFocus(); break;
    case Box::Length: ui_->edtLength->setFocus(); break;
    }
}

// This and the accessors below hand out the dialog's own widgets, so a reference is good only
// while the dialog lives.
QLineEdit& frmReportIDEdit::edtFieldName() const
{
    return *ui_->edtFieldName;
}
QLineEdit& frmReportIDEdit::edtRow() const
{
    return *ui_->edtRow;
}
QLineEdit& frmReportIDEdit::edtColumn() const
{
    return *ui_->edtColumn;
}
QLineEdit& frmReportIDEdit::edtLength() const
{
    return *ui_->edtLength;
}
QPushButton& frmReportIDEdit::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmReportIDEdit::btnCancel() const
{
    return *ui_->btnCancel;
}

} // namespace desk
