/*
 * Wraps the viewer control's COM members in functions that take and give Qt and plain C++ values.
 * Most of them pick a member, convert the arguments and go through serverInvoke, directly or by
 * way of two helpers that also collect the member's last out parameter. The call's result and the
 * member's own answer travel side by side in a ServerValue, so a caller has to look at the result
 * before it relies on the value. The enum-driven functions map one enumerator to one member, and
 * the font functions work on a separate font object.
 */
#include "desk/server/ViewerControlCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ReportLensObjects.h"
#include "desk/server/ServerCall.h"
#include "desk/server/StoreAction.h"
#include "lens/QvLensTypes.h"
#include "platform/com/Activation.h"
#include "platform/com/DispatchDriver.h"
#include "platform/ui/StdFont.h"

#include <utility>

namespace desk {

namespace {

using LensControl = lens::_DQvLens;

// Compares with VARIANT_FALSE because VARIANT_TRUE is -1: a member that answers 1 still counts as
// true.
bool lensTrue(com::VARIANT_BOOL value)
{
    return value != com::VARIANT_FALSE;
}

// Converts explicitly because a plain bool would arrive as 1, which is not equal to VARIANT_TRUE.
com::VARIANT_BOOL lensBool(bool on)
{
    return on ? com::VARIANT_TRUE : com::VARIANT_FALSE;
}

// A member that answers a value through its last parameter: the value with the result.
template <class T, class... P, class... A>
ServerValue<T> lensValueCall(LensControl& control, win::HRESULT (LensControl::*member)(P...),
                             T initial, A&&... args)
{
    // The out pointer is added after the caller's arguments, so the member's last parameter must
    // be a T pointer. If the call fails without writing to it, the value stays at initial.
    T value = initial;
    ServerResult result = serverInvoke(control, member, std::forward<A>(args)..., &value);
    return {std::move(result), value};
}

// The same for members that answer a switch. The answer needs a VARIANT_BOOL of its own, since
// that is a 16-bit value and a bool's address would not fit it. An unwritten answer reads as
// false.
template <class... P, class... A>
ServerValue<bool> lensSwitchCall(LensControl& control, win::HRESULT (LensControl::*member)(P...),
                                 A&&... args)
{
    com::VARIANT_BOOL on = com::VARIANT_FALSE;
    ServerResult result = serverInvoke(control, member, std::forward<A>(args)..., &on);
    return {std::move(result), lensTrue(on)};
}

} // namespace

// Gives an empty pointer and fills error when the control cannot be made; on success error is left
// as it was, so callers should test the pointer and not the text.
com::ComPtr<lens::_DQvLens> createViewerControl(QString& error)
{
    com::ComPtr<LensControl> control;
    const com::HRESULT hr = com::CoCreateInstance(lens::CLSID_QvLens, control);
    // A success code without an object is also treated as a failure. The code is shown as a signed
    // decimal: 0x80040154, class not registered, reads -2147221164.
    if (win::FAILED(hr) || !control) {
        error = QStringLiteral("Error creating QVLENS object: ") +
                QString::number(static_cast<std::int32_t>(hr)) + QStringLiteral(" ") +
                lastErrorDescription();
        return {};
    }
    return control;
}

ServerResult showViewerVersion(lens::_DQvLens& control, com::IDispatch* version)
{
    return serverInvoke(control, &LensControl::put_ReportVersion, version);
}

ServerResult setViewerProfile(lens::_DQvLens& control, com::IDispatch* profile)
{
    return serverInvoke(control, &LensControl::put_ReportProfile, profile);
}

ServerValue<ReportProfileHandle> viewerProfile(lens::_DQvLens& control)
{
    com::ComPtr<com::IDispatch> lensObject;
    ServerResult result = serverInvoke(control, &LensControl::get_ReportProfile, lensObject.out());
    return {std::move(result), reportProfileOfLens(lensObject.get())};
}

ServerResult setViewerExportTemplate(lens::_DQvLens& control, com::IDispatch* exportTemplate)
{
    return serverInvoke(control, &LensControl::put_ExportTemplate, exportTemplate);
}

ServerValue<ExportTemplateHandle> viewerExportTemplate(lens::_DQvLens& control)
{
    com::ComPtr<com::IDispatch> lensObject;
    ServerResult result = serverInvoke(control, &LensControl::get_ExportTemplate, lensObject.out());
    // Without an object, whether the call failed or answered none, the handle is empty and
    // exportTemplateOfLens is not called.
    return {std::move(result),
            lensObject ? exportTemplateOfLens(lensObject.get()) : ExportTemplateHandle()};
}

ServerResult setViewerSwitch(lens::_DQvLens& control, ViewerSwitch which, bool on)
{
    // The lambda's return type is deduced, so all the setters it can return must share one
    // signature. The switch has no default, which lets a compiler warn when a new enumerator is
    // not handled.
    const auto member = [which] {
        switch (which) {
        case ViewerSwitch::HasChanged: return &LensControl::put_HasChanged;
        case ViewerSwitch::ResizeOverlay: return &LensControl::put_ResizeOverlay;
        case ViewerSwitch::ViewOverlay: return &LensControl::put_ViewOverlay;
        case ViewerSwitch::ViewReportFields: return &LensControl::put_ViewReportFields;
        case ViewerSwitch::ViewIndexFields: return &LensControl::put_ViewIndexFields;
        case ViewerSwitch::ViewExportFields: return &LensControl::put_ViewExportFields;
        }
        // Reached only with a value that is none of the enumerators; a member pointer must be
        // returned on every path.
        return &LensControl::put_HasChanged;
    }();
    return serverInvoke(control, member, lensBool(on));
}

ServerValue<bool> viewerState(lens::_DQvLens& control, ViewerState which)
{
    // Calls within each case rather than choosing a member first; a value outside the enumerators
    // is answered as DefinitionMode.
    switch (which) {
    case ViewerState::HasChanged: return lensSwitchCall(control, &LensControl::get_HasChanged);
    case ViewerState::ViewOverlay: return lensSwitchCall(control, &LensControl::get_ViewOverlay);
    case ViewerState::DefinitionMode:
        return lensSwitchCall(control, &LensControl::get_DefinitionMode);
    }
    return lensSwitchCall(control, &LensControl::get_DefinitionMode);
}

ServerValue<std::int32_t> viewerNumber(lens::_DQvLens& control, ViewerNumber which)
{
    const auto member = [which] {
        switch (which) {
        case ViewerNumber::PageCount: return &LensControl::get_PageCount;
        case ViewerNumber::PageNumber: return &LensControl::get_PageNumber;
        case ViewerNumber::IndexIdNumber: return &LensControl::get_IndexIDNumber;
        }
        return &LensControl::get_PageNumber;
    }();
    // A failed read leaves 0, which looks like a real count or number until the result is checked.
    return lensValueCall(control, member, std::int32_t{0});
}

ServerResult runViewerAction(lens::_DQvLens& control, ViewerAction which)
{
    const auto member = [which] {
        switch (which) {
        case ViewerAction::Refresh: return &LensControl::Refresh;
        case ViewerAction::ClearSelect: return &LensControl::ClearSelect;
        case ViewerAction::FitToPage: return &LensControl::FitToPage;
        case ViewerAction::ResetSplitBars: return &LensControl::ResetSplitBars;
        case ViewerAction::CancelPrinting: return &LensControl::CancelPrinting;
        case ViewerAction::CancelExport: return &LensControl::CancelExport;
        }
        // A value outside the enumerators runs Refresh, so a new action needs its own case above
        // to have its own effect.
        return &LensControl::Refresh;
    }();
    return serverInvoke(control, member);
}

ServerResult setViewerOverlaySize(lens::_DQvLens& control, std::int32_t x, std::int32_t y,
                                  std::int32_t width, std::int32_t height)
{
    return serverInvoke(control, &LensControl::SetOverlaySize, x, y, width, height);
}

ServerValue<bool> openViewerReport(lens::_DQvLens& control)
{
    // Two answers come back: the result tells whether the call went through, the bool what the
    // control answered. A call can succeed and still answer false.
    return lensSwitchCall(control, &LensControl::OpenReport);
}

ServerValue<std::int32_t> moveViewerPage(lens::_DQvLens& control, ViewerPageMove move)
{
    const auto member = [move] {
        switch (move) {
        case ViewerPageMove::First: return &LensControl::FirstPage;
        case ViewerPageMove::Next: return &LensControl::NextPage;
        case ViewerPageMove::Previous: return &LensControl::PrevPage;
        case ViewerPageMove::Last: return &LensControl::LastPage;
        }
        return &LensControl::FirstPage;
    }();
    // As in viewerNumber, the number starts at 0 and stays there when the call fails before
    // writing it.
    return lensValueCall(control, member, std::int32_t{0});
}

ServerValue<std::int32_t> goToViewerPage(lens::_DQvLens& control, std::int32_t page)
{
    return lensValueCall(control, &LensControl::GoToPage, std::int32_t{0}, page);
}

ServerValue<std::int32_t> openViewerIndex(lens::_DQvLens& control, std::int32_t index)
{
    return lensValueCall(control, &LensControl::OpenIndex, std::int32_t{0}, index);
}

ServerValue<std::int32_t> searchViewerIndex(lens::_DQvLens& control, com::IDispatch* criteria)
{
    return lensValueCall(control, &LensControl::IndexSearch, std::int32_t{0}, criteria);
}

ServerValue<std::int32_t> goToViewerIndexPage(lens::_DQvLens& control, std::int32_t offset)
{
    return lensValueCall(control, &LensControl::GoToIndexPage, std::int32_t{0}, offset);
}

ServerValue<QString> viewerNote(lens::_DQvLens& control)
{
    com::Bstr text;
    ServerResult result = serverInvoke(control, &LensControl::get_Annotation, text.out());
    // The text is converted whatever the result, so only the result tells an unreadable note from
    // an empty one.
    return {std::move(result), fromBstr(text)};
}

ServerResult setViewerNote(lens::_DQvLens& control, const QString& text)
{
    // The temporary string lives until the call returns, and the pointer is good for no longer
    // than that.
    return serverInvoke(control, &LensControl::put_Annotation, toBstr(text).get());
}

ServerValue<bool> deleteViewerNote(lens::_DQvLens& control)
{
    com::VARIANT_BOOL deleted = com::VARIANT_FALSE;
    // Goes through storeAction, unlike the other member calls here, which use serverInvoke. The
    // answer starts as false, so a call that never writes it does not report a deletion.
    ServerResult result = storeAction(control, &LensControl::DeleteAnnotation, &deleted);
    return {std::move(result), deleted != com::VARIANT_FALSE};
}

ServerValue<ViewerSelection> viewerSelection(lens::_DQvLens& control)
{
    ViewerSelection read;
    com::Bstr text;
    com::VARIANT_BOOL detail = com::VARIANT_FALSE, found = com::VARIANT_FALSE;
    // Row, column and length are written straight into the answer, while the text and both
    // switches land in COM types first. Their conversion has to follow the call, as the locals
    // hold nothing of the selection before it.
    ServerResult result =
        serverInvoke(control, &LensControl::GetSelectedText, text.out(), &read.selection.row,
                     &read.selection.column, &read.selection.length, &detail, &found);
    read.selection.text = fromBstr(text);
    read.selection.inDetailArea = lensTrue(detail);
    read.found = lensTrue(found);
    return {std::move(result), std::move(read)};
}

ServerValue<bool> findFirstInViewer(lens::_DQvLens& control, const QString& text, bool matchCase,
                                    bool down, std::int32_t startColumn, std::int32_t columnLength)
{
    // Case, direction and column limits are passed here alone; the next and previous searches hand
    // over just the text.
    return lensSwitchCall(control, &LensControl::FindFirst, toBstr(text).get(), lensBool(matchCase),
                          lensBool(down), startColumn, columnLength);
}

ServerValue<bool> findNextInViewer(lens::_DQvLens& control, const QString& text)
{
    return lensSwitchCall(control, &LensControl::FindNext, toBstr(text).get());
}

ServerValue<bool> findPreviousInViewer(lens::_DQvLens& control, const QString& text)
{
    return lensSwitchCall(control, &LensControl::FindPrevious, toBstr(text).get());
}

ServerValue<std::int32_t> printViewerPage(lens::_DQvLens& control, std::int32_t dc, bool fitToPage,
                                          const QString& fileName)
{
    // Starts at -1, so that a call which never wrote its answer is not taken for an answer of 0.
    return lensValueCall(control, &LensControl::PrintPage, std::int32_t{-1}, dc,
                         lensBool(fitToPage), toBstr(fileName).get());
}

ServerValue<std::int32_t> printViewerReport(lens::_DQvLens& control, std::int32_t dc,
                                            bool fitToPage, const QString& fileName,
                                            const QString& range, std::int32_t indexNumber,
                                            com::IDispatch* criteria)
{
    // The arguments must keep the order of the member's parameters, with the -1 start value ahead
    // of them; the helper adds the out pointer after criteria.
    return lensValueCall(control, &LensControl::PrintReport, std::int32_t{-1}, dc,
                         lensBool(fitToPage), toBstr(fileName).get(), toBstr(range).get(),
                         indexNumber, criteria);
}

ServerValue<std::int32_t> exportViewerPage(lens::_DQvLens& control, const QString& file,
                                           bool overwrite, com::IDispatch* exportTemplate)
{
    // Starts at 0, where the print calls start at -1, so a failed export cannot be told by its
    // number alone.
    return lensValueCall(control, &LensControl::ExportPage, std::int32_t{0}, toBstr(file).get(),
                         lensBool(overwrite), exportTemplate);
}

ServerValue<std::int32_t> exportViewerReport(lens::_DQvLens& control, const QString& file,
                                             bool overwrite, const QString& range,
                                             std::int32_t indexNumber, com::IDispatch* criteria,
                                             com::IDispatch* exportTemplate, bool autoExport)
{
    // The export template comes before the autoExport switch, and the helper's out pointer follows
    // as the last argument.
    return lensValueCall(control, &LensControl::ExportReport, std::int32_t{0}, toBstr(file).get(),
                         lensBool(overwrite), toBstr(range).get(), indexNumber, criteria,
                         exportTemplate, lensBool(autoExport));
}

ServerValue<std::optional<ViewerFont>> viewerFont(lens::_DQvLens& control)
{
    com::ComPtr<com::IDispatch> object;
    ServerResult read = serverInvoke(control, &LensControl::get_Font, object.out());
    // A failed read hands back the failure. An answer without a usable font object, just below,
    // gives no font either, but with a successful result.
    if (read.failed()) return {std::move(read), std::nullopt};
    const auto font = object.as<ui::IFontDisp>();
    if (!font) return {std::move(read), std::nullopt};
    ViewerFont values;
    com::Bstr name;
    com::VARIANT_BOOL bold = com::VARIANT_FALSE, italic = com::VARIANT_FALSE;
    // Each value in turn; the first that cannot be read ends the read.
    using Font = ui::IFontDisp;
    // Each early return hands on the property's own result instead of the one from get_Font, so
    // the caller sees which failure stopped the read.
    if (ServerResult got = serverInvoke(*font, &Font::get_Name, name.out()); got.failed())
        return {std::move(got), std::nullopt};
    if (ServerResult got = serverInvoke(*font, &Font::get_Size, &values.size); got.failed())
        return {std::move(got), std::nullopt};
    if (ServerResult got = serverInvoke(*font, &Font::get_Bold, &bold); got.failed())
        return {std::move(got), std::nullopt};
    if (ServerResult got = serverInvoke(*font, &Font::get_Italic, &italic); got.failed())
        return {std::move(got), std::nullopt};
    // Name and switches are converted only once all four properties have been read, so a font is
    // never handed back half filled.
    values.name = fromBstr(name);
    values.bold = lensTrue(bold);
    values.italic = lensTrue(italic);
    return {std::move(read), std::move(values)};
}

ServerResult setViewerFont(lens::_DQvLens& control, const ViewerFont& font)
{
    // Builds a fresh font object and hands it over complete, so the font that the control holds is
    // not altered step by step.
    const auto made = ui::StdFont::create(font.name, font.size);
    (void)made->put_Bold(lensBool(font.bold));
    (void)made->put_Italic(lensBool(font.italic));
    return serverInvoke(control, &LensControl::put_Font, made.get());
}

// Changes the control's own font object in place through its dispatch interface, the name first
// and then the size. Nothing is rolled back: when the size is refused, the new name has already
// been set. With sizeTaken false the size is not even tried, and the answer is SizeRefused.
ServerValue<FontChange> changeViewerFont(lens::_DQvLens& control, const QString& name,
                                         const QString& size, bool sizeTaken)
{
    com::ComPtr<com::IDispatch> font;
    ServerResult read = serverInvoke(control, &LensControl::get_Font, font.out());
    // The change is only a default value here, so its outcome means nothing unless the result
    // succeeded.
    if (read.failed()) return {std::move(read), {}};
    if (!font) return {std::move(read), {FontChangeOutcome::NoFont, {}}};
    const com::DispatchDriver driver(font.get());
    const auto named = driver.put(ui::DISPID_FONT_NAME, toBstr(name));
    // A refused name ends the change before the size is touched, and the font object's own
    // description goes back with the outcome.
    if (!named.ok())
        return {std::move(read),
                {FontChangeOutcome::NameRefused, fromBstr(com::Bstr(named.error.description))}};
    // The font object converts a size given as text ("9", "10.5").
    if (!sizeTaken || !driver.put(ui::DISPID_FONT_SIZE, toBstr(size)).ok())
        return {std::move(read), {FontChangeOutcome::SizeRefused, {}}};
    return {std::move(read), {FontChangeOutcome::Changed, {}}};
}

} // namespace desk
