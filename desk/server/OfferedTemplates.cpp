/*
 * Answers which export templates to show for a report version, and whether a name is one of the
 * reserved words. The user's own list is asked first, and the profile's full list is walked only
 * when that one answers as holding nothing. A failed call or a broken walk gives no value at all,
 * which callers must keep apart from an empty list.
 */
#include "desk/server/OfferedTemplates.h"

#include "desk/common/BareName.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerCall.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

// Has three results: the assigned templates, the profile's whole list when none is assigned, or
// nothing when the list object or a walk fails. The failure does not fall back to the whole list,
// which would offer templates beyond those assigned.
std::optional<QStringList> offeredOf(qvlink::IReportVersion& version)
{
    com::Variant made;
    if (!serverCall(version, &qvlink::IReportVersion::CreateUserExportTemplateList, &made)
             .answered())
        return std::nullopt;
    const auto list = objectOf<qvlink::IUserExpTempList>(made);
    if (!list) return std::nullopt;
    // A list that broke off is no list: what it listed so far would pass for the whole.
    com::Variant number;
    // Receives the status of the first step; 0 means that step handed out a name.
    std::int32_t assigned = -1;
    const auto own = readNames(
        [&](com::VARIANT* name) {
            return serverCall(list, &qvlink::IUserExpTempList::GetFirstExportTemplate, name,
                              &number);
        },
        [&](com::VARIANT* name) {
            return serverCall(list, &qvlink::IUserExpTempList::GetNextExportTemplate, name,
                              &number);
        },
        &assigned);
    if (!own) return std::nullopt;
    if (assigned == 0) return own;
    return exportTemplateNames(version);
}

} // namespace

bool reservedTemplateName(QString name)
{
    // Compared exactly, as the dialogs and the list compare them, but for the trailing blanks
    // the server drops from a name.
    name = bareName(name);
    // Letter case counts: "COPY" and "Copy" are reserved while "copy" is not.
    return QStringList{QStringLiteral("NEW"),        QStringLiteral("NONE"), QStringLiteral("COPY"),
                       QStringLiteral("New"),        QStringLiteral("None"), QStringLiteral("Copy"),
                       QStringLiteral("Entire Page")}
        .contains(name);
}

std::optional<QStringList> exportTemplateNames(qvlink::IReportVersion& version)
{
    // The calls require these two outputs beside the name; the walk takes the names alone.
    com::Variant number, owner;
    return readNames(
        [&](com::VARIANT* name) {
            return serverCall(version, &qvlink::IReportVersion::GetFirstExportTemplateInfo, name,
                              &number, &owner);
        },
        [&](com::VARIANT* name) {
            return serverCall(version, &qvlink::IReportVersion::GetNextExportTemplateInfo, name,
                              &number, &owner);
        });
}

std::optional<QStringList> offeredExportTemplates(const ReportVersionHandle& version)
{
    // A handle without an object gives no value, as a failed reading does.
    qvlink::IReportVersion* report = objectIn(version);
    return report ? offeredOf(*report) : std::nullopt;
}

std::optional<QStringList> exportTemplateNames(const ReportVersionHandle& version)
{
    qvlink::IReportVersion* report = objectIn(version);
    return report ? exportTemplateNames(*report) : std::nullopt;
}

} // namespace desk
