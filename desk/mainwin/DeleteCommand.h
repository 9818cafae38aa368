#pragma once
// The one shape of the main window's deletes of server objects: a Yes/No question, the
// request on the current server's connection, and a box when the server refuses. What the
// list shows afterwards is each command's own affair.
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ServerCall.h"
#include "platform/win/HResult.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace desk {

class clsServer;

// A request sent on a connection through the checked gateway.
using ServerRequest = std::function<ServerResult(qvlink::IClient& client)>;

// True when the question, in a Yes/No box without an icon, is answered Yes. An empty title
// shows the program's.
[[nodiscard]] bool confirmDelete(QWidget* owner, const QString& question,
                                 const QString& title = {});
// What a request brought back: its status (-1 when there is no connection, the call fails or
// throws) and the note the store gateway left for its box (the logon ended, the answer never
// came though the change may have been made), which a failure box ends with.
struct RequestAnswer {
    std::int32_t status = -1;
    QString note;
    bool unanswered = false;
    // The connection is lost now: no later request of a run over it is sent.
    bool connectionGone = false;
};
[[nodiscard]] RequestAnswer requestStatus(const clsServer* server, const ServerRequest& request);
// The sentence a run of requests on versions adds when its connection was lost before the
// versions after the failed one were sent: they are named, and the run stops there rather
// than tell each in a box of its own.
[[nodiscard]] QString versionsNotSentSentence(const QList<std::int32_t>& numbers);
// The box of a command's failed request, in the failure presenter's words: the command's
// text, the versions a run left unsent, the store's note, then the lost connection or the
// ended logon of the server's connection.
[[nodiscard]] QString commandFailureText(const QString& text, const RequestAnswer& answer,
                                         const clsServer* server,
                                         const QList<std::int32_t>& notSent = {});

// Whether the server still holds the object a refused delete named.
using StillHeld = std::function<Listing(qvlink::IClient& client)>;

struct DeleteTexts {
    QString question;
    QString title;
    QString failure;
    std::int32_t failureStyle = 0; // OK only, with the icon the command's box has
    // For a refused delete: the object as a box names it ("The import profile INVIMP") and
    // how to ask the server whether it still holds it. Without them a refusal is a failure.
    QString what;
    StillHeld stillHeld;
};

// Asks, sends and reports a negative status in the failure box; true when the object went.
// A refused delete of an object the server no longer holds (another user deleted it) went
// too, and the box says so; one the server could not be asked about stays, and the box
// says that.
[[nodiscard]] bool deleteObject(QWidget* owner, const clsServer* server, const DeleteTexts& texts,
                                const ServerRequest& request);

// A delete of an object by its name: the question is followed by the name and "?", the
// failure (OK, exclamation icon) by the name.
struct NamedDelete {
    const char* question;
    const char* title;
    const char* failure;
    // The deletion of the name, through storeAction.
    ServerResult (*request)(qvlink::IClient& client, com::BSTR name);
    // The object's kind as a box names it ("The import profile ") and whether the server
    // still holds the name; none: a refused delete is a failure.
    const char* what = nullptr;
    Listing (*stillHeld)(qvlink::IClient& client, const QString& name) = nullptr;
};

// Whether the server still holds the object of that name, each kind by its own lookup.
[[nodiscard]] Listing importProfileHeld(qvlink::IClient& client, const QString& name);
[[nodiscard]] Listing reportProfileHeld(qvlink::IClient& client, const QString& name);
[[nodiscard]] Listing userProfileHeld(qvlink::IClient& client, const QString& name);
[[nodiscard]] Listing masterIndexHeld(qvlink::IClient& client, const QString& name);
[[nodiscard]] Listing securityGroupHeld(qvlink::IClient& client, const QString& name);
[[nodiscard]] Listing supervisorGroupHeld(qvlink::IClient& client, const QString& name);

// deleteObject for a NamedDelete; `asked` is the name as the question shows it (by default
// the name sent).
[[nodiscard]] bool deleteNamed(QWidget* owner, const clsServer* server, const NamedDelete& kind,
                               const QString& name, const QString& asked = {});

} // namespace desk
