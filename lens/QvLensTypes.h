#pragma once
// The "type library" of the viewer control (QvLensLib 1.0): the class QvLens, its dispatch
// interface _DQvLens and its event interface _DQvLensEvents. Hosts call the control and
// bind its events by these DISPIDs.
#include "platform/com/DispatchTable.h"

#include <cstdint>

namespace lens {

using com::BSTR;
using com::HRESULT;
using com::IDispatch;
using com::VARIANT_BOOL;

inline constexpr com::GUID LIBID_QvLensLib =
    com::makeGuid("{5A2C7E31-9B4D-4C6F-8E12-7D3B0A9C1E40}");
inline constexpr com::CLSID CLSID_QvLens = com::makeGuid("{5A2C7E31-9B4D-4C6F-8E12-7D3B0A9C1E41}");
inline constexpr com::IID DIID__DQvLensEvents =
    com::makeGuid("{5A2C7E31-9B4D-4C6F-8E12-7D3B0A9C1E43}");
inline constexpr const char* kQvLensProgId = "QVLENS.QvLensCtrl.1";

// The header and footer rows the control reads and writes: an export template holds them
// in 16 bits, and a profile's 32-bit counts are read in the same range. A stored count
// outside it reads as the nearer bound, never as another number.
inline constexpr std::int32_t kMaxPageRows = 32767;

// What PrintReport and ExportReport answer when the run itself succeeded (the document
// printed, the file written whole and in place) but the page shown before the run could
// not be shown again: an error number with the application bit (29) set, which no system
// error and no QvLink status is. A host tells the user so, and not that the run failed.
inline constexpr std::int32_t kDoneButNotShownAgain = 0x20000001;
// What PrintPage, PrintReport, ExportPage and ExportReport answer when the run was cancelled
// (the user's Cancel in the export's question, or the host's CancelPrinting or CancelExport):
// the document abandoned, the file as it was. A host says the run was cancelled.
inline constexpr std::int32_t kRunCancelled = 0x20000002;
// What an interactive ExportReport answers when the user declined every page: nothing was
// chosen, so nothing is written and the file stays as it was.
inline constexpr std::int32_t kNothingChosen = 0x20000003;
// What PrintReport and ExportReport answer when the server refused a page after the run had
// reached one: the document abandoned, the file as it was. The status of the refused step
// tells a host nothing more than its connection's state does.
inline constexpr std::int32_t kPageRefused = 0x20000004;

// Whether a PrintReport or ExportReport result says the run itself succeeded.
[[nodiscard]] constexpr bool runSucceeded(std::int32_t result)
{
    return result == 0 || result == kDoneButNotShownAgain;
}

// Stock properties.
inline constexpr com::DISPID DISPID_BACKCOLOR = -501;
inline constexpr com::DISPID DISPID_FONT = -512;
inline constexpr com::DISPID DISPID_FORECOLOR = -513;

struct _DQvLens : IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{5A2C7E31-9B4D-4C6F-8E12-7D3B0A9C1E42}");

