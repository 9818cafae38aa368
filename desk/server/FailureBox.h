#pragma once
// The one place a failure becomes a box. A window says what could not be done, on what, in
// the words it has always shown first; the rest follows from the failure's kind and from the
// connections the action went over, the same in every window: what the library said when it
// adds to the kind, that a store may have been made or was not sent, that the connection is
// lost, and last that the server has ended the session.
#include "desk/server/ServerFailure.h"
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

// What a store's gateway noted of a failed store, kept apart from its result (see
// ServerResult::failureNote). `ending` closes the box: that the server has ended the session;
// `sentence`, the store's own, comes before the lost connection: that the change may have
// been made, or was not sent.
struct StoreNote {
    QString ending;
    QString sentence = QString();
};
// The note a store gateway left on a result.
[[nodiscard]] StoreNote storeNoteOf(const ServerResult& result);

// A failure kept in its parts until it is shown, each part in its one place, so that none is
// said twice however often the failure is handed on and reported again. failureRequest() joins
// them once, in this order.
struct FailureParts {
    // What could not be done, on what, in the window's own words.
    QString first = QString();
    // What the library said of the failure where that adds to the first line ("" otherwise).
    QString said = QString();
    // The store's sentence: that the change may have been made, or was not sent.
    QString storeNote = QString();
    // What the window adds of what became of the action (a row shown as the server holds it).
    QString followUp = QString();
    // That the connection is lost, and what mends it.
    QString connection = QString();
    // That the server has ended the session.
    QString ended = QString();
    std::int32_t style = ui::vbCritical;
    QString title = QString();
};

// The failure's parts: `first`, then what the failure adds. Without a result (a list that
// broke off, a read that brought no object) only the connections say more.
[[nodiscard]] FailureParts failureOf(const QString& first, CallRoute route,
                                     std::int32_t style = ui::vbCritical,
                                     const QString& title = {});
[[nodiscard]] FailureParts failureOf(const QString& first, const ServerResult& result,
                                     CallRoute route, std::int32_t style = ui::vbCritical,
                                     const QString& title = {});
// The same for a call that may not have been made (null: it was not).
[[nodiscard]] FailureParts failureOf(const QString& first, const ServerResult* result,
                                     CallRoute route, std::int32_t style = ui::vbCritical,
                                     const QString& title = {});
// The same for a failure known by its store's note alone.
[[nodiscard]] FailureParts failureOf(const QString& first, const StoreNote& note, CallRoute route,
                                     std::int32_t style = ui::vbCritical,
                                     const QString& title = {});
// The same for a failure handed on whole from the call that met it (none: no call failed):
// the library's words follow unless the failure's kind and the lost connection explain it.
[[nodiscard]] FailureParts failureOf(const QString& first,
                                     const std::optional<ServerFailure>& failed, CallRoute route,
                                     std::int32_t style = ui::vbCritical,
                                     const QString& title = {});
// The same for a failure known only by words (a script's error, a viewer step's text; ""
// when there are none): they follow unless the lost connection explains the failure.
[[nodiscard]] FailureParts failureOf(const QString& first, const QString& said, CallRoute route,
                                     std::int32_t style = ui::vbCritical,
                                     const QString& title = {});

// The failure with another paragraph of what became of the action after those it has.
[[nodiscard]] FailureParts followedBy(FailureParts failure, const QString& paragraph);

// A failure whose box says what could not be done and nothing more: its text is the first
// line, for the presenter to say the rest.
[[nodiscard]] inline FailureParts failureSaying(const ui::MessageBoxRequest& box)
{
    return {.first = box.text, .style = box.style, .title = box.title};
}

// A failure made earlier, with the state of the connections `route` names added: the
// lost connection, and the session the server has ended.
[[nodiscard]] FailureParts withConnectionState(FailureParts failure, CallRoute route);

// The failure's own words, without what the connections add (the lost connection, the ended
// session): for a box that reports them after words of its own (a read that failed before a
// store, which the store's box names).
[[nodiscard]] QString failureCause(FailureParts failure);

