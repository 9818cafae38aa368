#pragma once
// The logon policy of a server, without widgets: the server's values as the fields show
// them (whole, however long), the range check of a changed field, the check for empty
// fields, and the save of the whole policy over what the server holds by then. A field
// the user left as loaded is stored with the server's own value, so that an untouched
// save never changes what another client stored, even outside the dialog's ranges.
#include "desk/common/BoxWidth.h"
#include "desk/common/NumberBox.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace desk {

class clsServer;

class frmLogonDefaultsLogic {
public:
    // The numeric fields, in the order they are filled and applied.
    enum Field : std::size_t { MinLength, Expiration, LogonAttempts, IdleLogoff, FieldCount };
    struct NumericField {
        BoxWidth width;
        std::int32_t low;
        std::int32_t high;
        const char* rangeMessage;
    };
    [[nodiscard]] static const NumericField& field(Field f);

    // What the dialog shows and saves: the four texts as typed and the two boxes.
    struct Entries {
        std::array<QString, FieldCount> texts;
        bool userIdAndPasswordDifferent = true;
        bool neverExpires = false;
    };

    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }

    struct LoadAnswer {
        bool show = false;     // false: the dialog closes after the box
        bool editable = false; // false: the policy could not be read, nothing can be saved
        std::optional<ui::MessageBoxRequest> box;
    };
    [[nodiscard]] LoadAnswer Load();
    [[nodiscard]] bool editable() const { return static_cast<bool>(defaults_); }
    // The policy as the object holds it now, whole.
    [[nodiscard]] Entries shown() const;

    struct ChangeAnswer {
        bool enableButtons = false;
        std::optional<ui::MessageBoxRequest> box;
        // The text the field goes back to (then selected), when it was out of range.
        std::optional<QString> putBack;
    };
    // A text changed, by the user or by the dialog showing the server's value: the server's
    // value itself is no change and is not checked, whatever its range.
    [[nodiscard]] ChangeAnswer fieldChanged(Field f, const QString& text) const;

    // The first empty field in the order the check looks (minimum length, expiration, idle
    // logoff, logon attempts).
    [[nodiscard]] std::optional<Field> firstEmpty(const Entries& entries) const;

    struct ApplyAnswer {
        bool saved = false;
        ui::MessageBoxRequest box;
        // After a save, what the fields show: the policy as stored.
        std::optional<Entries> show;
        // A field refused before anything was sent, which takes the focus.
        std::optional<Field> focus;
    };
    // `ask` answers the question when another administrator changed a value this dialog
    // changed too.
    [[nodiscard]] ApplyAnswer Apply(const Entries& entries, const Ask& ask);

    void release();

private:
    [[nodiscard]] std::int32_t current(Field f) const;
    // The field's box, holding the number the policy holds now.
    [[nodiscard]] NumberBox box(Field f) const;

    std::shared_ptr<clsServer> server_;
    LogonDefaultsHandle defaults_;
    // The policy as the server stored it when loaded or last saved here.
    StoredValues loaded_;
};

} // namespace desk
