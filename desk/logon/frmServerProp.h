#pragma once
// Server properties: one server's registration (address and ports) and the state of the
// user's logon on it, read-only.
#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace desk {

class clsServer;

class frmServerProp : public QDialog {
public:
    explicit frmServerProp(QWidget* owner = nullptr);
    ~frmServerProp() override;

    // Fills the dialog; false when it closed itself (no Client could be created).
    bool setServer(const std::shared_ptr<clsServer>& server);

    QLabel& label(const char* name) const;
    QPushButton& btnOK() const { return *btnOK_; }

private:
    QLabel* addRow(const char* caption, const char* name, const QString& text, double top);

    QPushButton* btnOK_ = nullptr;
};

} // namespace desk
