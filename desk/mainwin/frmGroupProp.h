#pragma once
// A report group's properties, read-only: its name and the server it is on. Its layout is
// frmGroupProp.ui; it asks the server nothing.
#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class frmGroupProp;
}

namespace desk {

class clsServer;

class frmGroupProp : public QDialog {
public:
    explicit frmGroupProp(QWidget* owner = nullptr);
    ~frmGroupProp() override;

    void setGroup(const QString& group);
    void setServer(const clsServer* server);

    QLabel& lblGroupName() const;
    QLabel& lblServerName() const;
    QPushButton& btnOK() const;

private:
    std::unique_ptr<Ui::frmGroupProp> ui_;
};

} // namespace desk
