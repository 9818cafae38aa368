// The report window's activation, keys, copying and closing, and the choice of the page or
// index mode.
#include "desk/logon/AutomationText.h"
#include "desk/reportwin/ClipboardGuard.h"
#include "desk/reportwin/CloseQuestions.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace desk {

namespace {

// The entry of the mode box that stands for plain paging, without an index. Both
// cbIndexMode_Click() and SetIndexMode() compare against it.
const QString kPageNumber = QStringLiteral("Page Number");

} // namespace

// Waits can nest, so they are counted: a box opened while another is open raises the count to 2,
// and the window has to outlive both.
NestedWait::NestedWait(frmReportView& window) : window_(window)
{
    ++window_.waits_;
}

NestedWait::~NestedWait()
{
    // Only the last wait to end carries out a deletion that Unload() put off. With two waits open,
    // the first to end brings the count to 1 and does nothing. The flag is cleared first so that
    // the deletion is requested once.
    if (--window_.waits_ == 0 && window_.deletePending_) {
        window_.deletePending_ = false;
        window_.deleteLater();
    }
}

bool NestedWait::windowClosed() const
{
    return window_.unloaded_;
}

// The base class handles the event first, and its answer is returned unchanged. Activation counts
// only between loading and closing, because Activate() uses the report and the viewer.
bool frmReportView::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (loaded_ && !unloaded_) Activate();
        break;
    case QEvent::Show:
    case QEvent::Resize: placeToolbarControls(); break;
    default: break;
    }
    return handled;
}

// Runs each time the window becomes active. The check for annotations is repeated every time,
// while the start-up work in firstActivation() is done once.
void frmReportView::Activate()
{
    if (Report_) {
        reported([&] {
            com::Variant page;
            // Starts at -1 so that a call which leaves it unset is not taken for success, which is
            // 0.
            std::int32_t istat = -1;
            if (win::FAILED(Report_->GetFirstPageNumWithAnnotation(&page, &istat)))
                throw ViewerError(lastErrorDescription());
            if (istat == 0 && win::SUCCEEDED(page.changeType(com::VT_I4)) && page.lVal > 0)
                sbStatusBar_->panel(QStringLiteral("AnnotList")).setVisible(true);
        });
    }
    if (state_.Activated) return;
    // Set before the call: a box shown by firstActivation() activates the window again when it
    // closes, and the start-up must not run a second time.
    state_.Activated = true;
    reported([&] { firstActivation(); });
}

