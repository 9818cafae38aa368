#pragma once
// The walk of a server enumeration of names (GetFirst..., then GetNext...), which dialogs of
// every family read lists through.
#include "desk/server/ServerResult.h"
#include "platform/com/Variant.h"
#include "platform/win/HResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace desk {

// One step of a GetFirst/GetNext enumeration: the name and the status.
using NameStep = std::function<win::HRESULT(com::VARIANT* name, std::int32_t* istat)>;
// Every name `first` and then `next` answer, up to the first non-zero status. A call that
// fails as a call, the first or a later one, is no end of the list but no list at all: a
// list cut short would read as one the server holds (a first status other than 0 is the
// empty list; `firstStatus` receives it, -1 when the first call failed as a call).
[[nodiscard]] std::optional<QStringList> readNames(const NameStep& first, const NameStep& next,
                                                   std::int32_t* firstStatus = nullptr);

// One step of such a walk made through the gateway (ServerCall.h): the name it handed out, and
// the result of the call.
using NameCall = std::function<ServerResult(com::VARIANT* name)>;
// A step of the older form as a gateway step, for the walks still written in it.
[[nodiscard]] NameCall gatewayStep(const NameStep& step);
// The same walk over gateway steps. Only the status -1 ends the list; a later step the server
// answered with a status of its own cuts the list and is no end of it either.
[[nodiscard]] std::optional<QStringList> readNames(const NameCall& first, const NameCall& next,
                                                   std::int32_t* firstStatus = nullptr);

} // namespace desk
