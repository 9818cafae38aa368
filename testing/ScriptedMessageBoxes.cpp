/*
 * Logs every message box and answers it with the oldest queued value. Answers are matched by order
 * alone, so a box the test did not foresee takes the answer meant for the next one.
 */
#include "testing/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace qvtest {

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " message box answer(s) never used";
}

ScriptedMessageBoxes& ScriptedMessageBoxes::answer(std::int32_t value)
{
    answers_.push_back(value);
    return *this;
}

std::int32_t ScriptedMessageBoxes::show(const ui::MessageBoxRequest& request)
{
    boxes_.push_back({request.text, request.style, request.title});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << request.text.toStdString() << "\" (style "
                      << request.style << ", title \"" << request.title.toStdString() << "\")";
        // The failure is non-fatal, so the calling code still needs an answer to go on with.
        return ui::messageBoxDefaultAnswer(request.style);
    }
    const std::int32_t value = answers_.front();
    answers_.pop_front();
    return value;
}

} // namespace qvtest
