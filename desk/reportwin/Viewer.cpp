#include "desk/reportwin/Viewer.h"

#include "desk/common/AutomationText.h"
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

void Viewer::check(com::HRESULT hr) const
{
    if (win::FAILED(hr)) throw ViewerError(lastErrorDescription());
}

lens::_DQvLens& Viewer::control() const
{
    if (!control_) throw ViewerError(QStringLiteral("The viewer control is not available"));
    return *control_;
}

void Viewer::setReportVersion(com::IDispatch* version)
{
    check(control().put_ReportVersion(version));
}

void Viewer::setReportProfile(com::IDispatch* profile)
{
    check(control().put_ReportProfile(profile));
}

com::ComPtr<qvlink::IReportProfile> Viewer::reportProfile()
{
    com::ComPtr<com::IDispatch> held;
    check(control().get_ReportProfile(held.out()));
    com::ComPtr<qvlink::IReportProfile> profile;
    if (held) (void)held->QueryInterface(com::uuidof<qvlink::IReportProfile>(), profile.outVoid());
    return profile;
}

void Viewer::setHasChanged(bool changed)
{
    check(control().put_HasChanged(variantBool(changed)));
}

void Viewer::setResizeOverlay(bool on)
{
    check(control().put_ResizeOverlay(variantBool(on)));
}

void Viewer::refresh()
{
    check(control().Refresh());
}

void Viewer::setOverlaySize(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    check(control().SetOverlaySize(x, y, width, height));
}

void Viewer::setViewOverlay(bool on)
{
    check(control().put_ViewOverlay(variantBool(on)));
}

bool Viewer::viewOverlay()
{
    com::VARIANT_BOOL on = com::VARIANT_FALSE;
    check(control().get_ViewOverlay(&on));
    return isTrue(on);
}

void Viewer::setViewReportFields(bool on)
{
    check(control().put_ViewReportFields(variantBool(on)));
}

void Viewer::setViewIndexFields(bool on)
{
    check(control().put_ViewIndexFields(variantBool(on)));
}

void Viewer::setViewExportFields(bool on)
{
    check(control().put_ViewExportFields(variantBool(on)));
}

void Viewer::openReport()
{
    com::VARIANT_BOOL opened = com::VARIANT_FALSE;
    check(control().OpenReport(&opened));
}

void Viewer::clearExportTemplate()
{
    check(control().put_ExportTemplate(nullptr));
}

com::ComPtr<qvlink::IExportTemplate> Viewer::exportTemplate()
{
    com::ComPtr<com::IDispatch> held;
    if (!control_ || win::FAILED(control_->get_ExportTemplate(held.out())) || !held) return {};
    com::ComPtr<qvlink::IExportTemplate> exportTemplate;
    (void)held->QueryInterface(com::uuidof<qvlink::IExportTemplate>(), exportTemplate.outVoid());
    return exportTemplate;
}

void Viewer::setExportTemplate(qvlink::IExportTemplate* exportTemplate)
{
    if (control_) (void)control_->put_ExportTemplate(exportTemplate);
}

std::optional<std::int32_t> Viewer::exportPage(const QString& file, bool overwrite,
                                               qvlink::IExportTemplate* exportTemplate)
{
    std::int32_t result = 0;
    if (!control_ || win::FAILED(control_->ExportPage(toBstr(file).get(), variantBool(overwrite),
                                                      exportTemplate, &result)))
        return std::nullopt;
    return result;
}

std::optional<std::int32_t> Viewer::exportReport(const QString& file, bool overwrite,
                                                 const QString& range, std::int32_t indexNumber,
                                                 qvlink::ISearchCriteriaCollection* criteria,
                                                 qvlink::IExportTemplate* exportTemplate,
                                                 bool autoExport)
{
    std::int32_t result = 0;
    if (!control_ || win::FAILED(control_->ExportReport(
                         toBstr(file).get(), variantBool(overwrite), toBstr(range).get(),
                         indexNumber, criteria, exportTemplate, variantBool(autoExport), &result)))
        return std::nullopt;
    return result;
}

void Viewer::clearSelect()
{
    check(control().ClearSelect());
}

void Viewer::setFont(const QString& name, const QString& size)
{
    com::ComPtr<com::IDispatch> font;
    check(control().get_Font(font.out()));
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
    check(control().get_Font(object.out()));
    const auto font = object.as<ui::IFontDisp>();
    if (!font) throw ViewerError(QStringLiteral("The viewer has no font object"));
    ViewerFont result;
    com::Bstr name;
    com::VARIANT_BOOL bold = com::VARIANT_FALSE, italic = com::VARIANT_FALSE;
    check(font->get_Name(name.out()));
    check(font->get_Size(&result.size));
    check(font->get_Bold(&bold));
    check(font->get_Italic(&italic));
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
    check(control().put_Font(made.get()));
}

