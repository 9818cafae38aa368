#pragma once
// The report window's module-level state: what its procedures share under these names.
// Everything starts as 0, false, empty text or nothing.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"
#include "desk/server/clsIndexFilterInfo.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

struct ReportViewState {
    bool Activated = false;
    QString ProfileName;
    // The version's index definitions under their names, in the order the version gave
    // them. A second definition of a name already listed is left out: the name in the mode
    // list could only ever choose the first.
    std::vector<std::pair<QString, IndexDefHandle>> IndexDefs;
    // The window's named index filters, in the order the filter dialog keeps them.
    std::vector<clsIndexFilterInfo> IndexFilters;
    QString CurrentIndexMode;
    bool InIndexMode = false;
    SearchCriteriaCollectionHandle IndexCriteria;
    std::int32_t FirstPageMark = 0;
    std::int32_t LastPageMark = 0;
    bool FindMatchCase = false;
    bool FindBackward = false;
    bool FindColumnSearch = false;
    std::int32_t FindStartColumn = 0;
    std::int32_t FindColumnLength = 0;
    QString ExportTemplateName;
    // The template's values as read from the server (or last stored from this window), which
    // Save compares against what the server has stored then; none before a template is taken.
    std::optional<StoredValues> ExportTemplateLoaded;
    QString ExportFieldName;
    bool ExportTemplateIsNew = false;
    bool ExportTemplateChanged = false;
    bool IsPdfVersion = false;
    // Whether IsPdfVersion was read from the server: one that could not be read is no "not a
    // PDF", and is asked again where it decides something.
    bool PdfKindRead = false;
};

} // namespace desk
