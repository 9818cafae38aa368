/*
 * Builds the question without showing it; the caller shows the box and acts on the answer.
 */
#include "desk/common/ProfileOverwrite.h"

namespace desk {

ui::MessageBoxRequest profileOverwriteQuestion()
{
    return {QStringLiteral("Report Profile already exists.\r"
                           "Do you want to overwrite existing Report Profile?"),
            ui::vbOKCancel | ui::vbInformation, QStringLiteral("Duplicate Name")};
}

} // namespace desk
