#pragma once
// The numbers the field editors read from their row, column and length boxes.
#include <QString>

#include <cstdint>
#include <optional>

namespace desk::boxnumber {

// The number the text begins with (digits with at most one decimal point); 0 when it
// begins with none.
[[nodiscard]] double numericValue(const QString& text);
// That number rounded to the nearest whole number, halves to the even one; nothing beyond
// `largest`.
[[nodiscard]] std::optional<std::int32_t> rounded(const QString& text, std::int32_t largest);
// The rounded number when it places a field: at least 1 and at most `largest`. Below 1
// ("0.4") would place the field nowhere, so it is refused as 0 is.
[[nodiscard]] std::optional<std::int32_t> placing(const QString& text, std::int32_t largest);

} // namespace desk::boxnumber
