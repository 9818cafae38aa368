#include "desk/reportwin/ReportClosing.h"

#include "desk/common/CommandGuard.h"
#include "desk/reportwin/CloseQuestions.h"
#include "desk/reportwin/ReportDefinition.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Twips.h"

#include <QScopedValueRollback>

#include <cmath>

namespace desk {

NestedWait::NestedWait(frmReportView& window) : window_(window), closing_(window.closing())
{
    ++closing_.waits_;
}

NestedWait::~NestedWait()
{
    if (--closing_.waits_ == 0 && closing_.deletePending_) {
        closing_.deletePending_ = false;
        window_.deleteLater();
    }
}

bool NestedWait::windowClosed() const
{
    return closing_.unloaded_;
}

void ReportClosing::goAtOnce()
{
    unloaded_ = true;
    window_.deleteLater();
}

bool ReportClosing::Unload()
{
    if (unloaded_) return true;
    if (closing_) return false;
    frmReportView& w = window_;
    bool goesAhead = false;
    {
        // Cleared however the questions end: an error of a save leaves the window as it was,
        // and its next close asks again.
        const QScopedValueRollback asking(closing_, true);
        // Whole design twips, as the main window keeps its size. A placement that cannot be
        // stored is no reason to keep the window: the error is shown and the closing goes on.
        runCommand(&w, [&w] {
            saveViewerPlacement(w.windowStateCode(),
                                std::lround(ui::pixelsToDesignTwipsX(w.width())),
                                std::lround(ui::pixelsToDesignTwipsY(w.height())));
        });
        goesAhead = closeGoesAhead({
            .profileChanged = w.definition().hasUnsavedChanges(),
            .templatePending = w.reportExport().templatePending(),
            .saveProfile = [&w] { return w.definition().saveProfile(); },
            .saveTemplate = [&w] { return w.reportExport().saveTemplate(); },
            .ask = [&w](const QString& text, int style,
                        const QString& title) { return w.ask(text, style, title); },
            .window = w.windowTitle(),
            .profileName = w.state().ProfileName,
            .templateName = w.reportExport().pendingTemplateName(),
            .templateIsNew = w.state().ExportTemplateIsNew,
        });
        // Page-note entries not saved yet go to their page, as leaving the page saves them.
        if (goesAhead && !unloaded_) w.notes().saveBeforeClosing();
    }
    if (!goesAhead || unloaded_) return goesAhead || unloaded_;
    unloaded_ = true;
    // The close is decided: the window goes even when the main window cannot forget it.
    runCommand(&w, [&w] {
        if (w.onClosed) w.onClosed(w);
    });
    // Deleted once every nested wait of its own procedures is over: those procedures look
    // at the window again when their wait returns.
    if (waits_ > 0) {
        deletePending_ = true;
        w.hide();
    } else {
        w.deleteLater();
    }
    return true;
}

} // namespace desk
