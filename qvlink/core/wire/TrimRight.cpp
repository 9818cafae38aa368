/*
 * Gives callers an owned copy of what trimmedRight keeps.
 */
#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

std::string trimRight(std::string_view text)
{
    return std::string(trimmedRight(text));
}

} // namespace qvlink
