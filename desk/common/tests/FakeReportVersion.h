#pragma once
// A fake report version that serves numbered text pages, searches their text, answers the
// rights a test denies, lists the index definitions and fields a test gives, records the
// search criteria made on it and logs the calls a window and the viewer make; with its pages,
// index definitions, fields, criteria and a report profile.
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/common/tests/FakeField.h"
#include "desk/common/tests/FakeUserTemplateList.h"
#include "desk/common/tests/ReportStubs.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace desk::test {

class FakeVersion;

// A page of FakeVersion keeps its note there (`notes`), as a page object's notes belong to
// its own page; a page made alone keeps its own.
class FakePage : public ReportPageStub<FakePage> {
public:
    FakePage(std::u16string text, std::int32_t number, std::int32_t offset = 0,
             FakeVersion* version = nullptr)
        : text_(std::move(text)), number_(number), offset_(offset), version_(version)
    {
    }
    HRESULT get_Data(BSTR* data) override;
    HRESULT get_Number(std::int32_t* number) override;
    HRESULT get_Offset(std::int32_t* offset) override;
    HRESULT GetAnnotation(VARIANT* note, std::int32_t* istat) override;
    // "SaveAnnotation <page> <text>" and "DeleteAnnotation <page>" are logged on the
    // version; each answers -1 while the version refuses it.
    HRESULT SaveAnnotation(BSTR note, std::int32_t* istat) override;
    HRESULT DeleteAnnotation(std::int32_t* istat) override;

    std::u16string note;

private:
    std::u16string& noteText();

    std::u16string text_;
    std::int32_t number_;
    std::int32_t offset_;
    FakeVersion* version_;
};

// The first page of an index that holds a value: a page of the version, without a note.
class FakeFirstIndexPage : public IndexPageStub<FakeFirstIndexPage> {
public:
    FakeFirstIndexPage(std::u16string text, std::int32_t number)
        : text_(std::move(text)), number_(number)
    {
    }
    HRESULT get_Data(BSTR* data) override;
    HRESULT get_Number(std::int32_t* number) override;
    HRESULT get_Offset(std::int32_t* offset) override;
    HRESULT GetAnnotation(VARIANT* note, std::int32_t* istat) override;

private:
    std::u16string text_;
    std::int32_t number_;
};

// An index field.
class FakeIndexFld : public FakeFieldMembers<IndexFldStub<FakeIndexFld>> {
public:
    using FakeFieldMembers::FakeFieldMembers;
    HRESULT get_OrderNum(std::int32_t* order) override;
};

