#pragma once
// Select Report Profile: the report profile whose definition is edited on a version. It
// offers every report profile of the server, its text showing the version's own profile.
#include "desk/profiles/ProfileForms.h"

#include <QString>

#include <memory>
#include <vector>

namespace desk {

class clsServer;

class frmVersionSelectReportProfileLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setReportProfile(const QString& name) { profile_ = name; }

    [[nodiscard]] DialogLoad Load();
    [[nodiscard]] const std::vector<QString>& Entries() const { return entries_; }
    // The text shown at first: the version's own profile, listed or not.
    [[nodiscard]] const QString& InitialText() const { return profile_; }

    void OK(const QString& text) { target_ = text; }
    void Cancel() { target_.clear(); }
    // "" when nothing was picked.
    [[nodiscard]] const QString& TargetReportProfile() const { return target_; }

private:
    std::shared_ptr<clsServer> server_;
    QString profile_;
    std::vector<QString> entries_;
    QString target_;
};

} // namespace desk
