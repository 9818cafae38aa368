/*
 * Lists the names of the export templates offered for a report version. The list object the
 * version creates is asked first; when it gives no first entry, the version's own first and next
 * calls are walked instead. A walk that breaks off keeps the names read so far.
 */
#include "desk/common/OfferedTemplates.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"

namespace desk {

std::optional<QStringList> offeredExportTemplates(qvlink::IReportVersion& version)
{
    com::Variant made;
    std::int32_t istat = -1;
    if (win::FAILED(version.CreateUserExportTemplateList(&made, &istat)) || istat != 0)
        return std::nullopt;
    const auto list = objectOf<qvlink::IUserExpTempList>(made);
    // Nothing means the list could not be had; a version without templates gives an empty list
    // instead.
    if (!list) return std::nullopt;
    QStringList names;
    com::Variant name, number, owner;
    istat = -1;
    if (win::SUCCEEDED(list->GetFirstExportTemplate(&name, &number, &istat)) && istat == 0) {
        while (istat >= 0) {
            names << textOf(name);
            if (win::FAILED(list->GetNextExportTemplate(&name, &number, &istat))) break;
        }
        return names;
    }
    // Set back to -1 so that the status of the first walk cannot start this one.
    istat = -1;
    if (win::SUCCEEDED(version.GetFirstExportTemplateInfo(&name, &number, &owner, &istat)))
        while (istat >= 0) {
            names << textOf(name);
            if (win::FAILED(version.GetNextExportTemplateInfo(&name, &number, &owner, &istat)))
                break;
        }
    return names;
}

} // namespace desk
