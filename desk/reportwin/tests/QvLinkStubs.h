/*
 * Gives test fakes a failing default for four QvLink interfaces, so a fake has code only for the
 * calls its test expects to succeed. The four templates share one shape: the fake names itself as
 * Derived, the stub hands that to com::Object together with the interface, and virtual dispatch
 * picks the fake's override where there is one and the stub's answer elsewhere. The stubs hold no
 * state and work independently, so positions, counts and stored values belong to the fake. A call
 * that reaches a stub returns a failing HRESULT and leaves its output arguments as the caller set
 * them.
 */
#pragma once
// Every member of QvLink's report version, report page, index definition and report profile
// answering E_NOTIMPL: the report window's fakes derive from these and override what their
// tests use. The objects answer late-bound calls through QvLink's own dispatch tables, so
// the viewer control reaches the overrides by the library's DISPIDs.
#include "qvlink/automation/QvLinkLib.h"

#include "platform/com/Object.h"
#include "platform/win/HResult.h"

#include <cstdint>

namespace desk::test {

using com::BSTR;
using com::HRESULT;
using com::IDispatch;
using com::VARIANT;

// Derived is passed straight on to com::Object and is not used by the stub itself. No constructor
// is declared here, so arguments such as the 2 in makeObject<FakeVersion>(2) are for the fake's
// own constructor. A fake can be derived from again: FaultyRightsVersion overrides two rights
// calls of FakeVersion and falls back to its base for the normal answer.
template <class Derived>
class ReportVersionStub : public com::Object<Derived, qvlink::IReportVersion> {
public:
    // The parameters are unnamed because nothing reads or writes them. A call can report in two
    // places, the returned HRESULT and the trailing integer, and here only the first is set: a
    // caller that preset the integer to 0 still finds 0 there, so the HRESULT has to be tested
    // first.
    HRESULT GetPageData(std::int32_t, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // A property getter of this form has no separate status argument. The integer is the value
    // itself, so a count the caller preset to 5 is still 5 after the failure.
    HRESULT get_PageCount(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CancelRequest(std::int32_t*) override { return win::E_NOTIMPL; }
    // The stub keeps no position for this first, next, previous and last family. A fake that
    // overrides one of them has to keep its own cursor and also override the other steps its test
    // takes, since a first call that succeeds would otherwise be followed by a next call that
    // answers E_NOTIMPL.
    HRESULT GetFirstIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastIndexDef(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_Version(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_profile(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT Ping(std::int32_t, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT OpenIndex(std::int32_t, std::int32_t*) override { return win::E_NOTIMPL; }
    // An override has to repeat all nine parameters, including the six const VARIANT references.
    // With a different list and no override keyword it would be a new function that hides this
    // one, and calls through the interface would still end here.
    HRESULT TextSearch(BSTR, VARIANT*, const VARIANT&, const VARIANT&, const VARIANT&,
                       const VARIANT&, const VARIANT&, const VARIANT&, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT SearchIndex(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // This page walk is separate from the index definition walk above, so a fake that supports
    // both needs two positions.
    HRESULT GetFirstPage(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // The lower-case p is part of the interface's name. Spelling it GetNextPage would fail to
    // compile because of the override keyword.
    HRESULT GetNextpage(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevPage(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastPage(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSearchCriteria(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // The number comes in by value and two VARIANTs go out before the status. GetNextIndex and
    // GetPrevIndex take a single VARIANT and no number, so a fake has to remember from this call
    // which index it is walking.
    HRESULT GetFirstIndex(std::int32_t, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetLastIndex(std::int32_t, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevIndex(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstIndexPage(VARIANT*, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextIndexPage(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetPrevIndexPage(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetLastIndexPage(VARIANT*, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // The const reference in the middle is an input, while the VARIANT pointers on either side can
    // be written to. The order matters when overriding, because the compiler checks the types but
    // not which pointer a fake fills.
    HRESULT GetIndexPage(VARIANT*, const VARIANT&, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetFirstPageNumWithAnnotation(VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextPageNumWithAnnotation(VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetPage(std::int32_t, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // From here to get_OverlayHeight the version has getters without matching setters. The report
    // profile stub declares the same names as get and put pairs; the two interfaces are overridden
    // separately, so faking a value on one does not supply it on the other.
    HRESULT get_FormOverlay(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT get_FontName(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT get_FontSize(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_FontBold(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_OverlayX(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_OverlayY(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_OverlayWidth(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_OverlayHeight(std::int32_t*) override { return win::E_NOTIMPL; }
    // Three VARIANTs are handed out per step, and GetNextExportTemplateInfo has the same
    // signature, so a fake can fill both from one helper.
    HRESULT GetFirstExportTemplateInfo(VARIANT*, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetNextExportTemplateInfo(VARIANT*, VARIANT*, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT GetExportTemplate(BSTR, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateExportTemplate(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteExportTemplate(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateUserExportTemplateList(VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT get_PdfPage(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT get_PdfReport(BSTR*) override { return win::E_NOTIMPL; }
    // Despite the get_ prefix this takes five inputs, four integers and a string, before the
    // string it returns. It has no status integer, so the HRESULT alone tells of failure.
    HRESULT get_EmailFile(std::int32_t, std::int32_t, std::int32_t, std::int32_t, BSTR,
                          BSTR*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT delete_EmailFile(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    // For the rights calls, E_NOTIMPL is a failed query and not a refusal: the integer is not set
    // to 0. A fake that wants a right denied has to return success and write the denial itself.
    HRESULT IsPrintAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT IsEmailAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    // FaultyRightsVersion overrides this to throw once its flag is set, which lets the command
    // error tests raise an error from inside a viewer event.
    HRESULT IsViewAnnotationsAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT IsUpdateAnnotationsAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT IsDeleteAnnotationsAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT IsExportAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT IsOverlayAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT IsNotifyAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_PdfPassword(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // Overridden in the same way by FaultyRightsVersion, where it makes Ctrl+C fail.
    HRESULT IsCopyToClipboardAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT IsExportTemplateAllowed(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_PDFRangeEmailFile(BSTR, BSTR*) override { return win::E_NOTIMPL; }
    HRESULT ReportIsPDF(std::int32_t*) override { return win::E_NOTIMPL; }
};

// A page is an object of its own, so a fake version that hands pages out also needs a fake built
// on this stub. Nothing here links a page to its version.
template <class Derived> class ReportPageStub : public com::Object<Derived, qvlink::IReportPage> {
public:
    // No string is allocated on failure, so the caller has nothing to free. An override that
    // succeeds has to hand over a BSTR of its own, which by COM's rule the caller then frees.
    HRESULT get_Data(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT get_Length(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_Number(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_Offset(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetAnnotation(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT SaveAnnotation(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteAnnotation(std::int32_t*) override { return win::E_NOTIMPL; }
};

// Index fields and test fields are two parallel sets here, with their own counts, walks, creation
// and deletion. Overriding the calls of one set leaves the other failing.
template <class Derived> class IndexDefStub : public com::Object<Derived, qvlink::IIndexDef> {
public:
    HRESULT get_FieldCount(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_IndexLength(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_IndexNumber(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_Name(BSTR*) override { return win::E_NOTIMPL; }
    // The string passed in stays the caller's and is dropped here. A fake that wants to give it
    // back from get_Name has to keep a copy, as the argument may be freed once the call returns.
    HRESULT put_Name(BSTR) override { return win::E_NOTIMPL; }
    // A property with an argument: the first integer is passed in and the second receives the
    // value.
    HRESULT get_FieldLength(std::int32_t, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetIndexField(std::int32_t, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_FirstFieldLength(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateIndexField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetTestField(std::int32_t, VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateTestField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // Deletion takes a string, whereas GetIndexField takes an integer, so a fake that supports
    // both has to find its fields either way.
    HRESULT DeleteIndexField(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteTestField(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_TestFieldCount(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstIndexField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextIndexField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstTestField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextTestField(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_Type(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_Type(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_HideFromUser(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_HideFromUser(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_SecurityIndex(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_SecurityIndex(std::int32_t) override { return win::E_NOTIMPL; }
};

// The widest of the setter-bearing stubs. A getter and its setter are not tied together, so a fake
// that overrides just the setter accepts a value that the getter still refuses to return.
template <class Derived>
class ReportProfileStub : public com::Object<Derived, qvlink::IReportProfile> {
public:
    HRESULT get_PcRptName(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_PcRptName(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_Description(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_Description(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_ArchGroup(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_ArchGroup(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_DateRow(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_DateRow(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_DateColumn(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_DateColumn(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_DateLength(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_DateLength(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_TimeRow(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_TimeRow(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_TimeColumn(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_TimeColumn(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_TimeLength(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_TimeLength(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_MaxVerToKeep(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_MaxVerToKeep(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_DataValue(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_DataValue(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_FormOverlay(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_FormOverlay(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_HeaderRows(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_HeaderRows(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_FooterRows(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_FooterRows(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_MinVers(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_MinVers(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_MaxVers(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_MaxVers(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_CacheCount(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_CacheCount(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_RepSepOnly(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_RepSepOnly(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_MaxRptToKeep(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_MaxRptToKeep(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_CurrentExt(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_CurrentExt(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_AutoPurgeOption(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_AutoPurgeOption(BSTR) override { return win::E_NOTIMPL; }
    // The option and this property are strings, while get_AutoPurgeValue below is an integer, so
    // the overrides cannot share one stored type.
    HRESULT get_AutoPurge(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_AutoPurge(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_AutoPurgeValue(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_AutoPurgeValue(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_ResourceID(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_ResourceID(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_ReportType(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_ReportType(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_MaxToKeep(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_MaxToKeep(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_CacheType(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_CacheType(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_IndexDefCnt(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_IndexDefCnt(std::int32_t) override { return win::E_NOTIMPL; }
    // Takes an integer and hands the object out through the VARIANT, beside the first and next
    // walk further down. A fake has to override whichever route its test uses, since neither falls
    // back on the other.
    HRESULT GetIndexDefinition(std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT CreateIndexDefinition(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportIdentifier(std::int32_t, VARIANT*, std::int32_t*) override
    {
        return win::E_NOTIMPL;
    }
    HRESULT CreateReportIdentifier(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_RptIDCnt(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteIndex(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT DeleteReportIdentifier(BSTR, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstIndexDefinition(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextIndexDefinition(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetFirstReportIdentifier(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetNextReportIdentifier(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportProfileInfo(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT CreateSearchCriteria(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // The criteria come in by const reference here and go out by pointer in GetReportIDCriteria. A
    // fake that keeps them has to copy the VARIANT, not store its address, because the caller's
    // variable may be gone by the time they are read.
    HRESULT SetReportIDCriteria(const VARIANT&, std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT GetReportIDCriteria(VARIANT*, std::int32_t*) override { return win::E_NOTIMPL; }
    // Add and Update take no data, just a status to fill, so what they store in a fake is whatever
    // its setters have kept before the call.
    HRESULT Add(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT Update(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT get_FontName(BSTR*) override { return win::E_NOTIMPL; }
    HRESULT put_FontName(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_FontSize(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_FontSize(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_FontBold(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_FontBold(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_OverlayX(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_OverlayX(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_OverlayY(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_OverlayY(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_OverlayWidth(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_OverlayWidth(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_OverlayHeight(std::int32_t*) override { return win::E_NOTIMPL; }
    HRESULT put_OverlayHeight(std::int32_t) override { return win::E_NOTIMPL; }
};

} // namespace desk::test
