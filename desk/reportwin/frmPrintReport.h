#pragma once
// The Print dialog of the report window: what to print (the current page, all pages, a
// page range, or the pages of the index selection in force), whether to fit each page to
// the paper and whether to print into a file. Opening it applies the kept page settings to
// the current printer.
#include <QDialog>

#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmPrintReport;
}

namespace desk {

class frmPrintReport : public QDialog {
public:
    explicit frmPrintReport(QWidget* owner);
    ~frmPrintReport() override;

    void setPageCount(std::int32_t count) { PageCount_ = count; }
    void setFilter(bool filter) { Filter_ = filter; }
    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] bool PrintAll() const { return PrintAll_; }
    [[nodiscard]] bool PrintCurrent() const { return PrintCurrent_; }
    [[nodiscard]] bool PrintRange() const { return PrintRange_; }
    [[nodiscard]] bool PrintFilter() const { return PrintFilter_; }
    [[nodiscard]] const QString& range() const { return range_; }
    [[nodiscard]] bool PrintToFile() const { return PrintToFile_; }
    [[nodiscard]] bool FitToPage() const { return FitToPage_; }

    // The load step: false, after its box, when there are no pages or no printer; the
    // dialog is then not shown.
    [[nodiscard]] bool Load();
    // False when a range fault keeps the dialog open.
    bool btnPrint_Click();
    void btnCancel_Click();
    void btnSetup_Click();
    void btnHelp_Click();

    QLabel& lblPrinter() const;
    QRadioButton& optAll() const;
    QRadioButton& optCurrent() const;
    QRadioButton& optRange() const;
    QRadioButton& optFilter() const;
    QLineEdit& edtRange() const;
    QCheckBox& chkToFile() const;
    QCheckBox& chkFitToPage() const;

private:
    std::unique_ptr<Ui::frmPrintReport> ui_;
    std::int32_t PageCount_ = 0;
    bool Filter_ = false;
    bool Ok_ = false;
    bool PrintAll_ = false, PrintCurrent_ = false, PrintRange_ = false, PrintFilter_ = false;
    QString range_;
    bool PrintToFile_ = false;
    bool FitToPage_ = false;
};

} // namespace desk
