#include "desk/server/WholeWrite.h"

namespace desk {

ServerResult WholeWrite::finish()
{
    if (!failed_) return ServerResult(win::S_OK);
    // Every put-back is tried, whichever failed.
    for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo)
        putBack_ = (*undo)() && putBack_;
    undo_.clear();
    ServerResult failed = std::move(*failed_);
    failed_.reset();
    return failed;
}

} // namespace desk
