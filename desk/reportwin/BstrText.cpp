#include "desk/reportwin/BstrText.h"

#include "desk/common/StoredForm.h"

namespace desk {

com::Bstr bstrOf(const QString& text)
{
    // Composed, as text bound for the server is: a decomposed character would reach the
    // component as a letter and its accent apart.
    const QString composed = storedForm(text);
    return com::Bstr(std::u16string_view(reinterpret_cast<const char16_t*>(composed.utf16()),
                                         static_cast<std::size_t>(composed.size())));
}

QString textOfBstr(const com::Bstr& text)
{
    // Unit for unit: a decoder would take a leading byte order mark away.
    const std::u16string_view units = text.view();
    return QString(reinterpret_cast<const QChar*>(units.data()),
                   static_cast<qsizetype>(units.size()));
}

} // namespace desk
