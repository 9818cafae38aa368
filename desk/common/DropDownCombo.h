#pragma once
// A drop-down list whose DropDown event runs before the list opens, so that a list marked
// for refreshing ("Refresh" in its Tag) is read again first.
#include <QComboBox>

#include <functional>

namespace desk {

class DropDownCombo : public QComboBox {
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
