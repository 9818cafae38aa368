/*
 * Lets the user pick one of a version's noted pages. The caller hands in the version and logon,
 * calls Load to fill the list, and shows the dialog only when that returns true. A choice ends up
 * in PageNum_ with Ok_ set; a cancel leaves the values Load put there, -1 and false.
 */
#include "desk/reportwin/frmGotoAnnotation.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/DialogHelp.h"
#include "desk/reportwin/ui_frmGotoAnnotation.h"
#include "desk/server/ReportNotedPages.h"
#include "desk/server/ReportRoute.h"
#include "platform/ui/MessageBox.h"

namespace desk {

namespace {
constexpr std::int32_t kGotoAnnotationHelpContext = 432;
}

frmGotoAnnotation::frmGotoAnnotation(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmGotoAnnotation>()), boxes_(ownBoxes(this))
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmGotoAnnotation"));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
    onClicked(ui_->btnHelp, this, [this] { btnHelp_Click(); });
    connect(ui_->lvAnnPageNums, &QListWidget::itemDoubleClicked, this,
            guarded(this, [this] { btnOK_Click(); }));
}

frmGotoAnnotation::~frmGotoAnnotation() = default;

bool frmGotoAnnotation::Load()
{
    // Cleared before the first check, so that a Load that fails does not leave an earlier OK
    // standing.
    Ok_ = false;
    if (!version_) {
        (void)ui::MsgBox(QStringLiteral("Internal error, Version Object is required."),
                         ui::vbCritical);
        return false;
    }
    ui_->lvAnnPageNums->clear();
    // A list that could not be read is no version without notes: the dialog says so and does
    // not open.
    const auto pages = notedPages(version_);
    // Tests for a failed read only. A version without notes passes with no pages, and the dialog
    // opens on an empty list.
    if (!pages) {
        boxes_(ActionBox::failure(notedPagesFailure(reportRoute(logon_, version_))));
        return false;
    }
    for (const std::int32_t page : *pages)
        ui_->lvAnnPageNums->addItem(QString::number(page));
    PageNum_ = -1;
    return true;
}

void frmGotoAnnotation::btnOK_Click()
{
    const QListWidgetItem* chosen = ui_->lvAnnPageNums->currentItem();
    // Qt's current item is the one with the focus and may be unselected, so both are tested; an
    // empty list gives null.
    if (!chosen || !chosen->isSelected()) {
        (void)ui::MsgBox(QStringLiteral("Please select a page number."), ui::vbExclamation);
        return;
    }
    // The row's text and not its position gives the page: in text order 10 stands before 2.
    PageNum_ = chosen->text().toInt();
    Ok_ = true;
    hide();
    done(QDialog::Accepted);
}

void frmGotoAnnotation::btnCancel_Click()
{
    done(QDialog::Rejected);
}

void frmGotoAnnotation::btnHelp_Click()
{
    showDialogHelp(kGotoAnnotationHelpContext);
}

QListWidget& frmGotoAnnotation::lvAnnPageNums() const
{
    return *ui_->lvAnnPageNums;
}

} // namespace desk
