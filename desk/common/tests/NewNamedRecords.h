#pragma once
// Every source that creates a record under a name the user types (or saves one under a new
// name), with the row of a table that checks its name check refused, dropped, cut short or
// failing part way (nothing stored, the box says the name could not be asked): the access
// tests' table over the dialogs
// (desk/access/tests/NewNameCheckTableTest) and the report window's
// (desk/reportwin/tests/ReportExportEndToEndTest). The access tests' table scans desk/ for
// such sources: one without an entry here fails it, and each table fails on an entry of its
// own without a row. A record store behind a window is listed with the rows of the windows
// that store through it.
#include "desk/common/tests/TablePlaces.h"

namespace desk::test {

// The tables are "access" and "reportwin".
inline constexpr TablePlace kNewNamedRecords[] = {
    {"desk/users/frmGroupProfileMaintLogic.cpp", "access", "report group"},
    {"desk/indexdefs/frmMasterIndexDefLogic.cpp", "access", "master index definition"},
    {"desk/server/RecordStoreMasterIndex.cpp", "access", "master index definition"},
    {"desk/profiles/frmImportProfileLogic.cpp", "access", "import profile"},
    {"desk/server/RecordStoreImportProfile.cpp", "access", "import profile"},
    {"desk/profiles/frmReportProfileSaveAsLogic.cpp", "access", "report profile save as"},
    {"desk/access/frmNewAccessGroupLogic.cpp", "access", "new access group"},
    {"desk/export/frmExportTemplateDefLogic.cpp", "access", "export template"},
    {"desk/server/RecordStoreExportTemplate.cpp", "access", "export template"},
    {"desk/reportwin/ReportExport.cpp", "reportwin", "new export template of the report window"},
    {"desk/server/RecordStoreExportTemplate.cpp", "reportwin",
     "new export template of the report window"},
};

} // namespace desk::test
