#pragma once
// Installs the export template family's openers (desk/server/ExportOpeners.h).
namespace desk {

void installExportOpeners();

} // namespace desk
