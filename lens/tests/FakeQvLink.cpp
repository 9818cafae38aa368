/*
 * Plays the part of a report server's COM objects from in-memory data, so that client code can be
 * run and its calls checked. Pages, index pages and index definitions are built as fresh COM
 * objects when asked for, while the version object keeps the position, the open index and the lost
 * state between calls. Outcomes travel on two channels: the HRESULT reports a raised error, while
 * istat reports an ordinary result, with 0 for success and -1 for nothing to return. Pages share
 * one log with the version that made them, so calls on different objects appear in the order they
 * were made. An index walk needs OpenIndex first, then a first, last or direct fetch before
 * stepping.
 */
#include "lens/tests/FakeQvLink.h"

#include "platform/com/ErrorInfo.h"
#include "platform/win/CodePage.h"

#include <optional>

namespace lens::fake {

namespace {

// Ownership of the string passes to the caller through detach, so the caller has to free it.
HRESULT giveText(const std::u16string& text, BSTR* out)
{
    *out = com::Bstr(text).detach();
    return win::S_OK;
}

std::string utf8(std::u16string_view text)
{
    return win::utf16ToUtf8(text);
}

} // namespace

void storeObject(VARIANT* out, IDispatch* object)
{
    // Clearing first releases what the caller's VARIANT held, so it must be initialised before the
    // call. Callers here pass the raw pointer of a temporary, so the Variant has to hold its own
    // reference for the object to outlive the statement.
    com::VariantClear(out);
    com::Variant(object).detach(out);
}

// ---------------------------------------------------------------- pages

FakePage::FakePage(std::shared_ptr<Log> log_, std::u16string text_, std::int32_t number_,
                   std::int32_t offset_)
    : log(std::move(log_)), text(std::move(text_)), number(number_), offset(offset_)
{
}

HRESULT FakePage::get_Data(BSTR* data)
{
    return giveText(text, data);
}

HRESULT FakePage::GetAnsiText(const char** out, std::int32_t* length)
{
    // A page that was given no bytes fails through the HRESULT. Otherwise the caller gets a
    // pointer into the page's own data, not a copy, and must not free it.
    if (!bytes) return win::E_FAIL;
    *out = bytes->data();
    *length = static_cast<std::int32_t>(bytes->size());
    return win::S_OK;
}

HRESULT FakePage::get_Number(std::int32_t* out)
{
    *out = number;
    return win::S_OK;
}

HRESULT FakePage::get_Offset(std::int32_t* out)
{
    *out = offset;
    return win::S_OK;
}

HRESULT FakePage::GetAnnotation(VARIANT* out, std::int32_t* istat)
{
    // The note lives in this page object alone. A later fetch of the same page number builds
    // another object, and a note saved here is not carried over to it.
    log->push_back("GetAnnotation " + std::to_string(number));
    com::VariantClear(out);
    com::Variant(note).detach(out);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakePage::SaveAnnotation(BSTR text_, std::int32_t* istat)
{
    // A null BSTR stores an empty note. Taking the length from SysStringLen keeps text that
    // contains embedded zero characters whole.
    note = text_ ? std::u16string(text_, com::SysStringLen(text_)) : std::u16string();
    log->push_back("SaveAnnotation " + std::to_string(number) + " " + utf8(note));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakePage::DeleteAnnotation(std::int32_t* istat)
{
    log->push_back("DeleteAnnotation " + std::to_string(number));
    *istat = note.empty() ? -1 : 0;
    // The status has to be taken before this, because it tells whether there was a note to delete:
    // a second delete in a row gives -1.
    note.clear();
    return win::S_OK;
}

FakeIndexPage::FakeIndexPage(std::shared_ptr<Log> log_, IndexPageSpec spec_)
    : log(std::move(log_)), spec(std::move(spec_))
{
}

// Field numbers count from 1, so field 3 reads fields[2]. Numbers outside 1 to 5, such as 0 or 6,
// give -1 with a successful HRESULT and never touch the array. Row and length follow the same
// rule.
HRESULT FakeIndexPage::get_Column(std::int32_t field, std::int32_t* out)
{
    *out = field >= 1 && field <= 5 ? spec.fields[field - 1].column : -1;
    return win::S_OK;
}

HRESULT FakeIndexPage::get_Row(std::int32_t field, std::int32_t* out)
{
    *out = field >= 1 && field <= 5 ? spec.fields[field - 1].row : -1;
    return win::S_OK;
}

HRESULT FakeIndexPage::get_Data(BSTR* data)
{
    return giveText(spec.text, data);
}

HRESULT FakeIndexPage::get_Number(std::int32_t* out)
{
    *out = spec.number;
    return win::S_OK;
}

HRESULT FakeIndexPage::get_Offset(std::int32_t* out)
{
    *out = spec.offset;
    return win::S_OK;
}

HRESULT FakeIndexPage::get_FieldLength(std::int32_t field, std::int32_t* out)
{
    *out = field >= 1 && field <= 5 ? spec.fields[field - 1].length : -1;
    return win::S_OK;
}

HRESULT FakeIndexPage::GetAnnotation(VARIANT* out, std::int32_t* istat)
{
    log->push_back("IndexPage GetAnnotation " + std::to_string(spec.number));
    com::VariantClear(out);
    // Index pages hold no note: reading gives an empty string whatever was saved, and saving or
    // deleting only logs the call and reports success.
    com::Variant(u"").detach(out);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeIndexPage::SaveAnnotation(BSTR, std::int32_t* istat)
{
    log->push_back("IndexPage SaveAnnotation " + std::to_string(spec.number));
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeIndexPage::DeleteAnnotation(std::int32_t* istat)
{
    log->push_back("IndexPage DeleteAnnotation " + std::to_string(spec.number));
    *istat = 0;
    return win::S_OK;
}

// ---------------------------------------------------------------- index definitions

HRESULT FakeIndexFld::get_Type(std::int32_t* out)
{
    *out = spec.type;
    return win::S_OK;
}

HRESULT FakeIndexFld::get_OrderNum(std::int32_t* out)
{
    *out = spec.orderNum;
    return win::S_OK;
}

HRESULT FakeIndexDef::get_IndexNumber(std::int32_t* out)
{
    *out = number;
    return win::S_OK;
}

HRESULT FakeIndexDef::GetFirstIndexField(VARIANT* out, std::int32_t* istat)
{
    // The walk restarts even when there are no fields; in that case out is left as the caller
    // passed it.
    cursor = 0;
    *istat = -1;
    if (fields.empty()) return win::S_OK;
    storeObject(out, com::makeObject<FakeIndexFld>(fields[0]).get());
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeIndexDef::GetNextIndexField(VARIANT* out, std::int32_t* istat)
{
    *istat = -1;
    // The test comes before the increment, so the cursor stops on the last field. With two fields,
    // the first call gives fields[0], the next gives fields[1], and further calls keep returning
    // -1 with the cursor still at 1.
    if (cursor + 1 >= fields.size()) return win::S_OK;
    storeObject(out, com::makeObject<FakeIndexFld>(fields[++cursor]).get());
    *istat = 0;
    return win::S_OK;
}

// ---------------------------------------------------------------- version

FakeVersion::FakeVersion(std::shared_ptr<Log> log_) : log(std::move(log_)) {}

// Raises the pending error text once.
HRESULT FakeVersion::raised()
{
    const std::u16string text = std::move(raiseNext);
    // A moved-from string has no guaranteed content, so it is cleared explicitly; otherwise the
    // next call could raise again.
    raiseNext.clear();
    return com::reportError(com::GUID_NULL, text, com::GUID_NULL, win::E_FAIL);
}

// Losing the report changes the count to -1 only if unboundWhenLost is set; otherwise the full
// count is still given although page fetches fail.
HRESULT FakeVersion::get_PageCount(std::int32_t* count)
{
    *count = lost && unboundWhenLost ? -1 : static_cast<std::int32_t>(pages.size());
    return win::S_OK;
}

HRESULT FakeVersion::GetFirstIndexDef(VARIANT* out, std::int32_t* istat)
{
    defCursor_ = 0;
    *istat = -1;
    if (indexDefinitions.empty()) return win::S_OK;
    const auto it = indexDefinitions.begin();
    storeObject(out, com::makeObject<FakeIndexDef>(it->first, it->second).get());
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::GetNextIndexDef(VARIANT* out, std::int32_t* istat)
{
    *istat = -1;
    if (defCursor_ + 1 >= indexDefinitions.size()) return win::S_OK;
    auto it = indexDefinitions.begin();
    // Only the position is kept between calls, not an iterator, so each call walks again from the
    // beginning. The bounds check above keeps the advance inside the container.
    std::advance(it, ++defCursor_);
    storeObject(out, com::makeObject<FakeIndexDef>(it->first, it->second).get());
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::OpenIndex(std::int32_t index, std::int32_t* istat)
{
    log->push_back("OpenIndex " + std::to_string(index));
    // A refused index returns before any state changes, so the index opened earlier and its walk
    // stay usable.
    if (indexPages.count(index) == 0) {
        *istat = 21; // the server's refusal
        return win::S_OK;
    }
    openIndex = index;
    // Opening resets the walk, so stepping to the next or previous page raises an error until a
    // page has been fetched some other way.
    indexCursor = -1;
    indexWalkStarted = false;
    *istat = 0;
    return win::S_OK;
}

// Common path of the page fetches by number. The order of the checks decides which status wins: a
// lost report, then a number out of range, then a page beyond seenTo, which gives 46.
HRESULT FakeVersion::page(std::int32_t number, VARIANT* out, std::int32_t* istat)
{
    *istat = -1;
    if (losesPage(number)) return win::S_OK;
    if (number < 1 || number > static_cast<std::int32_t>(pages.size())) return win::S_OK;
    constexpr std::int32_t kNotAuthorised = 46;
    if (seenTo > 0 && number > seenTo) {
        *istat = kNotAuthorised;
        return win::S_OK;
    }
    // The position moves only on success. With three pages, stepping on from page 3 asks for page
    // 4, gets -1 and leaves current at 3, so stepping back then gives page 2.
    current = number;
    const auto shown = com::makeObject<FakePage>(log, pages[number - 1], number);
    // pageBytes may be shorter than pages; pages beyond its end get no bytes assigned here.
    if (static_cast<std::size_t>(number) <= pageBytes.size()) shown->bytes = pageBytes[number - 1];
    storeObject(out, shown.get());
    *istat = 0;
    return win::S_OK;
}

// Asking for a page at or past lostFrom loses the whole report, not just that page. With lostFrom
// at 5, page 2 can be read until page 5 is requested, after which page 2 fails too. A lostFrom of
// 0 turns this off.
bool FakeVersion::losesPage(std::int32_t number)
{
    if (lostFrom > 0 && number >= lostFrom) lost = true;
    return lost;
}

HRESULT FakeVersion::GetFirstPage(VARIANT* out, std::int32_t* istat)
{
    log->push_back("GetFirstPage");
    // Only the first and next fetches raise a pending error; the other page fetches ignore it and
    // leave it pending.
    if (!raiseNext.empty()) return raised();
    return page(1, out, istat);
}

HRESULT FakeVersion::GetNextpage(VARIANT* out, std::int32_t* istat)
{
    log->push_back("GetNextpage");
    if (!raiseNext.empty()) return raised();
    return page(current + 1, out, istat);
}

HRESULT FakeVersion::GetPrevPage(VARIANT* out, std::int32_t* istat)
{
    log->push_back("GetPrevPage");
    return page(current - 1, out, istat);
}

HRESULT FakeVersion::GetLastPage(VARIANT* out, std::int32_t* istat)
{
    log->push_back("GetLastPage");
    // With seenTo set, the last page is the last one the user may see: for seenTo 3 of 10 pages
    // this gives page 3, whereas asking for page 4 is refused. With no pages the number is 0,
    // which page() answers with -1.
    return page(seenTo > 0 ? seenTo : static_cast<std::int32_t>(pages.size()), out, istat);
}

HRESULT FakeVersion::get_Version(std::int32_t* number)
{
    *number = versionNumber;
    return win::S_OK;
}

HRESULT FakeVersion::get_profile(BSTR* name)
{
    return giveText(profileName, name);
}

// Pages from the start page towards the end page; the hit must begin inside the column
// band, as the server looks for it.
HRESULT FakeVersion::TextSearch(BSTR text, VARIANT* out, const VARIANT& forward,
                                const VARIANT& matchCase, const VARIANT& startPage,
                                const VARIANT& endPage, const VARIANT& column,
                                const VARIANT& length, std::int32_t* istat)
{
    // The VARIANTs are read without looking at vt, so the caller must pass booleans and 32-bit
    // integers in the matching places.
    const std::u16string wanted(text, com::SysStringLen(text));
    const bool down = forward.boolVal != 0;
    const bool exact = matchCase.boolVal != 0;
    log->push_back("TextSearch " + utf8(wanted) + " " + (down ? "down" : "up") + " " +
                   std::to_string(startPage.lVal) + "-" + std::to_string(endPage.lVal) + " col " +
                   std::to_string(column.lVal) + "+" + std::to_string(length.lVal) +
                   (exact ? " case" : ""));
    *istat = -1;
    // Folds only the letters a to z, by subtracting 32 ('a' 97 becomes 'A' 65); other characters
    // must match exactly even when case is ignored.
    const auto fold = [exact](char16_t c) {
        return !exact && c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    };
    const std::int32_t step = down ? 1 : -1;
    // Both ends are included: searching up from 5 to 2 looks at pages 5, 4, 3 and 2. A start
    // outside the report, or on the wrong side of the end page, runs no pass and leaves -1.
    for (std::int32_t number = startPage.lVal;
         number >= 1 && number <= static_cast<std::int32_t>(pages.size()) &&
         (down ? number <= endPage.lVal : number >= endPage.lVal);
         number += step) {
        const std::u16string& data = pages[number - 1];
        std::optional<std::size_t> hit;
        std::size_t lineStart = 0;
        for (std::size_t at = 0; at + wanted.size() <= data.size(); ++at) {
            // This must run before the column test can skip a position, or line starts would be
            // missed. In "ab\ncd" the 'c' is at index 3, right after the line break, so lineStart
            // becomes 3 and its column is 1.
            if (at > 0 && data[at - 1] == u'\n') lineStart = at;
            const std::int32_t col = static_cast<std::int32_t>(at - lineStart) + 1;
            // Columns count from 1 and the band excludes its end: column 10 with length 5 accepts
            // hits starting in columns 10 to 14. The rest of the hit may run past the band.
            if (col < column.lVal || col >= column.lVal + length.lVal) continue;
            bool same = true;
            for (std::size_t i = 0; same && i < wanted.size(); ++i)
                same = fold(data[at + i]) == fold(wanted[i]);
            if (!same) continue;
            hit = at;
            // Searching down takes the first hit on the page. Searching up scans on, so that hit
            // ends up holding the last one.
            if (down) break;
        }
        if (!hit) continue;
        // The hit's page becomes the current one, so the next and previous fetches continue from
        // there. The returned page carries the hit's zero-based index in the page text as its
        // offset.
        current = number;
        storeObject(
            out,
            com::makeObject<FakePage>(log, data, number, static_cast<std::int32_t>(*hit)).get());
        *istat = 0;
        return win::S_OK;
    }
    return win::S_OK;
}

HRESULT FakeVersion::GetPage(std::int32_t number, VARIANT* out, std::int32_t* istat)
{
    log->push_back("GetPage " + std::to_string(number));
    return page(number, out, istat);
}

// Missing or null criteria match everything. Otherwise the result is a flag preset on the object
// and no condition is evaluated; the unchecked cast requires that object to be a FakeCriteria.
bool FakeVersion::matches(const VARIANT& criteria)
{
    if (criteria.vt != com::VT_DISPATCH || !criteria.pdispVal) return true;
    return static_cast<FakeCriteria*>(criteria.pdispVal)->matches;
}

HRESULT FakeVersion::indexPage(std::int32_t position, VARIANT* out, std::int32_t* istat)
{
    *istat = -1;
    // Positions count from 0 while lostFrom counts from 1, so position 4 is tested as page 5. The
    // lost state is shared with the text pages: losing one kind loses the other.
    if (losesPage(position + 1)) return win::S_OK;
    const auto it = indexPages.find(openIndex);
    if (it == indexPages.end() || position < 0 ||
        position >= static_cast<std::int32_t>(it->second.size()))
        return win::S_OK;
    // Reached only for a valid position, so stepping past either end keeps the cursor on the last
    // page delivered.
    indexCursor = position;
    storeObject(out, com::makeObject<FakeIndexPage>(log, it->second[position]).get());
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeVersion::GetFirstIndexPage(VARIANT* out, const VARIANT& criteria, std::int32_t* istat)
{
    log->push_back(criteria.vt == com::VT_DISPATCH ? "GetFirstIndexPage criteria"
                                                   : "GetFirstIndexPage");
    *istat = -1;
    if (!matches(criteria)) return win::S_OK;
    // Set before the fetch, so that after an empty index the next step answers -1 instead of
    // raising an error.
    indexWalkStarted = true;
    return indexPage(0, out, istat);
}

HRESULT FakeVersion::GetNextIndexPage(VARIANT* out, std::int32_t* istat)
{
    log->push_back("GetNextIndexPage");
    // Stepping without a started walk is an error in the HRESULT; istat and out are not written.
    if (!indexWalkStarted) return com::reportError(com::GUID_NULL, u"Invalid calling sequence");
    return indexPage(indexCursor + 1, out, istat);
}

HRESULT FakeVersion::GetPrevIndexPage(VARIANT* out, std::int32_t* istat)
{
    log->push_back("GetPrevIndexPage");
    if (!indexWalkStarted) return com::reportError(com::GUID_NULL, u"Invalid calling sequence");
    return indexPage(indexCursor - 1, out, istat);
}

HRESULT FakeVersion::GetLastIndexPage(VARIANT* out, const VARIANT& criteria, std::int32_t* istat)
{
    log->push_back("GetLastIndexPage");
    *istat = -1;
    if (!matches(criteria)) return win::S_OK;
    indexWalkStarted = true;
    const auto it = indexPages.find(openIndex);
    // An index of four pages gives position 3. An empty index or one that is not found gives -1,
    // which indexPage turns into the status for no page.
    return indexPage(it == indexPages.end() ? -1 : static_cast<std::int32_t>(it->second.size()) - 1,
                     out, istat);
}

HRESULT FakeVersion::GetIndexPage(VARIANT* out, const VARIANT& offset, const VARIANT& criteria,
                                  std::int32_t* istat)
{
    const std::int32_t wanted = offset.vt == com::VT_I4 ? offset.lVal : 0;
    log->push_back("GetIndexPage " + std::to_string(wanted) +
                   (criteria.vt == com::VT_DISPATCH ? " criteria" : ""));
    *istat = -1;
    // Unmatched criteria give 1 here, unlike the -1 of the first and last fetches, so a caller can
    // tell them from an offset that was not found.
    if (!matches(criteria)) {
        *istat = 1;
        return win::S_OK;
    }
    const auto it = indexPages.find(openIndex);
    if (it == indexPages.end()) return win::S_OK;
    // Without a 32-bit integer offset the first page is taken; the 0 in wanted then serves only
    // the log. With one, the offset must be equal, and the first of several equal offsets wins.
    // The walk starts only when a page is picked, so stepping continues from it.
    for (std::size_t i = 0; i < it->second.size(); ++i)
        if (offset.vt != com::VT_I4 || it->second[i].offset == wanted) {
            indexWalkStarted = true;
            return indexPage(static_cast<std::int32_t>(i), out, istat);
        }
    return win::S_OK;
}

HRESULT FakeVersion::get_FormOverlay(BSTR* path)
{
    // The appearance getters read preset values and, unlike the page calls, leave no trace in the
    // log.
    return giveText(appearance.formOverlay, path);
}

HRESULT FakeVersion::get_FontName(BSTR* name)
{
    return giveText(appearance.fontName, name);
}

HRESULT FakeVersion::get_FontSize(std::int32_t* out)
{
    *out = appearance.fontSize;
    return win::S_OK;
}

HRESULT FakeVersion::get_FontBold(std::int32_t* out)
{
    *out = appearance.fontBold;
    return win::S_OK;
}

HRESULT FakeVersion::get_OverlayX(std::int32_t* out)
{
    *out = appearance.overlayX;
    return win::S_OK;
}

HRESULT FakeVersion::get_OverlayY(std::int32_t* out)
{
    *out = appearance.overlayY;
    return win::S_OK;
}

HRESULT FakeVersion::get_OverlayWidth(std::int32_t* out)
{
    *out = appearance.overlayWidth;
    return win::S_OK;
}

HRESULT FakeVersion::get_OverlayHeight(std::int32_t* out)
{
    *out = appearance.overlayHeight;
    return win::S_OK;
}

// ---------------------------------------------------------------- profile and template

HRESULT FakeProfile::get_FontName(BSTR* name)
{
    return giveText(appearance.fontName, name);
}

HRESULT FakeProfile::put_FontName(BSTR name)
{
    // A null name is stored as an empty string, so the log line below can always be built.
    appearance.fontName = name ? std::u16string(name, com::SysStringLen(name)) : std::u16string();
    log->push_back("put FontName " + utf8(appearance.fontName));
    return win::S_OK;
}

// Makes a getter and setter pair for one 32-bit property. The stringised member name goes into the
// log, so setting FontSize to 12 adds "put FontSize 12"; reading adds nothing.
#define QV_FAKE_LONG(Member, field)                                                                \
    HRESULT FakeProfile::get_##Member(std::int32_t* out)                                           \
    {                                                                                              \
        *out = field;                                                                              \
        return win::S_OK;                                                                          \
    }                                                                                              \
    HRESULT FakeProfile::put_##Member(std::int32_t value)                                          \
    {                                                                                              \
        field = value;                                                                             \
        log->push_back("put " #Member " " + std::to_string(value));                                \
        return win::S_OK;                                                                          \
    }
QV_FAKE_LONG(FontSize, appearance.fontSize)
QV_FAKE_LONG(FontBold, appearance.fontBold)
QV_FAKE_LONG(OverlayX, appearance.overlayX)
QV_FAKE_LONG(OverlayY, appearance.overlayY)
QV_FAKE_LONG(OverlayWidth, appearance.overlayWidth)
QV_FAKE_LONG(OverlayHeight, appearance.overlayHeight)
#undef QV_FAKE_LONG

HRESULT FakeProfile::get_FormOverlay(BSTR* path)
{
    return giveText(appearance.formOverlay, path);
}

HRESULT FakeProfile::get_HeaderRows(std::int32_t* out)
{
    *out = headerRows;
    return win::S_OK;
}

HRESULT FakeProfile::get_FooterRows(std::int32_t* out)
{
    *out = footerRows;
    return win::S_OK;
}

HRESULT FakeProfile::put_HeaderRows(std::int32_t rows)
{
    // The value is stored as given, with no range check, and is what the getter returns from then
    // on.
    headerRows = rows;
    log->push_back("put HeaderRows " + std::to_string(rows));
    return win::S_OK;
}

HRESULT FakeProfile::put_FooterRows(std::int32_t rows)
{
    footerRows = rows;
    log->push_back("put FooterRows " + std::to_string(rows));
    return win::S_OK;
}

// Template rows are 16-bit, unlike the 32-bit rows of the profile, and setting them is not logged,
// so a test has to look at the stored values.
HRESULT FakeTemplate::put_HeaderRows(std::int16_t rows)
{
    headerRows = rows;
    return win::S_OK;
}

HRESULT FakeTemplate::put_FooterRows(std::int16_t rows)
{
    footerRows = rows;
    return win::S_OK;
}

HRESULT FakeTemplate::get_HeaderRows(std::int16_t* out)
{
    *out = headerRows;
    return win::S_OK;
}

HRESULT FakeTemplate::get_FooterRows(std::int16_t* out)
{
    *out = footerRows;
    return win::S_OK;
}

} // namespace lens::fake