    virtual HRESULT get_ReportVersion(IDispatch** version) = 0;
    virtual HRESULT put_ReportVersion(IDispatch* version) = 0;
    virtual HRESULT get_ReportProfile(IDispatch** profile) = 0;
    virtual HRESULT put_ReportProfile(IDispatch* profile) = 0;
    virtual HRESULT get_PageCount(std::int32_t* count) = 0;
    virtual HRESULT put_PageCount(std::int32_t count) = 0;
    virtual HRESULT get_PageNumber(std::int32_t* number) = 0;
    virtual HRESULT get_DefinitionMode(VARIANT_BOOL* on) = 0;
    virtual HRESULT get_HasChanged(VARIANT_BOOL* changed) = 0;
    virtual HRESULT put_HasChanged(VARIANT_BOOL changed) = 0;
    virtual HRESULT get_Annotation(BSTR* text) = 0;
    virtual HRESULT put_Annotation(BSTR text) = 0;
    virtual HRESULT get_ViewOverlay(VARIANT_BOOL* on) = 0;
    virtual HRESULT put_ViewOverlay(VARIANT_BOOL on) = 0;
    virtual HRESULT get_ResizeOverlay(VARIANT_BOOL* on) = 0;
    virtual HRESULT put_ResizeOverlay(VARIANT_BOOL on) = 0;
    virtual HRESULT get_ViewReportFields(VARIANT_BOOL* on) = 0;
    virtual HRESULT put_ViewReportFields(VARIANT_BOOL on) = 0;
    virtual HRESULT get_ViewIndexFields(VARIANT_BOOL* on) = 0;
    virtual HRESULT put_ViewIndexFields(VARIANT_BOOL on) = 0;
    virtual HRESULT get_ViewExportFields(VARIANT_BOOL* on) = 0;
    virtual HRESULT put_ViewExportFields(VARIANT_BOOL on) = 0;
    virtual HRESULT get_ExportTemplate(IDispatch** exportTemplate) = 0;
    virtual HRESULT put_ExportTemplate(IDispatch* exportTemplate) = 0;
    virtual HRESULT get_IndexOffSet(std::int32_t* offset) = 0;
    virtual HRESULT get_IndexIDNumber(std::int32_t* number) = 0;

    virtual HRESULT OpenReport(VARIANT_BOOL* result) = 0;
    virtual HRESULT FirstPage(std::int32_t* status) = 0;
    virtual HRESULT NextPage(std::int32_t* status) = 0;
    virtual HRESULT PrevPage(std::int32_t* status) = 0;
    virtual HRESULT LastPage(std::int32_t* status) = 0;
    virtual HRESULT GoToPage(std::int32_t PageNumber, std::int32_t* status) = 0;
    virtual HRESULT OpenIndex(std::int32_t IndexNumber, std::int32_t* status) = 0;
    virtual HRESULT IndexSearch(IDispatch* criteria, std::int32_t* status) = 0;
    virtual HRESULT GoToIndexPage(std::int32_t IndexOffSet, std::int32_t* status) = 0;
    virtual HRESULT GetSelectedText(BSTR* Text, std::int32_t* Row, std::int32_t* Column,
                                    std::int32_t* Length, VARIANT_BOOL* InDetailArea,
                                    VARIANT_BOOL* result) = 0;
    virtual HRESULT Refresh() = 0;
    virtual HRESULT ResetSplitBars() = 0;
    virtual HRESULT DeleteAnnotation(VARIANT_BOOL* result) = 0;
    virtual HRESULT FindFirst(BSTR Text, VARIANT_BOOL MatchCase, VARIANT_BOOL Down,
                              std::int32_t StartColumn, std::int32_t ColumnLength,
                              VARIANT_BOOL* result) = 0;
    virtual HRESULT FindNext(BSTR Text, VARIANT_BOOL* result) = 0;
    virtual HRESULT FindPrevious(BSTR Text, VARIANT_BOOL* result) = 0;
    virtual HRESULT PrintPage(std::int32_t hDC, VARIANT_BOOL FitToPage, BSTR FileName,
                              std::int32_t* result) = 0;
    virtual HRESULT PrintReport(std::int32_t hDC, VARIANT_BOOL FitToPage, BSTR FileName, BSTR Range,
                                std::int32_t IndexNumber, IDispatch* IndexSearch,
                                std::int32_t* result) = 0;
    virtual HRESULT ExportPage(BSTR FileName, VARIANT_BOOL OverWrite, IDispatch* ExportTemplate,
                               std::int32_t* result) = 0;
    virtual HRESULT ExportReport(BSTR FileName, VARIANT_BOOL OverWrite, BSTR Range,
                                 std::int32_t IndexNumber, IDispatch* IndexSearch,
                                 IDispatch* ExportTemplate, VARIANT_BOOL AutoExport,
                                 std::int32_t* result) = 0;
    virtual HRESULT ClearSelect() = 0;
    virtual HRESULT SetOverlaySize(std::int32_t X, std::int32_t Y, std::int32_t Width,
                                   std::int32_t Height) = 0;
    virtual HRESULT FitToPage() = 0;
    virtual HRESULT CancelPrinting() = 0;
    virtual HRESULT CancelExport() = 0;

