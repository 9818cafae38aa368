#pragma once
// The questions a report window asks before it closes: unsaved changes to the report
// profile being defined, then a new or changed export template. Each save is the
// window's own operation; false from one keeps the window open. Each question names the
// window and the work it is about: at Log Off or Exit several windows ask in turn.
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
    QString window;       // the window's caption
    QString profileName;  // the profile being defined; empty before it has one
    QString templateName; // the export template; empty before it has one
    bool templateIsNew = false;
};

// True when the closing goes ahead.
[[nodiscard]] bool closeGoesAhead(const CloseQuestions& questions);

// "Save changes?" of a report profile being defined, with the profile and the window.
[[nodiscard]] QString profileQuestion(const QString& window, const QString& profileName);
// "Save Changes?" of a new or changed export template, with the template and the window.
[[nodiscard]] QString templateQuestion(const QString& window, const QString& templateName,
                                       bool isNew);
// The title of the export template's question.
[[nodiscard]] QString templateQuestionTitle();

} // namespace desk
