#pragma once
// The check of texts every form and window passes: at the desktop's font, each caption,
// column header, cell, label, button, group title and text box of a shown form shows its
// text whole, and the window is wide enough for its own caption. showForm shows a form as
// the user sees it and saves its picture into $QVDESK_SCREENSHOTS when that is set.
#include <QStringList>

class QLineEdit;
class QWidget;

namespace desk::test {

// Each text of `form` that its control shows cut, named by the control.
[[nodiscard]] QStringList cutTexts(QWidget& form);

// A text box shows its whole text (a value box is as wide as the value it shows).
[[nodiscard]] bool textBoxShowsWhole(const QLineEdit& box);

void showForm(QWidget& form);

} // namespace desk::test
