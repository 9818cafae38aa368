/*
 * Asks for a number of versions and closes with OK only when the logic accepts the typed text.
 * Keys are filtered while typing, and the whole text is checked again at OK. A refusal shows its
 * box and returns the focus to the field, leaving the dialog open.
 */
#include "desk/indexdefs/frmVersionsToKeep.h"
#include "desk/common/BoxWidth.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/Common.h"
#include "platform/ui/KeyFilter.h"

#include "desk/indexdefs/ui_frmVersionsToKeep.h"

#include <QKeyEvent>
#include <QPushButton>

namespace desk {

frmVersionsToKeep::frmVersionsToKeep(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmVersionsToKeep>())
{
    ui_->setupUi(this);
    setBoxWidth(*ui_->edtVersionsToKeep, boxWidth(widths::VersionsToKeep, 10));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The filter judges one key at a time, so it cannot tell whether the finished text is
    // acceptable, for example when the box is empty; that is left to the logic at OK.
    ui::installTextFilter(ui_->edtVersionsToKeep, ui::acceptKeysOnly([](ui::KeyAscii key) {
                              return Common::IsDecimalKey(key);
                          }));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
}

frmVersionsToKeep::~frmVersionsToKeep() = default;

void frmVersionsToKeep::btnOK_Click()
{
    if (const auto refused = logic_.OK(ui_->edtVersionsToKeep->text())) {
        ui::MsgBox(refused->text, refused->style, refused->title, this);
        ui_->edtVersionsToKeep->setFocus();
        return;
    }
    accept();
}

void frmVersionsToKeep::keyPressEvent(QKeyEvent* event)
{
    runCommand(this, [&] {
        // Swallowing Esc here keeps QDialog from rejecting, so that key does not act as Cancel.
        if (event->key() == Qt::Key_Escape) return event->accept();
        QDialog::keyPressEvent(event);
    });
}

QLineEdit& frmVersionsToKeep::edtVersionsToKeep() const
{
    return *ui_->edtVersionsToKeep;
}
QPushButton& frmVersionsToKeep::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmVersionsToKeep::btnCancel() const
{
    return *ui_->btnCancel;
}

} // namespace desk