    virtual HRESULT get_Font(IDispatch** font) = 0;
    virtual HRESULT put_Font(IDispatch* font) = 0;
    virtual HRESULT get_BackColor(std::int32_t* color) = 0;
    virtual HRESULT put_BackColor(std::int32_t color) = 0;
    virtual HRESULT get_ForeColor(std::int32_t* color) = 0;
    virtual HRESULT put_ForeColor(std::int32_t color) = 0;

protected:
    ~_DQvLens() = default;
};

// Methods first, then the stock properties, then properties 1 to 15: the order hosts that
// read the type library see.
QV_DISPATCH_TABLE(_DQvLens, com::method<&_DQvLens::OpenReport, com::retval>(16, "OpenReport"),
                  com::method<&_DQvLens::FirstPage, com::retval>(17, "FirstPage"),
                  com::method<&_DQvLens::NextPage, com::retval>(18, "NextPage"),
                  com::method<&_DQvLens::PrevPage, com::retval>(19, "PrevPage"),
                  com::method<&_DQvLens::LastPage, com::retval>(20, "LastPage"),
                  com::method<&_DQvLens::GoToPage, com::retval>(21, "GoToPage"),
                  com::method<&_DQvLens::OpenIndex, com::retval>(22, "OpenIndex"),
                  com::method<&_DQvLens::IndexSearch, com::retval>(23, "IndexSearch"),
                  com::method<&_DQvLens::GoToIndexPage, com::retval>(24, "GoToIndexPage"),
                  com::method<&_DQvLens::GetSelectedText, com::retval>(25, "GetSelectedText"),
                  com::method<&_DQvLens::Refresh>(26, "Refresh"),
                  com::method<&_DQvLens::ResetSplitBars>(27, "ResetSplitBars"),
                  com::method<&_DQvLens::DeleteAnnotation, com::retval>(28, "DeleteAnnotation"),
                  com::method<&_DQvLens::FindFirst, com::retval>(29, "FindFirst"),
                  com::method<&_DQvLens::FindNext, com::retval>(30, "FindNext"),
                  com::method<&_DQvLens::FindPrevious, com::retval>(31, "FindPrevious"),
                  com::method<&_DQvLens::PrintPage, com::retval>(32, "PrintPage"),
                  com::method<&_DQvLens::PrintReport, com::retval>(33, "PrintReport"),
                  com::method<&_DQvLens::ExportPage, com::retval>(34, "ExportPage"),
                  com::method<&_DQvLens::ExportReport, com::retval>(35, "ExportReport"),
                  com::method<&_DQvLens::ClearSelect>(36, "ClearSelect"),
                  com::method<&_DQvLens::SetOverlaySize>(37, "SetOverlaySize"),
                  com::method<&_DQvLens::FitToPage>(38, "FitToPage"),
                  com::method<&_DQvLens::CancelPrinting>(39, "CancelPrinting"),
                  com::method<&_DQvLens::CancelExport>(40, "CancelExport"),
                  com::propget<&_DQvLens::get_Font>(DISPID_FONT, "Font"),
                  com::propput<&_DQvLens::put_Font>(DISPID_FONT, "Font"),
                  com::propget<&_DQvLens::get_BackColor>(DISPID_BACKCOLOR, "BackColor"),
                  com::propput<&_DQvLens::put_BackColor>(DISPID_BACKCOLOR, "BackColor"),
                  com::propget<&_DQvLens::get_ForeColor>(DISPID_FORECOLOR, "ForeColor"),
                  com::propput<&_DQvLens::put_ForeColor>(DISPID_FORECOLOR, "ForeColor"),
                  com::propget<&_DQvLens::get_ReportVersion>(1, "ReportVersion"),
                  com::propput<&_DQvLens::put_ReportVersion>(1, "ReportVersion"),
                  com::propget<&_DQvLens::get_ReportProfile>(2, "ReportProfile"),
                  com::propput<&_DQvLens::put_ReportProfile>(2, "ReportProfile"),
                  com::propget<&_DQvLens::get_PageCount>(3, "PageCount"),
                  com::propput<&_DQvLens::put_PageCount>(3, "PageCount"),
                  com::propget<&_DQvLens::get_PageNumber>(4, "PageNumber"),
                  com::propget<&_DQvLens::get_DefinitionMode>(5, "DefinitionMode"),
                  com::propget<&_DQvLens::get_HasChanged>(6, "HasChanged"),
                  com::propput<&_DQvLens::put_HasChanged>(6, "HasChanged"),
                  com::propget<&_DQvLens::get_Annotation>(7, "Annotation"),
                  com::propput<&_DQvLens::put_Annotation>(7, "Annotation"),
                  com::propget<&_DQvLens::get_ViewOverlay>(8, "ViewOverlay"),
                  com::propput<&_DQvLens::put_ViewOverlay>(8, "ViewOverlay"),
                  com::propget<&_DQvLens::get_ResizeOverlay>(9, "ResizeOverlay"),
                  com::propput<&_DQvLens::put_ResizeOverlay>(9, "ResizeOverlay"),
                  com::propget<&_DQvLens::get_ViewReportFields>(10, "ViewReportFields"),
                  com::propput<&_DQvLens::put_ViewReportFields>(10, "ViewReportFields"),
                  com::propget<&_DQvLens::get_ViewIndexFields>(11, "ViewIndexFields"),
                  com::propput<&_DQvLens::put_ViewIndexFields>(11, "ViewIndexFields"),
                  com::propget<&_DQvLens::get_ViewExportFields>(12, "ViewExportFields"),
                  com::propput<&_DQvLens::put_ViewExportFields>(12, "ViewExportFields"),
                  com::propget<&_DQvLens::get_ExportTemplate>(13, "ExportTemplate"),
                  com::propput<&_DQvLens::put_ExportTemplate>(13, "ExportTemplate"),
                  com::propget<&_DQvLens::get_IndexOffSet>(14, "IndexOffSet"),
                  com::propget<&_DQvLens::get_IndexIDNumber>(15, "IndexIDNumber"))

