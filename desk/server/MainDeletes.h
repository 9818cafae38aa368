#pragma once
// The one shape of the main window's deletes of server objects: a Yes/No question, the
// request on the current server's connection, and a box when the server refuses. What the
// list shows afterwards is each command's own affair.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace desk {

class clsServer;
// Whether the server still lists an object (DeletedElsewhere.h).
enum class Listing;

// A request sent on a connection through the checked gateway (made by the functions below).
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
    StoreNote note;
    bool unanswered = false;
    // The connection is lost now: no later request of a run over it is sent.
    bool connectionGone = false;
};
[[nodiscard]] RequestAnswer requestStatus(const clsServer* server, const ServerRequest& request);
// The sentence a run of requests on versions adds when its connection was lost before the
// versions after the failed one were sent: they are named, and the run stops there rather
// than show each in a box of its own.
[[nodiscard]] QString versionsNotSentSentence(const QList<std::int32_t>& numbers);
// The box of a command's failed request, in the failure presenter's words: the command's
// text, the versions a run left unsent, the store's note, then the lost connection or the
// ended logon of the server's connection.
[[nodiscard]] QString commandFailureText(const QString& text, const RequestAnswer& answer,
                                         const clsServer* server,
                                         const QList<std::int32_t>& notSent = {});

// The kinds of object the main window deletes by name, each with the server's lookup of
// whether it still holds a name.
enum class NamedObject {
    ImportProfile,
    ReportProfile,
    UserProfile,
    MasterIndex,
    SecurityGroup,
    SupervisorGroup,
    ReportGroup,
};

// Whether the server still holds the object a refused delete named: its kind and name.
struct StillStored {
    NamedObject kind;
    QString name;
};

struct DeleteTexts {
    QString question;
    QString title;
    QString failure;
    std::int32_t failureStyle = 0; // OK only, with the icon the command's box has
    // For a refused delete: the object as a box names it ("The import profile INVIMP") and
    // how to ask the server whether it still holds it. Without them a refusal is a failure.
    QString what;
    std::optional<StillStored> stillStored;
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
    // What is deleted; the server is asked whether it still holds the name when it refuses.
    NamedObject object;
    // The object's kind as a box names it ("The import profile ").
    const char* what;
};

// The deletion of an object of the kind by its name, through storeAction.
[[nodiscard]] ServerRequest deleteRequest(NamedObject object, const QString& name);
// The deletion of one version of a report, through storeAction.
[[nodiscard]] ServerRequest versionDeleteRequest(const QString& report, std::int32_t version);

// The request to archive a version of the report again under the target profile, or under
// its own without one, through storeAction.
[[nodiscard]] ServerRequest reArchiveRequest(const QString& report, std::int32_t version,
                                             const std::optional<QString>& target);

// Whether the server still holds the object; Unknown without a logon.
[[nodiscard]] Listing objectStored(const clsServer* server, const StillStored& object);
// Whether the server still lists that version of the report; Unknown without a logon.
[[nodiscard]] Listing versionStored(const clsServer* server, const QString& report,
                                    std::int32_t version);

// deleteObject for a NamedDelete; `asked` is the name as the question shows it (by default
// the name sent).
[[nodiscard]] bool deleteNamed(QWidget* owner, const clsServer* server, const NamedDelete& kind,
                               const QString& name, const QString& asked = {});

} // namespace desk
