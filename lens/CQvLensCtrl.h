#pragma once
// QvLens, the report viewer control. Its host hands it a QvLink report version (and, to
// define a report profile or an export template, those objects), calls OpenReport and a
// navigation member, and hears what happens through the control's events, fired
// synchronously. The control persists nothing and offers no property page.
#include "lens/CQvLensDoc.h"
#include "lens/GdiOwners.h"
#include "lens/LensWindow.h"
#include "lens/QvLensTypes.h"

#include "platform/com/ComPtr.h"
#include "platform/gdi/LogFont.h"
#include "platform/ui/Control.h"
#include "platform/ui/StdFont.h"

#include <QPointer>

#include <cstdint>

namespace lens {

class CQvLensCtrl : public ui::Control<CQvLensCtrl, _DQvLens> {
public:
    CQvLensCtrl();
    ~CQvLensCtrl() override;

    HRESULT get_ReportVersion(IDispatch** version) override;
    HRESULT put_ReportVersion(IDispatch* version) override;
    HRESULT get_ReportProfile(IDispatch** profile) override;
    HRESULT put_ReportProfile(IDispatch* profile) override;
    HRESULT get_PageCount(std::int32_t* count) override;
    HRESULT put_PageCount(std::int32_t count) override;
    HRESULT get_PageNumber(std::int32_t* number) override;
    HRESULT get_DefinitionMode(VARIANT_BOOL* on) override;
    HRESULT get_HasChanged(VARIANT_BOOL* changed) override;
    HRESULT put_HasChanged(VARIANT_BOOL changed) override;
    HRESULT get_Annotation(BSTR* text) override;
    HRESULT put_Annotation(BSTR text) override;
    HRESULT get_ViewOverlay(VARIANT_BOOL* on) override;
    HRESULT put_ViewOverlay(VARIANT_BOOL on) override;
    HRESULT get_ResizeOverlay(VARIANT_BOOL* on) override;
    HRESULT put_ResizeOverlay(VARIANT_BOOL on) override;
    HRESULT get_ViewReportFields(VARIANT_BOOL* on) override;
    HRESULT put_ViewReportFields(VARIANT_BOOL on) override;
    HRESULT get_ViewIndexFields(VARIANT_BOOL* on) override;
    HRESULT put_ViewIndexFields(VARIANT_BOOL on) override;
    HRESULT get_ViewExportFields(VARIANT_BOOL* on) override;
    HRESULT put_ViewExportFields(VARIANT_BOOL on) override;
    HRESULT get_ExportTemplate(IDispatch** exportTemplate) override;
    HRESULT put_ExportTemplate(IDispatch* exportTemplate) override;
    HRESULT get_IndexOffSet(std::int32_t* offset) override;
    HRESULT get_IndexIDNumber(std::int32_t* number) override;

    HRESULT OpenReport(VARIANT_BOOL* result) override;
    HRESULT FirstPage(std::int32_t* status) override;
    HRESULT NextPage(std::int32_t* status) override;
    HRESULT PrevPage(std::int32_t* status) override;
    HRESULT LastPage(std::int32_t* status) override;
    HRESULT GoToPage(std::int32_t PageNumber, std::int32_t* status) override;
    HRESULT OpenIndex(std::int32_t IndexNumber, std::int32_t* status) override;
    HRESULT IndexSearch(IDispatch* criteria, std::int32_t* status) override;
    HRESULT GoToIndexPage(std::int32_t IndexOffSet, std::int32_t* status) override;
    HRESULT GetSelectedText(BSTR* Text, std::int32_t* Row, std::int32_t* Column,
                            std::int32_t* Length, VARIANT_BOOL* InDetailArea,
                            VARIANT_BOOL* result) override;
    HRESULT Refresh() override;
    HRESULT ResetSplitBars() override;
    HRESULT DeleteAnnotation(VARIANT_BOOL* result) override;
    HRESULT FindFirst(BSTR Text, VARIANT_BOOL MatchCase, VARIANT_BOOL Down,
                      std::int32_t StartColumn, std::int32_t ColumnLength,
                      VARIANT_BOOL* result) override;
    HRESULT FindNext(BSTR Text, VARIANT_BOOL* result) override;
    HRESULT FindPrevious(BSTR Text, VARIANT_BOOL* result) override;
    HRESULT PrintPage(std::int32_t hDC, VARIANT_BOOL FitToPage, BSTR FileName,
                      std::int32_t* result) override;
    HRESULT PrintReport(std::int32_t hDC, VARIANT_BOOL FitToPage, BSTR FileName, BSTR Range,
                        std::int32_t IndexNumber, IDispatch* IndexSearch,
                        std::int32_t* result) override;
    HRESULT ExportPage(BSTR FileName, VARIANT_BOOL OverWrite, IDispatch* ExportTemplate,
                       std::int32_t* result) override;
    HRESULT ExportReport(BSTR FileName, VARIANT_BOOL OverWrite, BSTR Range,
                         std::int32_t IndexNumber, IDispatch* IndexSearch,
                         IDispatch* ExportTemplate, VARIANT_BOOL AutoExport,
                         std::int32_t* result) override;
    HRESULT ClearSelect() override;
    HRESULT SetOverlaySize(std::int32_t X, std::int32_t Y, std::int32_t Width,
                           std::int32_t Height) override;
    HRESULT FitToPage() override;
    HRESULT CancelPrinting() override;
    HRESULT CancelExport() override;

