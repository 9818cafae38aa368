#pragma once
// Installs the export template family's openers (desk/common/ExportOpeners.h).
namespace desk {

void installExportOpeners();

} // namespace desk
