#pragma once
// Every value an export template holds, its fields and their test fields included, in one
// comparable list: taken before and after an editor ran, it tells whether the editor changed
// anything at all.
#include "qvlink/automation/QvLinkLib.h"

#include <QStringList>

namespace desk {

[[nodiscard]] QStringList exportTemplateSnapshot(qvlink::IExportTemplate& exportTemplate);

} // namespace desk
