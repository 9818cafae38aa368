#pragma once
// Message boxes recorded and answered with their default button, for a test that reads what a
// window showed.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace desk::test {

class DefaultAnsweredBoxes : public ui::MessageBoxService {
public:
    std::int32_t show(const ui::MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return ui::messageBoxDefaultAnswer(request.style);
    }
    std::vector<QString> texts;
};

} // namespace desk::test
