#include "platform/win/FileErrorText.h"

#include "platform/win/Errors.h"

namespace win {

std::string_view fileErrorText(DWORD error)
{
    if (error == ERROR_STOPPED_ON_SYMLINK)
        return "The name is a link that another user made. It is not followed, so that "
               "nothing is written into a file that user chose.";
    return {};
}

} // namespace win
