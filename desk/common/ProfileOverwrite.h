#pragma once
// The question asked before a report profile the server holds is overwritten by the one
// being defined: by Save As for a name it finds on the server, and by the report window for
// a name whose add the server refused because it holds a profile of that name. OK (vbOK)
// agrees to the overwrite.
#include "platform/ui/MessageBox.h"

namespace desk {

[[nodiscard]] ui::MessageBoxRequest profileOverwriteQuestion();

} // namespace desk
