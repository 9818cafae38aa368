#pragma once
// The logged-on user's list of a report's export templates as the export windows work on it:
// the list object the assignment dialog makes, the names it holds, the moves made in it, and
// its store over what the server holds then; and a template just stored added to the list.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace desk {

class clsServer;

// A new list object of the user's for the version's report; none when it could not be made.
[[nodiscard]] UserExpTempListHandle newExportUserList(const ReportVersionHandle& version);
// The names the list object holds (the first read loads it from the server); nothing when the
// list could not be read whole.
[[nodiscard]] std::optional<QStringList> exportUserListNames(const UserExpTempListHandle& list);
// A move in the list object; the server sees it only when the list is stored.
[[nodiscard]] ServerResult assignInExportUserList(const UserExpTempListHandle& list,
                                                  const QString& name);
[[nodiscard]] ServerResult unassignInExportUserList(const UserExpTempListHandle& list,
                                                    const QString& name);

// What a store of the list came to.
struct ExportUserListSaving {
    bool saved = false;
    bool refused = false; // the server refused the store
    std::optional<FailureParts> box{};
};
// Stores the list with the moves made in `list` (`assigned` the names as they left it) over
// what the server holds now, compared against `loaded`, the names as the dialog read them.
[[nodiscard]] ExportUserListSaving saveExportUserList(const ReportVersionHandle& version,
                                                      const clsServer* logon,
                                                      const UserExpTempListHandle& list,
                                                      const QStringList& assigned,
                                                      const QStringList& loaded);

// Why a template just stored did not join the logged-on user's assigned templates.
struct TemplateNotAssigned {
    FailureParts failure{}; // the box, in its parts
    // The user's assigned names as read before the store: a caller whose store the server
    // refused names those another user has deleted since.
    QStringList assigned{};
    bool storeRefused = false;
    // The list's store was sent and its answer never came: the server may hold the addition.
    bool answerLost = false;
};

// The sentence that ends the box of a template `name` stored that did not join the user's
// assigned templates, or may not have (`answerLost`).
[[nodiscard]] QString notAssignedSentence(const QString& name, bool answerLost);

// Adds a template just stored to the logged-on user's assigned templates of the report, as
// the list's store does, so that what another session of the user assigned meanwhile stays. A
// user without assigned templates is offered every template: nothing is added then.
// `storeFailure` is the text of a store the server refused.
[[nodiscard]] std::optional<TemplateNotAssigned>
assignTemplateToUser(const ReportVersionHandle& version, const clsServer* logon,
                     const QString& name, const QString& storeFailure);

} // namespace desk
