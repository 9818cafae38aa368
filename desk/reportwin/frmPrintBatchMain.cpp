#include "desk/reportwin/frmPrintBatchMain.h"

#include "desk/common/CommandGuard.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/ui_frmPrintBatchMain.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportRoute.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScopedValueRollback>

namespace desk {

frmPrintBatchMain::frmPrintBatchMain()
    : ui_(std::make_unique<Ui::frmPrintBatchMain>()),
      // The thread is busy while a version prints: the status window's own events (a
      // Cancel click, a repaint) are let in at each page. A Cancel that came while the
      // version was being opened reaches its print at its first page.
      logic_([this] {
          QCoreApplication::processEvents();
          if (logic_.CancelPrintJob) logic_.QvLens1().cancelPrinting();
      })
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmPrintBatchMain"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(12);
    font.setBold(true);
    ui_->lblPrintStatus->setFont(font);
    if (QWidget* viewer = logic_.QvLens1().widget()) {
        viewer->setParent(this);
        viewer->hide();
    }
    onClicked(ui_->btnCancel, this, [this] { btnCancel_Click(); });
}

frmPrintBatchMain::~frmPrintBatchMain() = default;

void frmPrintBatchMain::setPrintStatus(const QString& text)
{
    ui_->lblPrintStatus->setText(text);
    ui_->lblPrintStatus->repaint();
}

QString frmPrintBatchMain::PrintStatus() const
{
    return ui_->lblPrintStatus->text();
}

bool frmPrintBatchMain::Load()
{
    std::optional<QString> warning;
    if (!logic_.Load(warning)) return false;
    if (warning) (void)ui::MsgBox(*warning, ui::vbExclamation, QString(), this);
    return true;
}

frmPrintBatchMainLogic::Outcome frmPrintBatchMain::setReport(const ReportVersionHandle& version)
{
    const QScopedValueRollback busy(printing_, true);
    whyNotPrinted_.clear();
    using Outcome = frmPrintBatchMainLogic::Outcome;
    Outcome outcome = Outcome::NotPrinted;
    QString said;
    // What a box of its own showed as the version printed: the run's closing box names it
    // without repeating the connections' state.
    QString reported;
    try {
        outcome = logic_.Report(version, [&](const QString& first) {
            reportFailure(first, version);
            reported = first;
        });
    } catch (const ViewerError& error) {
        said = error.text;
    }
    // The version's connection is the run's own: once lost, the version is reported as such and
    // printing it again opens another.
    if (outcome == Outcome::NotPrinted)
        whyNotPrinted_ =
            reported.isEmpty() ? failureText(QString(), said, ownVersionRoute(version)) : reported;
    return outcome;
}

void frmPrintBatchMain::reportFailure(const QString& first, const ReportVersionHandle& version)
{
    // The run's version is its own, opened for it and let go after it.
    CallRoute route = ownVersionRoute(version);
    route.logon = logic_.Server ? logic_.Server->ServerConnection() : nullptr;
    const ui::MessageBoxRequest box = failureBox(first, route);
    (void)ui::MsgBox(box.text, box.style, box.title, this);
}

void frmPrintBatchMain::btnCancel_Click()
{
    // The version being printed stops after its current page and is abandoned.
    logic_.CancelPrintJob = true;
    logic_.QvLens1().cancelPrinting();
}

void frmPrintBatchMain::closeEvent(QCloseEvent* event)
{
    runCommand(this, [&] {
        // The run closes the window itself once the version being printed is done.
        event->ignore();
        // The user's own close of this window stops the run. Any other (Log Off or Exit,
        // clicked between two pages) is refused: the run prints through the logon they
        // would end, and must never go on under another.
        if (event->spontaneous())
            btnCancel_Click();
        else if (printing_)
            (void)ui::MsgBox(printingText(), ui::vbExclamation, QString(), this);
    });
}

QString frmPrintBatchMain::printingText()
{
    return QStringLiteral("Versions are being printed. Cancel the printing in the Version "
                          "Print Status window, or wait until it has ended, then try again.");
}

QLabel& frmPrintBatchMain::lblPrintStatus() const
{
    return *ui_->lblPrintStatus;
}
QPushButton& frmPrintBatchMain::btnCancel() const
{
    return *ui_->btnCancel;
}

} // namespace desk
