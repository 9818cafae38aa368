/*
 * Holds the process-wide opener of the custom index window, built on first use.
 */
#include "desk/common/CustomIndexOpener.h"

namespace desk {

Opener<void(const CustomIndexRequest&)>& customIndexWindow()
{
    static Opener<void(const CustomIndexRequest&)> opener("customIndexWindow");
    return opener;
}

} // namespace desk
