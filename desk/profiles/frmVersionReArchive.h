#pragma once
// Re-Archive: picks the target report profile for the selected versions. Its layout is
// frmVersionReArchive.ui, its list and result frmVersionReArchiveLogic.
#include "desk/profiles/frmVersionReArchiveLogic.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace Ui {
class frmVersionReArchive;
}

namespace desk {

class frmVersionReArchive : public QDialog {
public:
    explicit frmVersionReArchive(QWidget* owner = nullptr);
    ~frmVersionReArchive() override;

    // Fills the dialog from the logic's inputs; false when it closed itself (after its box).
    bool Load();

    QLabel& lblSourceReportProfile() const;
    QLabel& lblVersionCount() const;
    QComboBox& cbTargetReportProfile() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;
    frmVersionReArchiveLogic& logic() { return logic_; }

private:
    std::unique_ptr<Ui::frmVersionReArchive> ui_;
    frmVersionReArchiveLogic logic_;
};

} // namespace desk