// One criterion of FakeCriteria, read back by its members.
class FakeFldCriteria : public com::Object<FakeFldCriteria, qvlink::ISearchFldCriteria> {
public:
    FakeFldCriteria(std::int32_t field, std::int32_t compare, std::int32_t logical,
                    std::u16string value)
        : field_(field), compare_(compare), logical_(logical), value_(std::move(value))
    {
    }
    HRESULT get_CompareOperator(std::int32_t* value) override;
    HRESULT put_CompareOperator(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_LogicalOperator(std::int32_t* value) override;
    HRESULT put_LogicalOperator(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_IndexValue(BSTR* value) override;
    HRESULT put_IndexValue(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_FieldNumber(std::int32_t* value) override;
    HRESULT put_FieldNumber(std::int32_t) override { return win::E_NOTIMPL; }

private:
    std::int32_t field_, compare_, logical_;
    std::u16string value_;
};

// One index value: the fields' texts end to end and its index page's offset.
class FakeIndexVal : public com::Object<FakeIndexVal, qvlink::IIndexVal> {
public:
    FakeIndexVal(std::u16string value, std::int32_t offset)
        : value_(std::move(value)), offset_(offset)
    {
    }
    HRESULT get_Offset(std::int32_t* offset) override;
    HRESULT put_Offset(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_IndexValue(BSTR* value) override;
    HRESULT put_IndexValue(BSTR) override { return win::E_NOTIMPL; }

private:
    std::u16string value_;
    std::int32_t offset_;
};

// Criteria as they are added: "field operator connector value" each; Item reads them back.
class FakeCriteria : public SearchCriteriaStub<FakeCriteria> {
public:
    HRESULT get_Count(std::int32_t* count) override;
    HRESULT get_Item(std::int32_t index, VARIANT* item) override;
    HRESULT AddCriteria(std::int32_t field, std::int32_t compare, std::int32_t logical,
                        BSTR value) override;

    std::vector<std::string> added;
};

// CreateSearchCriteria of a fake: a new collection kept in `made` and handed out, or, when
// `status` is not 0, that status alone.
HRESULT giveCriteria(std::vector<com::ComPtr<FakeCriteria>>& made, std::int32_t status,
                     VARIANT* criteria, std::int32_t* istat);

class FakeIndexDef : public IndexDefStub<FakeIndexDef> {
public:
    FakeIndexDef(std::u16string name, std::int32_t number, std::vector<FakeField> fields = {})
        : name_(std::move(name)), number_(number), fields_(std::move(fields))
    {
    }
    HRESULT get_Name(BSTR* name) override;
    HRESULT get_IndexNumber(std::int32_t* number) override;
    HRESULT get_FieldCount(std::int32_t* count) override;
    HRESULT GetIndexField(std::int32_t number, VARIANT* field, std::int32_t* istat) override;
    HRESULT GetFirstIndexField(VARIANT* field, std::int32_t* istat) override;
    HRESULT GetNextIndexField(VARIANT* field, std::int32_t* istat) override;

    // How many walks from the first field succeed before the first field can no longer be
    // had; none fails while negative.
    int walksBeforeFailure = -1;
    bool numberFails = false; // get_IndexNumber fails as a call
    // The field whose step of a walk fails as a call, as when the connection drops midway
    // (1 the second); none while negative.
    int fieldStepFailsAt = -1;

private:
    std::u16string name_;
    std::int32_t number_;
    std::vector<FakeField> fields_;
    std::size_t nextField_ = 0;
};

// The rights of a version by the names of their members.
inline const char* const kRights[] = {"IsEmailAllowed",
                                      "IsPrintAllowed",
                                      "IsExportAllowed",
                                      "IsExportTemplateAllowed",
                                      "IsViewAnnotationsAllowed",
                                      "IsUpdateAnnotationsAllowed",
                                      "IsDeleteAnnotationsAllowed",
                                      "IsOverlayAllowed",
                                      "IsCopyToClipboardAllowed"};

// Version 12 of PAYROLL; page n has five lines "PAGE n LINE l", or the text a test gives it.
class FakeVersion : public ReportVersionStub<FakeVersion> {
public:
    explicit FakeVersion(int pages = 10);

    HRESULT get_PageCount(std::int32_t* count) override;
    HRESULT get_Version(std::int32_t* version) override;
    HRESULT get_profile(BSTR* profile) override;
    HRESULT GetFirstIndexDef(VARIANT* definition, std::int32_t* istat) override;
    HRESULT GetNextIndexDef(VARIANT* definition, std::int32_t* istat) override;
    HRESULT OpenIndex(std::int32_t index, std::int32_t* istat) override;
    HRESULT TextSearch(BSTR text, VARIANT* page, const VARIANT& forward, const VARIANT& matchCase,
                       const VARIANT& startPage, const VARIANT& endPage, const VARIANT& column,
                       const VARIANT& length, std::int32_t* istat) override;
    HRESULT CreateSearchCriteria(VARIANT* criteria, std::int32_t* istat) override;
    // The values of `indexValues`, all of them whatever the criteria, and none under criteria
    // while the test says none match; "GetFirstIndex <index> <n criteria>" is logged.
    HRESULT GetFirstIndex(std::int32_t index, VARIANT* criteria, VARIANT* value,
                          std::int32_t* istat) override;
    HRESULT GetNextIndex(VARIANT* value, std::int32_t* istat) override;
    // Checks criteria as the viewer's IndexSearch does: "GetIndexPage <n criteria>" is
    // logged, and they match unless the test says none do.
    HRESULT GetIndexPage(VARIANT* page, const VARIANT& offset, VARIANT* criteria,
                         std::int32_t* istat) override;
    HRESULT GetFirstPage(VARIANT* page, std::int32_t* istat) override;
    HRESULT GetNextpage(VARIANT* page, std::int32_t* istat) override;
    HRESULT GetPrevPage(VARIANT* page, std::int32_t* istat) override;
    HRESULT GetLastPage(VARIANT* page, std::int32_t* istat) override;
    HRESULT GetPage(std::int32_t number, VARIANT* page, std::int32_t* istat) override;
    // The noted pages in `notedPages`' order, else `firstNotedPage` alone.
    HRESULT GetFirstPageNumWithAnnotation(VARIANT* number, std::int32_t* istat) override;
    HRESULT GetNextPageNumWithAnnotation(VARIANT* number, std::int32_t* istat) override;
    // No index value matches: index mode shows no page.
    // The index's first page while `indexValues` holds a value, else -1.
    HRESULT GetFirstIndexPage(VARIANT* page, VARIANT*, std::int32_t* istat) override;
    HRESULT get_FormOverlay(BSTR* path) override;
    HRESULT ReportIsPDF(std::int32_t* pdf) override;
    // The version's PDF file (`pdfFile`), or its current page's ("PAGE<n>.pdf") when it has
    // one; each call is logged ("get_PdfReport", "get_PdfPage <n>"). A set `pdfFails` fails
    // them as calls.
    HRESULT get_PdfReport(BSTR* name) override;
    HRESULT get_PdfPage(BSTR* name) override;
    HRESULT get_PdfPassword(VARIANT* password, std::int32_t* flag) override;
    // `emailFile`, logged as "get_EmailFile <pdf> <fit> <landscape> <overlay> <range>" and
    // "get_PDFRangeEmailFile <range>"; a set `emailFails` fails them as calls.
    HRESULT get_EmailFile(std::int32_t usePdf, std::int32_t fitToPage, std::int32_t landscape,
                          std::int32_t overlay, BSTR range, BSTR* file) override;
    HRESULT get_PDFRangeEmailFile(BSTR range, BSTR* file) override;
    HRESULT GetFirstExportTemplateInfo(VARIANT* name, VARIANT* number, VARIANT* owner,
                                       std::int32_t* istat) override;
    HRESULT GetNextExportTemplateInfo(VARIANT* name, VARIANT* number, VARIANT* owner,
                                      std::int32_t* istat) override;
    // A copy of the stored template, as a read from the server makes one (kept in `fetched`).
    HRESULT GetExportTemplate(BSTR name, VARIANT* out, std::int32_t* istat) override;
    HRESULT CreateExportTemplate(VARIANT* out, std::int32_t* istat) override;
    HRESULT CreateUserExportTemplateList(VARIANT* out, std::int32_t* istat) override;
    // 1 while connected; a test sets `disconnected` for a version whose connection has gone.
    HRESULT IsConnected(std::int32_t* connected) override
    {
        *connected = disconnected ? 0 : 1;
        return win::S_OK;
    }
    // Each right answers 1 unless the test denies it.
#define QV_FAKE_RIGHT(Name)                                                                        \
    HRESULT Name(std::int32_t* allowed) override                                                   \
    {                                                                                              \
        return right(#Name, allowed);                                                              \
    }
    QV_FAKE_RIGHT(IsEmailAllowed)
    QV_FAKE_RIGHT(IsPrintAllowed)
    QV_FAKE_RIGHT(IsExportAllowed)
    QV_FAKE_RIGHT(IsExportTemplateAllowed)
    QV_FAKE_RIGHT(IsViewAnnotationsAllowed)
    QV_FAKE_RIGHT(IsUpdateAnnotationsAllowed)
    QV_FAKE_RIGHT(IsDeleteAnnotationsAllowed)
    QV_FAKE_RIGHT(IsOverlayAllowed)
    QV_FAKE_RIGHT(IsCopyToClipboardAllowed)
#undef QV_FAKE_RIGHT

    int pages;
    bool pageCountFails = false; // get_PageCount fails as a call
    bool disconnected = false;
    bool nextPageFails = false; // GetNextpage fails as a call, as after a dropped connection
    // TextSearch fails as a call after walking to its last page, as a search whose answer the
    // dropped connection lost leaves the version's current page where it stopped.
    bool textSearchFails = false;
    // GetNextpage answers -1, as QvLink answers the end, also before the last page: a page
    // the server refused.
    bool nextPageRefused = false;
    // Pages GetPage answers -1 for, as for a page the server refused.
    std::set<std::int32_t> refusedPages;
    std::int32_t current = 0;
    std::set<std::string> denied;
    // Rights (and "ReportIsPDF", "FormOverlay") whose reading fails as a call, as when the
    // connection has dropped.
    std::set<std::string> unread;
    bool pdf = false;
    std::u16string pdfFile;
    bool pdfFails = false;
    std::optional<std::u16string> pdfPassword; // none: the file came without one
    std::u16string emailFile;
    bool emailFails = false;
    std::u16string overlay;
    std::int32_t firstNotedPage = 0; // 0: no page has a note
    // The next checks for a noted page that fail as calls, as on a list the server refused.
    int annotationCheckFailures = 0;
    std::vector<std::int32_t> notedPages;
    // The step of the noted pages (1 the second) that fails as a call, as on a list the
    // server did not send; none while unset.
    std::optional<std::size_t> notedPagesFailAt;
    // The notes of its pages by page number, and whether it refuses to save or delete one.
    std::map<std::int32_t, std::u16string> notes;
    bool refuseNoteSave = false;
    bool refuseNoteDelete = false;
    std::vector<std::pair<std::u16string, std::int32_t>> indexes;
    // The index definition whose step of the walk fails as a call (1 the second), as when
    // the connection drops midway; none while negative.
    int indexDefStepFailsAt = -1;
    // The fields of an index by its number; indexes not named have none.
    std::map<std::int32_t, std::vector<FakeField>> indexFields;
    // Indexes whose opening the version refuses.
    std::set<std::int32_t> unopenable;
    bool criteriaMatch = true;
    // CreateSearchCriteria answers -1 while set.
    bool refuseCriteria = false;
    // Index values (the fields' texts end to end) with their offsets.
    std::vector<std::pair<std::u16string, std::int32_t>> indexValues;
    // The report page the index's first page lies on.
    std::int32_t firstIndexPage = 1;
    // The value-list call (0 the first) that fails, as on a list the server refused; none
    // when negative.
    std::int32_t valueCallsBeforeFailure = -1;
    std::vector<com::ComPtr<FakeCriteria>> criteriaMade;
    // Page texts in place of the numbered lines, by page number.
    std::map<std::int32_t, std::string> pageText;
    std::vector<std::string> log;
    int annotationChecks = 0;
    // The profile's export templates as stored, those handed out since, and the user's list.
    std::vector<std::shared_ptr<FakeTemplateEntry>> templates;
    std::vector<std::shared_ptr<FakeTemplateEntry>> fetched;
    std::int32_t createTemplateStatus = 0; // of CreateExportTemplate
    std::shared_ptr<Assignments> assignments = std::make_shared<Assignments>();

    // Hands out an index page standing on report page `number`, as an index step does.
    HRESULT showIndexPage(std::int32_t number, VARIANT* page, std::int32_t* istat);

private:
    HRESULT right(const char* name, std::int32_t* allowed);
    HRESULT show(std::int32_t number, VARIANT* page, std::int32_t* istat);
    [[nodiscard]] std::string textOf(std::int32_t number) const;
    std::size_t nextIndex_ = 0;
    std::size_t nextValue_ = 0;
    std::int32_t valueCalls_ = 0;
    std::size_t nextNoted_ = 0;
    std::size_t nextTemplate_ = 0;
};

// One report identifier of FakeProfile. One that stands for no identifier (`none`) fails
// every member, as the profile's eleventh would.
class FakeReportId : public com::Object<FakeReportId, qvlink::IReportId> {
public:
    HRESULT get_IDName(BSTR* value) override;
    HRESULT put_IDName(BSTR value) override;
    HRESULT get_SequenceNum(std::int32_t* value) override;
    HRESULT put_SequenceNum(std::int32_t value) override;
    HRESULT get_Row(std::int32_t* value) override;
    HRESULT put_Row(std::int32_t value) override;
    HRESULT get_Column(std::int32_t* value) override;
    HRESULT put_Column(std::int32_t value) override;
    HRESULT get_Length(std::int32_t* value) override;
    HRESULT put_Length(std::int32_t value) override;

    std::u16string name;
    std::int32_t sequence = 0, row = 0, column = 0, length = 0;
    bool none = false;
    // The member whose write ("Row"), or read, fails as a call, changing nothing.
    std::string unwritable;
    std::string unreadable;
};

// A report profile kept in memory: its texts and numbers by member name, its identifiers
// and identification criteria, and what Add and Update answer. Every member read is logged
// in `reads` (and reported to `onRead`), every write of a member in `writes`
// ("ArchGroup=X"), and "Add" and "Update" in `writes` as they are called.
class FakeProfile : public ReportProfileStub<FakeProfile> {
public:
    explicit FakeProfile(std::u16string name);

#define QV_FAKE_TEXT(Name)                                                                         \
    HRESULT get_##Name(BSTR* value) override                                                       \
    {                                                                                              \
        return getText(#Name, value);                                                              \
    }                                                                                              \
    HRESULT put_##Name(BSTR value) override                                                        \
    {                                                                                              \
        return putText(#Name, value);                                                              \
    }
#define QV_FAKE_NUMBER(Name)                                                                       \
    HRESULT get_##Name(std::int32_t* value) override                                               \
    {                                                                                              \
        return getNumber(#Name, value);                                                            \
    }                                                                                              \
    HRESULT put_##Name(std::int32_t value) override                                                \
    {                                                                                              \
        return putNumber(#Name, value);                                                            \
    }
    QV_FAKE_TEXT(PcRptName)
    QV_FAKE_TEXT(Description)
    QV_FAKE_TEXT(ArchGroup)
    QV_FAKE_TEXT(FormOverlay)
    QV_FAKE_TEXT(RepSepOnly)
    QV_FAKE_TEXT(AutoPurge)
    QV_FAKE_TEXT(AutoPurgeOption)
    QV_FAKE_TEXT(DataValue)
    QV_FAKE_TEXT(CurrentExt)
    QV_FAKE_TEXT(ResourceID)
    QV_FAKE_TEXT(ReportType)
    QV_FAKE_TEXT(FontName)
    QV_FAKE_NUMBER(DateRow)
    QV_FAKE_NUMBER(DateColumn)
    QV_FAKE_NUMBER(DateLength)
    QV_FAKE_NUMBER(TimeRow)
    QV_FAKE_NUMBER(TimeColumn)
    QV_FAKE_NUMBER(TimeLength)
    QV_FAKE_NUMBER(MaxVerToKeep)
    QV_FAKE_NUMBER(MaxToKeep)
    QV_FAKE_NUMBER(MaxRptToKeep)
    QV_FAKE_NUMBER(CacheType)
    QV_FAKE_NUMBER(AutoPurgeValue)
    QV_FAKE_NUMBER(HeaderRows)
    QV_FAKE_NUMBER(FooterRows)
    QV_FAKE_NUMBER(MinVers)
    QV_FAKE_NUMBER(MaxVers)
    QV_FAKE_NUMBER(CacheCount)
    QV_FAKE_NUMBER(FontSize)
    QV_FAKE_NUMBER(FontBold)
    QV_FAKE_NUMBER(OverlayX)
    QV_FAKE_NUMBER(OverlayY)
    QV_FAKE_NUMBER(OverlayWidth)
    QV_FAKE_NUMBER(OverlayHeight)
#undef QV_FAKE_TEXT
#undef QV_FAKE_NUMBER
    HRESULT get_RptIDCnt(std::int32_t* count) override;
    HRESULT GetReportIdentifier(std::int32_t sequence, VARIANT* out, std::int32_t* istat) override;
    HRESULT GetFirstReportIdentifier(VARIANT* out, std::int32_t* istat) override;
    HRESULT GetNextReportIdentifier(VARIANT* out, std::int32_t* istat) override;
    // It holds no index definitions.
    HRESULT GetFirstIndexDefinition(VARIANT* out, std::int32_t* istat) override;
    HRESULT GetNextIndexDefinition(VARIANT* out, std::int32_t* istat) override;
    // A new identifier numbered one above the highest; at ten, one that stands for none.
    HRESULT CreateReportIdentifier(VARIANT* out, std::int32_t* istat) override;
    HRESULT GetReportIDCriteria(VARIANT* out, std::int32_t* istat) override;
    HRESULT SetReportIDCriteria(const VARIANT& criteria, std::int32_t* istat) override;
    // Takes out the first identifier of that name, as the library does.
    HRESULT DeleteReportIdentifier(BSTR name, std::int32_t* istat) override;
    HRESULT Add(std::int32_t* istat) override;
    HRESULT Update(std::int32_t* istat) override;

    // Adds an identifier as the profile had it when it was read.
    FakeReportId& identifier(std::u16string name, std::int32_t sequence);

    std::map<std::string, std::u16string> texts;
    std::map<std::string, std::int32_t> numbers;
    // The property whose read fails as a call ("AutoPurge", "AutoPurgeValue").
    std::string unreadable;
    // The property whose write fails as a call, changing nothing.
    std::string unwritable;
    // The property whose first `writesTaken` writes go through and whose later ones fail as a
    // call, as a put-back of a value just written can.
    std::string laterWritesRefused;
    int writesTaken = 1;
    // How a read or write of those fails: with no error of the library's (0), or with the
    // library's error of this code and text.
    std::uint32_t failureCode = 0;
    std::u16string failureText;
    std::vector<com::ComPtr<FakeReportId>> identifiers;
    // The walk of the identifiers fails as a call where it would hand out this one.
    std::optional<std::size_t> identifierFails;
    // CreateReportIdentifier fails as a call, making none; the identifiers it makes fail
    // these members (FakeReportId's); DeleteReportIdentifier fails as a call, taking none out.
    bool createFails = false;
    std::string madeUnwritable;
    std::string madeUnreadable;
    bool deleteFails = false;
    // CreateReportIdentifier adds a nameless identifier, then fails as a call handing it out.
    bool createFailsAfterAdding = false;
    com::ComPtr<FakeCriteria> criteria;
    // GetReportIDCriteria answers this status (and no collection when it is not 0).
    std::int32_t criteriaStatus = 0;
    int criteriaStored = 0;
    std::int32_t addStatus = 0;
    std::int32_t updateStatus = 0;
    bool updateThrows = false; // Update fails with an error that leaves the call
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    std::function<void(const std::string&)> onRead;
    // Kept for tests that set the overlay's path directly.
    std::u16string& overlay;

private:
    HRESULT failure() const;
    HRESULT getText(const char* name, BSTR* value);
    HRESULT putText(const char* name, BSTR value);
    HRESULT getNumber(const char* name, std::int32_t* value);
    HRESULT putNumber(const char* name, std::int32_t value);
    void read(const char* name);
    std::size_t nextIdentifier_ = 0;
};

} // namespace desk::test
