/*
 * Shows a combo box of report profiles and hands the chosen text to the logic object when the
 * dialog is accepted. Load must run before the dialog is shown: it fills the list, and its false
 * means there is nothing to show. Text left in the box is either the initial name or an entry
 * picked from the list.
 */
#include "desk/profiles/frmVersionSelectReportProfile.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/profiles/ProfileForms.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyFilter.h"

#include "desk/profiles/ui_frmVersionSelectReportProfile.h"

#include <QLineEdit>

namespace desk {

frmVersionSelectReportProfile::frmVersionSelectReportProfile(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmVersionSelectReportProfile>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QLineEdit* text = ui_->cbTargetReportProfile->lineEdit();
    // Zeroing the key drops it, so the character never reaches the edit.
    ui::installKeyPressFilter(text, guarded(text, [](ui::KeyAscii& key) {
                                  key = 0;
                                  ui::Beep();
                              }));
    connect(text, &QLineEdit::textEdited, this, guarded(this, [this, text] {
                // setText emits no textEdited, so putting the text back does not call this handler
                // again.
                text->setText(shown_);
                ui::Beep();
            }));
    connect(ui_->cbTargetReportProfile, &QComboBox::textActivated, this,
            guarded(this, [this](const QString& picked) { shown_ = picked; }));
    onClicked(ui_->btnOK, this, [this] {
        logic_.OK(ui_->cbTargetReportProfile->currentText());
        accept();
    });
    onClicked(ui_->btnCancel, this, [this] {
        logic_.Cancel();
        reject();
    });
}

frmVersionSelectReportProfile::~frmVersionSelectReportProfile() = default;

QComboBox& frmVersionSelectReportProfile::cbTargetReportProfile() const
{
    return *ui_->cbTargetReportProfile;
}
QPushButton& frmVersionSelectReportProfile::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmVersionSelectReportProfile::btnCancel() const
{
    return *ui_->btnCancel;
}

bool frmVersionSelectReportProfile::Load()
{
    const DialogLoad load = logic_.Load();
    if (load.box) showBox(*load.box, this);
    if (!load.shown) return false;
    for (const QString& entry : logic_.Entries())
        ui_->cbTargetReportProfile->addItem(entry);
    shown_ = logic_.InitialText();
    // The first item added to an empty combo box becomes current, so the selection is cleared;
    // this comes before setEditText because it also empties the text.
    ui_->cbTargetReportProfile->setCurrentIndex(-1);
    ui_->cbTargetReportProfile->setEditText(shown_);
    return true;
}

} // namespace desk
