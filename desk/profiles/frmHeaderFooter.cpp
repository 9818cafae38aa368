/*
 * Shows two line counts of a report profile as text and passes what was typed to the logic object,
 * which checks, writes and restores them. Load fills the boxes and has to succeed before the
 * dialog is shown, because OK submits whatever they hold. A refusal keeps the dialog open, while
 * leaving without OK goes through reject.
 */
#include "desk/profiles/frmHeaderFooter.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DesignWidth.h"
#include "desk/profiles/ProfileForms.h"

#include "desk/profiles/ui_frmHeaderFooter.h"

#include <algorithm>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 404;

} // namespace

frmHeaderFooter::frmHeaderFooter(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmHeaderFooter>())
{
    ui_->setupUi(this);
    keepCaptionWidth(*this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Each frame lays out its own row; captions of one width line the two boxes up.
    const int caption =
        std::max(ui_->lblHeader->sizeHint().width(), ui_->lblFooter->sizeHint().width());
    ui_->lblHeader->setMinimumWidth(caption);
    ui_->lblFooter->setMinimumWidth(caption);
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [] { showDefinitionHelp(kHelpContext); });
}

frmHeaderFooter::~frmHeaderFooter() = default;

bool frmHeaderFooter::Load()
{
    if (!shownAfter(logic_.Load(), this)) return false;
    ui_->edtHeaderLines->setText(logic_.HeaderText());
    ui_->edtFooterLines->setText(logic_.FooterText());
    return true;
}

void frmHeaderFooter::btnOK_Click()
{
    // An empty result means both counts were written. Typing 40000 as the header, above kMaxRows
    // (32767), returns a Refusal with Box::Header, so that box gets the focus with its text
    // selected and typing replaces it.
    if (const auto refused = logic_.OK(ui_->edtHeaderLines->text(), ui_->edtFooterLines->text())) {
        showBox(refused->box, this);
        QLineEdit* box = refused->focus == frmHeaderFooterLogic::Box::Header ? ui_->edtHeaderLines
                                                                             : ui_->edtFooterLines;
        box->setFocus();
        box->selectAll();
        return;
    }
    accept();
}

void frmHeaderFooter::reject()
{
    // Qt brings Escape and the window's close button here too. A failed restore is only reported;
    // the dialog still closes.
    if (const auto unrestored = logic_.Cancel()) showBox(*unrestored, this);
    QDialog::reject();
}

QLineEdit& frmHeaderFooter::edtHeaderLines() const
{
    return *ui_->edtHeaderLines;
}
QLineEdit& frmHeaderFooter::edtFooterLines() const
{
    return *ui_->edtFooterLines;
}
QPushButton& frmHeaderFooter::btnOK() const
{
    return *ui_->btnOK;
}
QPushButton& frmHeaderFooter::btnCancel() const
{
    return *ui_->btnCancel;
}
QPushButton& frmHeaderFooter::btnHelp() const
{
    return *ui_->btnHelp;
}

} // namespace desk
