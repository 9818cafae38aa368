#pragma once
// The new-note dialog: the text of one new entry, returned with its header in retNote.
// Neither button is the default, so Enter starts a new line; nor is either the cancel
// button, so Esc does nothing and what was typed stays. Cancel and the close box leave.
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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::frmAnnotationNew> ui_;
    QString user_;
    QString retNote_;
};

} // namespace desk
