#include "desk/common/OptionButtons.h"

#include <QRadioButton>

namespace desk {

// A group is the auto-exclusive option buttons of one parent, as the toolkit keeps it; the
// toolkit itself moves the tab stop only when an option is entered.
void chooseOption(QRadioButton& option)
{
    option.setChecked(true);
    QWidget* parent = option.parentWidget();
    if (!parent || !option.autoExclusive()) return;
    for (QRadioButton* other : parent->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (!other->autoExclusive()) continue;
        const int policy = other->focusPolicy();
        other->setFocusPolicy(
            Qt::FocusPolicy(other == &option ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

} // namespace desk
