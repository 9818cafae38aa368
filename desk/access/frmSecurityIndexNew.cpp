/*
 * Joins the widgets of the New Security Index dialog to logic_, which makes the server requests
 * and checks the choice. Load fills both combo boxes from what the logic has read, a change of
 * report profile refills the index box, and OK closes the dialog only when the logic answers
 * without a message. The logic needs its server, owner and index list before Load runs.
 */
#include "desk/access/frmSecurityIndexNew.h"

#include "desk/access/AccessDialogs.h"
#include "desk/access/AccessHelp.h"
#include "desk/common/CommandGuard.h"
#include "desk/common/ShowBox.h"
#include "platform/ui/MousePointer.h"

#include "desk/access/ui_frmSecurityIndexNew.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace desk {

namespace {
constexpr std::int32_t kHelpContext = 525;
}

frmSecurityIndexNew::frmSecurityIndexNew(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmSecurityIndexNew>())
{
    ui_->setupUi(this);
    fixedDialogFrame(*this, QStringLiteral("New Security Index"));
    // Help is the cancel button: Esc shows the topic and leaves the dialog open.
    escapeShowsHelp(this, kHelpContext);
    QObject::connect(ui_->cbReport, &QComboBox::currentIndexChanged, this,
                     guarded(this, [this] { cbReport_Click(); }));
    onClicked(ui_->btnOK, this, [this] { btnOK_Click(); });
    onClicked(ui_->btnCancel, this, [this] { reject(); });
    onClicked(ui_->btnHelp, this, [this] { showHelpTopic(this, kHelpContext); });
}

frmSecurityIndexNew::~frmSecurityIndexNew() = default;

bool frmSecurityIndexNew::Load()
{
    const auto o = openedBy(parentWidget(), [this] { return logic_.Load(); });
    if (!o) return false;
    ui_->lblOwnerLabel->setText(o->ownerLabel);
    ui_->lblOwner->setText(o->owner);
    {
        // The logic has read the first profile's indexes already.
        const QSignalBlocker block(ui_->cbReport);
        // Filling an empty combo box selects its first item and signals the change, which would
        // run cbReport_Click and ask the server for the same indexes a second time.
        ui_->cbReport->addItems(logic_.reports());
        ui_->cbReport->setCurrentIndex(logic_.reports().isEmpty() ? -1 : 0);
    }
    ui_->cbIndex->addItems(logic_.indexNames());
    ui_->cbIndex->setCurrentIndex(ui_->cbIndex->count() > 0 ? 0 : -1);
    return true;
}

void frmSecurityIndexNew::cbReport_Click()
{
    // The box waits until the index list is refilled: after a failure indexNames() is empty, so no
    // index of the previous profile stays on offer behind the message.
    const auto failure = logic_.ReportChanged(ui_->cbReport->currentText());
    ui_->cbIndex->clear();
    ui_->cbIndex->addItems(logic_.indexNames());
    ui_->cbIndex->setCurrentIndex(ui_->cbIndex->count() > 0 ? 0 : -1);
    if (failure) showBox(*failure, this);
}

void frmSecurityIndexNew::btnOK_Click()
{
    const SecurityIndexNewAnswer answer =
        logic_.OK(ui_->cbReport->currentText(), ui_->cbIndex->currentText());
    // A refused choice keeps the dialog open, with the focus on the list to correct.
    if (answer.message) {
        showBox(*answer.message, this);
        (answer.focus == SecurityIndexNewAnswer::Focus::Report ? ui_->cbReport : ui_->cbIndex)
            ->setFocus();
        return;
    }
    accept();
}

QComboBox& frmSecurityIndexNew::cbReport() const
{
    return *ui_->cbReport;
}
QComboBox& frmSecurityIndexNew::cbIndex() const
{
    return *ui_->cbIndex;
}

} // namespace desk
