/*
 * Counts the message boxes a command shows by putting a counting service in front of the current
 * one while the command runs.
 */
#include "desk/common/BoxesShown.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Service.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace desk {

namespace {

class CountedBoxes : public ui::MessageBoxService {
public:
    explicit CountedBoxes(std::shared_ptr<ui::MessageBoxService> shows) : shows_(std::move(shows))
    {
    }
    std::int32_t show(const ui::MessageBoxRequest& request) override
    {
        ++shown;
        return shows_->show(request);
    }
    int shown = 0;

private:
    std::shared_ptr<ui::MessageBoxService> shows_;
};

} // namespace

int boxesShown(const std::function<void()>& command)
{
    const auto boxes = std::make_shared<CountedBoxes>(ui::MessageBoxService::current());
    {
        // The inner block confines the counting service to the command; the shared pointer outside
        // it keeps the count readable afterwards.
        const ui::ScopedService<ui::MessageBoxService> counted{boxes};
        command();
    }
    return boxes->shown;
}

} // namespace desk
