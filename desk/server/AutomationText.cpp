#include "desk/server/AutomationText.h"

#include "desk/common/StoredText.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "qvlink/automation/ErrorCode.h"

namespace desk {

namespace {

// The text unit for unit. A decoder would take a leading byte order mark away (and one of
// the other order would turn every unit round): a string's units are its characters.
QString copied(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

} // namespace

com::Bstr toBstr(const QString& text)
{
    // Composed, as the check of stored text sees it: a character typed or pasted in
    // decomposed form (e and a combining accent) reaches the code page as the one character
    // it has a byte for, not as a letter and "?". Text the code page can carry is composed
    // already, so what the server sent comes back to it unchanged.
    const QString composed = storedForm(text);
    return com::Bstr(std::u16string_view(reinterpret_cast<const char16_t*>(composed.utf16()),
                                         static_cast<std::size_t>(composed.size())));
}

QString fromUnits(std::u16string_view text)
{
    return copied(text);
}

QString fromBstr(const com::Bstr& text)
{
    return copied(text.view());
}

QString textOf(const com::VARIANT& value)
{
    // A text is read where it stands; only another type is converted, in a copy.
    if (value.vt == com::VT_BSTR) return copied(com::bstrView(value.bstrVal));
    com::Variant text(value);
    if (win::FAILED(text.changeType(com::VT_BSTR))) return {};
    return copied(com::bstrView(text.bstrVal));
}

RaisedError lastRaisedError()
{
    RaisedError raised{QStringLiteral("Automation error"), qvlink::ErrorCode::None};
    com::ComPtr<com::IErrorInfo> info;
    if (com::GetErrorInfo(0, info.out()) != win::S_OK || !info) return raised;
    com::Bstr description;
    if (win::SUCCEEDED(info->GetDescription(description.out())) && description.length() > 0) {
        raised.description = fromBstr(description);
        raised.described = true;
    }
    com::DWORD code = 0;
    if (win::SUCCEEDED(info->GetHelpContext(&code)) &&
        code <= static_cast<com::DWORD>(qvlink::kLastErrorCode))
        raised.code = static_cast<qvlink::ErrorCode>(code);
    return raised;
}

QString lastErrorDescription()
{
    return lastRaisedError().description;
}

} // namespace desk
