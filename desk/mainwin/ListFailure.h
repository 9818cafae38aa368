#pragma once
// A server list that could not be read: a call the library failed as a call (the server
// did not answer, or refused the request), which is no end of the list. The tree and the
// list pane read a list whole before they change, and tell the user in one form when they
// could not.
#include "desk/server/ServerFailure.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace desk {

class clsServer;

struct ListFailure {
    ServerFailure failure;
};

// The status of one list call made through the checked gateway; a call that failed outright
// throws ListFailure with its failure.
[[nodiscard]] std::int32_t listStatus(const ServerResult& result);

// "Unable to list the <what> of server <name>.", then what the failure adds.
void ShowListFailure(const clsServer& server, const QString& what, const ListFailure& failure,
                     QWidget* owner);

} // namespace desk
