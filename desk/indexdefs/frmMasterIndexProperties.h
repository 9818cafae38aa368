#pragma once
// The read-only properties of one master index: its name, its server and the number of
// its master fields. Its layout is frmMasterIndexProperties.ui; what it shows comes from
// frmMasterIndexPropertiesLogic. The caller sets the server and the name on the logic,
// runs Load and shows it.
#include "desk/indexdefs/frmMasterIndexPropertiesLogic.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class frmMasterIndexProperties;
}

namespace desk {

class frmMasterIndexProperties : public QDialog {
public:
    explicit frmMasterIndexProperties(QWidget* owner = nullptr);
    ~frmMasterIndexProperties() override;

    frmMasterIndexPropertiesLogic& logic() { return logic_; }
    // Shows the box of a failed read; the dialog opens all the same.
    void Load();

    QLabel& lblMasterIndexName() const;
    QLabel& lblServerName() const;
    QLabel& lblMasterIndexFieldCount() const;
    QPushButton& btnOK() const;

private:
    std::unique_ptr<Ui::frmMasterIndexProperties> ui_;
    frmMasterIndexPropertiesLogic logic_;
};

} // namespace desk
