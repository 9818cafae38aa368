#pragma once
// The two read-only properties dialogs: a report profile's (frmReportProfileProp) and a
// report version's (frmVersionProp). Each fetches its object when it loads and gives the
// texts of its labels by their names; nothing is changed on the server. A fetch that fails
// as a call (a connection that has gone) counts as a failed fetch.
#include "desk/profiles/ProfileForms.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace desk {

class clsServer;

using LabelTexts = std::map<QString, QString>;

class frmReportProfilePropLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setRptProfile(const QString& name) { RptProfile_ = name; }
    // Closes silently without a name; with a box when the profile cannot be had.
    [[nodiscard]] DialogLoad Load();
    [[nodiscard]] const LabelTexts& labels() const { return labels_; }

private:
    std::shared_ptr<clsServer> server_;
    QString RptProfile_;
    LabelTexts labels_;
};

class frmVersionPropLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setRptProfile(const QString& name) { RptProfile_ = name; }
    void setRptProfileDesc(const QString& description) { RptProfileDesc_ = description; }
    void setVersion(std::int32_t version) { version_ = version; }
    [[nodiscard]] DialogLoad Load();
    [[nodiscard]] const LabelTexts& labels() const { return labels_; }

private:
    std::shared_ptr<clsServer> server_;
    QString RptProfile_;
    QString RptProfileDesc_;
    std::int32_t version_ = 0;
    LabelTexts labels_;
};

} // namespace desk
