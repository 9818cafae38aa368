/*
 * Supplies base classes for test doubles, one template per QvLink interface, so that a fake spells
 * out just the calls its test depends on. The fake passes its own type as Derived, and the
 * template hands that type and the interface on to com::Object. QV_STUB takes a method's full name
 * and then its parameter types, while QV_STUB_PROPERTY takes a bare property name and its value
 * type. The templates add no data and do not refer to one another, so a report fake that gives out
 * pages or index definitions has to make that link in its own overrides.
 */
#pragma once
// Every member of QvLink's report version, report page, index definition, index field, search
// criteria and report profile answering E_NOTIMPL: the desk's fakes of them derive from these
// and override what their tests use. The objects answer late-bound calls through QvLink's own
// dispatch tables, so the viewer control reaches the overrides by the library's DISPIDs.
#include "qvlink/automation/QvLinkLib.h"

#include "desk/common/tests/Stub.h"
#include "platform/com/Object.h"

#include <cstdint>

namespace desk::test {

using com::BSTR;
using com::HRESULT;
using com::IDispatch;
using com::VARIANT;

// An override must repeat the parameter types listed here exactly. In C++ a method with another
// list hides the stub instead of replacing it, and calls through the interface still get
// E_NOTIMPL; writing override on the fake's method lets the compiler catch this.
template <class Derived>
class ReportVersionStub : public com::Object<Derived, qvlink::IReportVersion> {
public:
    // Many of these methods answer twice, through the HRESULT and through a trailing int32
    // pointer, so an override has to return a success code and fill that pointer as well.
    // E_NOTIMPL is a failure code even for simple questions such as IsConnected or get_PageCount,
    // so a fake must override each one its tested code relies on. The spelling is uneven, as in
    // GetNextpage, get_profile and delete_EmailFile, and has to be copied as it stands because C++
    // names are case-sensitive.
    QV_STUB(GetPageData, std::int32_t, VARIANT*, std::int32_t*)
    QV_STUB(get_PageCount, std::int32_t*)
    QV_STUB(CancelRequest, std::int32_t*)
    QV_STUB(GetFirstIndexDef, VARIANT*, std::int32_t*)
    QV_STUB(GetNextIndexDef, VARIANT*, std::int32_t*)
    QV_STUB(GetPrevIndexDef, VARIANT*, std::int32_t*)
    QV_STUB(GetLastIndexDef, VARIANT*, std::int32_t*)
    QV_STUB(get_Version, std::int32_t*)
    QV_STUB(get_profile, BSTR*)
    QV_STUB(Ping, std::int32_t, std::int32_t*)
    QV_STUB(OpenIndex, std::int32_t, std::int32_t*)
    QV_STUB(TextSearch, BSTR, VARIANT*, const VARIANT&, const VARIANT&, const VARIANT&,
            const VARIANT&, const VARIANT&, const VARIANT&, std::int32_t*)
    QV_STUB(SearchIndex, BSTR, VARIANT*, std::int32_t*)
    QV_STUB(GetFirstPage, VARIANT*, std::int32_t*)
    QV_STUB(GetNextpage, VARIANT*, std::int32_t*)
    QV_STUB(GetPrevPage, VARIANT*, std::int32_t*)
    QV_STUB(GetLastPage, VARIANT*, std::int32_t*)
    QV_STUB(CreateSearchCriteria, VARIANT*, std::int32_t*)
    QV_STUB(GetFirstIndex, std::int32_t, VARIANT*, VARIANT*, std::int32_t*)
    QV_STUB(GetLastIndex, std::int32_t, VARIANT*, VARIANT*, std::int32_t*)
    QV_STUB(GetNextIndex, VARIANT*, std::int32_t*)
    QV_STUB(GetPrevIndex, VARIANT*, std::int32_t*)
    QV_STUB(GetFirstIndexPage, VARIANT*, VARIANT*, std::int32_t*)
    QV_STUB(GetNextIndexPage, VARIANT*, std::int32_t*)
    QV_STUB(GetPrevIndexPage, VARIANT*, std::int32_t*)
    QV_STUB(GetLastIndexPage, VARIANT*, VARIANT*, std::int32_t*)
    QV_STUB(GetIndexPage, VARIANT*, const VARIANT&, VARIANT*, std::int32_t*)
    QV_STUB(GetFirstPageNumWithAnnotation, VARIANT*, std::int32_t*)
    QV_STUB(GetNextPageNumWithAnnotation, VARIANT*, std::int32_t*)
    QV_STUB(GetPage, std::int32_t, VARIANT*, std::int32_t*)
    QV_STUB(get_FormOverlay, BSTR*)
    QV_STUB(get_FontName, BSTR*)
    QV_STUB(get_FontSize, std::int32_t*)
    QV_STUB(get_FontBold, std::int32_t*)
    QV_STUB(get_OverlayX, std::int32_t*)
    QV_STUB(get_OverlayY, std::int32_t*)
    QV_STUB(get_OverlayWidth, std::int32_t*)
    QV_STUB(get_OverlayHeight, std::int32_t*)
    QV_STUB(GetFirstExportTemplateInfo, VARIANT*, VARIANT*, VARIANT*, std::int32_t*)
    QV_STUB(GetNextExportTemplateInfo, VARIANT*, VARIANT*, VARIANT*, std::int32_t*)
    QV_STUB(GetExportTemplate, BSTR, VARIANT*, std::int32_t*)
    QV_STUB(CreateExportTemplate, VARIANT*, std::int32_t*)
    QV_STUB(DeleteExportTemplate, BSTR, std::int32_t*)
    QV_STUB(CreateUserExportTemplateList, VARIANT*, std::int32_t*)
    QV_STUB(get_PdfPage, BSTR*)
    QV_STUB(get_PdfReport, BSTR*)
    QV_STUB(get_EmailFile, std::int32_t, std::int32_t, std::int32_t, std::int32_t, BSTR, BSTR*)
    QV_STUB(delete_EmailFile, BSTR, std::int32_t*)
    QV_STUB(IsPrintAllowed, std::int32_t*)
    QV_STUB(IsEmailAllowed, std::int32_t*)
    QV_STUB(IsViewAnnotationsAllowed, std::int32_t*)
    QV_STUB(IsUpdateAnnotationsAllowed, std::int32_t*)
    QV_STUB(IsDeleteAnnotationsAllowed, std::int32_t*)
    QV_STUB(IsExportAllowed, std::int32_t*)
    QV_STUB(IsOverlayAllowed, std::int32_t*)
    QV_STUB(IsNotifyAllowed, std::int32_t*)
    QV_STUB(get_PdfPassword, VARIANT*, std::int32_t*)
    QV_STUB(IsCopyToClipboardAllowed, std::int32_t*)
    QV_STUB(IsExportTemplateAllowed, std::int32_t*)
    QV_STUB(get_PDFRangeEmailFile, BSTR, BSTR*)
    QV_STUB(ReportIsPDF, std::int32_t*)
    QV_STUB(IsConnected, std::int32_t*)
};

// The annotation text goes in as a BSTR in SaveAnnotation, while GetAnnotation hands its result
// out through a VARIANT, so a fake that keeps what was saved has to convert between the two forms.
template <class Derived> class ReportPageStub : public com::Object<Derived, qvlink::IReportPage> {
public:
    // By the COM rules a BSTR handed out belongs to the caller, who frees it. An override must
    // therefore allocate a new string for each call and not lend out one that the fake keeps.
    QV_STUB(get_Data, BSTR*)
    QV_STUB(get_Length, std::int32_t*)
    QV_STUB(get_Number, std::int32_t*)
    QV_STUB(get_Offset, std::int32_t*)
    QV_STUB(GetAnnotation, VARIANT*, std::int32_t*)
    QV_STUB(SaveAnnotation, BSTR, std::int32_t*)
    QV_STUB(DeleteAnnotation, std::int32_t*)
};

// Repeats the seven members of ReportPageStub rather than deriving from it, because each template
// implements a different interface. An override written for a page fake is not shared with an
// index page fake; a test that needs both writes it twice.
template <class Derived> class IndexPageStub : public com::Object<Derived, qvlink::IIndexPage> {
public:
    // Column, Row and FieldLength take a number before the result pointer, but FirstFieldLength
    // takes none. GetIndexValue hands out an interface pointer, and under the COM rules an
    // override must add a reference for the caller, who releases it.
    QV_STUB(get_Column, std::int32_t, std::int32_t*)
    QV_STUB(get_Row, std::int32_t, std::int32_t*)
    QV_STUB(get_FirstFieldLength, std::int32_t*)
    QV_STUB(GetIndexValue, IDispatch**)
    QV_STUB(get_Data, BSTR*)
    QV_STUB(get_Length, std::int32_t*)
    QV_STUB(get_Number, std::int32_t*)
    QV_STUB(get_Offset, std::int32_t*)
    QV_STUB(get_FieldLength, std::int32_t, std::int32_t*)
    QV_STUB(GetAnnotation, VARIANT*, std::int32_t*)
    QV_STUB(SaveAnnotation, BSTR, std::int32_t*)
    QV_STUB(DeleteAnnotation, std::int32_t*)
};

// Index fields and test fields have parallel sets of members, and overriding one set leaves the
// other answering E_NOTIMPL.
template <class Derived> class IndexDefStub : public com::Object<Derived, qvlink::IIndexDef> {
public:
    // Index fields can be reached by number, with get_FieldCount and GetIndexField, or by walking
    // with GetFirstIndexField and GetNextIndexField. The stubs do not connect the two ways, so a
    // fake must cover the one its tested code takes, and keep both in step if it offers both.
    QV_STUB(get_FieldCount, std::int32_t*)
    QV_STUB(get_IndexLength, std::int32_t*)
    QV_STUB(get_IndexNumber, std::int32_t*)
    QV_STUB_PROPERTY(Name, BSTR)
    QV_STUB(get_FieldLength, std::int32_t, std::int32_t*)
    QV_STUB(GetIndexField, std::int32_t, VARIANT*, std::int32_t*)
    QV_STUB(get_FirstFieldLength, std::int32_t*)
    QV_STUB(CreateIndexField, VARIANT*, std::int32_t*)
    QV_STUB(GetTestField, std::int32_t, VARIANT*, std::int32_t*)
    QV_STUB(CreateTestField, VARIANT*, std::int32_t*)
    QV_STUB(DeleteIndexField, BSTR, std::int32_t*)
    QV_STUB(DeleteTestField, BSTR, std::int32_t*)
    QV_STUB(get_TestFieldCount, std::int32_t*)
    QV_STUB(GetFirstIndexField, VARIANT*, std::int32_t*)
    QV_STUB(GetNextIndexField, VARIANT*, std::int32_t*)
    QV_STUB(GetFirstTestField, VARIANT*, std::int32_t*)
    QV_STUB(GetNextTestField, VARIANT*, std::int32_t*)
    QV_STUB_PROPERTY(Type, BSTR)
    QV_STUB_PROPERTY(HideFromUser, std::int32_t)
    QV_STUB_PROPERTY(SecurityIndex, std::int32_t)
};

// Made up of properties alone. Type is an int32 here but a BSTR in IndexDefStub, so an override
// cannot be copied from one to the other unchanged.
template <class Derived> class IndexFldStub : public com::Object<Derived, qvlink::IIndexFld> {
public:
    QV_STUB_PROPERTY(Column, std::int32_t)
    QV_STUB_PROPERTY(Length, std::int32_t)
    QV_STUB_PROPERTY(Line, std::int32_t)
    QV_STUB_PROPERTY(Name, BSTR)
    QV_STUB_PROPERTY(Type, std::int32_t)
    QV_STUB_PROPERTY(IsAscending, std::int32_t)
    QV_STUB_PROPERTY(OrderNum, std::int32_t)
    QV_STUB_PROPERTY(CenturyProcess, std::int32_t)
    QV_STUB_PROPERTY(Level, BSTR)
};

// Has the usual shape of an automation collection: a count, an item by number and an enumerator.
// Code that loops over the collection with For Each asks for the enumerator, so overriding Count
// and Item alone does not serve it.
template <class Derived>
class SearchCriteriaStub : public com::Object<Derived, qvlink::ISearchCriteriaCollection> {
public:
    // The double underscore in get__NewEnum is right: the property itself is called _NewEnum.
    // AddCriteria has no result pointer, so the HRESULT is its only answer.
    QV_STUB(get_Count, std::int32_t*)
    QV_STUB(get_Item, std::int32_t, VARIANT*)
    QV_STUB(get__NewEnum, com::IUnknown**)
    QV_STUB(AddCriteria, std::int32_t, std::int32_t, std::int32_t, BSTR)
};

// The font and overlay values appear here as properties, while ReportVersionStub has them as
// single get_ methods. A test that expects a report and its profile to agree must set both fakes
// alike.
template <class Derived>
class ReportProfileStub : public com::Object<Derived, qvlink::IReportProfile> {
public:
    // The value types do not follow from the names: AutoPurge and RepSepOnly are BSTRs, while
    // AutoPurgeValue is an int32. Add and Update carry nothing but a result pointer, so a fake
    // that checks what was saved must gather the values from the property calls made before them.
    QV_STUB_PROPERTY(PcRptName, BSTR)
    QV_STUB_PROPERTY(Description, BSTR)
    QV_STUB_PROPERTY(ArchGroup, BSTR)
    QV_STUB_PROPERTY(DateRow, std::int32_t)
    QV_STUB_PROPERTY(DateColumn, std::int32_t)
    QV_STUB_PROPERTY(DateLength, std::int32_t)
    QV_STUB_PROPERTY(TimeRow, std::int32_t)
    QV_STUB_PROPERTY(TimeColumn, std::int32_t)
    QV_STUB_PROPERTY(TimeLength, std::int32_t)
    QV_STUB_PROPERTY(MaxVerToKeep, std::int32_t)
    QV_STUB_PROPERTY(DataValue, BSTR)
    QV_STUB_PROPERTY(FormOverlay, BSTR)
    QV_STUB_PROPERTY(HeaderRows, std::int32_t)
    QV_STUB_PROPERTY(FooterRows, std::int32_t)
    QV_STUB_PROPERTY(MinVers, std::int32_t)
    QV_STUB_PROPERTY(MaxVers, std::int32_t)
    QV_STUB_PROPERTY(CacheCount, std::int32_t)
    QV_STUB_PROPERTY(RepSepOnly, BSTR)
    QV_STUB_PROPERTY(MaxRptToKeep, std::int32_t)
    QV_STUB_PROPERTY(CurrentExt, BSTR)
    QV_STUB_PROPERTY(AutoPurgeOption, BSTR)
    QV_STUB_PROPERTY(AutoPurge, BSTR)
    QV_STUB_PROPERTY(AutoPurgeValue, std::int32_t)
    QV_STUB_PROPERTY(ResourceID, BSTR)
    QV_STUB_PROPERTY(ReportType, BSTR)
    QV_STUB_PROPERTY(MaxToKeep, std::int32_t)
    QV_STUB_PROPERTY(CacheType, std::int32_t)
    QV_STUB_PROPERTY(IndexDefCnt, std::int32_t)
    QV_STUB(GetIndexDefinition, std::int32_t, VARIANT*, std::int32_t*)
    QV_STUB(CreateIndexDefinition, VARIANT*, std::int32_t*)
    QV_STUB(GetReportIdentifier, std::int32_t, VARIANT*, std::int32_t*)
    QV_STUB(CreateReportIdentifier, VARIANT*, std::int32_t*)
    QV_STUB(get_RptIDCnt, std::int32_t*)
    QV_STUB(DeleteIndex, BSTR, std::int32_t*)
    QV_STUB(DeleteReportIdentifier, BSTR, std::int32_t*)
    QV_STUB(GetFirstIndexDefinition, VARIANT*, std::int32_t*)
    QV_STUB(GetNextIndexDefinition, VARIANT*, std::int32_t*)
    QV_STUB(GetFirstReportIdentifier, VARIANT*, std::int32_t*)
    QV_STUB(GetNextReportIdentifier, VARIANT*, std::int32_t*)
    QV_STUB(GetReportProfileInfo, VARIANT*, std::int32_t*)
    QV_STUB(CreateSearchCriteria, VARIANT*, std::int32_t*)
    QV_STUB(SetReportIDCriteria, const VARIANT&, std::int32_t*)
    QV_STUB(GetReportIDCriteria, VARIANT*, std::int32_t*)
    QV_STUB(Add, std::int32_t*)
    QV_STUB(Update, std::int32_t*)
    QV_STUB_PROPERTY(FontName, BSTR)
    QV_STUB_PROPERTY(FontSize, std::int32_t)
    QV_STUB_PROPERTY(FontBold, std::int32_t)
    QV_STUB_PROPERTY(OverlayX, std::int32_t)
    QV_STUB_PROPERTY(OverlayY, std::int32_t)
    QV_STUB_PROPERTY(OverlayWidth, std::int32_t)
    QV_STUB_PROPERTY(OverlayHeight, std::int32_t)
};

} // namespace desk::test