// The failure's box, its parts joined.
[[nodiscard]] QString failureText(const FailureParts& failure);
[[nodiscard]] ui::MessageBoxRequest failureRequest(const FailureParts& failure);

// The text of the box of failureOf() with the same arguments.
[[nodiscard]] QString failureText(const QString& first, CallRoute route);
[[nodiscard]] QString failureText(const QString& first, const ServerResult& result,
                                  CallRoute route);
[[nodiscard]] QString failureText(const QString& first, const ServerResult* result,
                                  CallRoute route);
// The note follows as a result's would. A first line that a caller made of a box already
// ending with the note does not say it twice.
[[nodiscard]] QString failureText(const QString& first, const StoreNote& note, CallRoute route);
[[nodiscard]] QString failureText(const QString& first, const QString& said, CallRoute route);

// The box of failureOf() with the same arguments, with the critical icon unless `style` says
// otherwise.
[[nodiscard]] ui::MessageBoxRequest failureBox(const QString& first, CallRoute route,
                                               std::int32_t style = ui::vbCritical,
                                               const QString& title = {});
[[nodiscard]] ui::MessageBoxRequest failureBox(const QString& first, const ServerResult& result,
                                               CallRoute route, std::int32_t style = ui::vbCritical,
                                               const QString& title = {});
[[nodiscard]] ui::MessageBoxRequest failureBox(const QString& first, const QString& said,
                                               CallRoute route, std::int32_t style = ui::vbCritical,
                                               const QString& title = {});

// One box that an action of a window that reads many objects met, with what it reports said by
// the code that made it: a call that failed, or anything else (a warning, what was found).
// Its icon says nothing of that: a failure may show none, and a note may show the critical one.
class ActionBox {
public:
    enum class Kind { Failure, Notice };

    [[nodiscard]] static ActionBox failure(FailureParts parts)
    {
        return {Kind::Failure, std::move(parts)};
    }
    // A failure whose box says what could not be done and nothing more.
    [[nodiscard]] static ActionBox failure(const ui::MessageBoxRequest& box)
    {
        return failure(failureSaying(box));
    }
    [[nodiscard]] static ActionBox notice(const ui::MessageBoxRequest& box)
    {
        return {Kind::Notice, failureSaying(box)};
    }

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] const FailureParts& parts() const { return parts_; }
    [[nodiscard]] ui::MessageBoxRequest request() const { return failureRequest(parts_); }

private:
    ActionBox(Kind kind, FailureParts parts) : kind_(kind), parts_(std::move(parts)) {}

    Kind kind_;
    FailureParts parts_;
};

// The boxes one action met, as the user is shown them. Over a lost connection every request
// after the first failure failed for the same cause: the boxes before the first failure's
// stay, and that one alone follows, reporting the loss.
[[nodiscard]] std::vector<ui::MessageBoxRequest> actionBoxes(const std::vector<ActionBox>& boxes,
                                                             CallRoute route);

// What the library said of a failed call that a box adds to what the window says: "" when it
// said only that it failed, or when the call was never answered or never sent over a
// connection that is lost, which the box reports in its own words.
[[nodiscard]] QString failureSaid(const ServerResult& result, CallRoute route);
[[nodiscard]] QString failureSaid(const ServerFailure& failure, CallRoute route);

// How something the action asked the server for failed to come, as a box's first line ends
// ("Unable to go to page 6: " and these words): the server refused it, or its request was not
// answered or not sent. A failure of no known kind is said as not sent, the cautious reading.
[[nodiscard]] QString notHadWords(std::optional<ErrorKind> kind);

// The line a refused call has always been shown with: "RC = " and its status.
[[nodiscard]] QString statusLine(std::int32_t status);

// Whether the action's connection is lost: a command that failed so stops offering itself.
[[nodiscard]] bool routeLost(CallRoute route);

} // namespace desk
