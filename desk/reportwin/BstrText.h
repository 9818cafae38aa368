#pragma once
// Strings across the COM interfaces the report window's family calls itself, the viewer's
// and the mail component's: QString to and from BSTR, composed as the server's text is, so a
// file name the server made reaches them unchanged.
#include "platform/com/Bstr.h"

#include <QString>

namespace desk {

[[nodiscard]] com::Bstr bstrOf(const QString& text);
[[nodiscard]] QString textOfBstr(const com::Bstr& text);

} // namespace desk
