#pragma once
// An edit dialog stores an object it loaded from the server, and most stores create what they do
// not find: an object another client deleted in between would come back without a word. Just before
// such a store the dialog reads whether the server still lists the object, and when it does not,
// asks before it creates it again.
#include "desk/common/BareName.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/NameWalk.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace desk {

// Whether the server holds an object. Only an answer of the server says Missing: a lookup
// or list that failed as a call, or that the server refused, is Unknown, never "gone".
enum class Listing {
    Listed,
    Missing,
    Unknown, // the server could not be asked; a store then decides as before
};

// The answer of an exact lookup (a Get member, called with the status to set): status 0
// Listed; the status -1 of a call that succeeded Missing; a call that failed, or any other
// status, Unknown.
[[nodiscard]] Listing lookupListing(const std::function<win::HRESULT(std::int32_t* istat)>& lookup);

// Whether the names `first` and `next` walk hold `name` (trailing blanks of the listed
// names aside; letter case counts unless `anyCase`). The lists end at a page the server
// refuses as at their real end, so a walk that ends before it has passed the name's place
// is no answer: `last` (the list's GetLast member) then tells whether the list really ends
// before the name. Without `last` such a walk is Unknown.
[[nodiscard]] Listing listingOf(const NameStep& first, const NameStep& next, const QString& name,
                                bool anyCase = false, const NameStep& last = {});
// The same over gateway steps.
[[nodiscard]] Listing listingOf(const NameCall& first, const NameCall& next, const QString& name,
                                bool anyCase = false, const NameCall& last = {});

// Whether a list read whole holds `name` (trailing blanks aside), for lists that come in no
// order a walk could stop at, or have no last-entry step: every step that could not be read
// fails as a call, so only a walk that reached its end says the name is not there.
[[nodiscard]] Listing wholeListing(const NameCall& first, const NameCall& next, const QString& name,
                                   bool anyCase = false);

// The server's user ids, read whole: nothing when the list broke off. `first`: the status of
// its first step.
[[nodiscard]] std::optional<QStringList> userIds(qvlink::IClient& client,
                                                 std::int32_t* first = nullptr);

// Whether the server's lists of users, report groups, page access groups and user access
// groups hold the name; each list is read whole (none has a step to its last entry).
[[nodiscard]] Listing userIdListing(qvlink::IClient& client, const QString& id);
[[nodiscard]] Listing reportGroupListing(qvlink::IClient& client, const QString& group);
[[nodiscard]] Listing pageAccessGroupListing(qvlink::IClient& client, const QString& group);
[[nodiscard]] Listing userAccessGroupListing(qvlink::IClient& client, const QString& group);

// Whether the server lists the report profile of that name.
[[nodiscard]] Listing reportProfileListing(qvlink::IClient& client, const QString& name);

// Whether the server holds the master index of that name.
[[nodiscard]] Listing masterIndexListing(qvlink::IClient& client, const QString& name);

// Whether the server holds the import profile of that name.
[[nodiscard]] Listing importProfileListing(qvlink::IClient& client, const QString& name);
// What a fetch of an import profile (GetImportProfile) said of it: a caller that fetched the
// profile itself acts on that answer rather than asking again.
[[nodiscard]] Listing importProfileListing(const ServerResult& fetched);

// Whether the server still holds version `version` of report profile `report`.
[[nodiscard]] Listing versionListing(qvlink::IClient& client, const QString& report,
                                     std::int32_t version);

// Whether the report version's profile still holds the export template of that name, as its
// list of templates says: the template's own lookup answers the same for a template that is
// not there and for one it could not read.
[[nodiscard]] Listing exportTemplateListing(qvlink::IReportVersion& version, const QString& name);

// The question asked before an object that is no longer listed is stored, `what` naming it
// ("The page access group SALES"): Yes (vbYes) creates it again; nothing when it is listed or
// the list could not be read.
[[nodiscard]] std::optional<ui::MessageBoxRequest> recreateQuestion(Listing listing,
                                                                    const QString& what);

// Before an export template named when the server had none of that name is stored: the
// question when another user saved one under the name since (Yes replaces it), or the box
// when the server could not be asked (nothing is stored); nothing while the name is free.
struct NewNameCheck {
    std::optional<ui::MessageBoxRequest> question;
    std::optional<ui::MessageBoxRequest> unasked;
};
[[nodiscard]] NewNameCheck newExportTemplateName(Listing listing, const QString& name);

// The names of `entries` that `listed` (the server's names, read after a refused store) no
// longer holds, trailing blanks aside.
[[nodiscard]] QStringList goneFrom(const QStringList& entries, const QStringList& listed);
// What a refused store of a list adds to its box when entries of the list have been deleted
// elsewhere: `failure`, and a paragraph naming them ("report group", "report groups") and
// what to do; `failure` alone when none has gone.
[[nodiscard]] QString withGoneEntries(const QString& failure, const QStringList& gone,
                                      const QString& noun, const QString& nouns,
                                      const QString& listCaption);

// What a refused store adds to its box when the object it stores has been deleted elsewhere
// and the store cannot create it again: `failure`, and a paragraph saying so.
[[nodiscard]] QString withGoneObject(const QString& failure, const QString& what);
// That sentence alone: `what` ("The import profile INVIMP") no longer exists on the server.
[[nodiscard]] QString deletedElsewhereText(const QString& what);
// What a refused request adds to its box when the server could not be asked whether the
// object (`what`, "the import profile INVIMP") still exists.
[[nodiscard]] QString withUnaskedObject(const QString& failure, const QString& what);
// Why a new object was not stored when the server could not say whether it already holds
// one of the name (`whatNamed`, "a Master Index Definition named PAYIDX"): a store under a
// name it holds would replace another user's object. `said`: what the failed call said of
// itself, if anything; the text reports `logon`'s connection lost, or the logon ended by the
// server (the cause of many a check that could not be asked), as every failure box does.
[[nodiscard]] QString unaskedNameText(qvlink::IClient* logon, const QString& whatNamed,
                                      const QString& said = QString());
// The same in its parts, for a window that reports it over more connections than the logon's.
[[nodiscard]] FailureParts unaskedName(qvlink::IClient* logon, const QString& whatNamed,
                                       const QString& said = QString());

// Shows the question, if any; true when the store may go ahead (no question, or Yes).
[[nodiscard]] bool agreedToStore(const std::optional<ui::MessageBoxRequest>& question,
                                 QWidget* owner);

} // namespace desk
