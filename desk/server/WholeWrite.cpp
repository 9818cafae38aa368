#include "desk/server/WholeWrite.h"

namespace desk {

ServerResult WholeWrite::finish()
{
    // A run ends here, stored or not: the next one puts back its own writes alone, and says
    // whether those went back.
    std::vector<std::function<bool()>> undo = std::exchange(undo_, {});
    putBack_ = true;
    if (!failed_) return ServerResult(win::S_OK);
    // Every put-back is tried, whichever failed.
    for (auto each = undo.rbegin(); each != undo.rend(); ++each)
        putBack_ = (*each)() && putBack_;
    ServerResult failed = std::move(*failed_);
    failed_.reset();
    return failed;
}

} // namespace desk
