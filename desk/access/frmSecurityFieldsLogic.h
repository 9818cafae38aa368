#pragma once
// What the security fields dialog and its field editor decide apart from their widgets: the
// server's security fields (but those whose names begin with "<") with their descriptions,
// created, described and deleted freely and sent only at OK through a pending change set
// keyed by the field's name; and the editor's checks of a new name. Tests drive them.
#include "desk/access/PendingChangeSet.h"
#include "desk/access/clsSecurityField.h"
#include "desk/access/frmSecurityFieldValueEditLogic.h"
#include "desk/server/ChangedElsewhere.h"
#include "platform/ui/MessageBox.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

class frmSecurityFieldsLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    [[nodiscard]] const std::shared_ptr<clsServer>& server() const { return Server_; }
    [[nodiscard]] bool Ok() const { return Ok_; }

    // The box that closes the dialog, or nothing once the rows are read.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Load();
    [[nodiscard]] const std::vector<SecurityFieldRow>& rows() const { return rows_; }
    [[nodiscard]] QStringList names() const;
    [[nodiscard]] const PendingChangeSet<clsSecurityField>& pending() const { return pending_; }

    void Added(const QString& name, const QString& description);
    void Edited(std::size_t row, const QString& description);
    void Deleted(std::vector<std::size_t> rows);

    // How a clash with another administrator's change is asked (the dialog asks over itself).
    void setAsk(Ask ask) { ask_ = std::move(ask); }
    // Sends the pending changes, descriptions through the record store (one another
    // administrator stored meanwhile is kept or asked about); the box of the refused request,
    // which leaves the pending set (its row shows what the server holds), the dialog then
    // staying open.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Apply();

private:
    std::shared_ptr<clsServer> Server_;
    std::vector<SecurityFieldRow> rows_;
    PendingChangeSet<clsSecurityField> pending_;
    // The description of each field as the dialog last knew the server's, by name.
    QHash<QString, QString> loaded_;
    Ask ask_ = [](const ui::MessageBoxRequest&) { return static_cast<int>(ui::vbCancel); };
    bool Ok_ = false;
};

// What the field editor's OK answers: the box (the name box then takes the focus) and the
// name as trimmed, or nothing when accepted.
struct FieldEditAnswer {
    std::optional<ui::MessageBoxRequest> message;
    QString name;
};

class frmSecurityFieldEditLogic {
public:
    // Empty: a new field, named in the dialog.
    void setSecurityFieldName(const QString& name) { SecurityFieldName_ = name; }
    void setDescription(const QString& text) { Description_ = text; }
    // The names listed by the caller, for a new name's check.
    void setSecurityFieldColl(QStringList names) { listed_ = std::move(names); }
    [[nodiscard]] const QString& SecurityFieldName() const { return SecurityFieldName_; }
    [[nodiscard]] const QString& Description() const { return Description_; }
    [[nodiscard]] bool Ok() const { return Ok_; }

    // The box that closes the editor, or nothing.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Load();
    [[nodiscard]] bool isNew() const { return new_; }
    [[nodiscard]] FieldEditAnswer OK(const QString& name, const QString& description);

private:
    QString SecurityFieldName_;
    QString Description_;
    std::optional<QStringList> listed_;
    bool new_ = false;
    bool Ok_ = false;
};

} // namespace desk
