#pragma once
// The new-note dialog: the text of one new entry, returned with its header in retNote.
// Neither button is the default, so Enter starts a new line.
#include <QDialog>

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace Ui {
class frmAnnotationNew;
}

namespace desk {

class frmAnnotationNew : public QDialog {
public:
    explicit frmAnnotationNew(QWidget* owner);
    ~frmAnnotationNew() override;

    void setUser(const QString& user) { user_ = user; }
    [[nodiscard]] const QString& retNote() const { return retNote_; }

    void btnAddAnnotation_Click();
    void btnCancel_Click();

    QPlainTextEdit& edtAnnotation() const;
    QPushButton& btnAddAnnotation() const;
    QPushButton& btnCancel() const;

private:
    std::unique_ptr<Ui::frmAnnotationNew> ui_;
    QString user_;
    QString retNote_;
};

} // namespace desk
