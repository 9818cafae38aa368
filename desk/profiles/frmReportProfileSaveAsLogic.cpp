#include "desk/profiles/frmReportProfileSaveAsLogic.h"

#include "desk/common/ProfileOverwrite.h"
#include "desk/common/clsServer.h"
#include "desk/profiles/ReportProfileNames.h"

namespace desk {

DialogLoad frmReportProfileSaveAsLogic::Load()
{
    Ok_ = false;
    if (!server_) return DialogLoad::close();
    return DialogLoad::show();
}

frmReportProfileSaveAsLogic::OkAnswer frmReportProfileSaveAsLogic::OK(const QString& text)
{
    Overwrite_ = false;
    const QString name = text.trimmed();
    if (name.isEmpty())
        return {ui::MessageBoxRequest{QStringLiteral("Report Profile Name is required."),
                                      ui::vbOKOnly, QString()}};
    if (name.size() > kMaxName)
        return {ui::MessageBoxRequest{
            QStringLiteral("Report Profile Name can have at most 7 characters."), ui::vbOKOnly,
            QString()}};
    pending_ = name;
    // The list as far as the server gives it; a list that cannot be read makes every name
    // new, and the server then refuses to add one that exists.
    for (const QString& existing : listReportProfiles(server_->ServerConnection()).names)
        if (existing == name) return {profileOverwriteQuestion(), true};
    ProfileName_ = name;
    Ok_ = true;
    return {std::nullopt, false, true};
}

bool frmReportProfileSaveAsLogic::Overwrite(int answer)
{
    if (answer != ui::vbOK) return false;
    Overwrite_ = true;
    ProfileName_ = pending_;
    Ok_ = true;
    return true;
}

} // namespace desk
