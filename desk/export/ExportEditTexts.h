#pragma once
// What the export field and test field editors share: the texts of their detail boxes,
// what opening shows in them, and the answer of an OK that stops at a check.
#include "desk/server/FailureBox.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

// The boxes an OK may send the focus to.
enum class ExportEditBox { Name, Row, Column, Length, Literal };

// The texts and choices of an editor's detail boxes.
struct ExportEditTexts {
    QString name;
    QString row;
    QString column;
    QString length;
    bool detail = false;
    int typePosition = 0;
    QString literal;

    // The row, column and length of an export field or test field as read: its 0-based line
    // and column shown 1-based, its width as it is.
    void showPlace(std::int32_t line, std::int32_t column, std::int32_t width);
};

// An OK that stops: its box (OK only), and the box that takes the focus (nothing when a
// write failed and no box is to blame); `selectName` selects the whole name first.
struct ExportEditRefusal {
    ui::MessageBoxRequest message;
    std::optional<ExportEditBox> focus;
    bool selectName = false;
};

// The checks of the detail boxes, in the editors' order: the row at page level, the
// column, the length, and the literal when the type is "Literal". `rowRequired` names the
// editor's row message.
[[nodiscard]] std::optional<ExportEditRefusal> checkDetailBoxes(const ExportEditTexts& texts,
                                                                const QString& rowRequired);

// Whether the literal box and its label are enabled for a type position.
[[nodiscard]] bool literalEnabled(int typePosition);

// The box for a write that failed; the dialog stays open.
[[nodiscard]] ExportEditRefusal writeFailed(const QString& what);
// The same for a write that failed with `result` from the library: its words follow, or the lost
// connection when that was the cause. `putBack` false: the writes before it could not all be put
// back, and the box says the object may hold part of the change.
[[nodiscard]] ExportEditRefusal writeFailed(const QString& what, const ServerResult& result,
                                            CallRoute route, bool putBack = true);

} // namespace desk
