#include "desk/reportwin/Viewer.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "desk/server/ReportLensObjects.h"
#include "platform/com/Activation.h"
#include "platform/com/DispatchDriver.h"
#include "platform/ui/Control.h"
#include "platform/ui/StdFont.h"

#include <QWidget>

namespace desk {

namespace {

bool isTrue(com::VARIANT_BOOL value)
{
    return value != com::VARIANT_FALSE;
}

com::VARIANT_BOOL variantBool(bool on)
{
    return on ? com::VARIANT_TRUE : com::VARIANT_FALSE;
}

// A member of the control or its font called through the gateway; a call that failed throws
// what it said of itself.
void checked(const ServerResult& result)
{
    if (result.failed()) throw ViewerError(result.description());
}
template <class O, class M, class... A> void invoke(O& object, M member, A&&... args)
{
    checked(serverInvoke(object, member, std::forward<A>(args)...));
}

} // namespace

Viewer::Viewer(Events events, QString& error)
{
    const com::HRESULT hr = com::CoCreateInstance(lens::CLSID_QvLens, control_);
    if (win::FAILED(hr) || !control_) {
        control_.reset();
        error = QStringLiteral("Error creating QVLENS object: ") +
                QString::number(static_cast<std::int32_t>(hr)) + QStringLiteral(" ") +
                lastErrorDescription();
        return;
    }
    sink_ = ui::EventSink::create();
    if (events.pageChanging) sink_->on<>(lens::kPageChanging, std::move(events.pageChanging));
    if (events.pageChanged)
        sink_->on<std::int32_t>(lens::kPageChanged, std::move(events.pageChanged));
    if (events.cursorMoved)
        sink_->on<std::int32_t, std::int32_t>(lens::kCursorMoved, std::move(events.cursorMoved));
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
    if (const auto control = control_.as<ui::IQvControl>())
        (void)control->Advise(sink_.get(), &cookie_);
}

Viewer::~Viewer()
{
    if (!control_) return;
    if (const auto control = control_.as<ui::IQvControl>()) (void)control->Unadvise(cookie_);
    // The version and profile go with the control's last reference; its widget with it
    // or, when the window holds it in its layout, with the window.
}

QWidget* Viewer::widget() const
{
    if (!control_) return nullptr;
    const auto control = control_.as<ui::IQvControl>();
    return control ? control->Widget() : nullptr;
}

lens::_DQvLens& Viewer::control() const
{
    if (!control_) throw ViewerError(QStringLiteral("The viewer control is not available"));
    return *control_;
}

void Viewer::setReportVersion(com::IDispatch* version)
{
    invoke(control(), &lens::_DQvLens::put_ReportVersion, version);
}

void Viewer::setReportVersion(const ReportVersionHandle& version)
{
    setReportVersion(lensObjectOf(version));
}

void Viewer::setReportProfile(const ReportProfileHandle& profile)
{
    invoke(control(), &lens::_DQvLens::put_ReportProfile, lensObjectOf(profile));
}

ReportProfileHandle Viewer::reportProfile()
{
    com::ComPtr<com::IDispatch> held;
    invoke(control(), &lens::_DQvLens::get_ReportProfile, held.out());
    return reportProfileOfLens(held.get());
}

void Viewer::setHasChanged(bool changed)
{
    invoke(control(), &lens::_DQvLens::put_HasChanged, variantBool(changed));
}

void Viewer::setResizeOverlay(bool on)
{
    invoke(control(), &lens::_DQvLens::put_ResizeOverlay, variantBool(on));
}

void Viewer::refresh()
{
    invoke(control(), &lens::_DQvLens::Refresh);
}

void Viewer::setOverlaySize(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    invoke(control(), &lens::_DQvLens::SetOverlaySize, x, y, width, height);
}

void Viewer::setViewOverlay(bool on)
{
    invoke(control(), &lens::_DQvLens::put_ViewOverlay, variantBool(on));
}

bool Viewer::viewOverlay()
{
    com::VARIANT_BOOL on = com::VARIANT_FALSE;
    invoke(control(), &lens::_DQvLens::get_ViewOverlay, &on);
    return isTrue(on);
}

void Viewer::setViewReportFields(bool on)
{
    invoke(control(), &lens::_DQvLens::put_ViewReportFields, variantBool(on));
}

void Viewer::setViewIndexFields(bool on)
{
    invoke(control(), &lens::_DQvLens::put_ViewIndexFields, variantBool(on));
}

void Viewer::setViewExportFields(bool on)
{
    invoke(control(), &lens::_DQvLens::put_ViewExportFields, variantBool(on));
}

void Viewer::openReport()
{
    com::VARIANT_BOOL opened = com::VARIANT_FALSE;
    invoke(control(), &lens::_DQvLens::OpenReport, &opened);
}

void Viewer::clearExportTemplate()
{
    invoke(control(), &lens::_DQvLens::put_ExportTemplate, nullptr);
}

ExportTemplateHandle Viewer::exportTemplate()
{
    com::ComPtr<com::IDispatch> held;
    if (!control_) return {};
    const ServerResult read =
        serverInvoke(control_, &lens::_DQvLens::get_ExportTemplate, held.out());
    if (read.failed() || !held) return {};
    return exportTemplateOfLens(held.get());
}

void Viewer::setExportTemplate(const ExportTemplateHandle& exportTemplate)
{
    // Only the frames drawn hang on it: the export itself is handed its template anew.
    if (control_)
        (void)serverInvoke(control_, &lens::_DQvLens::put_ExportTemplate,
                           lensObjectOf(exportTemplate))
            .answered();
}

std::optional<std::int32_t> Viewer::exportPage(const QString& file, bool overwrite,
                                               const ExportTemplateHandle& exportTemplate)
{
    std::int32_t result = 0;
    if (!control_) return std::nullopt;
    const ServerResult exported =
        serverInvoke(control_, &lens::_DQvLens::ExportPage, toBstr(file).get(),
                     variantBool(overwrite), lensObjectOf(exportTemplate), &result);
    if (exported.failed()) return std::nullopt;
    return result;
}

static_assert(kExportedButNotShownAgain == lens::kDoneButNotShownAgain,
              "the export dialog reads the viewer's own result");

std::optional<std::int32_t> Viewer::exportReport(const QString& file, bool overwrite,
                                                 const QString& range, std::int32_t indexNumber,
                                                 const SearchCriteriaCollectionHandle& criteria,
                                                 const ExportTemplateHandle& exportTemplate,
                                                 bool autoExport)
{
    std::int32_t result = 0;
    if (!control_) return std::nullopt;
    const ServerResult exported = serverInvoke(
        control_, &lens::_DQvLens::ExportReport, toBstr(file).get(), variantBool(overwrite),
        toBstr(range).get(), indexNumber, lensObjectOf(criteria), lensObjectOf(exportTemplate),
        variantBool(autoExport), &result);
    if (exported.failed()) return std::nullopt;
    return result;
}

void Viewer::clearSelect()
{
    invoke(control(), &lens::_DQvLens::ClearSelect);
}

void Viewer::setFont(const QString& name, const QString& size)
{
    com::ComPtr<com::IDispatch> font;
    invoke(control(), &lens::_DQvLens::get_Font, font.out());
    if (!font) throw ViewerError(QStringLiteral("The viewer has no font object"));
    const com::DispatchDriver driver(font.get());
    const auto named = driver.put(ui::DISPID_FONT_NAME, toBstr(name));
    if (!named.ok()) throw ViewerError(fromBstr(com::Bstr(named.error.description)));
    // The size may be text ("9", "10.5"); the font object converts it. A number no font has
    // (none, or past the largest point size a font dialog offers) is refused as text that
    // is no number is.
    constexpr double kLargestPoints = 1638;
    bool number = false;
    const double points = size.trimmed().toDouble(&number);
    if (!number || !(points > 0 && points <= kLargestPoints) ||
        !driver.put(ui::DISPID_FONT_SIZE, toBstr(size)).ok())
        throw ViewerError(QStringLiteral("Invalid font size ") + size);
}

ViewerFont Viewer::font()
{
    com::ComPtr<com::IDispatch> object;
    invoke(control(), &lens::_DQvLens::get_Font, object.out());
    const auto font = object.as<ui::IFontDisp>();
    if (!font) throw ViewerError(QStringLiteral("The viewer has no font object"));
    ViewerFont result;
    com::Bstr name;
    com::VARIANT_BOOL bold = com::VARIANT_FALSE, italic = com::VARIANT_FALSE;
    invoke(*font, &ui::IFontDisp::get_Name, name.out());
    invoke(*font, &ui::IFontDisp::get_Size, &result.size);
    invoke(*font, &ui::IFontDisp::get_Bold, &bold);
    invoke(*font, &ui::IFontDisp::get_Italic, &italic);
    result.name = fromBstr(name);
    result.bold = isTrue(bold);
    result.italic = isTrue(italic);
    return result;
}

void Viewer::setFont(const ViewerFont& font)
{
    const auto made = ui::StdFont::create(font.name, font.size);
    (void)made->put_Bold(variantBool(font.bold));
    (void)made->put_Italic(variantBool(font.italic));
    invoke(control(), &lens::_DQvLens::put_Font, made.get());
}

void Viewer::fitToPage()
{
    invoke(control(), &lens::_DQvLens::FitToPage);
}

void Viewer::resetSplitBars()
{
    invoke(control(), &lens::_DQvLens::ResetSplitBars);
}

std::int32_t Viewer::pageCount()
{
    std::int32_t count = 0;
    invoke(control(), &lens::_DQvLens::get_PageCount, &count);
    return count;
}

std::int32_t Viewer::pageNumber()
{
    std::int32_t number = 0;
    invoke(control(), &lens::_DQvLens::get_PageNumber, &number);
    return number;
}

std::int32_t Viewer::indexIdNumber()
{
    std::int32_t number = 0;
    invoke(control(), &lens::_DQvLens::get_IndexIDNumber, &number);
    return number;
}

std::int32_t Viewer::firstPage()
{
    std::int32_t status = 0;
    invoke(control(), &lens::_DQvLens::FirstPage, &status);
    return status;
}

std::int32_t Viewer::nextPage()
{
    std::int32_t status = 0;
    invoke(control(), &lens::_DQvLens::NextPage, &status);
    return status;
}

std::int32_t Viewer::prevPage()
{
    std::int32_t status = 0;
    invoke(control(), &lens::_DQvLens::PrevPage, &status);
    return status;
}

std::int32_t Viewer::lastPage()
{
    std::int32_t status = 0;
    invoke(control(), &lens::_DQvLens::LastPage, &status);
    return status;
}

std::int32_t Viewer::goToPage(std::int32_t page)
{
    std::int32_t status = 0;
    invoke(control(), &lens::_DQvLens::GoToPage, page, &status);
    return status;
}

std::int32_t Viewer::openIndex(std::int32_t index)
{
    std::int32_t status = 0;
    invoke(control(), &lens::_DQvLens::OpenIndex, index, &status);
    return status;
}

std::int32_t Viewer::indexSearch(com::IDispatch* criteria)
{
    std::int32_t status = 0;
    invoke(control(), &lens::_DQvLens::IndexSearch, criteria, &status);
    return status;
}

std::int32_t Viewer::indexSearch(const SearchCriteriaCollectionHandle& criteria)
{
    return indexSearch(lensObjectOf(criteria));
}

std::int32_t Viewer::goToIndexPage(std::int32_t offset)
{
    std::int32_t status = 0;
    invoke(control(), &lens::_DQvLens::GoToIndexPage, offset, &status);
    return status;
}

QString Viewer::annotation()
{
    com::Bstr text;
    invoke(control(), &lens::_DQvLens::get_Annotation, text.out());
    return fromBstr(text);
}

void Viewer::setAnnotation(const QString& text)
{
    invoke(control(), &lens::_DQvLens::put_Annotation, toBstr(text).get());
}

bool Viewer::deleteAnnotation()
{
    com::VARIANT_BOOL deleted = com::VARIANT_FALSE;
    checked(storeAction(control(), &lens::_DQvLens::DeleteAnnotation, &deleted));
    return deleted != com::VARIANT_FALSE;
}

std::int32_t Viewer::printPage(std::int32_t dc, bool fitToPage, const QString& fileName)
{
    std::int32_t status = -1;
    invoke(control(), &lens::_DQvLens::PrintPage, dc,
           fitToPage ? com::VARIANT_TRUE : com::VARIANT_FALSE, toBstr(fileName).get(), &status);
    return status;
}

std::int32_t Viewer::printReport(std::int32_t dc, bool fitToPage, const QString& fileName,
                                 const QString& range, std::int32_t indexNumber,
                                 com::IDispatch* criteria)
{
    std::int32_t status = -1;
    invoke(control(), &lens::_DQvLens::PrintReport, dc,
           fitToPage ? com::VARIANT_TRUE : com::VARIANT_FALSE, toBstr(fileName).get(),
           toBstr(range).get(), indexNumber, criteria, &status);
    return status;
}

std::int32_t Viewer::printReport(std::int32_t dc, bool fitToPage, const QString& fileName,
                                 const QString& range, std::int32_t indexNumber,
                                 const SearchCriteriaCollectionHandle& criteria)
{
    return printReport(dc, fitToPage, fileName, range, indexNumber, lensObjectOf(criteria));
}

bool Viewer::definitionMode()
{
    com::VARIANT_BOOL on = com::VARIANT_FALSE;
    invoke(control(), &lens::_DQvLens::get_DefinitionMode, &on);
    return isTrue(on);
}

bool Viewer::hasChanged()
{
    com::VARIANT_BOOL changed = com::VARIANT_FALSE;
    invoke(control(), &lens::_DQvLens::get_HasChanged, &changed);
    return isTrue(changed);
}

bool Viewer::selectedText(SelectedText& selection)
{
    com::Bstr text;
    com::VARIANT_BOOL detail = com::VARIANT_FALSE, found = com::VARIANT_FALSE;
    invoke(control(), &lens::_DQvLens::GetSelectedText, text.out(), &selection.row,
           &selection.column, &selection.length, &detail, &found);
    selection.text = fromBstr(text);
    selection.inDetailArea = isTrue(detail);
    return isTrue(found);
}

bool Viewer::findFirst(const QString& text, bool matchCase, bool down, std::int32_t startColumn,
                       std::int32_t columnLength)
{
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    invoke(control(), &lens::_DQvLens::FindFirst, toBstr(text).get(), variantBool(matchCase),
           variantBool(down), startColumn, columnLength, &found);
    return isTrue(found);
}

bool Viewer::findNext(const QString& text)
{
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    invoke(control(), &lens::_DQvLens::FindNext, toBstr(text).get(), &found);
    return isTrue(found);
}

bool Viewer::findPrevious(const QString& text)
{
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    invoke(control(), &lens::_DQvLens::FindPrevious, toBstr(text).get(), &found);
    return isTrue(found);
}

void Viewer::setFocus()
{
    QWidget* shown = widget();
    if (shown && shown->isVisible() && shown->isEnabled() && shown->focusPolicy() != Qt::NoFocus)
        shown->setFocus();
}

} // namespace desk
