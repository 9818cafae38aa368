/*
 * Declares the calls through which a client reads an open report version and the objects it hands
 * out, each interface paired with a table that gives its members their DISPIDs and names for
 * late-bound callers. A client either walks pages or goes through an index: it has
 * CreateSearchCriteria make a collection, fills it with AddCriteria, passes it to a first or last
 * call, then steps with calls that take no key. That position lives behind the interface, not with
 * the caller. Struct and table must stay in step: C++ callers bind by slot, script callers through
 * the table.
 */
#pragma once
// One family of QvLinkLib's interfaces (QvLinkLib.h includes them all): a report version
// opened on a connection of its own and what it hands out (its pages, pages found through
// an index, index values, the criteria of index searches), and the catalogue's entry for
// a version.
#include "platform/com/DispatchTable.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkIds.h"

#include <cstdint>

namespace qvlink {

// One open report version on a connection of its own.
struct IReportVersion : IDispatch {
    // Gives generic code the interface id under the same name in each struct, so a template can
    // write T::kIid. QueryInterface tells interfaces apart by this value alone.
    static constexpr com::IID kIid = IID_IReportVersion;

    // Compiled callers reach a member by its position after the inherited IUnknown and IDispatch
    // slots, so a new member goes at the end; one put in between would shift those below it and
    // send an already built caller to the wrong function. The DISPID is a separate number:
    // GetFirstIndexDef is the fourth member declared here but has DISPID 5, since the table does
    // not use 4.
    virtual HRESULT GetPageData(std::int32_t PageNumber, VARIANT* pvarPageData,
                                std::int32_t* istat) = 0;
    // Registered with propget under the bare name PageCount, so script reads it like a field.
    // There is no istat, which leaves the HRESULT to report a failure.
    virtual HRESULT get_PageCount(std::int32_t* count) = 0;
    // Two results come back: the HRESULT, and istat, which the table marks as the return value for
    // script. A caller checks both, because a succeeded HRESULT does not by itself tell what istat
    // holds.
    virtual HRESULT CancelRequest(std::int32_t* istat) = 0;
    // The four IndexDef calls take no index number, so the place in the list is kept behind the
    // interface. Two loops sharing one version object can move each other's position.
    virtual HRESULT GetFirstIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT GetNextIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT GetLastIndexDef(VARIANT* pvarIndexDef, std::int32_t* istat) = 0;
    virtual HRESULT get_Version(std::int32_t* version) = 0;
    // Lower case in the member and in the table's name alike. By COM's rules the caller frees the
    // returned BSTR with SysFreeString, as with the other BSTR results here.
    virtual HRESULT get_profile(BSTR* profile) = 0;
    virtual HRESULT Ping(std::int32_t cBytes, std::int32_t* istat) = 0;
    // Takes the index number that SearchIndex and the IndexPage calls have no parameter for, so
    // for them the index has to come from an earlier call. GetFirstIndex and GetLastIndex bring a
    // number of their own.
    virtual HRESULT OpenIndex(std::int32_t IndexNumber, std::int32_t* istat) = 0;
    // Of the nine parameters istat is the return value and the last six inputs may be left out, so
    // TextSearch(text, page) is the shortest call from script. Those six are VARIANTs because
    // Automation marks a missing argument with VT_ERROR and DISP_E_PARAMNOTFOUND, which a plain
    // integer could not express. C++ callers have no default arguments and pass all nine.
    virtual HRESULT TextSearch(BSTR pszSearchText, VARIANT* pvarReportPage,
                               const VARIANT& bSearchForward, const VARIANT& bCaseSensitive,
                               const VARIANT& StartPage, const VARIANT& EndPage,
                               const VARIANT& Column, const VARIANT& Length,
                               std::int32_t* istat) = 0;
    virtual HRESULT SearchIndex(BSTR SearchKey, VARIANT* pvarIndexPage, std::int32_t* istat) = 0;
    // The page comes back through a VARIANT passed by reference, which suits script, whose
    // variables are VARIANTs. A C++ caller runs VariantInit before the call and VariantClear when
    // done, or an object reference held in it is not released.
    virtual HRESULT GetFirstPage(VARIANT* pvarReportPage, std::int32_t* istat) = 0;
    // The lower-case p is part of the name in the table too. With no page number to go by, the
    // call depends on where an earlier one left the position.
    virtual HRESULT GetNextpage(VARIANT* pvarReportPage, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevPage(VARIANT* pvarReportPage, std::int32_t* istat) = 0;
    virtual HRESULT GetLastPage(VARIANT* pvarReportPage, std::int32_t* istat) = 0;
    // First step of a filtered search: the VARIANT receives the criteria object, the caller adds
    // its conditions, then passes it on as the criteria argument of a first or last call.
    virtual HRESULT CreateSearchCriteria(VARIANT* pvarSearchCriteria, std::int32_t* istat) = 0;
    // The criteria stand before the output here and are not optional, so script has to pass
    // something in their place. GetFirstIndexPage has the two the other way round; mixing them up
    // still compiles, since both are VARIANT pointers.
    virtual HRESULT GetFirstIndex(std::int32_t IndexNumber, VARIANT* pCriteriaCollection,
                                  VARIANT* pvarIndexValue, std::int32_t* istat) = 0;
    virtual HRESULT GetLastIndex(std::int32_t IndexNumber, VARIANT* pCriteriaCollection,
                                 VARIANT* pvarIndexValue, std::int32_t* istat) = 0;
    // Repeats neither the index number nor the criteria, so both carry over from the GetFirstIndex
    // or GetLastIndex call that began the walk and has to come first.
    virtual HRESULT GetNextIndex(VARIANT* pvarIndexValue, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevIndex(VARIANT* pvarIndexValue, std::int32_t* istat) = 0;
    // The criteria follow the output because Automation lets a caller drop trailing arguments
    // only, and the table declares one optional: GetFirstIndexPage(page) is a complete call for
    // script.
    virtual HRESULT GetFirstIndexPage(VARIANT* pIndexPage, VARIANT* CriteriaCollection,
                                      std::int32_t* istat) = 0;
    // Has no criteria parameter, so changing the filter means starting again with
    // GetFirstIndexPage or GetLastIndexPage.
    virtual HRESULT GetNextIndexPage(VARIANT* pIndexPage, std::int32_t* istat) = 0;
    virtual HRESULT GetPrevIndexPage(VARIANT* pIndexPage, std::int32_t* istat) = 0;
    virtual HRESULT GetLastIndexPage(VARIANT* pIndexPage, VARIANT* CriteriaCollection,
                                     std::int32_t* istat) = 0;
    // Offset and CriteriaCollection may be left out, but from the end: page alone, or page and
    // offset, are the shorter forms. To give criteria without an offset, a caller passes the
    // missing-argument VARIANT for Offset.
    virtual HRESULT GetIndexPage(VARIANT* pvarIndexPage, const VARIANT& Offset,
                                 VARIANT* CriteriaCollection, std::int32_t* istat) = 0;
    // Gives the page number in a VARIANT, while GetPage takes an int32, so a C++ caller has to
    // extract the number before fetching the page. This walk goes forward only; there is no Prev
    // or Last partner.
    virtual HRESULT GetFirstPageNumWithAnnotation(VARIANT* pvarPageNum, std::int32_t* istat) = 0;
    virtual HRESULT GetNextPageNumWithAnnotation(VARIANT* pvarPageNum, std::int32_t* istat) = 0;
    // Goes straight to a page by number, so no GetFirstPage has to come before it.
    virtual HRESULT GetPage(std::int32_t PageNumber, VARIANT* pvarReportPage,
                            std::int32_t* istat) = 0;
    // From here to get_OverlayHeight the properties have no put member, so a client can read these
    // settings but not change them through this interface.
    virtual HRESULT get_FormOverlay(BSTR* path) = 0;
    virtual HRESULT get_FontName(BSTR* name) = 0;
    virtual HRESULT get_FontSize(std::int32_t* size) = 0;
    // An int32, not a VARIANT_BOOL: test it against zero, since comparing a plain 1 with
    // VARIANT_TRUE, which is -1, fails.
    virtual HRESULT get_FontBold(std::int32_t* bold) = 0;
    virtual HRESULT get_OverlayX(std::int32_t* value) = 0;
    virtual HRESULT get_OverlayY(std::int32_t* value) = 0;
    virtual HRESULT get_OverlayWidth(std::int32_t* value) = 0;
    virtual HRESULT get_OverlayHeight(std::int32_t* value) = 0;
    // Fills three VARIANTs for one template a call. The name is the one to keep, because
    // GetExportTemplate and DeleteExportTemplate take a name and no member here takes the number
    // as input.
    virtual HRESULT GetFirstExportTemplateInfo(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                               VARIANT* Owner, std::int32_t* piStat) = 0;
    virtual HRESULT GetNextExportTemplateInfo(VARIANT* ExpTempName, VARIANT* ExpTempNum,
                                              VARIANT* Owner, std::int32_t* piStat) = 0;
    // Has DISPID 44 right after 41, as the table does not use 42 and 43. Existing numbers must
    // stay with their members, because early-bound clients may have them compiled in.
    virtual HRESULT GetExportTemplate(BSTR ExpTempName, VARIANT* ppExpTemp,
                                      std::int32_t* istat) = 0;
    virtual HRESULT CreateExportTemplate(VARIANT* ppExpTemp, std::int32_t* piStat) = 0;
    virtual HRESULT DeleteExportTemplate(BSTR ExpTempName, std::int32_t* piStat) = 0;
    virtual HRESULT CreateUserExportTemplateList(VARIANT* pvarUserExportTemplateList,
                                                 std::int32_t* piStat) = 0;
    // Entered in the table with com::method and its full name, so script calls
    // version.get_PdfPage(), whereas get_FormOverlay is read as version.FormOverlay. Switching the
    // entry to propget would change the name callers look up.
    virtual HRESULT get_PdfPage(BSTR* pVal) = 0;
    virtual HRESULT get_PdfReport(BSTR* pVal) = 0;
    // Script must pass all five inputs, as the table marks none optional. Four of them are int32
    // values in a row, so the compiler does not notice two that are swapped.
    virtual HRESULT get_EmailFile(std::int32_t UsePDF, std::int32_t FitToPage,
                                  std::int32_t Landscape, std::int32_t Overlay, BSTR Range,
                                  BSTR* pFileName) = 0;
    // Identifies the file by name, so a caller that wants to delete what get_EmailFile returned
    // has to keep that string. The DISPID is 52; 51 is not used.
    virtual HRESULT delete_EmailFile(BSTR FileName, std::int32_t* pVal) = 0;
    // The answer is itself the return value, with no separate istat. Where 1 stands for yes, as in
    // IsConnected, a script test for equality with True fails, because Visual Basic's True is -1.
    virtual HRESULT IsPrintAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsEmailAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsViewAnnotationsAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsUpdateAnnotationsAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsDeleteAnnotationsAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsExportAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsOverlayAllowed(std::int32_t* pVal) = 0;
    virtual HRESULT IsNotifyAllowed(std::int32_t* pVal) = 0;
    // The return value is pVal, not the password; script finds the password in the variable it
    // passed as the first argument.
    virtual HRESULT get_PdfPassword(VARIANT* pPassword, std::int32_t* pVal) = 0;
    virtual HRESULT IsCopyToClipboardAllowed(std::int32_t* pRes) = 0;
    virtual HRESULT IsExportTemplateAllowed(std::int32_t* pRes) = 0;
    // Returns a file name as get_EmailFile does, but takes the page range alone, so page fitting,
    // orientation and overlay cannot be chosen on this route.
    virtual HRESULT get_PDFRangeEmailFile(BSTR pageRange, BSTR* pFileName) = 0;
    virtual HRESULT ReportIsPDF(std::int32_t* pVal) = 0;
    // 1 while the version's connection to the server stands, 0 once it has gone (a request
    // that got no answer ends it, and nothing opens it again).
    virtual HRESULT IsConnected(std::int32_t* pVal) = 0;

protected:
    // Protected and not virtual, so a client cannot delete the object through an interface pointer
    // and has to call Release. A virtual destructor would also add entries to the virtual function
    // table and upset the slot layout that callers rely on.
    ~IReportVersion() = default;
};

// Members whose names begin with get_ or delete_ are methods of that name, not property
// accessors: callers invoke them as methods.
QV_DISPATCH_TABLE(
    IReportVersion, com::method<&IReportVersion::GetPageData, com::retval>(1, "GetPageData"),
    com::propget<&IReportVersion::get_PageCount>(2, "PageCount"),
    com::method<&IReportVersion::CancelRequest, com::retval>(3, "CancelRequest"),
    com::method<&IReportVersion::GetFirstIndexDef, com::retval>(5, "GetFirstIndexDef"),
    com::method<&IReportVersion::GetNextIndexDef, com::retval>(6, "GetNextIndexDef"),
    com::method<&IReportVersion::GetPrevIndexDef, com::retval>(7, "GetPrevIndexDef"),
    com::method<&IReportVersion::GetLastIndexDef, com::retval>(8, "GetLastIndexDef"),
    com::propget<&IReportVersion::get_Version>(9, "Version"),
    com::propget<&IReportVersion::get_profile>(10, "profile"),
    com::method<&IReportVersion::Ping, com::retval>(11, "Ping"),
    com::method<&IReportVersion::OpenIndex, com::retval>(12, "OpenIndex"),
    com::method<&IReportVersion::TextSearch, com::retval | com::optionalArgs(6)>(13, "TextSearch"),
    com::method<&IReportVersion::SearchIndex, com::retval>(14, "SearchIndex"),
    com::method<&IReportVersion::GetFirstPage, com::retval>(15, "GetFirstPage"),
    com::method<&IReportVersion::GetNextpage, com::retval>(16, "GetNextpage"),
    com::method<&IReportVersion::GetPrevPage, com::retval>(17, "GetPrevPage"),
    com::method<&IReportVersion::GetLastPage, com::retval>(18, "GetLastPage"),
    com::method<&IReportVersion::CreateSearchCriteria, com::retval>(19, "CreateSearchCriteria"),
    com::method<&IReportVersion::GetFirstIndex, com::retval>(20, "GetFirstIndex"),
    com::method<&IReportVersion::GetLastIndex, com::retval>(21, "GetLastIndex"),
    com::method<&IReportVersion::GetNextIndex, com::retval>(22, "GetNextIndex"),
    com::method<&IReportVersion::GetPrevIndex, com::retval>(23, "GetPrevIndex"),
    com::method<&IReportVersion::GetFirstIndexPage, com::retval | com::optionalArgs(1)>(
        24, "GetFirstIndexPage"),
    com::method<&IReportVersion::GetNextIndexPage, com::retval>(25, "GetNextIndexPage"),
    com::method<&IReportVersion::GetPrevIndexPage, com::retval>(26, "GetPrevIndexPage"),
    com::method<&IReportVersion::GetLastIndexPage, com::retval | com::optionalArgs(1)>(
        27, "GetLastIndexPage"),
    com::method<&IReportVersion::GetIndexPage, com::retval | com::optionalArgs(2)>(28,
                                                                                   "GetIndexPage"),
    com::method<&IReportVersion::GetFirstPageNumWithAnnotation, com::retval>(
        29, "GetFirstPageNumWithAnnotation"),
    com::method<&IReportVersion::GetNextPageNumWithAnnotation, com::retval>(
        30, "GetNextPageNumWithAnnotation"),
    com::method<&IReportVersion::GetPage, com::retval>(31, "GetPage"),
    com::propget<&IReportVersion::get_FormOverlay>(32, "FormOverlay"),
    com::propget<&IReportVersion::get_FontName>(33, "FontName"),
    com::propget<&IReportVersion::get_FontSize>(34, "FontSize"),
    com::propget<&IReportVersion::get_FontBold>(35, "FontBold"),
    com::propget<&IReportVersion::get_OverlayX>(36, "OverlayX"),
    com::propget<&IReportVersion::get_OverlayY>(37, "OverlayY"),
    com::propget<&IReportVersion::get_OverlayWidth>(38, "OverlayWidth"),
    com::propget<&IReportVersion::get_OverlayHeight>(39, "OverlayHeight"),
    com::method<&IReportVersion::GetFirstExportTemplateInfo, com::retval>(
        40, "GetFirstExportTemplateInfo"),
    com::method<&IReportVersion::GetNextExportTemplateInfo, com::retval>(
        41, "GetNextExportTemplateInfo"),
    com::method<&IReportVersion::GetExportTemplate, com::retval>(44, "GetExportTemplate"),
    com::method<&IReportVersion::CreateExportTemplate, com::retval>(45, "CreateExportTemplate"),
    com::method<&IReportVersion::DeleteExportTemplate, com::retval>(46, "DeleteExportTemplate"),
    com::method<&IReportVersion::CreateUserExportTemplateList, com::retval>(
        47, "CreateUserExportTemplateList"),
    com::method<&IReportVersion::get_PdfPage, com::retval>(48, "get_PdfPage"),
    com::method<&IReportVersion::get_PdfReport, com::retval>(49, "get_PdfReport"),
    com::method<&IReportVersion::get_EmailFile, com::retval>(50, "get_EmailFile"),
    com::method<&IReportVersion::delete_EmailFile, com::retval>(52, "delete_EmailFile"),
    com::method<&IReportVersion::IsPrintAllowed, com::retval>(53, "IsPrintAllowed"),
    com::method<&IReportVersion::IsEmailAllowed, com::retval>(54, "IsEmailAllowed"),
    com::method<&IReportVersion::IsViewAnnotationsAllowed, com::retval>(55,
                                                                        "IsViewAnnotationsAllowed"),
    com::method<&IReportVersion::IsUpdateAnnotationsAllowed, com::retval>(
        56, "IsUpdateAnnotationsAllowed"),
    com::method<&IReportVersion::IsDeleteAnnotationsAllowed, com::retval>(
        57, "IsDeleteAnnotationsAllowed"),
    com::method<&IReportVersion::IsExportAllowed, com::retval>(58, "IsExportAllowed"),
    com::method<&IReportVersion::IsOverlayAllowed, com::retval>(59, "IsOverlayAllowed"),
    com::method<&IReportVersion::IsNotifyAllowed, com::retval>(60, "IsNotifyAllowed"),
    com::method<&IReportVersion::get_PdfPassword, com::retval>(61, "get_PdfPassword"),
    com::method<&IReportVersion::IsCopyToClipboardAllowed, com::retval>(62,
                                                                        "IsCopyToClipboardAllowed"),
    com::method<&IReportVersion::IsExportTemplateAllowed, com::retval>(63,
                                                                       "IsExportTemplateAllowed"),
    com::method<&IReportVersion::get_PDFRangeEmailFile, com::retval>(64, "get_PDFRangeEmailFile"),
    com::method<&IReportVersion::ReportIsPDF, com::retval>(65, "ReportIsPDF"),
    com::method<&IReportVersion::IsConnected, com::retval>(66, "IsConnected"))

// One page of a report version; the note members act on the page the object shows.
struct IReportPage : IDispatch {
    static constexpr com::IID kIid = IID_IReportPage;

    // A BSTR carries its own length, so C++ callers take it from SysStringLen; scanning for a
    // terminator would stop at an embedded zero character.
    virtual HRESULT get_Data(BSTR* data) = 0;
    virtual HRESULT get_Length(std::int32_t* length) = 0;
    virtual HRESULT get_Number(std::int32_t* number) = 0;
    virtual HRESULT get_Offset(std::int32_t* offset) = 0;
    // Takes no page number: for a note on another page, fetch that page first, for instance with
    // IReportVersion::GetPage. The questions about annotation rights are on the version, not here.
    virtual HRESULT GetAnnotation(VARIANT* ppvarAnnotData, std::int32_t* istat) = 0;
    virtual HRESULT SaveAnnotation(BSTR AnnotData, std::int32_t* istat) = 0;
    virtual HRESULT DeleteAnnotation(std::int32_t* istat) = 0;

protected:
    ~IReportPage() = default;
};

// The four propget entries have no propput partner, so a late-bound caller can change the note but
// not the page's own properties.
QV_DISPATCH_TABLE(IReportPage, com::propget<&IReportPage::get_Data>(1, "Data"),
                  com::propget<&IReportPage::get_Length>(2, "Length"),
                  com::propget<&IReportPage::get_Number>(3, "Number"),
                  com::propget<&IReportPage::get_Offset>(4, "Offset"),
                  com::method<&IReportPage::GetAnnotation, com::retval>(5, "GetAnnotation"),
                  com::method<&IReportPage::SaveAnnotation, com::retval>(6, "SaveAnnotation"),
                  com::method<&IReportPage::DeleteAnnotation, com::retval>(7, "DeleteAnnotation"))

// A page found through an index, with where each index field stands on it.
struct IIndexPage : IDispatch {
    // The struct repeats the members of IReportPage without deriving from it, so a pointer to one
    // must not be cast to the other; QueryInterface has to decide whether an object offers both.
    static constexpr com::IID kIid = IID_IIndexPage;

    // A property with an argument: lField picks the index field and the trailing pointer is the
    // result, so script writes page.Column(n).
    virtual HRESULT get_Column(std::int32_t lField, std::int32_t* column) = 0;
    virtual HRESULT get_Row(std::int32_t lField, std::int32_t* row) = 0;
    virtual HRESULT get_FirstFieldLength(std::int32_t* length) = 0;
    // Returns an interface pointer outright, and by COM's rules the caller releases it. It is
    // typed IDispatch, so a C++ caller needs QueryInterface to reach a more specific interface.
    virtual HRESULT GetIndexValue(IDispatch** ppIndexValue) = 0;
    virtual HRESULT get_Data(BSTR* data) = 0;
    virtual HRESULT get_Length(std::int32_t* length) = 0;
    virtual HRESULT get_Number(std::int32_t* number) = 0;
    virtual HRESULT get_Offset(std::int32_t* offset) = 0;
    virtual HRESULT get_FieldLength(std::int32_t lField, std::int32_t* length) = 0;
    virtual HRESULT GetAnnotation(VARIANT* ppvarAnnotData, std::int32_t* istat) = 0;
    virtual HRESULT SaveAnnotation(BSTR AnnotData, std::int32_t* istat) = 0;
    virtual HRESULT DeleteAnnotation(std::int32_t* istat) = 0;

protected:
    ~IIndexPage() = default;
};

// Members that share a name with IReportPage have other numbers here: Data is 5 rather than 1,
// GetAnnotation 10 rather than 5. A DISPID kept from one kind of page must not be used on the
// other; 1 is Column here.
QV_DISPATCH_TABLE(IIndexPage, com::propget<&IIndexPage::get_Column>(1, "Column"),
                  com::propget<&IIndexPage::get_Row>(2, "Row"),
                  com::propget<&IIndexPage::get_FirstFieldLength>(3, "FirstFieldLength"),
                  com::method<&IIndexPage::GetIndexValue, com::retval>(4, "GetIndexValue"),
                  com::propget<&IIndexPage::get_Data>(5, "Data"),
                  com::propget<&IIndexPage::get_Length>(6, "Length"),
                  com::propget<&IIndexPage::get_Number>(7, "Number"),
                  com::propget<&IIndexPage::get_Offset>(8, "Offset"),
                  com::propget<&IIndexPage::get_FieldLength>(9, "FieldLength"),
                  com::method<&IIndexPage::GetAnnotation, com::retval>(10, "GetAnnotation"),
                  com::method<&IIndexPage::SaveAnnotation, com::retval>(11, "SaveAnnotation"),
                  com::method<&IIndexPage::DeleteAnnotation, com::retval>(12, "DeleteAnnotation"))

// One index value: key text and index offset.
struct IIndexVal : IDispatch {
    static constexpr com::IID kIid = IID_IIndexVal;

    virtual HRESULT get_Offset(std::int32_t* offset) = 0;
    virtual HRESULT put_Offset(std::int32_t offset) = 0;
    virtual HRESULT get_IndexValue(BSTR* value) = 0;
    // The caller keeps ownership of the BSTR it passes in, so an implementation has to copy the
    // text if it is to outlive the call.
    virtual HRESULT put_IndexValue(BSTR value) = 0;

protected:
    ~IIndexVal() = default;
};

// Getter and setter share a DISPID and are told apart by the property-get or property-put flag
// given to Invoke. They still have separate slots, so four members use two numbers.
QV_DISPATCH_TABLE(IIndexVal, com::propget<&IIndexVal::get_Offset>(1, "Offset"),
                  com::propput<&IIndexVal::put_Offset>(1, "Offset"),
                  com::propget<&IIndexVal::get_IndexValue>(2, "IndexValue"),
                  com::propput<&IIndexVal::put_IndexValue>(2, "IndexValue"))

// A caller-built list of index values. The collections of this library number
// _NewEnum 1 and Item 3, not with the standard DISPIDs.
struct IIndexValueCollection : IDispatch {
    static constexpr com::IID kIid = IID_IIndexValueCollection;

    // Typed IUnknown, as is usual for an enumerator; a C++ caller queries it for IEnumVARIANT. The
    // second underscore belongs to the property name, _NewEnum.
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;
    // Has no istat, so the HRESULT alone reports the outcome. The text comes before the offset,
    // while IIndexVal declares Offset first.
    virtual HRESULT AddIndexValue(BSTR IndexValue, std::int32_t Offset) = 0;
    // Takes no index, so it cannot be told which entry to drop; a caller that wants one out of the
    // middle builds a new list.
    virtual HRESULT DeleteLast(std::int32_t* istat) = 0;

protected:
    ~IIndexValueCollection() = default;
};

QV_DISPATCH_TABLE(IIndexValueCollection,
                  com::propget<&IIndexValueCollection::get__NewEnum>(1, "_NewEnum"),
                  com::propget<&IIndexValueCollection::get_Count>(2, "Count"),
                  com::propget<&IIndexValueCollection::get_Item>(3, "Item"),
                  com::method<&IIndexValueCollection::AddIndexValue>(4, "AddIndexValue"),
                  com::method<&IIndexValueCollection::DeleteLast, com::retval>(5, "DeleteLast"))

// One search criterion, as a caller builds it.
struct ISearchFldCriteria : IDispatch {
    static constexpr com::IID kIid = IID_ISearchFldCriteria;

    // The four settings have put members, unlike the criterion of a security index, so a criterion
    // can still be changed after it is made.
    virtual HRESULT get_CompareOperator(std::int32_t* value) = 0;
    virtual HRESULT put_CompareOperator(std::int32_t value) = 0;
    virtual HRESULT get_LogicalOperator(std::int32_t* value) = 0;
    virtual HRESULT put_LogicalOperator(std::int32_t value) = 0;
    virtual HRESULT get_IndexValue(BSTR* value) = 0;
    virtual HRESULT put_IndexValue(BSTR value) = 0;
    virtual HRESULT get_FieldNumber(std::int32_t* value) = 0;
    virtual HRESULT put_FieldNumber(std::int32_t value) = 0;

protected:
    ~ISearchFldCriteria() = default;
};

// The numbers do not follow the argument order of AddCriteria: FieldNumber is 4 here but the first
// argument there.
QV_DISPATCH_TABLE(ISearchFldCriteria,
                  com::propget<&ISearchFldCriteria::get_CompareOperator>(1, "CompareOperator"),
                  com::propput<&ISearchFldCriteria::put_CompareOperator>(1, "CompareOperator"),
                  com::propget<&ISearchFldCriteria::get_LogicalOperator>(2, "LogicalOperator"),
                  com::propput<&ISearchFldCriteria::put_LogicalOperator>(2, "LogicalOperator"),
                  com::propget<&ISearchFldCriteria::get_IndexValue>(3, "IndexValue"),
                  com::propput<&ISearchFldCriteria::put_IndexValue>(3, "IndexValue"),
                  com::propget<&ISearchFldCriteria::get_FieldNumber>(4, "FieldNumber"),
                  com::propput<&ISearchFldCriteria::put_FieldNumber>(4, "FieldNumber"))

// The criteria a caller hands to the index searches.
struct ISearchCriteriaCollection : IDispatch {
    static constexpr com::IID kIid = IID_ISearchCriteriaCollection;

    virtual HRESULT get_Count(std::int32_t* count) = 0;
    virtual HRESULT get_Item(std::int32_t Index, VARIANT* item) = 0;
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    // There is no member to remove or clear entries, so a different filter needs a new collection.
    // The three int32 arguments come in a row, and swapping two of them compiles without
    // complaint.
    virtual HRESULT AddCriteria(std::int32_t FieldNumber, std::int32_t CompareOperator,
                                std::int32_t LogicalOperator, BSTR IndexValue) = 0;

protected:
    ~ISearchCriteriaCollection() = default;
};

// Count is 1, Item 2 and _NewEnum 3, while IIndexValueCollection has _NewEnum 1, Count 2 and Item
// 3. Code that handles both must look the numbers up by name for each.
QV_DISPATCH_TABLE(ISearchCriteriaCollection,
                  com::propget<&ISearchCriteriaCollection::get_Count>(1, "Count"),
                  com::propget<&ISearchCriteriaCollection::get_Item>(2, "Item"),
                  com::propget<&ISearchCriteriaCollection::get__NewEnum>(3, "_NewEnum"),
                  com::method<&ISearchCriteriaCollection::AddCriteria>(4, "AddCriteria"))

// One report version as the catalogue lists it.
struct IReportCatalog : IDispatch {
    static constexpr com::IID kIid = IID_IReportCatalog;

    // The properties can be set, but the interface has no Update member, as the security objects
    // have, through which changed values could be sent off.
    virtual HRESULT get_Version(std::int32_t* value) = 0;
    virtual HRESULT put_Version(std::int32_t value) = 0;
    virtual HRESULT get_FileExtension(BSTR* value) = 0;
    virtual HRESULT put_FileExtension(BSTR value) = 0;
    virtual HRESULT get_ArchiveLabel(BSTR* value) = 0;
    virtual HRESULT put_ArchiveLabel(BSTR value) = 0;
    // Date and time are separate strings, here and for the report, so ordering entries by moment
    // means combining two properties.
    virtual HRESULT get_CatalogDate(BSTR* value) = 0;
    virtual HRESULT put_CatalogDate(BSTR value) = 0;
    virtual HRESULT get_CatalogTime(BSTR* value) = 0;
    virtual HRESULT put_CatalogTime(BSTR value) = 0;
    // Signed 32-bit, so the largest value it can carry is 2147483647.
    virtual HRESULT get_FileSize(std::int32_t* value) = 0;
    virtual HRESULT put_FileSize(std::int32_t value) = 0;
    virtual HRESULT get_ReportDate(BSTR* value) = 0;
    virtual HRESULT put_ReportDate(BSTR value) = 0;
    virtual HRESULT get_ReportTime(BSTR* value) = 0;
    virtual HRESULT put_ReportTime(BSTR value) = 0;
    virtual HRESULT get_ReportName(BSTR* value) = 0;
    virtual HRESULT put_ReportName(BSTR value) = 0;

protected:
    ~IReportCatalog() = default;
};

// Eighteen accessors share nine numbers; a new property needs the same number in its propget and
// its propput entry.
QV_DISPATCH_TABLE(IReportCatalog, com::propget<&IReportCatalog::get_Version>(1, "Version"),
                  com::propput<&IReportCatalog::put_Version>(1, "Version"),
                  com::propget<&IReportCatalog::get_FileExtension>(2, "FileExtension"),
                  com::propput<&IReportCatalog::put_FileExtension>(2, "FileExtension"),
                  com::propget<&IReportCatalog::get_ArchiveLabel>(3, "ArchiveLabel"),
                  com::propput<&IReportCatalog::put_ArchiveLabel>(3, "ArchiveLabel"),
                  com::propget<&IReportCatalog::get_CatalogDate>(4, "CatalogDate"),
                  com::propput<&IReportCatalog::put_CatalogDate>(4, "CatalogDate"),
                  com::propget<&IReportCatalog::get_CatalogTime>(5, "CatalogTime"),
                  com::propput<&IReportCatalog::put_CatalogTime>(5, "CatalogTime"),
                  com::propget<&IReportCatalog::get_FileSize>(6, "FileSize"),
                  com::propput<&IReportCatalog::put_FileSize>(6, "FileSize"),
                  com::propget<&IReportCatalog::get_ReportDate>(7, "ReportDate"),
                  com::propput<&IReportCatalog::put_ReportDate>(7, "ReportDate"),
                  com::propget<&IReportCatalog::get_ReportTime>(8, "ReportTime"),
                  com::propput<&IReportCatalog::put_ReportTime>(8, "ReportTime"),
                  com::propget<&IReportCatalog::get_ReportName>(9, "ReportName"),
                  com::propput<&IReportCatalog::put_ReportName>(9, "ReportName"))

} // namespace qvlink
