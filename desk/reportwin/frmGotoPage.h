#pragma once
// The Go To Page dialog: a page number between 1 and the version's page count, typed or
// stepped with the up-down arrows (Up and Down keys step by 1, with Shift by 5). OK takes
// the number only when it names a page; Esc opens the help, as the dialog's cancel button
// is Help.
#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace ui {
class UpDown;
}

namespace desk {

class frmGotoPage : public QDialog {
public:
    explicit frmGotoPage(QWidget* owner);

    void setPageCount(std::int32_t count) { pageCount_ = count; }
    std::int32_t CurrentPage() const { return currentPage_; }
    void setCurrentPage(std::int32_t page) { currentPage_ = page; }
    bool Confirmed() const { return confirmed_; }

    // The load step before the dialog is shown: false when there is no page to go to, and
    // the dialog then counts as cancelled.
    [[nodiscard]] bool Load();

    void btnOK_Click();
    void btnCancel_Click();
    void btnHelp_Click();

    QLineEdit& edtPageNumber() const { return *edtPageNumber_; }
    ui::UpDown& UpDown1() const { return *UpDown1_; }
    QPushButton& btnOK() const { return *btnOK_; }
    QPushButton& btnCancel() const { return *btnCancel_; }
    QPushButton& btnHelp() const { return *btnHelp_; }

private:
    void step(int by);

    QLineEdit* edtPageNumber_;
    ui::UpDown* UpDown1_;
    QPushButton* btnOK_;
    QPushButton* btnCancel_;
    QPushButton* btnHelp_;
    std::int32_t pageCount_ = 0;
    std::int32_t currentPage_ = 0;
    bool confirmed_ = false;
};

} // namespace desk
