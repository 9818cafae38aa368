/*
 * Sorts the number a print or export run answers into a RunEnd, and holds the wording for the ends
 * that need their own. The asserts tie the export dialog's constants to the viewer's, so one
 * switch serves both.
 */
#include "desk/server/RunResult.h"

#include "desk/server/ExportOpeners.h"
#include "lens/QvLensTypes.h"

namespace desk {

// The export dialog knows the viewer's results by its own names: they are the same numbers.
static_assert(kExportedButNotShownAgain == lens::kDoneButNotShownAgain);
// A number changed on one side alone stops the build here, before runEndOf could take one end for
// another.
static_assert(kExportCancelled == lens::kRunCancelled);
static_assert(kExportNothingChosen == lens::kNothingChosen);
static_assert(kExportPageRefused == lens::kPageRefused);

RunEnd runEndOf(std::int32_t result)
{
    switch (result) {
    case 0: return RunEnd::Done;
    case lens::kDoneButNotShownAgain: return RunEnd::DoneButNotShownAgain;
    case lens::kRunCancelled: return RunEnd::Cancelled;
    case lens::kNothingChosen: return RunEnd::NothingChosen;
    case lens::kPageRefused: return RunEnd::PageRefused;
    // Any number not named above is a failure. RunEnd does not carry it, so a caller that tells
    // the user why must keep the result itself.
    default: return RunEnd::Failed;
    }
}

QString runCancelledText(RunKind kind)
{
    return kind == RunKind::Export
               ? QStringLiteral("The export was cancelled. The export file was left as it was.")
               : QStringLiteral("The printing was cancelled. Nothing was printed.");
}

QString nothingChosenText()
{
    return QStringLiteral("No page was chosen for the export. The export file was left as it was.");
}

QString pageRefusedText(RunKind kind)
{
    return kind == RunKind::Export
               ? QStringLiteral("The server refused a page of the report part-way through the "
                                "export. The export file was left as it was.")
               : QStringLiteral("The server refused a page of the report part-way through the "
                                "printing. Nothing was printed.");
}

} // namespace desk
