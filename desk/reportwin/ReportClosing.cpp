#include "desk/reportwin/ReportClosing.h"

#include "desk/reportwin/CloseQuestions.h"
#include "desk/reportwin/ReportDefinition.h"
#include "desk/reportwin/ReportExport.h"
#include "desk/reportwin/ReportNotes.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Twips.h"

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
    closing_ = true;
    frmReportView& w = window_;
    // Whole design twips, as the main window keeps its size.
    saveViewerPlacement(w.windowStateCode(), std::lround(ui::pixelsToDesignTwipsX(w.width())),
                        std::lround(ui::pixelsToDesignTwipsY(w.height())));
    const bool goesAhead =
        closeGoesAhead({w.definition().hasUnsavedChanges(), w.reportExport().templatePending(),
                        [&w] { return w.definition().saveProfile(); },
                        [&w] { return w.reportExport().saveTemplate(); },
                        [&w](const QString& text, int style, const QString& title) {
                            return w.ask(text, style, title);
                        }});
    // Page-note entries not saved yet go to their page, as leaving the page saves them.
    if (goesAhead && !unloaded_) w.notes().saveBeforeClosing();
    closing_ = false;
    if (!goesAhead || unloaded_) return goesAhead || unloaded_;
    unloaded_ = true;
    if (w.onClosed) w.onClosed(w);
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
