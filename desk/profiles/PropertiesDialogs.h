#pragma once
// The read-only properties dialogs of a report profile and of a report version. Their
// layouts are frmReportProfileProp.ui and frmVersionProp.ui, their texts PropertiesLogic.
// The caller sets the inputs on the logic, runs Load (false: the dialog closed while
// loading) and shows it; OK closes it.
#include "desk/profiles/PropertiesLogic.h"

#include <QDialog>

#include <memory>

class QLabel;

namespace Ui {
class frmReportProfileProp;
class frmVersionProp;
} // namespace Ui

namespace desk {

class frmReportProfileProp : public QDialog {
public:
    explicit frmReportProfileProp(QWidget* owner = nullptr);
    ~frmReportProfileProp() override;
    frmReportProfilePropLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();
    [[nodiscard]] QLabel& label(const QString& name) const;

private:
    std::unique_ptr<Ui::frmReportProfileProp> ui_;
    frmReportProfilePropLogic logic_;
};

class frmVersionProp : public QDialog {
public:
    explicit frmVersionProp(QWidget* owner = nullptr);
    ~frmVersionProp() override;
    frmVersionPropLogic& logic() { return logic_; }
    [[nodiscard]] bool Load();
    [[nodiscard]] QLabel& label(const QString& name) const;

private:
    std::unique_ptr<Ui::frmVersionProp> ui_;
    frmVersionPropLogic logic_;
};

} // namespace desk
