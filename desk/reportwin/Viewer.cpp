/*
 * Wraps the viewer control so that callers deal in handles, plain values and ViewerError. Most
 * calls take one path: control() supplies the control or throws, a gateway function makes the
 * call, and checked() throws a failure or hands out the value. Calls that may turn the page also
 * report a failure through moveFailed_, by way of moved() or failedMove(). Exports, cancels and
 * progress reads answer a missing control with a failure, false, 0 or empty text instead of
 * throwing. Events come back through a sink that the constructor advises and the destructor
 * unadvises.
 */
#include "desk/reportwin/Viewer.h"

#include "desk/server/ReportLensObjects.h"
#include "platform/ui/Control.h"

#include <QWidget>

#include <utility>

namespace desk {

namespace {

// A call of the control through the gateway; a call that failed throws what it said of
// itself.
void checked(const ServerResult& result)
{
    if (result.failed()) throw ViewerError(result.description());
}
// The cast picks the overload above; without it the call would resolve to this template again. The
// value is taken only after the failure test has passed.
template <class T> T checked(ServerValue<T> read)
{
    checked(static_cast<const ServerResult&>(read));
    return read.take();
}

} // namespace

// An error that carries a failure is reported with that; otherwise its `said` text takes the same
// place. Both ways give a critical box with an OK button.
FailureParts failureOf(const ViewerError& error, CallRoute route)
{
    constexpr std::int32_t kStyle = ui::vbOKOnly | ui::vbCritical;
    if (error.failure) return desk::failureOf(error.first, error.failure, route, kStyle);
    return desk::failureOf(error.first, error.said, route, kStyle);
}

// Does not throw when the control cannot be created: `error` goes to the creating call, and the
// object stays without a control, so later calls through control() throw.
Viewer::Viewer(Events events, QString& error) : moveFailed_(std::move(events.moveFailed))
{
    control_ = createViewerControl(error);
    if (!control_) return;
    sink_ = ui::EventSink::create();
    // Only handlers that were given are registered, each moved out of `events`; an event without
    // one stays unhooked.
    if (events.pageChanging) sink_->on<>(lens::kPageChanging, std::move(events.pageChanging));
    if (events.pageChanged)
        sink_->on<std::int32_t>(lens::kPageChanged, std::move(events.pageChanged));
    if (events.cursorMoved)
        sink_->on<std::int32_t, std::int32_t>(lens::kCursorMoved, std::move(events.cursorMoved));
    // The event brings two numbers that the window's handler does not take, so the wrapper drops
    // them. The header and footer events below do the same with their one.
    if (events.rightClick)
        sink_->on<std::int32_t, std::int32_t>(
            lens::kRightClick,
            [click = std::move(events.rightClick)](std::int32_t, std::int32_t) { click(); });
    if (events.headerChanged)
        sink_->on<std::int32_t>(lens::kHeaderChanged, [changed = std::move(events.headerChanged)](
                                                          std::int32_t) { changed(); });
    if (events.footerChanged)
        sink_->on<std::int32_t>(lens::kFooterChanged, [changed = std::move(events.footerChanged)](
                                                          std::int32_t) { changed(); });
    if (events.dblClick) sink_->on<>(lens::kDblClick, std::move(events.dblClick));
    if (events.printingPage)
        sink_->on<std::int32_t>(lens::kPrintingPage, std::move(events.printingPage));
    // Advised after the handlers are registered, so no event can meet a half-filled sink. The
    // cookie is what the destructor needs to end this connection.
    if (const auto control = control_.as<ui::IQvControl>())
        (void)control->Advise(sink_.get(), &cookie_);
}

void Viewer::failedMove(const ServerResult& result)
{
    // A move that failed may have left the walk on another page: whoever asked for it, the
    // walk no longer stands where the window last saw it.
    if (result.failed() && moveFailed_) moveFailed_();
}

// moveFailed_ is called before the throw, so the window already knows its page is uncertain when
// the caller catches the error.
template <class T> T Viewer::moved(ServerValue<T> read)
{
    failedMove(read);
    return checked(std::move(read));
}

Viewer::~Viewer()
{
    if (!control_) return;
    // The control can outlive this object if something else still holds a reference, so the sink
    // is detached here, before the handlers' owner goes away.
    if (const auto control = control_.as<ui::IQvControl>()) (void)control->Unadvise(cookie_);
    // The version and profile go with the control's last reference; its widget with it
    // or, when the window holds it in its layout, with the window.
}

// Null both without a control and when the control does not offer IQvControl, so callers must test
// it.
QWidget* Viewer::widget() const
{
    if (!control_) return nullptr;
    const auto control = control_.as<ui::IQvControl>();
    return control ? control->Widget() : nullptr;
}

// The one gate for calls that need the control: it gives a reference or throws, which spares them
// a null test.
lens::_DQvLens& Viewer::control() const
{
    if (!control_) throw ViewerError(QStringLiteral("The viewer control is not available"));
    return *control_;
}

void Viewer::setReportVersion(com::IDispatch* version)
{
    checked(showViewerVersion(control(), version));
}

// Unwraps the handle and goes on through the overload above, so both ways of setting a version
// share one call and one failure check.
void Viewer::setReportVersion(const ReportVersionHandle& version)
{
    setReportVersion(lensObjectOf(version));
}

void Viewer::setReportProfile(const ReportProfileHandle& profile)
{
    checked(setViewerProfile(control(), lensObjectOf(profile)));
}

ReportProfileHandle Viewer::reportProfile()
{
    return checked(viewerProfile(control()));
}

void Viewer::setHasChanged(bool changed)
{
    checked(setViewerSwitch(control(), ViewerSwitch::HasChanged, changed));
}

void Viewer::setResizeOverlay(bool on)
{
    checked(setViewerSwitch(control(), ViewerSwitch::ResizeOverlay, on));
}

void Viewer::refresh()
{
    checked(runViewerAction(control(), ViewerAction::Refresh));
}

void Viewer::setOverlaySize(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    checked(setViewerOverlaySize(control(), x, y, width, height));
}

void Viewer::setViewOverlay(bool on)
{
    checked(setViewerSwitch(control(), ViewerSwitch::ViewOverlay, on));
}

bool Viewer::viewOverlay()
{
    return checked(viewerState(control(), ViewerState::ViewOverlay));
}

void Viewer::setViewReportFields(bool on)
{
    checked(setViewerSwitch(control(), ViewerSwitch::ViewReportFields, on));
}

void Viewer::setViewIndexFields(bool on)
{
    checked(setViewerSwitch(control(), ViewerSwitch::ViewIndexFields, on));
}

void Viewer::setViewExportFields(bool on)
{
    checked(setViewerSwitch(control(), ViewerSwitch::ViewExportFields, on));
}

// The answered value is dropped, but a failed opening still throws.
void Viewer::openReport()
{
    (void)checked(openViewerReport(control()));
}

void Viewer::clearExportTemplate()
{
    checked(setViewerExportTemplate(control(), nullptr));
}

// An empty handle can mean no control or a failed read, so it does not prove that the viewer has
// no template.
ExportTemplateHandle Viewer::exportTemplate()
{
    if (!control_) return {};
    ServerValue<ExportTemplateHandle> read = viewerExportTemplate(*control_);
    if (read.failed()) return {};
    return read.take();
}

void Viewer::setExportTemplate(const ExportTemplateHandle& exportTemplate)
{
    // Only the frames drawn hang on it: the export itself is handed its template anew.
    if (control_) (void)setViewerExportTemplate(*control_, lensObjectOf(exportTemplate)).answered();
}

// Hands the failure back instead of throwing it, so the caller must look at the result; a missing
// control answers E_POINTER.
ServerValue<std::int32_t> Viewer::exportPage(const QString& file, bool overwrite,
                                             const ExportTemplateHandle& exportTemplate)
{
    if (!control_) return {ServerResult(win::E_POINTER), 0};
    ServerValue<std::int32_t> exported =
        exportViewerPage(*control_, file, overwrite, lensObjectOf(exportTemplate));
    // The call may have turned the page before it failed, so the window is told here, as moved()
    // would do.
    failedMove(exported);
    return exported;
}

// The viewer's result is passed on untranslated, so the two constants, declared apart, must hold
// the same value.
static_assert(kExportedButNotShownAgain == lens::kDoneButNotShownAgain,
              "the export dialog reads the viewer's own result");

// Follows exportPage in its failures: E_POINTER without a control, otherwise the result returned
// whole after failedMove has seen it.
ServerValue<std::int32_t> Viewer::exportReport(const QString& file, bool overwrite,
                                               const QString& range, std::int32_t indexNumber,
                                               const SearchCriteriaCollectionHandle& criteria,
                                               const ExportTemplateHandle& exportTemplate,
                                               bool autoExport)
{
    if (!control_) return {ServerResult(win::E_POINTER), 0};
    ServerValue<std::int32_t> exported =
        exportViewerReport(*control_, file, overwrite, range, indexNumber, lensObjectOf(criteria),
                           lensObjectOf(exportTemplate), autoExport);
    failedMove(exported);
    return exported;
}

void Viewer::clearSelect()
{
    checked(runViewerAction(control(), ViewerAction::ClearSelect));
}

// True says that the cancel call was answered, not that printing has already stopped. Without a
// control nothing is called and the answer is false.
bool Viewer::cancelPrinting()
{
    return control_ && runViewerAction(*control_, ViewerAction::CancelPrinting).answered();
}

bool Viewer::cancelExport()
{
    return control_ && runViewerAction(*control_, ViewerAction::CancelExport).answered();
}

// Reads control_ itself because control() may throw, and an exception leaving a noexcept function
// ends the program. A page that cannot be read counts as 0, where pageNumber() throws.
std::int32_t Viewer::pageReached() noexcept
{
    if (!control_) return 0;
    const ServerValue<std::int32_t> number = viewerNumber(*control_, ViewerNumber::PageNumber);
    return number.answered() ? number.value() : 0;
}

// Page 12 gives "Page 12"; an unread page, counted as 0, gives empty text.
QString Viewer::pageProgress() noexcept
{
    const std::int32_t page = pageReached();
    return page > 0 ? QStringLiteral("Page ") + QString::number(page) : QString();
}

void Viewer::setFont(const QString& name, const QString& size)
{
    // A number no font has (none, or past the largest point size a font dialog offers) is
    // refused as text that is no number is.
    constexpr double kLargestPoints = 1638;
    bool number = false;
    // Spaces around the number are dropped: " 10.5 " gives 10.5 and is taken, while "0" and "2000"
    // parse but fall outside the range. The decimal sign is a point whatever the user's locale, so
    // "10,5" is refused.
    const double points = size.trimmed().toDouble(&number);
    const bool sizeTaken = number && points > 0 && points <= kLargestPoints;
    // A refused size is not thrown at once: the flag goes with the call and the refusal comes back
    // as an outcome. A call that itself failed throws in checked() before the switch is reached.
    const FontChange change = checked(changeViewerFont(control(), name, size, sizeTaken));
    switch (change.outcome) {
    case FontChangeOutcome::Changed: return;
    case FontChangeOutcome::NoFont:
        throw ViewerError(QStringLiteral("The viewer has no font object"));
    case FontChangeOutcome::NameRefused: throw ViewerError(change.said);
    case FontChangeOutcome::SizeRefused:
        throw ViewerError(QStringLiteral("Invalid font size ") + size);
    }
}

// Two cases are kept apart: a failed call throws in checked(), while a call that succeeded without
// finding a font gives an empty optional and its own message.
ViewerFont Viewer::font()
{
    const std::optional<ViewerFont> font = checked(viewerFont(control()));
    if (!font) throw ViewerError(QStringLiteral("The viewer has no font object"));
    return *font;
}

// Passes on name, size, bold and italic as given; the range test on the size belongs to the text
// overload only.
void Viewer::setFont(const ViewerFont& font)
{
    checked(setViewerFont(control(), font));
}

void Viewer::fitToPage()
{
    checked(runViewerAction(control(), ViewerAction::FitToPage));
}

void Viewer::resetSplitBars()
{
    checked(runViewerAction(control(), ViewerAction::ResetSplitBars));
}

std::int32_t Viewer::pageCount()
{
    return checked(viewerNumber(control(), ViewerNumber::PageCount));
}

std::int32_t Viewer::pageNumber()
{
    return checked(viewerNumber(control(), ViewerNumber::PageNumber));
}

std::int32_t Viewer::indexIdNumber()
{
    return checked(viewerNumber(control(), ViewerNumber::IndexIdNumber));
}

// The page and index moves from here on use moved(), not checked(). A new call that can turn the
// page must do so too, or the window would go on trusting its old page after a failure.
std::int32_t Viewer::firstPage()
{
    return moved(moveViewerPage(control(), ViewerPageMove::First));
}

std::int32_t Viewer::nextPage()
{
    return moved(moveViewerPage(control(), ViewerPageMove::Next));
}

std::int32_t Viewer::prevPage()
{
    return moved(moveViewerPage(control(), ViewerPageMove::Previous));
}

std::int32_t Viewer::lastPage()
{
    return moved(moveViewerPage(control(), ViewerPageMove::Last));
}

std::int32_t Viewer::goToPage(std::int32_t page)
{
    return moved(goToViewerPage(control(), page));
}

std::int32_t Viewer::openIndex(std::int32_t index)
{
    return moved(openViewerIndex(control(), index));
}

std::int32_t Viewer::indexSearch(com::IDispatch* criteria)
{
    return moved(searchViewerIndex(control(), criteria));
}

// Delegates to the overload above, so a failure is reported to the window just once.
std::int32_t Viewer::indexSearch(const SearchCriteriaCollectionHandle& criteria)
{
    return indexSearch(lensObjectOf(criteria));
}

std::int32_t Viewer::goToIndexPage(std::int32_t offset)
{
    return moved(goToViewerIndexPage(control(), offset));
}

// The note calls use checked(), so their failures throw without telling the window that its page
// is uncertain.
QString Viewer::annotation()
{
    return checked(viewerNote(control()));
}

void Viewer::setAnnotation(const QString& text)
{
    checked(setViewerNote(control(), text));
}

bool Viewer::deleteAnnotation()
{
    return checked(deleteViewerNote(control()));
}

// Printing is treated as a move: if it fails, moveFailed_ is called before the error is thrown.
std::int32_t Viewer::printPage(std::int32_t dc, bool fitToPage, const QString& fileName)
{
    return moved(printViewerPage(control(), dc, fitToPage, fileName));
}

std::int32_t Viewer::printReport(std::int32_t dc, bool fitToPage, const QString& fileName,
                                 const QString& range, std::int32_t indexNumber,
                                 com::IDispatch* criteria)
{
    return moved(
        printViewerReport(control(), dc, fitToPage, fileName, range, indexNumber, criteria));
}

// Only unwraps the criteria; the overload above makes the call and handles its failure.
std::int32_t Viewer::printReport(std::int32_t dc, bool fitToPage, const QString& fileName,
                                 const QString& range, std::int32_t indexNumber,
                                 const SearchCriteriaCollectionHandle& criteria)
{
    return printReport(dc, fitToPage, fileName, range, indexNumber, lensObjectOf(criteria));
}

bool Viewer::definitionMode()
{
    return checked(viewerState(control(), ViewerState::DefinitionMode));
}

bool Viewer::hasChanged()
{
    return checked(viewerState(control(), ViewerState::HasChanged));
}

// `selection` is overwritten even when the answer is false, so read it only after true. If the
// read fails, the throw comes first and it keeps its old content.
bool Viewer::selectedText(SelectedText& selection)
{
    ViewerSelection read = checked(viewerSelection(control()));
    selection = std::move(read.selection);
    return read.found;
}

// A failed search throws, so false is the control's own answer and not a sign of an error. The
// same holds for findNext and findPrevious.
bool Viewer::findFirst(const QString& text, bool matchCase, bool down, std::int32_t startColumn,
                       std::int32_t columnLength)
{
    return moved(findFirstInViewer(control(), text, matchCase, down, startColumn, columnLength));
}

bool Viewer::findNext(const QString& text)
{
    return moved(findNextInViewer(control(), text));
}

bool Viewer::findPrevious(const QString& text)
{
    return moved(findPreviousInViewer(control(), text));
}

void Viewer::setFocus()
{
    QWidget* shown = widget();
    // Focus is requested only from a widget that is shown, enabled and willing to take it.
    // Otherwise the call ends silently, so a caller cannot count on the focus having moved.
    if (shown && shown->isVisible() && shown->isEnabled() && shown->focusPolicy() != Qt::NoFocus)
        shown->setFocus();
}

} // namespace desk
