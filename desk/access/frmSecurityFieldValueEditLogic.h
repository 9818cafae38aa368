#pragma once
// What the security field value editor decides apart from its widgets: a new value, whose
// field is chosen from the server's security fields, or a new text for a value whose field
// is fixed; refused when empty or when the pair is among the caller's rows. It sends
// nothing to the server. Tests drive it directly.
#include "desk/access/clsSecurityField.h"
#include "desk/server/FailureBox.h"
#include "desk/server/AccessSecurityFieldCalls.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

// The server's security fields that may be given values (not those whose names begin with
// "<"), in the server's order; nothing when the list or a field's name or description could
// not be read.
[[nodiscard]] std::optional<std::vector<SecurityFieldRow>>
securityFields(const std::shared_ptr<clsServer>& server);
// Their names.
[[nodiscard]] std::optional<QStringList>
securityFieldNames(const std::shared_ptr<clsServer>& server);
// The box that says the security fields could not be listed.
[[nodiscard]] ui::MessageBoxRequest securityFieldListFailure(CallRoute route);

struct ValueEditOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    bool fieldFixed = false;
    // Whether Security Fields is offered, for a new value: security fields are the whole
    // server's (every department's values and indexes name them), so only a system
    // administrator creates, describes or deletes them.
    bool fieldsOffered = false;
    QStringList fields; // the choice, for a new value
};

// What OK answers: the box and the control to take the focus, or nothing when accepted.
struct ValueEditAnswer {
    enum class Focus { None, Fields, Value };
    std::optional<ui::MessageBoxRequest> message;
    Focus focus = Focus::None;
    QString value; // the value as trimmed, for the box
};

class frmSecurityFieldValueEditLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    [[nodiscard]] const std::shared_ptr<clsServer>& server() const { return Server_; }
    void setFieldName(const QString& name) { FieldName_ = name; }
    void setValue(const QString& value) { Value_ = value; }
    void setSecurityFieldValueColl(std::vector<clsSecurityField> rows) { rows_ = std::move(rows); }
    [[nodiscard]] const QString& FieldName() const { return FieldName_; }
    [[nodiscard]] const QString& Value() const { return Value_; }
    [[nodiscard]] bool Ok() const { return Ok_; }

    [[nodiscard]] ValueEditOpening Load();
    // `chosen` is the field chosen in the list, nothing when the field is fixed or none is
    // chosen; `value` is the text as typed (trimmed here).
    [[nodiscard]] ValueEditAnswer OK(const std::optional<QString>& chosen, const QString& value);

private:
    std::shared_ptr<clsServer> Server_;
    QString FieldName_;
    QString Value_;
    std::optional<std::vector<clsSecurityField>> rows_;
    bool fixed_ = false;
    bool Ok_ = false;
};

} // namespace desk