// Chooses what the window shows first. A report profile and an index filter request both open at
// the first page. Otherwise the index with IndexNumber_ is opened if one is given, its search
// criteria are applied, and then the window goes to PageNo_, where -1 means the first page.
void frmReportView::firstActivation()
{
    if (ReportProfile_) {
        viewer_->firstPage();
        SetNavigationButtons(false, false, true, true);
        state_.LastPageMark = 0;
    } else if (OpenIndex_) {
        // The index filter dialog is not part of the program yet: the window opens at the
        // first page as after a cancelled dialog.
        viewer_->firstPage();
        SetNavigationButtons(false, false, true, true);
    } else {
        if (IndexNumber_ > 0) {
            // The definitions are keyed by name, so the number has to be searched for. An entry
            // whose number cannot be read counts as no match.
            const auto found =
                std::find_if(state_.IndexDefs.begin(), state_.IndexDefs.end(), [&](const auto& e) {
                    std::int32_t number = 0;
                    return win::SUCCEEDED(e.second->get_IndexNumber(&number)) &&
                           number == IndexNumber_;
                });
            if (found == state_.IndexDefs.end()) {
                ask(QStringLiteral("Error opening Index"), ui::vbOKOnly + ui::vbExclamation);
                // The user may close the window while the box is open; nothing below may then
                // touch the viewer.
                if (unloaded_) return;
            } else if (SetIndexMode(found->first) && SearchCriteria_) {
                std::int32_t count = 0;
                (void)SearchCriteria_->get_Count(&count);
                // The browse toolbar has five boxes; later criteria still apply, unseen.
                for (std::int32_t i = 1; i <= std::min(count, 5); ++i) {
                    // Criteria count from 1 and boxes from 0, so criterion 1 fills box 0 and
                    // criterion 5 fills box 4. An item that is not a usable criterion leaves its
                    // box as it was.
                    com::Variant item;
                    if (win::FAILED(SearchCriteria_->get_Item(i, &item)) ||
                        item.vt != com::VT_DISPATCH || !item.pdispVal)
                        continue;
                    com::ComPtr<qvlink::ISearchFldCriteria> criterion;
                    (void)item.pdispVal->QueryInterface(com::uuidof<qvlink::ISearchFldCriteria>(),
                                                        criterion.outVoid());
                    com::Bstr value;
                    if (criterion && win::SUCCEEDED(criterion->get_IndexValue(value.out())))
                        edtIndexField_[static_cast<std::size_t>(i - 1)]->setText(fromBstr(value));
                }
                setButtonEnabled(QStringLiteral("Browse"), QStringLiteral("Apply"), false);
                if (viewer_->indexSearch(SearchCriteria_.get()) != 0) {
                    ask(QStringLiteral("Error opening Index Filter"),
                        ui::vbOKOnly + ui::vbCritical);
                    if (unloaded_) return;
                }
                state_.IndexCriteria = SearchCriteria_;
            }
        }
        if (PageNo_ == -1) {
            viewer_->firstPage();
            SetNavigationButtons(false, false, true, true);
            state_.LastPageMark = 0;
        } else {
            (void)viewer_->goToPage(PageNo_);
            // The first two flags are for stepping back, the last two for stepping forward. In a
            // version of 10 pages, page 10 leaves only the backward steps on, and page 4 leaves
            // all four on.
            if (PageNo_ == 1)
                SetNavigationButtons(false, false, true, true);
            else if (PageNo_ == viewer_->pageCount())
                SetNavigationButtons(true, true, false, false);
            else
                SetNavigationButtons(true, true, true, true);
        }
    }
    state_.IsPdfVersion = false;
    // A profile ends here, before Report_ is used for the PDF question.
    if (ReportProfile_) return;
    std::int32_t pdf = 0;
    if (win::FAILED(Report_->ReportIsPDF(&pdf))) throw ViewerError(lastErrorDescription());
    // Handing a PDF version to the external reader is not part of the program yet; the
    // window shows the version's text pages.
    state_.IsPdfVersion = pdf != 0;
}

// Page Up and Page Down step by one page, or go to the first or last page with Ctrl. Ctrl+Insert
// and Ctrl+C both copy, provided copyAllowed() agrees.
void frmReportView::KeyDown(ui::KeyCode& key, ui::ShiftState shift)
{
    const bool ctrl = (shift & ui::vbCtrlMask) != 0;
    switch (key) {
    case ui::vbKeyPageUp: ctrl ? mnuEditGotoFirst_Click() : mnuEditGotoPrev_Click(); break;
    case ui::vbKeyPageDown: ctrl ? mnuEditGotoLast_Click() : mnuEditGotoNext_Click(); break;
    case ui::vbKeyInsert:
    // 'C' - 'A' is 2, which makes this the key code two after A, the C key.
    case ui::vbKeyA + ('C' - 'A'):
        if (ctrl && copyAllowed()) reported([&] { CopySelection(); });
        break;
    default: break;
    }
}

void frmReportView::CopySelection()
{
    SelectedText selection;
    if (viewer_->selectedText(selection))
        putTextOnClipboard(selection.text);
    else
        ask(QStringLiteral("GetSelectedText Failed!"), ui::vbOKOnly);
}

void frmReportView::closeEvent(QCloseEvent* event)
{
    // A window already unloaded is accepted without asking again; otherwise Unload() decides, and
    // a refusal keeps the window open.
    if (unloaded_ || Unload()) {
        event->accept();
        return;
    }
    event->ignore();
}

