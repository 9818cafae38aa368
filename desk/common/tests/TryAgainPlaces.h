#pragma once
// Every source that offers to try a failed store once more ("Add it again?", "Press OK to send
// it again."), with the row of a table that drives it over a logon whose connection has gone:
// the report window's table (desk/reportwin/tests/ReportExportEndToEndTest, whose report window
// opens the template list too) and the access dialogs' (desk/access/tests/
// UnansweredDeletionTest). The scan (desk/common/tests/TryAgainScanTest) finds such offers in
// the sources of desk/ by their words and by the calls that build them: a source without an
// entry here fails it, and each table fails on an entry of its own without a row.
#include "desk/common/tests/TablePlaces.h"

namespace desk::test {

// The tables are "reportwin" and "access".
inline constexpr TablePlace kTryAgainPlaces[] = {
    {"desk/reportwin/ReportExport.cpp", "reportwin", "Save Template"},
    {"desk/export/frmExportTemplateListLogic.cpp", "reportwin", "template list Copy"},
    {"desk/export/frmExportTemplateListLogic.cpp", "reportwin", "template list Edit"},
    // A pending change the server could not be asked about stays to be sent by OK.
    {"desk/access/RefusedRecord.h", "access", "SecurityFields"},
    {"desk/access/RefusedRecord.cpp", "access", "SecurityFields"},
    {"desk/access/RefusedRecord.cpp", "access", "SecurityFieldValues"},
    {"desk/access/RefusedRecord.cpp", "access", "SecurityIndexes"},
    {"desk/access/frmSecurityFieldsLogic.cpp", "access", "SecurityFields"},
    {"desk/access/frmSecurityFieldValuesLogic.cpp", "access", "SecurityFieldValues"},
    {"desk/access/frmSecurityIndexMaintLogic.cpp", "access", "SecurityIndexes"},
};

// Sources whose words read like such an offer but that offer no store again, and why.
inline constexpr std::string_view kNotATryAgain[] = {
    // A print batch still running: the command is tried again once it has ended.
    "desk/reportwin/frmPrintBatchMain.cpp",
};

// The one builder of the offer, which every place calls.
inline constexpr std::string_view kTryAgainBuilder = "desk/server/TryAgainQuestion";

} // namespace desk::test
