#pragma once
// The text of a page as the server sent it: its length in bytes, NULs and all.
#include "qvlink/core/records/CQuivPage.h"

#include "platform/com/Types.h"
#include "platform/win/HResult.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace qvlink {

inline std::string_view pageText(const CQuivPage& page)
{
    return page.Data() ? std::string_view(page.Data(), page.Length()) : std::string_view();
}

// A page object's text in place (com::IAnsiTextInPlace); a failure without a page, where
// the text property raises its error.
[[nodiscard]] inline com::HRESULT giveAnsiText(const CQuivPage* page, const char** text,
                                               std::int32_t* length)
{
    if (!text || !length) return win::E_POINTER;
    *text = nullptr;
    *length = 0;
    if (!page) return win::E_FAIL;
    const std::string_view bytes = pageText(*page);
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return win::E_FAIL;
    *text = bytes.data();
    *length = static_cast<std::int32_t>(bytes.size());
    return win::S_OK;
}

} // namespace qvlink
