#pragma once
// Server registrations made by a program without windows (the setup tool): QvLink's Client is
// made from the registry as it stands, its boxes go to the program's printer of boxes, and a
// name already registered is stored through the registration dialog's record store.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace desk {

// A step of the registration: done, or not with what the step that failed said of itself
// ("" for a step that did not fail as a call: a status of the registration's own).
struct SetupStep {
    bool done = false;
    std::string said;
};

struct SetupServer {
    QString name;
    QString address;
    std::int32_t logonPort = 0;
    std::int32_t reportPort = 0;
};

class SetupRegistrar {
public:
    // Shows a box of QvLink's somehow without a window; OK is the only answer its boxes have.
    using PrintBox = int (*)(const char* ansiText, int style);

    // QvLink's Client, its boxes and those of every Client made later printed by `printBox`;
    // nothing when the Client is not registered.
    [[nodiscard]] static std::optional<SetupRegistrar> connect(PrintBox printBox);

    // The registration of the server's name given its values, through the record store: what
    // another program changed meanwhile that these values leave as read survives, and a value
    // both changed is asked of `ask`. Not done when there is none or it was not stored.
    [[nodiscard]] SetupStep update(const SetupServer& server, const Ask& ask) const;
    // A new registration of the server, through the Client made at connect.
    [[nodiscard]] SetupStep add(const SetupServer& server) const;

private:
    Handle<qvlink::IClient> client_;
};

} // namespace desk
