#pragma once
// What the security field values dialog decides apart from its widgets: the values one
// owner (a user or a page access group) holds, as rows of field and value, edited freely
// and sent to the server only at OK through a pending change set. Tests drive it directly.
#include "desk/access/PendingChangeSet.h"
#include "desk/access/clsSecurityField.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/OwnerIdentity.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

struct FieldValueRow {
    QString field;
    QString value;
    friend bool operator==(const FieldValueRow&, const FieldValueRow&) = default;
};

// The key a row's pending record is filed under: the field, ":" and the value.
[[nodiscard]] QString fieldValueKey(const QString& field, const QString& value);

// What opening shows; `close` ends the dialog after the box.
struct FieldValuesOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    QString ownerLabel;
    QString owner;
};

class frmSecurityFieldValuesLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    [[nodiscard]] const std::shared_ptr<clsServer>& server() const { return Server_; }
    void setUserID(const QString& id) { userID_ = id; }
    void setSecurityGroupName(const QString& group) { group_ = group; }
    [[nodiscard]] bool Ok() const { return Ok_; }
    // The question about an owner made anew meanwhile goes here.
    void setAsk(Ask ask) { ask_ = std::move(ask); }

    [[nodiscard]] FieldValuesOpening Load();
    [[nodiscard]] const std::vector<FieldValueRow>& rows() const { return rows_; }
    // One record a row, for the value editor's check that a pair is new.
    [[nodiscard]] std::vector<clsSecurityField> rowRecords() const;
    [[nodiscard]] const PendingChangeSet<clsSecurityField>& pending() const { return pending_; }

    // The value editor answered OK: a new row, or a new value for the row.
    void Added(const QString& field, const QString& value);
    void Changed(std::size_t row, const QString& value);
    // The rows are gone; a row whose change is pending deletes what the server holds.
    void Removed(std::vector<std::size_t> rows);

    // Sends the pending changes; the box of the refused request, which leaves the pending
    // set (its row shows what the server holds), the dialog then staying open.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Apply();

private:
    [[nodiscard]] QString owner() const { return userID_.isEmpty() ? group_ : userID_; }

    std::shared_ptr<clsServer> Server_;
    QString userID_;
    QString group_;
    std::vector<FieldValueRow> rows_;
    PendingChangeSet<clsSecurityField> pending_;
    // What told the owner when the dialog loaded: the values it shows are that owner's.
    std::optional<OwnerIdentity> loadedOwner_;
    Ask ask_ = [](const ui::MessageBoxRequest&) { return static_cast<int>(ui::vbNo); };
    bool Ok_ = false;
};

} // namespace desk
