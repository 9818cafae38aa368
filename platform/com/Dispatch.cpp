/*
 * Empties an EXCEPINFO after a call; the nulled strings make clearing it twice harmless.
 */
#include "platform/com/Dispatch.h"

namespace com {

void clearExcepInfo(EXCEPINFO* info)
{
    if (!info) return;
    SysFreeString(info->bstrSource);
    SysFreeString(info->bstrDescription);
    SysFreeString(info->bstrHelpFile);
    *info = EXCEPINFO{};
}

} // namespace com
