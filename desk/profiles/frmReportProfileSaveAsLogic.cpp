#include "desk/profiles/frmReportProfileSaveAsLogic.h"

#include "desk/common/ProfileOverwrite.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportProfileNames.h"
#include "desk/server/clsServer.h"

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
    // Whether the name is taken is asked of the whole list: a list that broke off would take
    // a name it did not reach for a new one, and the question the user is owed would become
    // a refusal of the save. The dialog stays open with the name, to be tried again.
    // It is reported as every new name the server could not be asked about is.
    const auto client = server_->ServerConnection();
    const auto listed = listReportProfiles(server_.get());
    if (listed.failed()) {
        FailureParts unasked =
            unaskedName(client, QStringLiteral("a Report Profile named ") + name);
        unasked.style = ui::vbOKOnly | ui::vbCritical;
        return {failureRequest(unasked)};
    }
    for (const QString& existing : listed.value())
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
