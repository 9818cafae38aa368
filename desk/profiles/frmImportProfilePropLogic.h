#pragma once
// Import Profile Properties: one stored import profile as texts, read-only.
#include "desk/profiles/ProfileForms.h"

#include <QString>

#include <memory>

namespace desk {

class clsServer;

class frmImportProfilePropLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setImportProfile(const QString& name) { name_ = name; }

    // Reads the profile; closes with the box when the server gives none.
    [[nodiscard]] DialogLoad Load();

    struct Texts {
        QString name, server, fileName, reportProfile, sourceData, lrecl, carriageControl, enabled;
    };
    [[nodiscard]] const Texts& Shown() const { return texts_; }

private:
    std::shared_ptr<clsServer> server_;
    QString name_;
    Texts texts_;
};

} // namespace desk
