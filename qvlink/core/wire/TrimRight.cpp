#include "qvlink/core/wire/TrimRight.h"

namespace qvlink {

std::string trimRight(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

} // namespace qvlink
