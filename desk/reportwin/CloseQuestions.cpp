#include "desk/reportwin/CloseQuestions.h"

#include "platform/ui/MessageBox.h"

#include <QString>

namespace desk {

bool closeGoesAhead(const CloseQuestions& q)
{
    constexpr int kStyle = ui::vbYesNoCancel + ui::vbExclamation;
    if (q.profileChanged) {
        const int answer =
            q.ask(QStringLiteral("Save changes?"), kStyle, QStringLiteral("Warning"));
        if (answer == ui::vbCancel) return false;
        if (answer == ui::vbYes && !q.saveProfile()) return false;
    }
    if (q.templatePending) {
        const int answer = q.ask(QStringLiteral("Save Changes?"), kStyle,
                                 QStringLiteral("New or Changed Export Template"));
        if (answer == ui::vbCancel) return false;
        // A template that could not be saved would be lost with the window: it stays open,
        // the save having said why.
        if (answer == ui::vbYes && !q.saveTemplate()) return false;
    }
    return true;
}

} // namespace desk
