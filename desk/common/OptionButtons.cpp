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

void optionFocusesItsBox(QRadioButton& option, QWidget& box)
{
    // Clicked, not toggled: an option chosen from code leaves the focus where it is.
    QObject::connect(&option, &QRadioButton::clicked, &box, [&option, &box](bool checked) {
        if (!checked || !option.isChecked()) return;
        // The box is enabled by the choice; the focus follows once it is.
        if (box.isEnabled()) box.setFocus(Qt::ShortcutFocusReason);
    });
}

} // namespace desk
