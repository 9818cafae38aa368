#pragma once
// The layout both user profile editors show (frmUserProfile.ui) and what they do alike with
// it: the fields read and written as a UserProfileFields, the rights applied, the key filters,
// the department cut to 20 characters, the authority options and the date fields. Each
// editor's widget owns one and wires its own buttons.
#include "desk/users/UserProfileRules.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDialog;

namespace Ui {
class frmUserProfile;
}

namespace desk {

class UserProfileForm : public QObject {
public:
    explicit UserProfileForm(QDialog& dialog);
    ~UserProfileForm() override;

    Ui::frmUserProfile& ui() const { return *ui_; }

    [[nodiscard]] UserProfileFields read() const;
    void write(const UserProfileFields& fields);
    // Enables the controls the caller may change; the date fields follow the options.
    void apply(const UserProfileRights& rights);
    [[nodiscard]] const UserProfileRights& rights() const { return rights_; }
    // The department list ("None" first).
    void setDepartments(const QStringList& departments);
    [[nodiscard]] QStringList departments() const;

    // The date pickers and their labels, together.
    void EnableDateFields(bool enable);
    // The date fields are on while "Limit Time Span of User" is selected and "User Enabled"
    // is ticked.
    void followDateRule();
    // "System Admin" goes with no department: the box shows "None" and is disabled while
    // the caller may choose the level.
    void applyAuthority();

    void focus(UserField field);

    // Run after the department text changed (a choice, typing or a cut).
    std::function<void()> departmentChanged;

private:
    void cbDepartment_Change();

    std::unique_ptr<Ui::frmUserProfile> ui_;
    UserProfileRights rights_;
    // The level as stored when the dialogs do not know it, shown by its own option.
    std::optional<QString> unknownLevel_;
};

} // namespace desk
