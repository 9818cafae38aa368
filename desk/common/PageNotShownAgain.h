#pragma once
// What the report window says when a print or an export went through whole but the page it
// showed before could not be shown again: the run is no failure, and the page is another.
#include <QString>

namespace desk {

// `done` says what went through: "exported", "printed".
[[nodiscard]] inline QString pageNotShownAgainText(const QString& done)
{
    return QStringLiteral("The report was ") + done +
           QStringLiteral(". The page shown before could not be shown again: the server did "
                          "not send it.");
}

} // namespace desk
