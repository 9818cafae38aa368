/*
 * Serves a report version from the values a test sets, along with the pages, index definitions,
 * index values and criteria it hands out. A failing HRESULT stands for a call that broke, while
 * S_OK with istat -1 stands for a refusal, no match or the end of a list. Lists are walked by a
 * First call that sets a position back and Next calls that advance it. Page steps, text search and
 * the name of a page's PDF share the current page number, which show and TextSearch move. Calls
 * that are logged appear in log even when they are then refused or fail, so a test can check what
 * was attempted.
 */
#include "desk/common/tests/FakeReportVersion.h"

#include "platform/com/ErrorInfo.h"

#include "desk/common/tests/FakeValues.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/win/CodePage.h"

#include "qvlink/automation/QvLinkLib.h"
#include <string>

namespace desk::test {

namespace {

// How many criteria a criteria VARIANT holds; 0 for none or nothing.
std::int32_t criteriaCount(const VARIANT* criteria)
{
    std::int32_t count = 0;
    if (criteria && criteria->vt == com::VT_DISPATCH && criteria->pdispVal) {
        // Any stage that yields nothing, from a null VARIANT to an object without this interface,
        // leaves count at 0. The ComPtr releases the reference that QueryInterface adds.
        com::ComPtr<qvlink::ISearchCriteriaCollection> collection;
        (void)criteria->pdispVal->QueryInterface(com::uuidof<qvlink::ISearchCriteriaCollection>(),
                                                 collection.outVoid());
        if (collection) (void)collection->get_Count(&count);
    }
    return count;
}

} // namespace

HRESULT FakeFirstIndexPage::get_Data(BSTR* data)
{
    return giveText(data, text_);
}
HRESULT FakeFirstIndexPage::get_Number(std::int32_t* number)
{
    return giveNumber(number, number_);
}
HRESULT FakeFirstIndexPage::get_Offset(std::int32_t* offset)
{
    // Fixed at 1 whatever report page it stands on; get_Number tells the pages apart.
    return giveNumber(offset, 1);
}
// A page without a note answers success with an empty string, not -1. detach passes the string's
// ownership to the caller's VARIANT.
HRESULT FakeFirstIndexPage::GetAnnotation(VARIANT* out, std::int32_t* istat)
{
    (void)com::Variant(com::Bstr(std::u16string())).detach(out);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakePage::get_Data(BSTR* data)
{
    return giveText(data, text_);
}
HRESULT FakePage::get_Number(std::int32_t* number)
{
    return giveNumber(number, number_);
}
HRESULT FakePage::get_Offset(std::int32_t* offset)
{
    return giveNumber(offset, offset_);
}
std::u16string& FakePage::noteText()
{
    // Pages of one version with the same number share one note, and looking it up adds an empty
    // entry to notes. version_ is a plain pointer, so the version must outlive its pages.
    return version_ ? version_->notes[number_] : note;
}
HRESULT FakePage::GetAnnotation(VARIANT* out, std::int32_t* istat)
{
    (void)com::Variant(com::Bstr(noteText())).detach(out);
    *istat = 0;
    return win::S_OK;
}
HRESULT FakePage::SaveAnnotation(BSTR text, std::int32_t* istat)
{
    // A null text counts as empty. The length comes from the BSTR, so a null character inside the
    // text does not cut it short.
    const std::u16string given = text ? std::u16string(text, com::SysStringLen(text)) : u"";
    const bool refused = version_ && version_->refuseNoteSave;
    if (version_)
        version_->log.push_back("SaveAnnotation " + std::to_string(number_) + " " +
                                win::utf16ToUtf8(given));
    // A refused save keeps the old note, though the log already holds the text that was offered.
    if (!refused) noteText() = given;
    *istat = refused ? -1 : 0;
    return win::S_OK;
}
HRESULT FakePage::DeleteAnnotation(std::int32_t* istat)
{
    const bool refused = version_ && version_->refuseNoteDelete;
    if (version_) version_->log.push_back("DeleteAnnotation " + std::to_string(number_));
    // Clearing empties the text but leaves the page's entry in the version's notes, so a test
    // should look at the text, not at whether the entry exists.
    if (!refused) noteText().clear();
    *istat = refused ? -1 : 0;
    return win::S_OK;
}

HRESULT FakeIndexDef::get_Name(BSTR* name)
{
    return giveText(name, name_);
}
HRESULT FakeIndexDef::get_IndexNumber(std::int32_t* number)
{
    if (numberFails) return win::E_FAIL;
    return giveNumber(number, number_);
}

HRESULT FakeIndexDef::get_FieldCount(std::int32_t* count)
{
    return giveNumber(count, static_cast<std::int32_t>(fields_.size()));
}

HRESULT FakeIndexDef::GetIndexField(std::int32_t number, VARIANT* field, std::int32_t* istat)
{
    // Negative numbers are turned away before the cast, which would make -1 a huge unsigned index.
    if (number < 0) return giveNumber(istat, -1);
    return giveField<FakeIndexFld>(fields_, static_cast<std::size_t>(number), field, istat);
}

HRESULT FakeIndexDef::GetFirstIndexField(VARIANT* field, std::int32_t* istat)
{
    // With walksBeforeFailure 2, two walks start and count it down to 0, and the third gets -1. A
    // negative value is not counted down, so walks go on without limit.
    if (walksBeforeFailure == 0) {
        *istat = -1;
        return win::S_OK;
    }
    if (walksBeforeFailure > 0) --walksBeforeFailure;
    nextField_ = 0;
    return GetNextIndexField(field, istat);
}

HRESULT FakeIndexDef::GetNextIndexField(VARIANT* field, std::int32_t* istat)
{
    // The sign is tested first because the cast would turn -1 into a huge position. The failing
    // step does not advance, so trying it again fails again until a new walk starts.
    if (fieldStepFailsAt >= 0 && nextField_ == static_cast<std::size_t>(fieldStepFailsAt))
        return com::reportError(com::GUID_NULL, std::string_view("The server did not answer"));
    // The walk asks for field numbers from 0 up and leaves it to GetIndexField to report the end.
    return GetIndexField(static_cast<std::int32_t>(nextField_++), field, istat);
}

HRESULT FakeIndexFld::get_OrderNum(std::int32_t* order)
{
    return giveNumber(order, field_.orderNum);
}

HRESULT FakeFldCriteria::get_CompareOperator(std::int32_t* value)
{
    return giveNumber(value, compare_);
}
HRESULT FakeFldCriteria::get_LogicalOperator(std::int32_t* value)
{
    return giveNumber(value, logical_);
}
HRESULT FakeFldCriteria::get_IndexValue(BSTR* value)
{
    return giveText(value, value_);
}
HRESULT FakeFldCriteria::get_FieldNumber(std::int32_t* value)
{
    return giveNumber(value, field_);
}

HRESULT FakeIndexVal::get_Offset(std::int32_t* offset)
{
    return giveNumber(offset, offset_);
}
HRESULT FakeIndexVal::get_IndexValue(BSTR* value)
{
    return giveText(value, value_);
}

HRESULT FakeCriteria::get_Item(std::int32_t index, VARIANT* item)
{
    // Items are numbered from 1, so index 1 reads added[0], and both 0 and size + 1 are refused.
    if (index < 1 || static_cast<std::size_t>(index) > added.size()) return win::E_INVALIDARG;
    // "field operator connector value": the value is whatever follows the third blank.
    const std::string& entry = added[static_cast<std::size_t>(index - 1)];
    // For "3 1 0 A B" the loop reads 3, 1 and 0 and leaves at on 6, so the value is "A B" with its
    // blank kept. std::stoi throws on a part that is not a number, so an entry a test puts in
    // added by hand must keep this form.
    std::int32_t numbers[3] = {};
    std::size_t at = 0;
    for (std::int32_t& number : numbers) {
        const std::size_t blank = entry.find(' ', at);
        number = std::stoi(entry.substr(at, blank - at));
        // Without a further blank, at moves to the end of the entry, where substr still works and
        // gives an empty value.
        at = blank == std::string::npos ? entry.size() : blank + 1;
    }
    const QString value = QString::fromStdString(entry.substr(at));
    put(item, com::makeObject<FakeFldCriteria>(numbers[0], numbers[1], numbers[2],
                                               value.toStdU16String()));
    return win::S_OK;
}

HRESULT FakeCriteria::get_Count(std::int32_t* count)
{
    return giveNumber(count, static_cast<std::int32_t>(added.size()));
}

HRESULT FakeCriteria::AddCriteria(std::int32_t field, std::int32_t compare, std::int32_t logical,
                                  BSTR value)
{
    const QString text =
        QString::fromUtf16(value, static_cast<qsizetype>(com::SysStringLen(value)));
    // The value goes last so that blanks in it cannot shift the three numbers get_Item parses.
    added.push_back(std::to_string(field) + " " + std::to_string(compare) + " " +
                    std::to_string(logical) + " " + text.toStdString());
    return win::S_OK;
}

HRESULT giveCriteria(std::vector<com::ComPtr<FakeCriteria>>& made, std::int32_t status,
                     VARIANT* criteria, std::int32_t* istat)
{
    // A refusal writes the status alone: criteria stays untouched and made gains no entry.
    if (status != 0) return giveNumber(istat, status);
    // made keeps its own reference, so a test can read what was added after the caller has let the
    // collection go.
    made.push_back(com::makeObject<FakeCriteria>());
    put(criteria, made.back());
    return giveNumber(istat, 0);
}

FakeVersion::FakeVersion(int pageCount) : pages(pageCount) {}

HRESULT FakeVersion::GetFirstExportTemplateInfo(VARIANT* name, VARIANT* number, VARIANT* owner,
                                                std::int32_t* istat)
{
    nextTemplate_ = 0;
    return GetNextExportTemplateInfo(name, number, owner, istat);
}

HRESULT FakeVersion::GetNextExportTemplateInfo(VARIANT* name, VARIANT* number, VARIANT* owner,
                                               std::int32_t* istat)
{
    *istat = nextTemplate_ < templates.size() ? 0 : -1;
    if (*istat != 0) return win::S_OK;
    // Taken before the position advances below. The number handed out is the advanced position, so
    // templates are numbered from 1.
    const FakeTemplateEntry& t = *templates[nextTemplate_];
    put(name, t.description);
    put(number, std::int32_t(++nextTemplate_));
    put(owner, t.owner);
    return win::S_OK;
}

HRESULT FakeVersion::GetExportTemplate(BSTR name, VARIANT* out, std::int32_t* istat)
{
    log.push_back("GetExportTemplate " + bstrText(name).toStdString());
    *istat = -1;
    for (const auto& t : templates) {
        if (t->description != bstrText(name)) continue;
        // Copying the entry copies just the shared pointers to its fields, so each field and each
        // of its tests is copied as well. Without that, a change to the fetched template would
        // reach the stored one.
        auto copy = std::make_shared<FakeTemplateEntry>(*t);
        for (auto& field : copy->fields) {
            field = std::make_shared<FakeFieldEntry>(*field);
            for (auto& test : field->tests)
                test = std::make_shared<FakeTestFieldEntry>(*test);
        }
        // fetched and the object handed out share this copy, which lets a test see the changes
        // made through the object. With duplicate descriptions the first template wins.
        fetched.push_back(copy);
        put(out, com::makeObject<FakeExportTemplate>(copy));
        *istat = 0;
        break;
    }
    return win::S_OK;
}

HRESULT FakeVersion::CreateExportTemplate(VARIANT* out, std::int32_t* istat)
{
    *istat = createTemplateStatus;
    if (*istat != 0) return win::S_OK;
    auto made = std::make_shared<FakeTemplateEntry>();
    // A new template goes into fetched and not into templates, so GetExportTemplate does not find
    // it by name from here.
    fetched.push_back(made);
    put(out, com::makeObject<FakeExportTemplate>(made));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::CreateUserExportTemplateList(VARIANT* out, std::int32_t* istat)
{
    return giveUserList(assignments, out, istat);
}

HRESULT FakeVersion::right(const char* name, std::int32_t* allowed)
{
    // An unread right fails even if it is also denied, and allowed stays unwritten.
    if (unread.count(name))
        return com::reportError(com::GUID_NULL, std::string_view("The server did not answer"));
    *allowed = denied.count(name) ? 0 : 1;
    return win::S_OK;
}

HRESULT FakeVersion::get_PageCount(std::int32_t* count)
{
    if (pageCountFails) return win::E_FAIL;
    return giveNumber(count, pages);
}
HRESULT FakeVersion::get_Version(std::int32_t* version)
{
    return giveNumber(version, 12);
}
HRESULT FakeVersion::get_profile(BSTR* profile)
{
    return giveText(profile, u"PAYROLL");
}

HRESULT FakeVersion::OpenIndex(std::int32_t index, std::int32_t* istat)
{
    log.push_back("OpenIndex " + std::to_string(index));
    *istat = unopenable.count(index) ? -1 : 0;
    return win::S_OK;
}

HRESULT FakeVersion::GetFirstIndexDef(VARIANT* definition, std::int32_t* istat)
{
    nextIndex_ = 0;
    return GetNextIndexDef(definition, istat);
}

HRESULT FakeVersion::GetNextIndexDef(VARIANT* definition, std::int32_t* istat)
{
    // Tested before the end of the list: with two definitions and a value of 2, both are handed
    // out and the step that would report the end fails.
    if (indexDefStepFailsAt >= 0 && nextIndex_ == static_cast<std::size_t>(indexDefStepFailsAt))
        return com::reportError(com::GUID_NULL, std::string_view("The server did not answer"));
    if (nextIndex_ >= indexes.size()) {
        *istat = -1;
        return win::S_OK;
    }
    const auto& [name, number] = indexes[nextIndex_++];
    // find is used so that an index without fields gets an empty list and no entry is added to the
    // test's map.
    const auto fields = indexFields.find(number);
    put(definition,
        com::makeObject<FakeIndexDef>(
            name, number, fields == indexFields.end() ? std::vector<FakeField>{} : fields->second));
    *istat = 0;
    return win::S_OK;
}

// The first page from start towards end whose text holds the text; its offset is where.
HRESULT FakeVersion::TextSearch(BSTR text, VARIANT* page, const VARIANT& forward, const VARIANT&,
                                const VARIANT& startPage, const VARIANT& endPage, const VARIANT&,
                                const VARIANT&, std::int32_t* istat)
{
    const std::string wanted =
        QString::fromUtf16(text, static_cast<qsizetype>(com::SysStringLen(text))).toStdString();
    // The VARIANTs are read without a look at vt, so the caller must pass a VT_BOOL direction and
    // VT_I4 page numbers. The case, column and length arguments are ignored; the comparison is
    // exact.
    const bool down = forward.boolVal != 0;
    log.push_back("TextSearch " + wanted + (down ? " down " : " up ") +
                  std::to_string(startPage.lVal) + "-" + std::to_string(endPage.lVal));
    if (textSearchFails) {
        current = endPage.lVal;
        return win::E_FAIL;
    }
    *istat = -1;
    // Both ends are included: searching up from 5 to 2 visits 5, 4, 3, 2. Searching down with the
    // same numbers visits no page and leaves -1.
    for (std::int32_t number = startPage.lVal;
         down ? number <= endPage.lVal : number >= endPage.lVal; number += down ? 1 : -1) {
        const std::string body = textOf(number);
        const auto at = body.find(wanted);
        // Pages outside the report are passed over without ending the search. An empty text is
        // excluded because find would report it at 0 on the first page.
        if (number < 1 || number > pages || wanted.empty() || at == std::string::npos) continue;
        current = number;
        put(page, com::makeObject<FakePage>(std::u16string(body.begin(), body.end()), number,
                                            static_cast<std::int32_t>(at)));
        *istat = 0;
        break;
    }
    return win::S_OK;
}

HRESULT FakeVersion::CreateSearchCriteria(VARIANT* criteria, std::int32_t* istat)
{
    return giveCriteria(criteriaMade, refuseCriteria ? -1 : 0, criteria, istat);
}

HRESULT FakeVersion::GetFirstIndex(std::int32_t index, VARIANT* criteria, VARIANT* value,
                                   std::int32_t* istat)
{
    const std::int32_t count = criteriaCount(criteria);
    log.push_back("GetFirstIndex " + std::to_string(index) + " " + std::to_string(count) +
                  " criteria");
    // Criteria that are set not to match start the walk at its end, so GetNextIndex answers -1 at
    // once. With no criteria the whole list is walked.
    nextValue_ = count > 0 && !criteriaMatch ? indexValues.size() : 0;
    // Calls are counted anew for each list, and the one GetFirstIndex makes itself is number 0.
    valueCalls_ = 0;
    return GetNextIndex(value, istat);
}

HRESULT FakeVersion::GetNextIndex(VARIANT* value, std::int32_t* istat)
{
    // With valueCallsBeforeFailure 2, calls 0 and 1 pass and the third fails. The count has then
    // moved to 3 while the position has not, so a retry passes and gives the value that was
    // missed.
    if (valueCallsBeforeFailure >= 0 && valueCalls_++ == valueCallsBeforeFailure) {
        *istat = -1;
        return win::E_FAIL;
    }
    if (nextValue_ >= indexValues.size()) {
        *istat = -1;
        return win::S_OK;
    }
    const auto& [text, offset] = indexValues[nextValue_++];
    put(value, com::makeObject<FakeIndexVal>(text, offset));
    *istat = 0;
    return win::S_OK;
}

// Answers the match by status alone; page is not written even when the criteria match.
HRESULT FakeVersion::GetIndexPage(VARIANT*, const VARIANT&, VARIANT* criteria, std::int32_t* istat)
{
    const std::int32_t count = criteriaCount(criteria);
    log.push_back("GetIndexPage " + std::to_string(count) + " criteria");
    *istat = criteriaMatch ? 0 : -1;
    return win::S_OK;
}

HRESULT FakeVersion::show(std::int32_t number, VARIANT* page, std::int32_t* istat)
{
    // An out-of-range number leaves current as it was, so a step past the last page stays on the
    // last page. With no pages, every number is refused.
    if (number < 1 || number > pages) {
        *istat = -1;
        return win::S_OK;
    }
    current = number;
    const std::string body = textOf(number);
    // Passing this ties the page to the version, so its notes and log entries land there. Each
    // byte becomes one UTF-16 unit, which suits ASCII page texts.
    put(page, com::makeObject<FakePage>(std::u16string(body.begin(), body.end()), number, 0, this));
    *istat = 0;
    return win::S_OK;
}

// Unlike show, this leaves current alone, so the next page step goes on from the report page shown
// before.
HRESULT FakeVersion::showIndexPage(std::int32_t number, VARIANT* page, std::int32_t* istat)
{
    if (number < 1 || number > pages) {
        *istat = -1;
        return win::S_OK;
    }
    const std::string body = textOf(number);
    put(page,
        com::makeObject<FakeFirstIndexPage>(std::u16string(body.begin(), body.end()), number));
    *istat = 0;
    return win::S_OK;
}

std::string FakeVersion::textOf(std::int32_t number) const
{
    // The number is not checked here; callers test it against pages before handing out a page.
    if (const auto given = pageText.find(number); given != pageText.end()) return given->second;
    std::string body;
    for (int line = 1; line <= 5; ++line)
        body += "PAGE " + std::to_string(number) + " LINE " + std::to_string(line) + "\n";
    return body;
}

HRESULT FakeVersion::GetFirstPage(VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetFirstPage");
    return show(1, page, istat);
}
HRESULT FakeVersion::GetNextpage(VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetNextpage");
    // Neither a failure nor a refusal moves current, so once the flag is cleared the same step can
    // be tried again.
    if (nextPageFails)
        return com::reportError(com::GUID_NULL,
                                std::string_view("The server did not send the list"));
    if (nextPageRefused) {
        *istat = -1;
        return win::S_OK;
    }
    // current starts at 0, so a next step on a fresh version shows page 1.
    return show(current + 1, page, istat);
}
HRESULT FakeVersion::GetPrevPage(VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetPrevPage");
    return show(current - 1, page, istat);
}
HRESULT FakeVersion::GetLastPage(VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetLastPage");
    return show(pages, page, istat);
}
HRESULT FakeVersion::GetPage(std::int32_t number, VARIANT* page, std::int32_t* istat)
{
    log.push_back("GetPage " + std::to_string(number));
    // Tested here and not in show, so a page listed in refusedPages can still be reached by the
    // other page steps.
    if (refusedPages.count(number)) {
        *istat = -1;
        return win::S_OK;
    }
    return show(number, page, istat);
}

HRESULT FakeVersion::GetFirstPageNumWithAnnotation(VARIANT* number, std::int32_t* istat)
{
    // Counted before the failure below, so annotationChecks includes the tries that fail.
    ++annotationChecks;
    if (annotationCheckFailures > 0) {
        --annotationCheckFailures;
        return win::E_FAIL;
    }
    // This call hands out the first entry itself, so the next step starts at index 1. When just
    // firstNotedPage is set, notedPages is empty and that step reports the end.
    nextNoted_ = 1;
    if (!notedPages.empty()) {
        put(number, notedPages.front());
        *istat = 0;
        return win::S_OK;
    }
    if (firstNotedPage <= 0) {
        *istat = -1;
        return win::S_OK;
    }
    put(number, firstNotedPage);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::GetNextPageNumWithAnnotation(VARIANT* number, std::int32_t* istat)
{
    // The position stays put on a failure, so the step keeps failing until notedPagesFailAt is
    // changed or the walk starts over.
    if (notedPagesFailAt && *notedPagesFailAt == nextNoted_)
        return com::reportError(com::GUID_NULL,
                                std::string_view("The server did not send the list"));
    if (nextNoted_ >= notedPages.size()) {
        *istat = -1;
        return win::S_OK;
    }
    put(number, notedPages[nextNoted_++]);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::GetFirstIndexPage(VARIANT* page, VARIANT*, std::int32_t* istat)
{
    log.push_back("GetFirstIndexPage");
    // An index that holds a value starts its walk on a page.
    if (indexValues.empty() || firstIndexPage < 1 || firstIndexPage > pages) {
        *istat = -1;
        return win::S_OK;
    }
    return showIndexPage(firstIndexPage, page, istat);
}

HRESULT FakeVersion::get_FormOverlay(BSTR* path)
{
    if (unread.count("FormOverlay"))
        return com::reportError(com::GUID_NULL,
                                std::string_view("The file could not be fetched into the cache "
                                                 "directory"));
    return giveText(path, overlay);
}

HRESULT FakeVersion::ReportIsPDF(std::int32_t* value)
{
    if (unread.count("ReportIsPDF"))
        return com::reportError(com::GUID_NULL, std::string_view("The server did not answer"));
    *value = pdf ? 1 : 0;
    return win::S_OK;
}

HRESULT FakeVersion::get_PdfReport(BSTR* name)
{
    log.push_back("get_PdfReport");
    if (pdfFails) return win::E_FAIL;
    // No PDF file is a successful call with an empty name, which keeps it apart from the failure
    // above.
    if (pdfFile.empty()) return giveText(name, std::u16string_view());
    return giveText(name, cacheNameOf(QString::fromStdU16String(pdfFile)));
}

HRESULT FakeVersion::get_PdfPage(BSTR* name)
{
    log.push_back("get_PdfPage " + std::to_string(current));
    if (pdfFails) return win::E_FAIL;
    // pdfFile serves as a switch here; the name comes from the current page, so after page 3 is
    // shown it is built from "PAGE3.pdf".
    if (pdfFile.empty()) return giveText(name, std::u16string_view());
    return giveText(name, cacheNameOf(QStringLiteral("PAGE%1.pdf").arg(current)));
}

HRESULT FakeVersion::get_PdfPassword(VARIANT* password, std::int32_t* flag)
{
    // The flag tells a password that is set but empty from none at all, since the text is empty in
    // both cases.
    com::Variant text(std::u16string_view(pdfPassword.value_or(std::u16string())));
    (void)text.detach(password);
    *flag = pdfPassword ? 1 : 0;
    return win::S_OK;
}

HRESULT FakeVersion::get_EmailFile(std::int32_t usePdf, std::int32_t fitToPage,
                                   std::int32_t landscape, std::int32_t overlay, BSTR range,
                                   BSTR* file)
{
    // The four numbers are logged in argument order, as in "get_EmailFile 1 0 0 1 2-5". A null
    // range is logged as empty text, which leaves a blank at the end of the entry.
    log.push_back(
        "get_EmailFile " + std::to_string(usePdf) + ' ' + std::to_string(fitToPage) + ' ' +
        std::to_string(landscape) + ' ' + std::to_string(overlay) + ' ' +
        QString::fromStdU16String(range ? std::u16string(range) : std::u16string()).toStdString());
    if (emailFails) return win::E_FAIL;
    return giveText(file, emailFile);
}

HRESULT FakeVersion::get_PDFRangeEmailFile(BSTR range, BSTR* file)
{
    log.push_back(
        "get_PDFRangeEmailFile " +
        QString::fromStdU16String(range ? std::u16string(range) : std::u16string()).toStdString());
    // Shares emailFails and emailFile with get_EmailFile, so a test tells the two calls apart by
    // the log.
    if (emailFails) return win::E_FAIL;
    return giveText(file, emailFile);
}

} // namespace desk::test
