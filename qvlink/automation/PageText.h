#pragma once
// The text of a page as the server sent it: its length in bytes, NULs and all.
#include "qvlink/core/records/CQuivPage.h"

#include <string_view>

namespace qvlink {

inline std::string_view pageText(const CQuivPage& page)
{
    return page.Data() ? std::string_view(page.Data(), page.Length()) : std::string_view();
}

} // namespace qvlink
