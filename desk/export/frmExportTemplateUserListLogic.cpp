#include "desk/export/frmExportTemplateUserListLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ChangedElsewhere.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ExportProperty.h"
#include "desk/common/NameWalk.h"
#include "desk/common/ObjectOf.h"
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

void sortNames(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
}

QStringList templateNamesOf(qvlink::IReportVersion& version)
{
    QStringList names;
    com::Variant name, number, owner;
    std::int32_t istat = -1;
    if (win::SUCCEEDED(version.GetFirstExportTemplateInfo(&name, &number, &owner, &istat)))
        while (istat >= 0) {
            names << textOf(name);
            if (!win::SUCCEEDED(version.GetNextExportTemplateInfo(&name, &number, &owner, &istat)))
                break;
        }
    sortNames(names);
    return names;
}

ExportUserListOpening frmExportTemplateUserListLogic::Load()
{
    OKay_ = false;
    UserTemplateList_.reset();
    ExportUserListOpening out;
    const auto fatal = [&](const QString& text) {
        out.message = box(text, ui::vbCritical, QStringLiteral("Fatal Error"));
        out.close = true;
        return out;
    };
    if (!Server_) return fatal(QStringLiteral("Server Class is Nothing"));
    if (!RptVersion_) return fatal(QStringLiteral("Report Version Class is Nothing"));
    out.reportName = readText(*RptVersion_, &qvlink::IReportVersion::get_profile);

    com::Variant made;
    std::int32_t istat = -1;
    (void)RptVersion_->CreateUserExportTemplateList(&made, &istat);
    if (istat == 0) UserTemplateList_ = objectOf<IUserExpTempList>(made);
    if (!UserTemplateList_) {
        out.message = box(QStringLiteral("CreateUserExportTemplateList Failure"), ui::vbCritical,
                          QStringLiteral("Error"));
    } else {
        com::Variant name, number;
        if (win::SUCCEEDED(UserTemplateList_->GetFirstExportTemplate(&name, &number, &istat)))
            while (istat >= 0) {
                out.assigned << textOf(name);
                if (!win::SUCCEEDED(
                        UserTemplateList_->GetNextExportTemplate(&name, &number, &istat)))
                    break;
            }
    }
    out.available = templateNamesOf(*RptVersion_);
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
        std::int32_t istat = -1;
        (void)UserTemplateList_->AssignExportTemplate(toBstr(name).get(), &istat);
        // A list that is full (1000 names) takes no more: the name stays available.
        (istat == 0 ? out.moved : refused) << name;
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
    for (const QString& name : names) {
        std::int32_t istat = -1;
        (void)UserTemplateList_->UnassignExportTemplate(toBstr(name).get(), &istat);
        out.moved << name;
        assigned_.removeAll(name);
    }
    return out;
}

namespace {

// Whether two lists hold the same names, in any order, trailing blanks aside.
bool sameNames(QStringList a, QStringList b)
{
    for (QStringList* names : {&a, &b}) {
        for (QString& name : *names)
            while (name.endsWith(u' '))
                name.chop(1);
        names->sort();
    }
    return a == b;
}

} // namespace

std::optional<ui::MessageBoxRequest> frmExportTemplateUserListLogic::OK()
{
    // The list goes to the server whole: it is built on the list as the server holds it now,
    // with this dialog's moves, so that what another client stored since it opened stays.
    // The list is read before the moves go into it, as reading loads it from the server.
    com::ComPtr<IUserExpTempList> fresh;
    std::optional<QStringList> held;
    if (UserTemplateList_ && RptVersion_) {
        com::Variant made;
        std::int32_t status = -1;
        if (win::SUCCEEDED(RptVersion_->CreateUserExportTemplateList(&made, &status)) &&
            status == 0)
            fresh = objectOf<IUserExpTempList>(made);
        com::Variant number;
        if (fresh)
            held = readNames(
                [&](com::VARIANT* n, std::int32_t* s) {
                    return fresh->GetFirstExportTemplate(n, &number, s);
                },
                [&](com::VARIANT* n, std::int32_t* s) {
                    return fresh->GetNextExportTemplate(n, &number, s);
                });
        // A read the server refused also ends at once, like an empty list; only a list that
        // was read takes a further step (one that was not refuses it as out of sequence).
        if (held && held->isEmpty()) {
            com::Variant name;
            std::int32_t istat = -1;
            if (win::FAILED(fresh->GetNextExportTemplate(&name, &number, &istat))) held.reset();
        }
        if (!held)
            return rereadFailure(QStringLiteral("The list of export templates assigned to you"),
                                 QStringLiteral("Assign Templates to User Update Failure"));
        // Unchanged elsewhere, the list as loaded and moved here is stored as it is.
        if (!sameNames(loaded_, *held)) {
            const QStringList merged = mergeMembers(loaded_, assigned_, *held);
            for (const QString& name : merged)
                if (!held->contains(name)) {
                    std::int32_t istat = -1;
                    (void)fresh->AssignExportTemplate(toBstr(name).get(), &istat);
                    // A full list takes no more: nothing is stored, as it would lose this.
                    if (istat != 0)
                        return box(QStringLiteral("AssignUserExportTemplateList Failure"),
                                   ui::vbCritical, QStringLiteral("Error"));
                }
            for (const QString& name : *held)
                if (!merged.contains(name)) {
                    std::int32_t istat = -1;
                    (void)fresh->UnassignExportTemplate(toBstr(name).get(), &istat);
                }
            UserTemplateList_ = fresh;
            assigned_ = merged;
            loaded_ = *held;
        }
    }
    std::int32_t istat = -1;
    if (UserTemplateList_) (void)UserTemplateList_->Update(&istat);
    if (istat != 0) {
        // The server refuses a list naming a template deleted since: which one is said.
        const QStringList gone = UserTemplateList_ && RptVersion_
                                     ? goneFrom(assigned_, templateNamesOf(*RptVersion_))
                                     : QStringList();
        return box(withGoneEntries(QStringLiteral("Assign Templates to User Update Failure"), gone,
                                   QStringLiteral("export template"),
                                   QStringLiteral("export templates"),
                                   QStringLiteral("\"Assigned Templates\"")),
                   ui::vbOKOnly, QString());
    }
    OKay_ = true;
    return std::nullopt;
}

} // namespace desk
