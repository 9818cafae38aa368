#pragma once
// What the Security Indexes dialog decides apart from its widgets: the security indexes of
// one owner as rows of report profile and index, and a pending change set of security index
// objects keyed by report profile ":" index number, which New, Edit and Delete fill and OK
// sends (deletions, changes, additions). The criteria are edited in the criteria dialog on
// the object that BeginEdit hands out; EndEdit files what it answered. Tests drive it.
#include "desk/access/PendingChangeSet.h"
#include "desk/access/SecurityIndexOwner.h"
#include "desk/server/AccessSecurityIndexCalls.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/Handles.h"
#include "desk/server/RecordStoreSecurityIndex.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

class clsServer;

using SecurityIndexesOpening = OwnerOpening;

using PendingSecurityIndex = SecurityIndexHandle;

// An index handed to the criteria dialog: where its record is to go, and the object to edit
// (null: the criteria dialog creates a new one).
struct SecurityIndexEdit {
    enum class Source { PendingAddition, PendingChange, New, Server };
    QString report;
    std::int32_t number = 0;
    Source source = Source::New;
    PendingSecurityIndex index;
    // The box when the server could not be asked for the index or its criteria: nothing is
    // edited (an index the server holds must not be offered as a new one).
    std::optional<ui::MessageBoxRequest> failure;
};

class frmSecurityIndexMaintLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    [[nodiscard]] const std::shared_ptr<clsServer>& server() const { return Server_; }
    void setUserID(const QString& id) { owner_.userID = id; }
    void setSecurityGroup(const QString& group) { owner_.securityGroup = group; }
    [[nodiscard]] const SecurityIndexOwner& owner() const { return owner_; }

    [[nodiscard]] SecurityIndexesOpening Load();
    [[nodiscard]] const std::vector<SecurityIndexRow>& rows() const { return rows_; }
    // The keys of the rows, for the new index dialog's check.
    [[nodiscard]] QSet<QString> SecurityIndexList() const;
    [[nodiscard]] const PendingChangeSet<PendingSecurityIndex>& pending() const { return pending_; }

    // The object the criteria dialog edits for that index.
    [[nodiscard]] SecurityIndexEdit BeginEdit(const QString& report, std::int32_t number);
    // The criteria dialog ended with OK on `edited`.
    void EndEdit(const SecurityIndexEdit& edit, PendingSecurityIndex edited);
    // A new index was chosen and its criteria given: its row.
    void Added(const SecurityIndexRow& row) { rows_.push_back(row); }
    // Rows the server still holds become pending deletions, and rows it no longer holds
    // leave the list; a row whose index the server could not be asked about stays, and the
    // box says so.
    std::optional<ui::MessageBoxRequest> Deleted(std::vector<std::size_t> rows);

    // How a clash with another administrator's change is asked (the dialog asks over itself).
    void setAsk(Ask ask) { ask_ = std::move(ask); }
    // Sends the pending changes: each change and addition through the record store, so that
    // criteria another administrator stored meanwhile are kept or asked about; the box of
    // the refused request, which leaves the pending set (its row shows what the server
    // holds), the dialog then staying open.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Apply();

private:
    // Whether the server holds the owner's index, and the index when it does: one request.
    [[nodiscard]] std::pair<Listing, PendingSecurityIndex> lookup(const QString& report,
                                                                  std::int32_t number) const;
    [[nodiscard]] Listing serverListing(const QString& report, std::int32_t number) const;

    std::shared_ptr<clsServer> Server_;
    SecurityIndexOwner owner_;
    std::vector<SecurityIndexRow> rows_;
    PendingChangeSet<PendingSecurityIndex> pending_;
    // The index names of the rows deleted, by key.
    QHash<QString, QString> deletedNames_;
    // The criteria of each index as it was first taken from the server, by key.
    QHash<QString, SecurityCriteria> loaded_;
    Ask ask_ = [](const ui::MessageBoxRequest&) { return static_cast<int>(ui::vbCancel); };
};

} // namespace desk