    HRESULT get_Font(IDispatch** font) override;
    HRESULT put_Font(IDispatch* font) override;
    HRESULT get_BackColor(std::int32_t* color) override;
    HRESULT put_BackColor(std::int32_t color) override;
    HRESULT get_ForeColor(std::int32_t* color) override;
    HRESULT put_ForeColor(std::int32_t color) override;

    // ---- for the document and the panes ----
    IDispatch* Version() const { return version_.get(); }
    IDispatch* Profile() const { return profile_.get(); }
    IDispatch* Template() const { return template_.get(); }
    // The control's window; null once a host has destroyed it.
    LensWindow* Window() const { return window_.data(); }
    // LOGPIXELSX / LOGPIXELSY of the control's window context.
    int WindowDpiX() const;
    int WindowDpiY() const;
    // Sets the stock font's name, weight and size from a description; one font change
    // follows when any of them changed.
    void SetControlFont(const gdi::LOGFONT& font);
    // Makes the control font from the stock font and hands it to the document.
    void FontChanged();
    const gdi::LOGFONT& ControlFontDescription() const { return controlFontDescription_; }
    void ResetScrollRanges();
    void FirePageChanging() { fireEvent(kPageChanging); }
    void FirePageChanged(std::int32_t number) { fireEvent(kPageChanged, number); }
    void FireRightClick(std::int32_t x, std::int32_t y) { fireEvent(kRightClick, x, y); }
    void FireDblClick() { fireEvent(kDblClick); }
    void FireCursorMoved(std::int32_t row, std::int32_t column)
    {
        fireEvent(kCursorMoved, row, column);
    }
    void FirePrintingPage(std::int32_t number) { fireEvent(kPrintingPage, number); }
    void FireHeaderChanged(std::int32_t rows) { fireEvent(kHeaderChanged, rows); }
    void FireFooterChanged(std::int32_t rows) { fireEvent(kFooterChanged, rows); }
    void FireSelectField(std::int32_t kind, std::u16string_view name, std::u16string_view parent)
    {
        fireEvent(kSelectField, kind, name, parent);
    }
    const CQvLensDoc& Document() const { return document_; }
    // Whether a host put a stored property since it last looked.
    bool Modified() const { return modified_; }

private:
    [[nodiscard]] HRESULT answer(const Status& status, std::int32_t* out);
    // The same for a find: true when found; a failed search call fails the member.
    [[nodiscard]] HRESULT answerFound(const Status& status, VARIANT_BOOL* out);
    void StockFontChanged();

    com::ComPtr<IDispatch> template_;
    com::ComPtr<IDispatch> version_;
    com::ComPtr<IDispatch> profile_;
    com::ComPtr<IDispatch> criteria_;
    CQvLensDoc document_;
    QPointer<LensWindow> window_;
    com::ComPtr<ui::StdFont> stockFont_;
    OwnedObject controlFont_;
    gdi::LOGFONT controlFontDescription_;
    bool settingFont_ = false;
    // The system's window and window-text colours.
    std::int32_t backColor_ = static_cast<std::int32_t>(0x80000005u);
    std::int32_t foreColor_ = static_cast<std::int32_t>(0x80000008u);
    bool modified_ = false;
};

} // namespace lens
