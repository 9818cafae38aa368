#include "desk/export/frmExportTemplateUserListLogic.h"

#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/ExportUserListCalls.h"
#include "desk/server/FailureBox.h"
#include "desk/server/OfferedTemplates.h"

#include <algorithm>

namespace desk {

namespace {

ui::MessageBoxRequest box(const QString& text, std::int32_t style, const QString& title)
{
    return {text, style, title};
}

} // namespace

CallRoute frmExportTemplateUserListLogic::route() const
{
    return exportRoute(Server_.get(), RptVersion_);
}

void sortNames(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
}

std::optional<QStringList> templateNamesOf(const ReportVersionHandle& version)
{
    auto names = exportTemplateNames(version);
    if (names) sortNames(*names);
    return names;
}

QStringList goneTemplates(const QStringList& entries, const ReportVersionHandle& version)
{
    const auto listed = templateNamesOf(version);
    return listed ? goneFrom(entries, *listed) : QStringList();
}

ExportUserListOpening frmExportTemplateUserListLogic::Load()
{
    OKay_ = false;
    UserTemplateList_.reset();
    ExportUserListOpening out;
    const auto fatal = [&](const QString& text) {
        out.message =
            desk::failureBox(text, route(), ui::vbCritical, QStringLiteral("Fatal Error"));
        out.close = true;
        return out;
    };
    if (!Server_) return fatal(QStringLiteral("Server Class is Nothing"));
    if (!RptVersion_) return fatal(QStringLiteral("Report Version Class is Nothing"));
    const ServerValue<QString> profile = exportProfileName(RptVersion_);
    out.reportName = profile.answered() ? profile.value() : QString();

    UserTemplateList_ = newExportUserList(RptVersion_);
    if (!UserTemplateList_) {
        out.message = desk::failureBox(QStringLiteral("CreateUserExportTemplateList Failure"),
                                       route(), ui::vbCritical, QStringLiteral("Error"));
    } else {
        // Lists that could not be read whole are not shown as the lists: a move made on a
        // part would store the part.
        const auto assigned = exportUserListNames(UserTemplateList_);
        if (!assigned)
            return fatal(QStringLiteral("The export templates assigned to you could not be read "
                                        "from the server."));
        out.assigned = *assigned;
    }
    const auto available = templateNamesOf(RptVersion_);
    if (!available)
        return fatal(QStringLiteral("The export templates of the report could not be read from "
                                    "the server."));
    out.available = *available;
    sortNames(out.assigned);
    assigned_ = loaded_ = out.assigned;
    // The assigned names leave the available list; each must be one of the report's.
    int at = 0;
    for (const QString& name : out.assigned) {
        while (at < out.available.size() && out.available.at(at) != name)
            ++at;
        if (at == out.available.size()) {
            out.message = box(QStringLiteral("Assigned profile: ") + name +
                                  QStringLiteral(" not found in profile table"),
                              ui::vbCritical, QStringLiteral("Fatal Logic Error"));
            out.close = true;
            return out;
        }
        out.available.removeAt(at);
    }
    return out;
}

ExportUserListMove frmExportTemplateUserListLogic::Assign(const QStringList& names)
{
    ExportUserListMove out;
    if (!UserTemplateList_) return out;
    QStringList refused;
    for (const QString& name : names) {
        // A list that is full (1000 names) takes no more: the name stays available.
        const bool taken = assignInExportUserList(UserTemplateList_, name).answered();
        (taken ? out.moved : refused) << name;
    }
    assigned_ << out.moved;
    if (!refused.isEmpty())
        out.message = box(QStringLiteral("AssignUserExportTemplateList Failure"), ui::vbCritical,
                          QStringLiteral("Error"));
    return out;
}

ExportUserListMove frmExportTemplateUserListLogic::Remove(const QStringList& names)
{
    ExportUserListMove out;
    if (!UserTemplateList_) return out;
    QStringList refused;
    for (const QString& name : names) {
        // A name the list did not let go of stays assigned, as it stays on the server.
        if (!unassignInExportUserList(UserTemplateList_, name).answered()) {
            refused << name;
            continue;
        }
        out.moved << name;
        assigned_.removeAll(name);
    }
    if (!refused.isEmpty())
        out.message = box(QStringLiteral("UnassignUserExportTemplateList Failure"), ui::vbCritical,
                          QStringLiteral("Error"));
    return out;
}

std::optional<ui::MessageBoxRequest> frmExportTemplateUserListLogic::OK()
{
    // The list goes to the server whole: the record store compares this dialog's moves against
    // the list as the server holds it now, so that what another session stored since it
    // opened stays, and a list that cannot be read again stores nothing.
    if (UserTemplateList_ && RptVersion_) {
        const ExportUserListSaving answer =
            saveExportUserList(RptVersion_, Server_.get(), UserTemplateList_, assigned_, loaded_);
        if (answer.saved) {
            OKay_ = true;
            return std::nullopt;
        }
        if (!answer.refused)
            return answer.box
                       ? std::optional(failureRequest(withConnectionState(*answer.box, route())))
                       : std::nullopt;
    }
    // The server refuses a list naming a template deleted since: which one is said.
    const QStringList gone =
        UserTemplateList_ && RptVersion_ ? goneTemplates(assigned_, RptVersion_) : QStringList();
    return desk::failureBox(
        withGoneEntries(QStringLiteral("Assign Templates to User Update Failure"), gone,
                        QStringLiteral("export template"), QStringLiteral("export templates"),
                        QStringLiteral("\"Assigned Templates\"")),
        route(), ui::vbOKOnly);
}

} // namespace desk
