#pragma once
// A message-box service for tests: records every box and answers from a queue. A box
// with no answer queued fails the test (and gets its default button's answer); answers
// still queued when the service goes fail the test too.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <vector>

namespace qvtest {

class ScriptedMessageBoxes : public ui::MessageBoxService {
public:
    struct Box {
        QString text;
        std::int32_t style = 0;
        QString title;
    };

    ~ScriptedMessageBoxes() override;
    // Queues the answer for the next box.
    ScriptedMessageBoxes& answer(std::int32_t answer);
    std::int32_t show(const ui::MessageBoxRequest& request) override;

    const std::vector<Box>& boxes() const { return boxes_; }
    std::size_t pending() const { return answers_.size(); }

private:
    std::deque<std::int32_t> answers_;
    std::vector<Box> boxes_;
};

} // namespace qvtest
