#pragma once
// What the access dialogs' widgets share: the fixed frame of a dialog, the opening of a
// dialog whose logic may close it, and the rows of the list dialogs (security fields and
// their values, security indexes): filling them, the rows selected, and the buttons that act
// on a selection.
#include "desk/common/ShowBox.h"
#include "platform/ui/MousePointer.h"

#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

class QDialog;
class QPushButton;
class QString;
class QTreeWidget;

namespace desk {

// A fixed dialog border under the caption, without minimise and maximise boxes.
void fixedDialogFrame(QDialog& dialog, const QString& caption);
// Runs a logic's Load under the hourglass and shows the box it answered (owned by `owner`,
// the dialog's caller); the opening, or nothing when it closes the dialog.
template <class Load>
[[nodiscard]] auto openedBy(QWidget* owner, Load&& load) -> std::optional<decltype(load())>
{
    decltype(load()) opening;
    {
        const ui::BusyCursor busy;
        opening = load();
    }
    if (opening.message) showBox(*opening.message, owner);
    if (opening.close) return std::nullopt;
    return opening;
}
// The list holds these rows, in this order, none selected.
void fillRows(QTreeWidget& list, const std::vector<QStringList>& rows);
// The positions of the selected rows, from the first.
[[nodiscard]] std::vector<std::size_t> selectedRows(const QTreeWidget& list);
// The buttons are enabled while at least one row is selected.
void enableOnSelection(const QTreeWidget& list, QPushButton& first, QPushButton& second);

} // namespace desk
