#pragma once
// What an automation member left as the thread's error information, as a test reads it.
#include "platform/com/ErrorInfo.h"
#include "qvlink/automation/ErrorCode.h"

#include <string>
#include <utility>

namespace qvtest {

// The description and the kind's code of the thread's error information, consumed;
// "<none>" when there is none.
inline std::pair<std::u16string, qvlink::ErrorCode> lastError()
{
    com::ComPtr<com::IErrorInfo> info;
    if (com::GetErrorInfo(0, info.out()) != win::S_OK || !info)
        return {u"<none>", qvlink::ErrorCode::None};
    com::Bstr description;
    info->GetDescription(description.out());
    com::DWORD code = 0;
    info->GetHelpContext(&code);
    return {description.str(), static_cast<qvlink::ErrorCode>(code)};
}

// The description alone.
inline std::u16string lastErrorText()
{
    return lastError().first;
}

} // namespace qvtest
