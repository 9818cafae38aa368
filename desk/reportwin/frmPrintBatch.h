#pragma once
// The print options of whole-version printing: the current printer with its setup, whether
// each page is fitted to the paper and whether each version's last page is left out. The
// caller reads Ok, FitToPage and SkipLastPage once the dialog is closed.
#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;

namespace Ui {
class frmPrintBatch;
}

namespace desk {

class frmPrintBatch : public QDialog {
public:
    explicit frmPrintBatch(QWidget* owner);
    ~frmPrintBatch() override;

    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] bool FitToPage() const { return FitToPage_; }
    [[nodiscard]] bool SkipLastPage() const { return SkipLastPage_; }

    // The load step: false, after its box, without a printer; the dialog is then not shown.
    [[nodiscard]] bool Load();
    void btnPrint_Click();
    void btnCancel_Click();
    void btnSetup_Click();
    void btnHelp_Click();

    QLabel& lblPrinter() const;
    QCheckBox& chkFitToPage() const;
    QCheckBox& chkSkipLastPage() const;

private:
    std::unique_ptr<Ui::frmPrintBatch> ui_;
    bool Ok_ = false;
    bool FitToPage_ = false;
    bool SkipLastPage_ = false;
};

} // namespace desk
