#pragma once
// The questions a report window asks before it closes: unsaved changes to the report
// profile being defined, then a new or changed export template. Each save is the
// window's own operation; false from one keeps the window open.
#include <QString>

#include <functional>

namespace desk {

struct CloseQuestions {
    bool profileChanged = false;  // definition mode with changes
    bool templatePending = false; // a new or changed export template
    std::function<bool()> saveProfile;
    std::function<bool()> saveTemplate;
    // Asks a question (text, message-box style, title) and returns the answer.
    std::function<int(const QString&, int, const QString&)> ask;
};

// True when the closing goes ahead.
[[nodiscard]] bool closeGoesAhead(const CloseQuestions& questions);

} // namespace desk
