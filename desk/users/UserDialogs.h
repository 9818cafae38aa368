#pragma once
// What the user and group dialogs share: the status of a failed server call, the walk of a
// server enumeration, identifier boxes (capitals and digits, pasted text kept to the same
// rule), the box a logic class asked for, and the wiping of password texts.
#include "desk/common/SelectAllOnEntry.h"
#include "desk/common/ShowBox.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/NameWalk.h"
#include "desk/server/ServerResult.h"
#include "desk/server/UserConnection.h"
#include "desk/server/UserProfileCalls.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/HResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QDialog;
class QLineEdit;
class QWidget;

namespace desk {

class clsServer;

// An opening of a dialog that ends it after the box.
template <class Opening> [[nodiscard]] Opening closingWith(ui::MessageBoxRequest box)
{
    Opening opening;
    opening.message = std::move(box);
    opening.close = true;
    return opening;
}

// The server's password rules, or the "Get Logon Defaults Failure" box with the status (-1
// when the call failed as a call, or without a logon).
[[nodiscard]] std::variant<PasswordRules, ui::MessageBoxRequest>
readPasswordRules(const std::shared_ptr<clsServer>& server);

// The status a box shows for a gateway call that brought no object: its own, or -1 when it
// failed as a call or answered 0 without one.
[[nodiscard]] std::int32_t boxStatus(const ServerResult& result);

// Sorts as the dialogs' list controls keep their entries: by character code.
void sortByCharacterCode(QStringList& names);

// Letters become capitals, A-Z, 0-9 (and with `underscore` the underscore) and backspace
// pass, any other key beeps; pasted or dropped text keeps only what a key could have typed
// (after upper-casing), with a beep.
void installCodeBox(QLineEdit* box, bool underscore = false);

// Saves under the hourglass; closes the dialog as accepted when `save` answers no box,
// else shows the box and leaves the dialog open.
void saveAndClose(QDialog& dialog,
                  const std::function<std::optional<ui::MessageBoxRequest>()>& save);
// Overwrites a password text before it is let go, so that no copy stays in freed memory.
void wipe(QString& secret);

} // namespace desk
