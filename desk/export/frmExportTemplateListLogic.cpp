#include "desk/export/frmExportTemplateListLogic.h"

#include "desk/export/frmExportTemplateUserListLogic.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/ExportUserListCalls.h"
#include "desk/server/FailureBox.h"
#include "desk/server/TryAgainQuestion.h"
#include "desk/server/clsServer.h"

namespace desk {

namespace {

const QString kErrorTitle = QStringLiteral("Error");

ui::MessageBoxRequest errorBox(const QString& text)
{
    return {text, ui::vbCritical, kErrorTitle};
}

} // namespace

CallRoute frmExportTemplateListLogic::route() const
{
    return exportRoute(Server_.get(), RptVersion_);
}

ExportTemplateListOpening frmExportTemplateListLogic::Load()
{
    TemplateSelected_.clear();
    StoredTemplates_.clear();
    ListChanged_ = false;
    ExportTemplateListOpening out;
    const auto fatal = [&](const QString& text) {
        out.message = ui::MessageBoxRequest{text, ui::vbCritical, QStringLiteral("Fatal Error")};
        return out;
    };
    if (!Server_) return fatal(QStringLiteral("Server Class is Nothing"));
    if (!RptVersion_) return fatal(QStringLiteral("Report Version Class is Nothing"));
    const ServerValue<QString> profile = exportProfileName(RptVersion_);
    out.reportName = profile.answered() ? profile.value() : QString();
    const auto names = templateNamesOf(RptVersion_);
    if (!names)
        return fatal(failureText(QStringLiteral("The export templates of the report could not be "
                                                "read from the server."),
                                 route()));
    out.names = *names;
    return out;
}

ExportTemplateFetch frmExportTemplateListLogic::Fetch(const QString& name) const
{
    const ServerValue<ExportTemplateHandle> fetched = fetchExportTemplate(RptVersion_, name);
    const ExportTemplateHandle& t = fetched.value();
    if (!t)
        return {{},
                desk::failureBox(QStringLiteral("GetExportTemplate Failure"), route(),
                                 ui::vbCritical, kErrorTitle)};
    return {t, std::nullopt};
}

ui::MessageBoxRequest frmExportTemplateListLogic::deleteQuestion()
{
    return {QStringLiteral("Deleting this template will delete it\r\nfor all users. Continue "
                           "with deletion?"),
            ui::vbYesNo, QStringLiteral("Delete Export Template?")};
}

ExportTemplateDeletion frmExportTemplateListLogic::deleted(const QString& name,
                                                           const QString& failure)
{
    const ServerResult deleted = deleteExportTemplate(Server_.get(), RptVersion_, name);
    if (deleted.answered()) {
        ListChanged_ = true;
        return {true, std::nullopt};
    }
    // The delete answers alike for a template the server does not hold and for any failure:
    // only the profile's list, read whole, says another user deleted it, which is what the
    // user wanted. A refused delete of one still stored, or not known to be gone, leaves it.
    const QString what = QStringLiteral("The export template ") + name;
    switch (RptVersion_ ? exportTemplateListing(RptVersion_, name) : Listing::Unknown) {
    case Listing::Missing:
        ListChanged_ = true;
        return {true, ui::MessageBoxRequest{deletedElsewhereText(what),
                                            ui::vbOKOnly | ui::vbInformation, QString()}};
    case Listing::Unknown:
        // The delete's failure, then that nothing could tell whether the template is gone;
        // what became of the connection and the session last.
        return {false,
                errorBox(failureText(
                    withUnaskedObject(failure, QStringLiteral("the export template ") + name),
                    deleted, route()))};
    case Listing::Listed: break;
    }
    return {false, desk::failureBox(failure, deleted, route(), ui::vbCritical, kErrorTitle)};
}

ExportTemplateDeletion frmExportTemplateListLogic::Delete(const QString& name)
{
    return deleted(name, QStringLiteral("DeleteExportTemplate Failure"));
}

ExportTemplateFetch frmExportTemplateListLogic::Copy(const QString& name) const
{
    const ExportTemplateFetch source = Fetch(name);
    if (!source.templ) return source;
    const ExportTemplateCopied copied = copyOfExportTemplate(RptVersion_, source.templ);
    if (!copied.copy)
        return {{},
                desk::failureBox(copied.failure.value_or(QString()), route(), ui::vbCritical,
                                 kErrorTitle)};
    const ExportTemplateHandle& copy = copied.copy;
    // The copy is its maker's, as a new template is: the server stores a user's template only
    // under their own name, so a copy of another user's template would never be stored.
    if (!writeText(copy, ExportTemplateText::Name, QStringLiteral("Copy")) ||
        !writeText(copy, ExportTemplateText::Owner, Server_ ? Server_->userID() : QString()))
        return {{},
                desk::failureBox(QStringLiteral("Export Template Copy Failure"), route(),
                                 ui::vbCritical, kErrorTitle)};
    return {copy, std::nullopt};
}

auto frmExportTemplateListLogic::assignToUser(const QString& name) const
    -> std::optional<NotAssigned>
{
    const auto failed = assignTemplateToUser(
        RptVersion_, Server_.get(), name, QStringLiteral("UserExportTemplateList Update Failure"));
    if (!failed) return std::nullopt;
    // A store the server refused may name templates another user has deleted since.
    return NotAssigned{failed->failure,
                       failed->storeRefused ? goneTemplates(failed->assigned, RptVersion_)
                                            : QStringList(),
                       failed->answerLost};
}

namespace {

// The failure, and the names on the user's list another user has deleted since.
FailureParts notAddedBox(FailureParts failure, const QStringList& gone)
{
    failure.style = ui::vbCritical;
    failure.title = kErrorTitle;
    if (gone.isEmpty()) return failure;
    return followedBy(std::move(failure),
                      QStringLiteral("Your assigned templates name ") +
                          gone.join(QStringLiteral(", ")) +
                          QStringLiteral(", which another user has deleted since; the server "
                                         "takes your list again once they are removed from "
                                         "it (Export Template User List)."));
}

} // namespace

ui::MessageBoxRequest frmExportTemplateListLogic::notAddedQuestion(const NotAssigned& failed,
                                                                   const QString& name,
                                                                   const QString& offer,
                                                                   int buttons) const
{
    FailureParts box = followedBy(notAddedBox(failed.failure, failed.gone),
                                  notAssignedSentence(name, failed.answerLost));
    // Over a connection that has gone (the version's, or the logon's the list is stored over)
    // no later try can succeed: the box says why and offers nothing but OK, which keeps the
    // template as it is.
    box.style = buttons | ui::vbExclamation;
    const CallRoute over = route();
    return tryAgainQuestion(box, offer, {over.version, over.logon}).request;
}

std::optional<ui::MessageBoxRequest> frmExportTemplateListLogic::CopyStored(const QString& name)
{
    ListChanged_ = true;
    // The copy is on the server whatever happens here: a user who has templates assigned
    // would not be offered it, and copying again is refused as not unique, so the box says
    // so and offers to add it again or to remove it.
    const auto failed = assignToUser(name);
    if (!failed) return std::nullopt;
    return notAddedQuestion(*failed, name,
                            QStringLiteral("Yes: add it again.\r\nNo: delete the copy.\r\n"
                                           "Cancel: keep it as it is."),
                            ui::vbYesNoCancel);
}

std::optional<ui::MessageBoxRequest>
frmExportTemplateListLogic::RecreatedStored(const QString& name)
{
    const auto failed = assignToUser(name);
    if (!failed) return std::nullopt;
    return notAddedQuestion(*failed, name, QStringLiteral("Add it again?"), ui::vbYesNo);
}

ExportTemplateDeletion frmExportTemplateListLogic::RemoveCopy(const QString& name)
{
    return deleted(name, QStringLiteral("The copy ") + name +
                             QStringLiteral(" could not be deleted; it stays on the server."));
}

} // namespace desk
