#pragma once
// Report dates of generated versions: month ends, one a month.
#include <string>

namespace testserver {

// The last day of the month `months` months after the month of `date` (YYYYMMDD).
std::string monthEndAfter(const std::string& date, int months);

} // namespace testserver
