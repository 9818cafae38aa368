#pragma once
// What the access dialogs' widgets share: the fixed frame of a dialog, and the rows of the
// list dialogs (security fields and their values): filling them, the rows selected, and the
// buttons that act on a selection.
#include <QStringList>

#include <cstddef>
#include <vector>

class QDialog;
class QPushButton;
class QString;
class QTreeWidget;

namespace desk {

// A fixed dialog border under the caption, without minimise and maximise boxes.
void fixedDialogFrame(QDialog& dialog, const QString& caption);
// The list holds these rows, in this order, none selected.
void fillRows(QTreeWidget& list, const std::vector<QStringList>& rows);
// The positions of the selected rows, from the first.
[[nodiscard]] std::vector<std::size_t> selectedRows(const QTreeWidget& list);
// The buttons are enabled while at least one row is selected.
void enableOnSelection(const QTreeWidget& list, QPushButton& first, QPushButton& second);

} // namespace desk
