#pragma once
// A logon connection kept once it was lost, so that a window can tell it from the connection
// a new logon makes.
#include "desk/server/Handles.h"

namespace desk {

class clsServer;

// The logon connection a run of commands failed on once it was lost, kept so that no new
// connection can be taken for it.
class LostConnection {
public:
    // Holds the server's connection when it is lost now.
    void noteIfLost(const clsServer* server);
    // Whether the server's connection is the one kept.
    [[nodiscard]] bool isCurrent(const clsServer* server) const;

private:
    Handle<qvlink::IClient> lost_;
};

} // namespace desk
