/*
 * Requires a field name before the dialog opens and a prompt that is not blank before it closes
 * with OK.
 */
#include "desk/indexdefs/frmPromptLogic.h"

namespace desk {

std::optional<ui::MessageBoxRequest> frmPromptLogic::Load() const
{
    if (!IndexField_.isEmpty()) return std::nullopt;
    return ui::MessageBoxRequest{QStringLiteral("Master Index Field is required."), ui::vbOKOnly,
                                 QString()};
}

std::optional<ui::MessageBoxRequest> frmPromptLogic::OK(const QString& typed)
{
    // Spaces at the ends are dropped before the check, so "  " is refused and " Name " is stored
    // as "Name".
    const QString prompt = typed.trimmed();
    if (prompt.isEmpty())
        return ui::MessageBoxRequest{QStringLiteral("Display Prompt cannot be blank."),
                                     ui::vbOKOnly | ui::vbExclamation, QString()};
    DisplayPrompt_ = prompt;
    Ok_ = true;
    return std::nullopt;
}

} // namespace desk
