#pragma once
// Select Report Profile: picks the report profile whose definition is edited on a version.
// Its layout is frmVersionSelectReportProfile.ui, its list and result
// frmVersionSelectReportProfileLogic. Typing into the profile's text only beeps: the
// profile is picked from the list.
#include "desk/profiles/frmVersionSelectReportProfileLogic.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;

namespace Ui {
class frmVersionSelectReportProfile;
}

namespace desk {

class frmVersionSelectReportProfile : public QDialog {
public:
    explicit frmVersionSelectReportProfile(QWidget* owner = nullptr);
    ~frmVersionSelectReportProfile() override;

    bool Load();

    QComboBox& cbTargetReportProfile() const;
    QPushButton& btnOK() const;
    QPushButton& btnCancel() const;
    frmVersionSelectReportProfileLogic& logic() { return logic_; }

private:
    std::unique_ptr<Ui::frmVersionSelectReportProfile> ui_;
    frmVersionSelectReportProfileLogic logic_;
    // The text the list put there; an edit that is no key (a paste) is put back to it.
    QString shown_;
};

} // namespace desk
