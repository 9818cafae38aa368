#pragma once
// The status window of whole-version printing, "Version Print Status": the version being
// printed and a Cancel button, over frmPrintBatchMainLogic, which the caller drives through
// logic(). Cancel (or the title bar's close) lets the version being printed finish and
// stops the run before the next one; the click is seen at each printed page. The window is
// bound to the run's logon: Log Off and Exit, which close such windows first, are refused
// while it prints.
#include "desk/reportwin/frmPrintBatchMainLogic.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class frmPrintBatchMain;
}

namespace desk {

class frmPrintBatchMain : public QWidget {
public:
    frmPrintBatchMain();
    ~frmPrintBatchMain() override;

    frmPrintBatchMainLogic& logic() { return logic_; }
    // Shown in the status text and drawn at once.
    void setPrintStatus(const QString& text);
    [[nodiscard]] QString PrintStatus() const;
    // The load step; false without a server (the window is then not shown). The printer
    // font warning is shown here.
    [[nodiscard]] bool Load();
    // Prints the version (see frmPrintBatchMainLogic::Report); a failing call counts as not
    // printed, and what it said is kept for whyNotPrinted.
    frmPrintBatchMainLogic::Outcome setReport(const ReportVersionHandle& version);
    // What the failing call of the last setReport said; "" after one without.
    [[nodiscard]] const QString& whyNotPrinted() const { return whyNotPrinted_; }
    [[nodiscard]] bool CancelPrintJob() const { return logic_.CancelPrintJob; }
    void btnCancel_Click();
    // The box that refuses a Log Off or Exit while the run prints.
    [[nodiscard]] static QString printingText();

    QLabel& lblPrintStatus() const;
    QPushButton& btnCancel() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The box of a failure met printing the version, built by the failure presenter over the
    // run's connections, shown over this window.
    void reportFailure(const QString& first, const ReportVersionHandle& version);

    std::unique_ptr<Ui::frmPrintBatchMain> ui_;
    frmPrintBatchMainLogic logic_;
    bool printing_ = false; // while a version prints and its pages let events in
    QString whyNotPrinted_;
};

} // namespace desk
