#pragma once
// Save As for a report profile being defined: the name it is saved under (at most seven
// capitals, digits and "_") and, when the server holds a profile of that name, the user's
// leave to overwrite it. Nothing is written here; the report window saves.
#include "desk/common/BoxWidth.h"
#include "desk/profiles/ProfileForms.h"

#include <QString>

#include <memory>

namespace desk {

class clsServer;

class frmReportProfileSaveAsLogic {
public:
    static constexpr int kMaxName = static_cast<int>(widths::ProfileName.characters());

    struct OkAnswer {
        // A refusal (the focus back into the name box) or the overwrite question.
        std::optional<ui::MessageBoxRequest> box;
        bool askOverwrite = false;
        bool close = false;
    };

    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setProfileName(const QString& name) { ProfileName_ = name; }
    [[nodiscard]] DialogLoad Load();
    // The box's text on OK; with askOverwrite the widget asks and answers through
    // Overwrite(answer).
    [[nodiscard]] OkAnswer OK(const QString& text);
    // The answer to the overwrite question: OK (vbOK) ends the dialog with the name.
    [[nodiscard]] bool Overwrite(int answer);

    [[nodiscard]] const QString& ProfileName() const { return ProfileName_; }
    [[nodiscard]] bool Overwrite() const { return Overwrite_; }
    [[nodiscard]] bool Ok() const { return Ok_; }

private:
    std::shared_ptr<clsServer> server_;
    QString ProfileName_;
    QString pending_;
    bool Overwrite_ = false;
    bool Ok_ = false;
};

} // namespace desk
