/*
 * Reads and builds a name field that carries a scrambled password; the password is returned as a
 * view into the caller's field.
 */
#include "qvlink/core/report/PdfPasswordField.h"

namespace qvlink {

std::optional<std::string_view> scrambledPdfPassword(std::string_view field)
{
    if (field.substr(0, kPdfPasswordMarker.size()) != kPdfPasswordMarker) return std::nullopt;
    // Searching from offset 6 keeps the opening marker from matching as the closing one.
    const std::size_t end = field.find(kPdfPasswordMarker, kPdfPasswordMarker.size());
    if (end == std::string_view::npos) return std::nullopt;
    return field.substr(kPdfPasswordMarker.size(), end - kPdfPasswordMarker.size());
}

std::string pdfNameFieldWithPassword(std::string_view scrambled, std::string_view fileName)
{
    std::string field(kPdfPasswordMarker);
    field += scrambled;
    field += kPdfPasswordMarker;
    field += fileName;
    return field;
}

} // namespace qvlink
