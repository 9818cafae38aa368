/*
 * Carries text between Qt strings and automation strings, both UTF-16, by pointer and length, and
 * words automation failures for display.
 */
#include "desk/common/AutomationText.h"

#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"

namespace desk {

com::Bstr toBstr(const QString& text)
{
    return com::Bstr(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                         static_cast<std::size_t>(text.size())));
}

QString fromBstr(const com::Bstr& text)
{
    const std::u16string_view view = text.view();
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

QString textOf(const com::VARIANT& value)
{
    // The conversion works on a local Variant because the caller's value is const. A value that
    // cannot become text gives an empty string, the same as an empty text.
    com::Variant text(value);
    if (win::FAILED(text.changeType(com::VT_BSTR))) return {};
    const std::u16string_view view = com::bstrView(text.bstrVal);
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

QString lastErrorDescription()
{
    com::ComPtr<com::IErrorInfo> info;
    com::Bstr description;
    // Compared with S_OK, not SUCCEEDED: S_FALSE, which means there is no error object, is a
    // success code too.
    if (com::GetErrorInfo(0, info.out()) == win::S_OK && info &&
        win::SUCCEEDED(info->GetDescription(description.out())) && description.length() > 0)
        return fromBstr(description);
    return QStringLiteral("Automation error");
}

} // namespace desk
