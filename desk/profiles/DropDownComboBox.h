#pragma once
// A combo box that tells its form when its list is about to drop down, as the toolkit's
// DropDown event does, so that the form can fill the list first.
#include <QComboBox>

#include <functional>

namespace desk {

class DropDownComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    std::function<void()> onDropDown;

    void showPopup() override
    {
        if (onDropDown) onDropDown();
        QComboBox::showPopup();
    }
};

} // namespace desk
