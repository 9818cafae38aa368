/*
 * Collects the text of one new note entry and hands it back, formatted, through retNote. The owner
 * sets the user first, runs the dialog and then reads retNote; an empty one means that nothing is
 * to be added.
 */
#include "desk/reportwin/frmAnnotationNew.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/PlainTextBox.h"
#include "desk/reportwin/NoteLook.h"
#include "desk/reportwin/frmAnnotationLogic.h"
#include "desk/reportwin/ui_frmAnnotationNew.h"
#include "platform/ui/MessageBox.h"

#include <QKeyEvent>

namespace desk {

frmAnnotationNew::frmAnnotationNew(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmAnnotationNew>())
{
    ui_->setupUi(this);
    applyDesignedNoteLook(*ui_->edtAnnotation);
    onClicked(ui_->btnAddAnnotation, this, [this] { btnAddAnnotation_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

frmAnnotationNew::~frmAnnotationNew() = default;

void frmAnnotationNew::btnAddAnnotation_Click()
{
    // Cleared first so that a refused attempt cannot leave an entry behind for the owner to pick
    // up.
    retNote_.clear();
    const NewNoteAnswer answer =
        addAnnotation(user_, typedText(*ui_->edtAnnotation), QDateTime::currentDateTime());
    if (!answer.refusal.isEmpty()) {
        (void)ui::MsgBox(answer.refusal, ui::vbOKOnly);
        // The dialog stays open with the typed text, so the user can correct it and try again.
        return;
    }
    retNote_ = answer.retNote;
    hide();
    done(QDialog::Accepted);
}

void frmAnnotationNew::btnCancel_Click()
{
    // The owner judges by retNote, so it must be empty here. The note window also calls this to
    // end the dialog from outside.
    retNote_.clear();
    hide();
    done(QDialog::Rejected);
}

void frmAnnotationNew::keyPressEvent(QKeyEvent* event)
{
    runCommand(this, [&] {
        // QDialog would reject the dialog on this key and lose the typed text, so the key is
        // consumed here.
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

QPlainTextEdit& frmAnnotationNew::edtAnnotation() const
{
    return *ui_->edtAnnotation;
}
QPushButton& frmAnnotationNew::btnAddAnnotation() const
{
    return *ui_->btnAddAnnotation;
}
QPushButton& frmAnnotationNew::btnCancel() const
{
    return *ui_->btnCancel;
}

} // namespace desk