// Events of _DQvLensEvents, fired synchronously to the advised sinks.
inline constexpr com::DISPID kPageChanged = 1;     // (PageNumber long)
inline constexpr com::DISPID kPageChanging = 2;    // ()
inline constexpr com::DISPID kSelectChanged = 3;   // (Selected BOOL), never fired
inline constexpr com::DISPID kRightClick = 4;      // (X long, Y long)
inline constexpr com::DISPID kCursorMoved = 5;     // (Row long, Column long)
inline constexpr com::DISPID kStartedPrinting = 6; // ()
inline constexpr com::DISPID kPrintingPage = 7;    // (PageNumber long)
inline constexpr com::DISPID kFinishedPrinting = 8;
inline constexpr com::DISPID kStartedExport = 9;
inline constexpr com::DISPID kExportingPage = 10; // (PageNumber long), never fired
inline constexpr com::DISPID kFinishedExport = 11;
inline constexpr com::DISPID kHeaderChanged = 12; // (HeaderRows long)
inline constexpr com::DISPID kFooterChanged = 13; // (FooterRows long)
inline constexpr com::DISPID kSelectField = 14; // (FieldType long, FieldName BSTR, ParentName BSTR)
inline constexpr com::DISPID kDblClick = -601;  // ()

} // namespace lens
