#pragma once
// For a version stored as PDF: whether the PDF itself or a text rendering of its pages is
// mailed. Closing the window is Cancel.
#include <QDialog>

#include <memory>

class QRadioButton;

namespace Ui {
class frmChooseEmailSource;
}

namespace desk {

class frmChooseEmailSource : public QDialog {
public:
    explicit frmChooseEmailSource(QWidget* owner);
    ~frmChooseEmailSource() override;

    [[nodiscard]] bool Cancelled() const { return Cancelled_; }
    [[nodiscard]] bool UsePdfVersion() const { return UsePdfVersion_; }

    void btnContinue_Click();
    void btnCancel_Click();
    QRadioButton& radEmailPdf() const;
    QRadioButton& radEmailText() const;

protected:
    void reject() override;

private:
    std::unique_ptr<Ui::frmChooseEmailSource> ui_;
    bool Cancelled_ = false;
    bool UsePdfVersion_ = true;
};

} // namespace desk
