#pragma once
// The toolkit's Validate event, emulated on focus leave: when the focus leaves a
// watched widget for another widget of the same window that causes validation, the
// handler runs; setting `cancel` keeps the focus in the watched widget, and a mouse
// press that moved the focus is not delivered (the button is not clicked). Widgets cause
// validation unless setCausesValidation(widget, false) says otherwise (a Cancel or Clear
// button). Switching to another window does not validate.
#include <functional>

class QWidget;

namespace ui {

using ValidateHandler = std::function<void(bool& cancel)>;

// The handler lives as long as the widget.
void onValidate(QWidget* widget, ValidateHandler handler);
void setCausesValidation(QWidget* widget, bool causes);
bool causesValidation(const QWidget* widget);

} // namespace ui
