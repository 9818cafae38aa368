#include "desk/export/frmExportTemplateUserListLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ExportProperty.h"
#include "desk/common/FailureBox.h"
#include "desk/common/NameWalk.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/OfferedTemplates.h"
#include "desk/common/RecordStoreExportUserList.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"

#include "platform/com/Variant.h"

#include <algorithm>

namespace desk {

namespace {

using qvlink::IUserExpTempList;

ui::MessageBoxRequest box(const QString& text, std::int32_t style, const QString& title)
{
    return {text, style, title};
}

} // namespace

CallRoute frmExportTemplateUserListLogic::route() const
{
    return {Server_ ? Server_->ServerConnection() : nullptr, RptVersion_.get()};
}

void sortNames(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
}

std::optional<QStringList> templateNamesOf(qvlink::IReportVersion& version)
{
    auto names = exportTemplateNames(version);
    if (names) sortNames(*names);
    return names;
}

QStringList goneTemplates(const QStringList& entries, qvlink::IReportVersion& version)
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
    out.reportName = readText(*RptVersion_, &qvlink::IReportVersion::get_profile);

    com::Variant made;
    UserTemplateList_ = answeredObject<IUserExpTempList>(
        serverCall(RptVersion_, &qvlink::IReportVersion::CreateUserExportTemplateList, &made),
        made);
    if (!UserTemplateList_) {
        out.message = desk::failureBox(QStringLiteral("CreateUserExportTemplateList Failure"),
                                       route(), ui::vbCritical, QStringLiteral("Error"));
    } else {
        // Lists that could not be read whole are not shown as the lists: a move made on a
        // part would store the part.
        com::Variant number;
        const auto assigned = readNames(
            [&](com::VARIANT* name) {
                return serverCall(UserTemplateList_, &IUserExpTempList::GetFirstExportTemplate,
                                  name, &number);
            },
            [&](com::VARIANT* name) {
                return serverCall(UserTemplateList_, &IUserExpTempList::GetNextExportTemplate, name,
                                  &number);
            });
        if (!assigned)
            return fatal(QStringLiteral("The export templates assigned to you could not be read "
                                        "from the server."));
        out.assigned = *assigned;
    }
    const auto available = templateNamesOf(*RptVersion_);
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
        const bool taken = serverCall(UserTemplateList_, &IUserExpTempList::AssignExportTemplate,
                                      toBstr(name).get())
                               .answered();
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
        if (!serverCall(UserTemplateList_, &IUserExpTempList::UnassignExportTemplate,
                        toBstr(name).get())
                 .answered()) {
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
    // The list goes to the server whole: the record store weighs this dialog's moves against
    // the list as the server holds it now, so that what another session stored since it
    // opened stays, and a list that cannot be read again stores nothing.
    std::optional<StoreAnswer> answer;
    if (UserTemplateList_ && RptVersion_) {
        ExportUserListContext context{*RptVersion_, UserTemplateList_, assigned_,
                                      Server_ ? Server_->ServerConnection() : nullptr};
        answer = RecordStore<ExportUserListTraits>::opened({}, exportUserListRecord(loaded_))
                     .store(context, exportUserListRecord(assigned_), askingOver(nullptr));
        if (answer->stored()) {
            OKay_ = true;
            return std::nullopt;
        }
        if (answer->outcome != StoreOutcome::Refused)
            return answer->box
                       ? std::optional(desk::failureBox(answer->box->text, route(),
                                                        answer->box->style, answer->box->title))
                       : std::nullopt;
    }
    // The server refuses a list naming a template deleted since: which one is said.
    const QStringList gone =
        UserTemplateList_ && RptVersion_ ? goneTemplates(assigned_, *RptVersion_) : QStringList();
    return desk::failureBox(
        withGoneEntries(QStringLiteral("Assign Templates to User Update Failure"), gone,
                        QStringLiteral("export template"), QStringLiteral("export templates"),
                        QStringLiteral("\"Assigned Templates\"")),
        route(), ui::vbOKOnly);
}

} // namespace desk
