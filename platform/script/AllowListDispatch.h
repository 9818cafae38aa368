#pragma once
// An IDispatch that lends a script part of another object: only the members on its
// allow-list can be looked up or invoked, every other name is unknown. An allowed member
// may name the allow-list its object results are wrapped in, so a chain of objects
// (a server, its connection) stays narrow however deep the script goes.
#include "platform/com/Dispatch.h"

#include <memory>
#include <string>
#include <vector>

namespace script {

struct AllowList {
    struct Member {
        std::u16string name;
        // Objects the member returns are lent through this list; null lends them as they are.
        std::shared_ptr<const AllowList> results;
    };
    std::vector<Member> members;
};

// A proxy for `target`; null when `target` is null.
com::ComPtr<com::IDispatch> makeAllowListDispatch(com::IDispatch* target,
                                                  std::shared_ptr<const AllowList> allowed);

} // namespace script
