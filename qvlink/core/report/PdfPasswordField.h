#pragma once
// The PDF password travels scrambled in the file name field of the PDF information
// reply: "##pw##", the scrambled bytes, "##pw##", then the name. The scrambled bytes may
// be any byte values, NUL included, so the markers are looked for in the raw field.
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

inline constexpr std::string_view kPdfPasswordMarker = "##pw##";

// The scrambled bytes between the markers; nothing when the field does not begin with a
// marker or has no closing one (then it carries no password we could trust).
[[nodiscard]] std::optional<std::string_view> scrambledPdfPassword(std::string_view nameField);

// The field as the server writes it: markers around the scrambled password, then the
// file name.
std::string pdfNameFieldWithPassword(std::string_view scrambled, std::string_view fileName);

} // namespace qvlink