void Viewer::fitToPage()
{
    check(control().FitToPage());
}

void Viewer::resetSplitBars()
{
    check(control().ResetSplitBars());
}

std::int32_t Viewer::pageCount()
{
    std::int32_t count = 0;
    check(control().get_PageCount(&count));
    return count;
}

std::int32_t Viewer::pageNumber()
{
    std::int32_t number = 0;
    check(control().get_PageNumber(&number));
    return number;
}

std::int32_t Viewer::indexIdNumber()
{
    std::int32_t number = 0;
    check(control().get_IndexIDNumber(&number));
    return number;
}

std::int32_t Viewer::firstPage()
{
    std::int32_t status = 0;
    check(control().FirstPage(&status));
    return status;
}

std::int32_t Viewer::nextPage()
{
    std::int32_t status = 0;
    check(control().NextPage(&status));
    return status;
}

std::int32_t Viewer::prevPage()
{
    std::int32_t status = 0;
    check(control().PrevPage(&status));
    return status;
}

std::int32_t Viewer::lastPage()
{
    std::int32_t status = 0;
    check(control().LastPage(&status));
    return status;
}

std::int32_t Viewer::goToPage(std::int32_t page)
{
    std::int32_t status = 0;
    check(control().GoToPage(page, &status));
    return status;
}

std::int32_t Viewer::openIndex(std::int32_t index)
{
    std::int32_t status = 0;
    check(control().OpenIndex(index, &status));
    return status;
}

std::int32_t Viewer::indexSearch(com::IDispatch* criteria)
{
    std::int32_t status = 0;
    check(control().IndexSearch(criteria, &status));
    return status;
}

std::int32_t Viewer::goToIndexPage(std::int32_t offset)
{
    std::int32_t status = 0;
    check(control().GoToIndexPage(offset, &status));
    return status;
}

QString Viewer::annotation()
{
    com::Bstr text;
    check(control().get_Annotation(text.out()));
    return fromBstr(text);
}

void Viewer::setAnnotation(const QString& text)
{
    check(control().put_Annotation(toBstr(text).get()));
}

bool Viewer::deleteAnnotation()
{
    com::VARIANT_BOOL deleted = com::VARIANT_FALSE;
    check(control().DeleteAnnotation(&deleted));
    return deleted != com::VARIANT_FALSE;
}

std::int32_t Viewer::printPage(std::int32_t dc, bool fitToPage, const QString& fileName)
{
    std::int32_t status = -1;
    check(control().PrintPage(dc, fitToPage ? com::VARIANT_TRUE : com::VARIANT_FALSE,
                              toBstr(fileName).get(), &status));
    return status;
}

std::int32_t Viewer::printReport(std::int32_t dc, bool fitToPage, const QString& fileName,
                                 const QString& range, std::int32_t indexNumber,
                                 com::IDispatch* criteria)
{
    std::int32_t status = -1;
    check(control().PrintReport(dc, fitToPage ? com::VARIANT_TRUE : com::VARIANT_FALSE,
                                toBstr(fileName).get(), toBstr(range).get(), indexNumber, criteria,
                                &status));
    return status;
}

bool Viewer::definitionMode()
{
    com::VARIANT_BOOL on = com::VARIANT_FALSE;
    check(control().get_DefinitionMode(&on));
    return isTrue(on);
}

bool Viewer::hasChanged()
{
    com::VARIANT_BOOL changed = com::VARIANT_FALSE;
    check(control().get_HasChanged(&changed));
    return isTrue(changed);
}

bool Viewer::selectedText(SelectedText& selection)
{
    com::Bstr text;
    com::VARIANT_BOOL detail = com::VARIANT_FALSE, found = com::VARIANT_FALSE;
    check(control().GetSelectedText(text.out(), &selection.row, &selection.column,
                                    &selection.length, &detail, &found));
    selection.text = fromBstr(text);
    selection.inDetailArea = isTrue(detail);
    return isTrue(found);
}

bool Viewer::findFirst(const QString& text, bool matchCase, bool down, std::int32_t startColumn,
                       std::int32_t columnLength)
{
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    check(control().FindFirst(toBstr(text).get(), variantBool(matchCase), variantBool(down),
                              startColumn, columnLength, &found));
    return isTrue(found);
}

bool Viewer::findNext(const QString& text)
{
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    check(control().FindNext(toBstr(text).get(), &found));
    return isTrue(found);
}

bool Viewer::findPrevious(const QString& text)
{
    com::VARIANT_BOOL found = com::VARIANT_FALSE;
    check(control().FindPrevious(toBstr(text).get(), &found));
    return isTrue(found);
}

void Viewer::setFocus()
{
    QWidget* shown = widget();
    if (shown && shown->isVisible() && shown->isEnabled() && shown->focusPolicy() != Qt::NoFocus)
        shown->setFocus();
}

} // namespace desk
