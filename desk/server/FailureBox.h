#pragma once
// The one place a failure becomes a box. A window says what could not be done, on what, in
// the words it has always shown first; the rest follows from the failure's kind and from the
// connections the action went over, the same in every window: what the library said when it
// adds to the kind, that a store may have been made or was not sent, that the connection is
// lost, and last that the server has ended the session.
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qvlink {
struct IClient;
struct IReportVersion;
} // namespace qvlink

namespace desk {

// The connections an action's calls went over: the logon's, and a report version's for the
// commands of a report window. Either may be null.
struct CallRoute {
    CallRoute(qvlink::IClient* l = nullptr, qvlink::IReportVersion* v = nullptr, bool own = false)
        : logon(l), version(v), ownVersion(own)
    {
    }
    qvlink::IClient* logon;
    qvlink::IReportVersion* version;
    // The version's connection is the action's own, made as it opens the version and let go
    // after it (opening a report, printing versions): no window holds it, and doing the
    // action again makes another. Without a version yet, a request of the opening that was
    // not answered lost that connection.
    bool ownVersion;
};

// The box's text: `first`, then what the failure adds. Without a result (a list that broke
// off, a read that brought no object) only the connections tell.
[[nodiscard]] QString failureText(const QString& first, CallRoute route);
[[nodiscard]] QString failureText(const QString& first, const ServerResult& result,
                                  CallRoute route);
// The same for a call that may not have been made (null: it was not).
[[nodiscard]] QString failureText(const QString& first, const ServerResult* result,
                                  CallRoute route);

// What a store's gateway noted of a failed store, kept apart from its result (see
// ServerResult::logonLapse): that it may have been made, or was not sent, and that the server
// has ended the session.
struct StoreNote {
    QString text;
};
// The same for a failure known by its store's note alone: the note follows as a result's
// would, said once however often `first` already says it.
[[nodiscard]] QString failureText(const QString& first, const StoreNote& note, CallRoute route);

// The same for a failure already taken apart into what the library said of it (a list that
// threw; "" when it said only that it failed): its words follow unless the lost connection
// tells the failure.
[[nodiscard]] QString failureText(const QString& first, const QString& said, CallRoute route);

// The box of a failure, with the critical icon unless `style` says otherwise.
[[nodiscard]] ui::MessageBoxRequest failureBox(const QString& first, CallRoute route,
                                               std::int32_t style = ui::vbCritical,
                                               const QString& title = {});
[[nodiscard]] ui::MessageBoxRequest failureBox(const QString& first, const ServerResult& result,
                                               CallRoute route, std::int32_t style = ui::vbCritical,
                                               const QString& title = {});

// The same for a failure already taken apart into what the library said of it.
[[nodiscard]] ui::MessageBoxRequest failureBox(const QString& first, const QString& said,
                                               CallRoute route, std::int32_t style = ui::vbCritical,
                                               const QString& title = {});

// A box built elsewhere (the record store's), told with the connections' state as every other
// failure box is; none stays none.
[[nodiscard]] std::optional<ui::MessageBoxRequest>
failureBox(const std::optional<ui::MessageBoxRequest>& box, CallRoute route);

// One box that an action of a window that reads many objects met, with what it tells said by
// the code that made it: a call that failed, or anything else (a warning, what was found).
// Its icon says nothing of that: a failure may show none, and a note may show the critical one.
class ActionBox {
public:
    enum class Tells { Failure, Notice };

    [[nodiscard]] static ActionBox failure(ui::MessageBoxRequest box)
    {
        return {Tells::Failure, std::move(box)};
    }
    [[nodiscard]] static ActionBox notice(ui::MessageBoxRequest box)
    {
        return {Tells::Notice, std::move(box)};
    }

    [[nodiscard]] Tells tells() const { return tells_; }
    [[nodiscard]] const ui::MessageBoxRequest& request() const { return request_; }

private:
    ActionBox(Tells tells, ui::MessageBoxRequest box) : tells_(tells), request_(std::move(box)) {}

    Tells tells_;
    ui::MessageBoxRequest request_;
};

// The boxes one action met, as the user is shown them. Over a lost connection every request
// after the first failure failed for the same cause: the boxes before the first failure's
// stay, and that one alone follows, telling the loss.
[[nodiscard]] std::vector<ui::MessageBoxRequest> actionBoxes(const std::vector<ActionBox>& boxes,
                                                             CallRoute route);

// What the library said of a failed call that a box adds to what the window says: "" when it
// said only that it failed, or when the call was never answered or never sent over a
// connection that is lost, which the box tells in its own words.
[[nodiscard]] QString failureSaid(const ServerResult& result, CallRoute route);

// The line a refused call has always been shown with: "RC = " and its status.
[[nodiscard]] QString statusLine(std::int32_t status);

// Whether the action's connection is lost: a command that failed so stops offering itself.
[[nodiscard]] bool routeLost(CallRoute route);

} // namespace desk
