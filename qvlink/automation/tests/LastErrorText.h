#pragma once
// What an automation member left as the thread's error information, as a test reads it.
#include "platform/com/ErrorInfo.h"

#include <string>

namespace qvtest {

// The description of the thread's error information, consumed; "<none>" when there is none.
inline std::u16string lastErrorText()
{
    com::ComPtr<com::IErrorInfo> info;
    if (com::GetErrorInfo(0, info.out()) != win::S_OK || !info) return u"<none>";
    com::Bstr description;
    info->GetDescription(description.out());
    return description.str();
}

} // namespace qvtest