// Returns true when the window may go. The order matters: the placement is stored, the questions
// are asked, the window is marked unloaded, the owner is told, and only then is the deletion
// requested or put off.
bool frmReportView::Unload()
{
    if (unloaded_) return true;
    if (closing_) return false; // a question of this closing is still open
    closing_ = true;
    // Stored before the questions, so the placement is kept even if the user then decides to stay.
    saveViewerPlacement(windowStateCode(), ui::pixelsToTwips(width()), ui::pixelsToTwips(height()));
    bool definitionChanged = false;
    // When the viewer cannot answer, definitionChanged stays false and the closing goes on without
    // that question.
    try {
        definitionChanged = viewer_->exists() && viewer_->definitionMode() && viewer_->hasChanged();
    } catch (const ViewerError&) {
    }
    const bool goesAhead = closeGoesAhead(
        {definitionChanged, state_.ExportTemplateChanged || state_.ExportTemplateIsNew,
         [this] {
             // Saving a profile belongs to the definition commands, not part of the
             // program yet: the changes cannot be kept, so the window stays open.
             ask(QStringLiteral("Error Saving Report Profile"), ui::vbOKOnly);
             return false;
         },
         [this] {
             ask(QStringLiteral("UpdateExportTemplate Failure"), ui::vbOKOnly,
                 QStringLiteral("Error"));
             return false;
         },
         [this](const QString& text, int style, const QString& title) {
             return ask(text, style, title);
         }});
    closing_ = false;
    // The window may have been unloaded by other means while a question was open. That counts as
    // closed, and the steps below must not run twice.
    if (!goesAhead || unloaded_) return goesAhead || unloaded_;
    // Set before onClosed, so a close requested from inside that handler returns at once.
    unloaded_ = true;
    if (onClosed) onClosed(*this);
    // Deleted once every nested wait of its own procedures is over: those procedures look
    // at the window again when their wait returns.
    if (waits_ > 0) {
        // Hidden now, so it looks closed to the user; the destructor of the last NestedWait
        // deletes it.
        deletePending_ = true;
        hide();
    } else {
        deleteLater();
    }
    return true;
}

void frmReportView::cbIndexMode_Click()
{
    const QString chosen = cbIndexMode_->currentText();
    if (chosen == state_.CurrentIndexMode) return;
    // Going back to page mode keeps the reader's place: the page number is read before the mode
    // changes and is shown again afterwards. On page 40 of an index, choosing page mode leads to
    // page 40. Any other mode leaves -1 here and starts at the first page.
    std::int32_t remembered = -1;
    if (chosen == kPageNumber) remembered = viewer_->pageNumber();
    if (!SetIndexMode(chosen)) return;
    // Without a version there is no page to show, and the stepping commands stay off.
    if (!Report_) return;
    if (remembered > 0) {
        (void)viewer_->goToPage(remembered);
        return;
    }
    viewer_->firstPage();
    SetNavigationButtons(false, false, true, true);
    state_.LastPageMark = 0;
}

// Switches between paging and one index, and brings the viewer, toolbars, GoTo button and menu in
// line with it. Asking for the current mode returns true and changes nothing, so its criteria
// stay. False means that the index is unknown or could not be opened.
bool frmReportView::SetIndexMode(const QString& name)
{
    if (name == state_.CurrentIndexMode) return true;
    state_.CurrentIndexMode = name;
    state_.IndexCriteria.reset();
    if (name == kPageNumber) {
        (void)viewer_->openIndex(0);
        btnGoTo_->setText(QStringLiteral("GoTo"));
        btnGoTo_->setToolTip(QStringLiteral("GoTo Page"));
        state_.InIndexMode = false;
        gate_.setEnabled(QStringLiteral("mnuEditBrowse"), false);
        tbBrowseToolbar_->setVisible(false);
        // The find toolbar comes back only if the user has it switched on in the View menu.
        tbFindToolbar_->setVisible(menu(QStringLiteral("mnuViewBrowseToolbar")).checked());
    } else {
        tbFindToolbar_->setVisible(false);
        const auto found = std::find_if(state_.IndexDefs.begin(), state_.IndexDefs.end(),
                                        [&](const auto& e) { return e.first == name; });
        // Named filters come with the filter dialog, which is not part of the program yet.
        if (found == state_.IndexDefs.end()) return false;
        std::int32_t number = 0;
        (void)found->second->get_IndexNumber(&number);
        if (viewer_->openIndex(number) != 0) {
            ask(QStringLiteral("Error opening index"), ui::vbOKOnly);
            return false;
        }
        btnGoTo_->setText(QStringLiteral("List"));
        btnGoTo_->setToolTip(QStringLiteral("Show Browse List"));
        state_.InIndexMode = true;
        gate_.setEnabled(QStringLiteral("mnuEditBrowse"), true);
    }
    // A newly chosen mode starts without criteria, so there is nothing to apply or clear yet.
    setButtonEnabled(QStringLiteral("Browse"), QStringLiteral("Apply"), false);
    setButtonEnabled(QStringLiteral("Browse"), QStringLiteral("Clear"), false);
    return true;
}

} // namespace desk
