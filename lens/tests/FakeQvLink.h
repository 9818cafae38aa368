/*
 * Lets a test lay out a report in plain C++ fields and then drive code that only knows IDispatch.
 * The spec structs and maps hold the scripted data behind the version's pages and index
 * definitions, while a PropertyBag hands out ready-made objects the test has put in its lists. The
 * tables at the end tie DISPIDs to member functions, and the late-bound side reaches a member
 * through its entry there. Failure has two channels, the HRESULT for a raised error and istat for
 * how a fetch went. Walks keep their place in the object, so a Next or Prev depends on earlier
 * calls.
 */
#pragma once
// Scriptable stand-ins for the QvLink objects the viewer is handed: a report version that
// keeps its current page and index position, its pages and index pages, a report profile
// and an export template. They answer late-bound calls under QvLink's DISPIDs and write
// each call they take, and each put, to a shared log, beside the control's events.
#include "lens/QvLinkDispids.h"

#include "platform/com/AnsiTextInPlace.h"
#include "platform/com/Bstr.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lens::fake {

using com::BSTR;
using com::HRESULT;
using com::IDispatch;
using com::VARIANT;
using Log = std::vector<std::string>;

// Stores an object in an out VARIANT as QvLink does.
void storeObject(VARIANT* out, IDispatch* object);

// Properties and GetFirst/GetNext lists kept by DISPID, for fakes whose members only
// store and answer values. A fake derives from it and names the members it offers in its
// dispatch table.
class PropertyBag {
public:
    // Keyed by DISPID within one object, so equal numbers used by two interfaces never meet. Longs
    // and texts are separate maps: a put of one kind leaves the other alone, even under the same
    // id.
    std::map<com::DISPID, std::int32_t> longs;
    std::map<com::DISPID, std::u16string> texts;
    // Two slots, because a profile and a profile index definition each walk two kinds of child
    // object. A fake with a single kind uses slot 0. The ComPtr entries hold references, so a
    // child lives at least as long as it stays in the list.
    std::array<std::vector<com::ComPtr<IDispatch>>, 2> lists;
    // May be null: puts are then stored as usual and simply leave no entry.
    std::shared_ptr<Log> log;
    // Word that tells one object's puts from another's in a shared log. It stays empty unless a
    // constructor or the test sets it.
    std::string tag;

    // The DISPID is a template argument so that each property has its own member function for a
    // dispatch table to point at. A table entry names the id twice, here as the storage key and
    // again as the id it answers to; the two must agree, or a value set under one id is read under
    // another. An id that was never set reads as 0, because operator[] adds a zero entry for it.
    template <com::DISPID Id> HRESULT getLong(std::int32_t* out)
    {
        *out = longs[Id];
        return 0;
    }
    // Replaces any earlier value and then logs the number itself, so a test can check both the
    // final state and the order of puts.
    template <com::DISPID Id> HRESULT putLong(std::int32_t value)
    {
        longs[Id] = value;
        note(Id, std::to_string(value));
        return 0;
    }
    template <com::DISPID Id> HRESULT getShort(std::int16_t* out)
    {
        *out = static_cast<std::int16_t>(longs[Id]);
        return 0;
    }
    template <com::DISPID Id> HRESULT putShort(std::int16_t value)
    {
        longs[Id] = value;
        note(Id, std::to_string(value));
        return 0;
    }
    // An id that was never set reads as an empty string. detach() gives the new BSTR to the
    // caller, who has to free it as COM requires for an out string; without it the temporary would
    // free the text before the caller saw it.
    template <com::DISPID Id> HRESULT getText(BSTR* out)
    {
        *out = com::Bstr(texts[Id]).detach();
        return 0;
    }
    // Counterpart of putLong for strings, with one difference in the log: the entry says only that
    // a text was put, so a test compares the content through texts.
    template <com::DISPID Id> HRESULT putText(BSTR value)
    {
        // COM lets a null BSTR stand for an empty string, and building a u16string from a null
        // pointer would be undefined, hence the test. Passing the length from SysStringLen keeps
        // characters that follow an embedded null.
        texts[Id] = value ? std::u16string(value, com::SysStringLen(value)) : std::u16string();
        // Logs a fixed word in place of the content, which keeps the narrow log free of any UTF-16
        // conversion.
        note(Id, "text");
        return 0;
    }
    // Restarts the walk of one list and leaves the other list's cursor where it was. List must be
    // 0 or 1, the positions that lists and cursors_ have.
    template <int List> HRESULT first(VARIANT* out, std::int32_t* istat)
    {
        cursors_[List] = 0;
        // Going through next gives an empty list the same ending as a finished walk: istat 1 on
        // the very first call.
        return next<List>(out, istat);
    }
    // Hands out one object per call. With two objects in the list, first gives entry 0 with istat
    // 0, next gives entry 1 with istat 0, and a further next gives istat 1. The HRESULT is 0 in
    // all three cases, so a caller has to look at istat to notice the end.
    template <int List> HRESULT next(VARIANT* out, std::int32_t* istat)
    {
        // Taken by reference so that a step does not copy the vector and add a reference to every
        // object in it.
        auto& list = lists[static_cast<std::size_t>(List)];
        // Compared on each call rather than once per walk, so objects appended to the list during
        // a walk are still reached.
        if (cursors_[List] >= list.size()) {
            *istat = 1;
            // The out VARIANT is left untouched at the end of the list, and the cursor stays there
            // too, so repeated calls go on answering 1 until first starts again or the list grows.
            return 0;
        }
        // The cursor moves on as the entry is read. Only the raw pointer is passed, and the list
        // keeps its own reference to the object.
        storeObject(out, list[cursors_[List]++].get());
        *istat = 0;
        return 0;
    }

private:
    // Common tail of the put functions. Reads leave no entry, so what the bag writes to the log is
    // limited to changes.
    void note(com::DISPID id, const std::string& value)
    {
        // With tag "field", a put of 3 to DISPID 7 logs "put field 7 3", and a text put to the
        // same id logs "put field 7 text". With an empty tag two spaces stand between "put" and
        // the id, which matters to a test that compares whole lines.
        if (log) log->push_back("put " + tag + " " + std::to_string(id) + " " + value);
    }
    // Starts at zero, so a next without a preceding first begins at entry 0. There is one cursor
    // per list and object, so two callers walking the same list of the same object share, and
    // advance, one position.
    std::array<std::size_t, 2> cursors_{};
};

// One report page, readable in two ways: late-bound as a Unicode BSTR through Data, or through
// IAnsiTextInPlace as bytes that stay in the page. The two texts are separate fields and nothing
// in the class declaration ties them together, so a test can make them differ to see which way a
// reader went.
class FakePage : public com::Object<FakePage, IDispatch, com::IAnsiTextInPlace> {
public:
    // Number and offset are neighbouring integers of the same type, so swapped arguments compile
    // without complaint. An offset left out is -1, the same default an IndexPageSpec has.
    FakePage(std::shared_ptr<Log> log, std::u16string text, std::int32_t number,
             std::int32_t offset = -1);
    HRESULT get_Data(BSTR* data);
    // `bytes` when given, as QvLink's pages hand their own; a failure otherwise.
    HRESULT GetAnsiText(const char** text, std::int32_t* length) override;
    HRESULT get_Number(std::int32_t* number);
    HRESULT get_Offset(std::int32_t* offset);
    // The annotation comes back in the VARIANT argument, while istat is marked as the return value
    // in the dispatch table. A late-bound caller therefore sees the status as the result of the
    // call.
    HRESULT GetAnnotation(VARIANT* note, std::int32_t* istat);
    HRESULT SaveAnnotation(BSTR note, std::int32_t* istat);
    HRESULT DeleteAnnotation(std::int32_t* istat);

    // Shared ownership lets the test read the entries after the page itself has been released.
    std::shared_ptr<Log> log;
    std::u16string text;
    // Optional rather than a plain string, because an empty text that was given differs from no
    // text at all: the first is a success with length 0. The constructor takes no bytes, so they
    // are assigned afterwards. GetAnsiText gives out a pointer, not a copy, so this string must
    // not change, and the page must stay alive, while a caller reads from it.
    std::optional<std::string> bytes;
    std::int32_t number;
    std::int32_t offset;
    // A plain string has no separate state for a missing annotation, so none and an empty one look
    // the same in this field.
    std::u16string note;
};

// Place of one index field on an index page. Braced values follow the order row, column, length,
// so {4, 10, 8} is row 4, column 10, length 8. Members left out stay -1, which sets an unset field
// apart from one at row 0, column 0.
struct IndexField {
    std::int32_t row = -1;
    std::int32_t column = -1;
    std::int32_t length = -1;
};

// Script for one index page. A test fills in just what it needs, since each member has a default.
struct IndexPageSpec {
    std::u16string text;
    std::int32_t number = 0;
    std::int32_t offset = -1;
    // Always five entries, whatever the index uses. A spec that sets two of them leaves the other
    // three at -1 for row, column and length.
    std::array<IndexField, 5> fields{};
};

// Index page built from an IndexPageSpec. It offers text, number, offset and annotation calls as a
// report page does, adds the places of its fields, and has no in-place byte text.
class FakeIndexPage : public com::Object<FakeIndexPage, IDispatch> {
public:
    FakeIndexPage(std::shared_ptr<Log> log, IndexPageSpec spec);
    // Column, Row and FieldLength are properties with an argument: the late-bound caller passes
    // the field along with the property get, and the answer is for that one field.
    HRESULT get_Column(std::int32_t field, std::int32_t* column);
    HRESULT get_Row(std::int32_t field, std::int32_t* row);
    HRESULT get_Data(BSTR* data);
    HRESULT get_Number(std::int32_t* number);
    HRESULT get_Offset(std::int32_t* offset);
    HRESULT get_FieldLength(std::int32_t field, std::int32_t* length);
    // Unlike FakePage, this class has no string of its own in which an annotation could be kept.
    HRESULT GetAnnotation(VARIANT* note, std::int32_t* istat);
    HRESULT SaveAnnotation(BSTR note, std::int32_t* istat);
    HRESULT DeleteAnnotation(std::int32_t* istat);

    std::shared_ptr<Log> log;
    // The page's own copy of the script. Changing the version's indexPages later does not alter a
    // page that has already been handed out.
    IndexPageSpec spec;
};

// Script for one field of an index definition. Both members are integers of one type, so their
// order in braces matters: {2} sets orderNum to 2 and leaves type at 1.
struct FieldSpec {
    std::int32_t orderNum = 0;
    std::int32_t type = 1;
};

class FakeIndexFld : public com::Object<FakeIndexFld, IDispatch> {
public:
    // Inside the parentheses spec is the parameter and outside it is the member, so this copies
    // the argument into the object.
    explicit FakeIndexFld(FieldSpec spec) : spec(spec) {}
    HRESULT get_Type(std::int32_t* type);
    HRESULT get_OrderNum(std::int32_t* order);
    FieldSpec spec;
};

// One index definition with its fields. GetFirstIndexField and GetNextIndexField take no position,
// so the walk has to be remembered in the object between calls.
class FakeIndexDef : public com::Object<FakeIndexDef, IDispatch> {
public:
    FakeIndexDef(std::int32_t number, std::vector<FieldSpec> fields)
        : number(number), fields(std::move(fields))
    {
    }
    HRESULT get_IndexNumber(std::int32_t* number);
    HRESULT GetFirstIndexField(VARIANT* field, std::int32_t* istat);
    HRESULT GetNextIndexField(VARIANT* field, std::int32_t* istat);
    std::int32_t number;
    std::vector<FieldSpec> fields;
    // Belongs to this object alone, so walks over two definition objects can be interleaved
    // without disturbing each other.
    std::size_t cursor = 0;
};

// Criteria as the host builds them; the fake version only asks whether they match.
class FakeCriteria : public com::Object<FakeCriteria, IDispatch> {
public:
    explicit FakeCriteria(bool matches) : matches(matches) {}
    // Plain C++ field: the dispatch table of this class is empty, so a late-bound caller can carry
    // the criteria around but cannot ask them anything.
    bool matches;
};

// Font and overlay values that a version or a profile carries.
struct Appearance {
    // FakeVersion and FakeProfile each hold an Appearance by value. A font put on the profile
    // changes the profile's copy only, and a version's values have to be set on the version.
    std::u16string fontName;
    std::int32_t fontSize = 0;
    std::int32_t fontBold = 0;
    std::int32_t overlayX = 0;
    std::int32_t overlayY = 0;
    std::int32_t overlayWidth = 0;
    std::int32_t overlayHeight = 0;
    std::u16string formOverlay;
};

// The opened report version, and the object with the most state: a place in the report, an open
// index with a place in it, and a place among the index definitions. Tests script it by filling
// the public fields, including those that make calls fail.
class FakeVersion : public com::Object<FakeVersion, IDispatch> {
public:
    explicit FakeVersion(std::shared_ptr<Log> log);

    HRESULT get_PageCount(std::int32_t* count);
    // Gives definitions one at a time as objects, with istat telling whether there was one. The
    // place in this walk is held in the version, so there can be only one such walk at a time.
    HRESULT GetFirstIndexDef(VARIANT* def, std::int32_t* istat);
    HRESULT GetNextIndexDef(VARIANT* def, std::int32_t* istat);
    // Comes before the index page calls. None of those takes an index number, so which index they
    // mean has to come from what was opened here.
    HRESULT OpenIndex(std::int32_t index, std::int32_t* istat);
    // The four page walks take no page number. Next and Prev are relative to the version's current
    // page, so their answer depends on which fetch went before.
    HRESULT GetFirstPage(VARIANT* page, std::int32_t* istat);
    HRESULT GetNextpage(VARIANT* page, std::int32_t* istat);
    HRESULT GetPrevPage(VARIANT* page, std::int32_t* istat);
    HRESULT GetLastPage(VARIANT* page, std::int32_t* istat);
    // In the dispatch table the criteria are optional here and in GetLastIndexPage. Next and Prev
    // have no criteria argument at all. The criteria arrive as a VARIANT because that is the type
    // in which Automation can show an argument as left out.
    HRESULT GetFirstIndexPage(VARIANT* page, const VARIANT& criteria, std::int32_t* istat);
    HRESULT GetNextIndexPage(VARIANT* page, std::int32_t* istat);
    HRESULT GetPrevIndexPage(VARIANT* page, std::int32_t* istat);
    HRESULT GetLastIndexPage(VARIANT* page, const VARIANT& criteria, std::int32_t* istat);
    // Only the page argument is required. The table marks the last two, offset and criteria, as
    // optional, so a caller may give an offset without criteria, or neither.
    HRESULT GetIndexPage(VARIANT* page, const VARIANT& offset, const VARIANT& criteria,
                         std::int32_t* istat);
    // Here the number comes first and the out page second, the reverse of the other fetches, where
    // the page leads.
    HRESULT GetPage(std::int32_t number, VARIANT* page, std::int32_t* istat);
    HRESULT get_FormOverlay(BSTR* path);
    HRESULT get_FontName(BSTR* name);
    HRESULT get_FontSize(std::int32_t* size);
    HRESULT get_FontBold(std::int32_t* bold);
    HRESULT get_OverlayX(std::int32_t* value);
    HRESULT get_OverlayY(std::int32_t* value);
    HRESULT get_OverlayWidth(std::int32_t* value);
    HRESULT get_OverlayHeight(std::int32_t* value);
    HRESULT get_Version(std::int32_t* number);
    HRESULT get_profile(BSTR* name);
    // Of the eight arguments ahead of istat, the table makes the last six optional, so a call with
    // just a text and a page is complete. The optional ones are VARIANTs even where a flag or
    // number is meant, so that an argument left out can be told from a 0.
    HRESULT TextSearch(BSTR text, VARIANT* page, const VARIANT& forward, const VARIANT& matchCase,
                       const VARIANT& startPage, const VARIANT& endPage, const VARIANT& column,
                       const VARIANT& length, std::int32_t* istat);

    // The version's constructor takes a shared log. Passing the same one to other fakes puts their
    // entries in a single sequence, which is what lets a test check order across objects.
    std::shared_ptr<Log> log;
    // Defaults that let a test which does not care about the profile name or version number leave
    // them alone.
    std::u16string profileName = u"PAYROLL";
    std::int32_t versionNumber = 12;
    std::vector<std::u16string> pages; // page n is pages[n - 1]
    // Page n's object offers pageBytes[n - 1] in place (where given) beside its Data.
    std::vector<std::string> pageBytes;
    std::int32_t current = 0; // the connection's current page
    // Index number to the pages of that index, in order. This map and indexDefinitions are
    // independent, so an index can have pages without a definition, or a definition without pages.
    std::map<std::int32_t, std::vector<IndexPageSpec>> indexPages;
    std::map<std::int32_t, std::vector<FieldSpec>> indexDefinitions;
    // Starts at 0, so a test that gives pages to another index has to have it opened before
    // walking them.
    std::int32_t openIndex = 0;
    // -1 is not a position in any vector, so a new version stands on no index page yet.
    std::int32_t indexCursor = -1;
    bool indexWalkStarted = false;
    Appearance appearance;
    // Page level security: the user may see pages 1 to this one (0: every page). A step past
    // it is refused, the last page is this one, and a page asked for by number past it is
    // refused as not authorised, as the server answers.
    std::int32_t seenTo = 0;
    // The next call fails as a QvLink object raises an error, with this text.
    std::u16string raiseNext;
    // The connection is lost once a walk asks for this report page (or the index page at
    // this place, counted from 1): from then on every page fetch answers -1, as QvLink
    // answers a fetch that failed. 0: never.
    std::int32_t lostFrom = 0;
    // State, where lostFrom is the trigger. Keeping the two apart makes the loss last: with
    // lostFrom 3, pages 1 and 2 can be fetched, the fetch of page 3 fails, and after that page 1
    // fails too, although 1 is below 3.
    bool lost = false;
    // Once the connection is lost the version holds no report: PageCount answers -1, as
    // QvLink's version does then.
    bool unboundWhenLost = false;

private:
    // Takes an absolute page number, counted from 1 as in pages, where the public walks are
    // relative. The out page and istat have the same form as in those walks, so a caller can pass
    // its own arguments straight on.
    HRESULT page(std::int32_t number, VARIANT* out, std::int32_t* istat);
    HRESULT indexPage(std::int32_t position, VARIANT* out, std::int32_t* istat);
    // True when the fetch of page `number` finds the connection lost.
    bool losesPage(std::int32_t number);
    // False when the criteria are given and match nothing.
    static bool matches(const VARIANT& criteria);
    // Returns an HRESULT, the channel for raised errors, so that a public method can hand the
    // result on as its own.
    HRESULT raised();
    // Held apart from current and indexCursor, so going through the definitions need not move the
    // reader's place in the report or in the index.
    std::size_t defCursor_ = 0;
};

// A report profile: its font and overlay, header and footer rows, and in the bag its
// date and time places, report identifiers (list 0) and index definitions (list 1).
class FakeProfile : public com::Object<FakeProfile, IDispatch>, public PropertyBag {
public:
    // The tag is a member of the PropertyBag base, which this constructor's initializer list
    // cannot name, so it is assigned in the body.
    explicit FakeProfile(std::shared_ptr<Log> log) : log(std::move(log)) { tag = "profile"; }
    // Rows, font and overlay have functions of their own here, and the table binds them instead of
    // the bag's templates. Only the date and time places, PcRptName and the two lists go through
    // the bag.
    HRESULT put_HeaderRows(std::int32_t rows);
    HRESULT put_FooterRows(std::int32_t rows);
    HRESULT get_FontName(BSTR* name);
    HRESULT put_FontName(BSTR name);
    HRESULT get_FontSize(std::int32_t* size);
    HRESULT put_FontSize(std::int32_t size);
    HRESULT get_FontBold(std::int32_t* bold);
    HRESULT put_FontBold(std::int32_t bold);
    HRESULT get_OverlayX(std::int32_t* value);
    HRESULT put_OverlayX(std::int32_t value);
    HRESULT get_OverlayY(std::int32_t* value);
    HRESULT put_OverlayY(std::int32_t value);
    HRESULT get_OverlayWidth(std::int32_t* value);
    HRESULT put_OverlayWidth(std::int32_t value);
    HRESULT get_OverlayHeight(std::int32_t* value);
    HRESULT put_OverlayHeight(std::int32_t value);
    // The form overlay can be read but not put: neither the class nor its table has a put for it,
    // so a test sets it through appearance.
    HRESULT get_FormOverlay(BSTR* path);
    HRESULT get_HeaderRows(std::int32_t* rows);
    HRESULT get_FooterRows(std::int32_t* rows);

    std::shared_ptr<Log> log;
    // Starts with an empty font name and zeros, so a test that expects particular font or overlay
    // values sets them before handing the profile over.
    Appearance appearance;
    // Kept as a field and not under its DISPID in longs, so this is the member to fill in when
    // scripting the rows.
    std::int32_t headerRows = 0;
    std::int32_t footerRows = 0;
};

// An export template: header and footer rows, and in the bag its settings and its export
// fields (list 0).
class FakeTemplate : public com::Object<FakeTemplate, IDispatch>, public PropertyBag {
public:
    // Unlike the version and the profile, a template takes no log when it is built. The bag's log
    // has to be assigned afterwards for its puts to be noted.
    FakeTemplate() { tag = "template"; }
    // Rows are 16-bit here but 32-bit on the profile, so the two properties differ in type
    // although their names are the same. Code that reads both has to cope with either width.
    HRESULT get_HeaderRows(std::int16_t* rows);
    HRESULT get_FooterRows(std::int16_t* rows);
    HRESULT put_HeaderRows(std::int16_t rows);
    HRESULT put_FooterRows(std::int16_t rows);
    std::int16_t headerRows = 0;
    std::int16_t footerRows = 0;
};

// The field objects of profiles and templates, all kept in their bags: report identifiers,
// index definitions (index fields list 0, test fields list 1), index fields, index test
// fields, export fields (test fields list 0) and export test fields.
class FakeReportId : public com::Object<FakeReportId, IDispatch>, public PropertyBag {};
// The two lists have separate cursors, so a caller can be part way through the index fields while
// it walks the test fields.
class FakeProfileIndexDef : public com::Object<FakeProfileIndexDef, IDispatch>,
                            public PropertyBag {};
// Type has only a get in this table, so its value is scripted through longs. Column, Length, Line,
// Name and Level can be put as well.
class FakeProfileIndexFld : public com::Object<FakeProfileIndexFld, IDispatch>,
                            public PropertyBag {};
// TrueTest, Literal and TestType are read-only in the table. The place of the test, its frequency
// and its name can be changed by a caller.
class FakeTestFld : public com::Object<FakeTestFld, IDispatch>, public PropertyBag {};
// The extent of an export field is offered as Width, where report identifiers and index fields
// have Length. The bag stores by DISPID, so a test has to use the id from the matching namespace.
class FakeExportField : public com::Object<FakeExportField, IDispatch>, public PropertyBag {};
// The end of the template's tree: a template lists export fields, an export field lists these, and
// this table has no list calls of its own.
class FakeExportTestField : public com::Object<FakeExportTestField, IDispatch>,
                            public PropertyBag {};

// Each fake answers under the DISPIDs of the interface it stands in for.
QV_DISPATCH_TABLE(
    FakePage, com::propget<&FakePage::get_Data>(reportpage::Data, "Data"),
    com::propget<&FakePage::get_Number>(reportpage::Number, "Number"),
    com::propget<&FakePage::get_Offset>(reportpage::Offset, "Offset"),
    com::method<&FakePage::GetAnnotation, com::retval>(reportpage::GetAnnotation, "GetAnnotation"),
    com::method<&FakePage::SaveAnnotation, com::retval>(reportpage::SaveAnnotation,
                                                        "SaveAnnotation"),
    com::method<&FakePage::DeleteAnnotation, com::retval>(reportpage::DeleteAnnotation,
                                                          "DeleteAnnotation"))

QV_DISPATCH_TABLE(
    FakeIndexPage, com::propget<&FakeIndexPage::get_Column>(indexpage::Column, "Column"),
    com::propget<&FakeIndexPage::get_Row>(indexpage::Row, "Row"),
    com::propget<&FakeIndexPage::get_Data>(indexpage::Data, "Data"),
    com::propget<&FakeIndexPage::get_Number>(indexpage::Number, "Number"),
    com::propget<&FakeIndexPage::get_Offset>(indexpage::Offset, "Offset"),
    com::propget<&FakeIndexPage::get_FieldLength>(indexpage::FieldLength, "FieldLength"),
    com::method<&FakeIndexPage::GetAnnotation, com::retval>(indexpage::GetAnnotation,
                                                            "GetAnnotation"),
    com::method<&FakeIndexPage::SaveAnnotation, com::retval>(indexpage::SaveAnnotation,
                                                             "SaveAnnotation"),
    com::method<&FakeIndexPage::DeleteAnnotation, com::retval>(indexpage::DeleteAnnotation,
                                                               "DeleteAnnotation"))

QV_DISPATCH_TABLE(FakeIndexFld, com::propget<&FakeIndexFld::get_Type>(indexfld::Type, "Type"),
                  com::propget<&FakeIndexFld::get_OrderNum>(indexfld::OrderNum, "OrderNum"))

QV_DISPATCH_TABLE(
    FakeIndexDef,
    com::propget<&FakeIndexDef::get_IndexNumber>(indexdef::IndexNumber, "IndexNumber"),
    com::method<&FakeIndexDef::GetFirstIndexField, com::retval>(indexdef::GetFirstIndexField,
                                                                "GetFirstIndexField"),
    com::method<&FakeIndexDef::GetNextIndexField, com::retval>(indexdef::GetNextIndexField,
                                                               "GetNextIndexField"))

QV_DISPATCH_TABLE(FakeCriteria)

QV_DISPATCH_TABLE(
    FakeVersion, com::propget<&FakeVersion::get_PageCount>(version::PageCount, "PageCount"),
    com::method<&FakeVersion::GetFirstIndexDef, com::retval>(version::GetFirstIndexDef,
                                                             "GetFirstIndexDef"),
    com::method<&FakeVersion::GetNextIndexDef, com::retval>(version::GetNextIndexDef,
                                                            "GetNextIndexDef"),
    com::method<&FakeVersion::OpenIndex, com::retval>(version::OpenIndex, "OpenIndex"),
    com::method<&FakeVersion::GetFirstPage, com::retval>(version::GetFirstPage, "GetFirstPage"),
    com::method<&FakeVersion::GetNextpage, com::retval>(version::GetNextpage, "GetNextpage"),
    com::method<&FakeVersion::GetPrevPage, com::retval>(version::GetPrevPage, "GetPrevPage"),
    com::method<&FakeVersion::GetLastPage, com::retval>(version::GetLastPage, "GetLastPage"),
    com::method<&FakeVersion::GetFirstIndexPage, com::retval | com::optionalArgs(1)>(
        version::GetFirstIndexPage, "GetFirstIndexPage"),
    com::method<&FakeVersion::GetNextIndexPage, com::retval>(version::GetNextIndexPage,
                                                             "GetNextIndexPage"),
    com::method<&FakeVersion::GetPrevIndexPage, com::retval>(version::GetPrevIndexPage,
                                                             "GetPrevIndexPage"),
    com::method<&FakeVersion::GetLastIndexPage, com::retval | com::optionalArgs(1)>(
        version::GetLastIndexPage, "GetLastIndexPage"),
    com::method<&FakeVersion::GetIndexPage, com::retval | com::optionalArgs(2)>(
        version::GetIndexPage, "GetIndexPage"),
    com::method<&FakeVersion::GetPage, com::retval>(version::GetPage, "GetPage"),
    com::propget<&FakeVersion::get_FormOverlay>(version::FormOverlay, "FormOverlay"),
    com::propget<&FakeVersion::get_FontName>(version::FontName, "FontName"),
    com::propget<&FakeVersion::get_FontSize>(version::FontSize, "FontSize"),
    com::propget<&FakeVersion::get_FontBold>(version::FontBold, "FontBold"),
    com::propget<&FakeVersion::get_OverlayX>(version::OverlayX, "OverlayX"),
    com::propget<&FakeVersion::get_OverlayY>(version::OverlayY, "OverlayY"),
    com::propget<&FakeVersion::get_OverlayWidth>(version::OverlayWidth, "OverlayWidth"),
    com::propget<&FakeVersion::get_OverlayHeight>(version::OverlayHeight, "OverlayHeight"),
    com::propget<&FakeVersion::get_Version>(version::Version, "Version"),
    com::propget<&FakeVersion::get_profile>(version::Profile, "profile"),
    com::method<&FakeVersion::TextSearch, com::retval | com::optionalArgs(6)>(version::TextSearch,
                                                                              "TextSearch"))

QV_DISPATCH_TABLE(
    FakeProfile,
    com::propget<&PropertyBag::getText<profile::PcRptName>>(profile::PcRptName, "PcRptName"),
    com::propget<&FakeProfile::get_FontName>(profile::FontName, "FontName"),
    com::propput<&FakeProfile::put_FontName>(profile::FontName, "FontName"),
    com::propget<&FakeProfile::get_FontSize>(profile::FontSize, "FontSize"),
    com::propput<&FakeProfile::put_FontSize>(profile::FontSize, "FontSize"),
    com::propget<&FakeProfile::get_FontBold>(profile::FontBold, "FontBold"),
    com::propput<&FakeProfile::put_FontBold>(profile::FontBold, "FontBold"),
    com::propget<&FakeProfile::get_OverlayX>(profile::OverlayX, "OverlayX"),
    com::propput<&FakeProfile::put_OverlayX>(profile::OverlayX, "OverlayX"),
    com::propget<&FakeProfile::get_OverlayY>(profile::OverlayY, "OverlayY"),
    com::propput<&FakeProfile::put_OverlayY>(profile::OverlayY, "OverlayY"),
    com::propget<&FakeProfile::get_OverlayWidth>(profile::OverlayWidth, "OverlayWidth"),
    com::propput<&FakeProfile::put_OverlayWidth>(profile::OverlayWidth, "OverlayWidth"),
    com::propget<&FakeProfile::get_OverlayHeight>(profile::OverlayHeight, "OverlayHeight"),
    com::propput<&FakeProfile::put_OverlayHeight>(profile::OverlayHeight, "OverlayHeight"),
    com::propget<&FakeProfile::get_FormOverlay>(profile::FormOverlay, "FormOverlay"),
    com::propget<&FakeProfile::get_HeaderRows>(profile::HeaderRows, "HeaderRows"),
    com::propput<&FakeProfile::put_HeaderRows>(profile::HeaderRows, "HeaderRows"),
    com::propget<&FakeProfile::get_FooterRows>(profile::FooterRows, "FooterRows"),
    com::propput<&FakeProfile::put_FooterRows>(profile::FooterRows, "FooterRows"),
    com::propget<&PropertyBag::getLong<profile::DateRow>>(profile::DateRow, "DateRow"),
    com::propput<&PropertyBag::putLong<profile::DateRow>>(profile::DateRow, "DateRow"),
    com::propget<&PropertyBag::getLong<profile::DateColumn>>(profile::DateColumn, "DateColumn"),
    com::propput<&PropertyBag::putLong<profile::DateColumn>>(profile::DateColumn, "DateColumn"),
    com::propget<&PropertyBag::getLong<profile::DateLength>>(profile::DateLength, "DateLength"),
    com::propput<&PropertyBag::putLong<profile::DateLength>>(profile::DateLength, "DateLength"),
    com::propget<&PropertyBag::getLong<profile::TimeRow>>(profile::TimeRow, "TimeRow"),
    com::propput<&PropertyBag::putLong<profile::TimeRow>>(profile::TimeRow, "TimeRow"),
    com::propget<&PropertyBag::getLong<profile::TimeColumn>>(profile::TimeColumn, "TimeColumn"),
    com::propput<&PropertyBag::putLong<profile::TimeColumn>>(profile::TimeColumn, "TimeColumn"),
    com::propget<&PropertyBag::getLong<profile::TimeLength>>(profile::TimeLength, "TimeLength"),
    com::propput<&PropertyBag::putLong<profile::TimeLength>>(profile::TimeLength, "TimeLength"),
    com::method<&PropertyBag::first<0>, com::retval>(profile::GetFirstReportIdentifier,
                                                     "GetFirstReportIdentifier"),
    com::method<&PropertyBag::next<0>, com::retval>(profile::GetNextReportIdentifier,
                                                    "GetNextReportIdentifier"),
    com::method<&PropertyBag::first<1>, com::retval>(profile::GetFirstIndexDefinition,
                                                     "GetFirstIndexDefinition"),
    com::method<&PropertyBag::next<1>, com::retval>(profile::GetNextIndexDefinition,
                                                    "GetNextIndexDefinition"))

QV_DISPATCH_TABLE(
    FakeTemplate,
    com::propget<&FakeTemplate::get_HeaderRows>(exporttemplate::HeaderRows, "HeaderRows"),
    com::propput<&FakeTemplate::put_HeaderRows>(exporttemplate::HeaderRows, "HeaderRows"),
    com::propget<&FakeTemplate::get_FooterRows>(exporttemplate::FooterRows, "FooterRows"),
    com::propput<&FakeTemplate::put_FooterRows>(exporttemplate::FooterRows, "FooterRows"),
    com::propget<&PropertyBag::getText<exporttemplate::Description>>(exporttemplate::Description,
                                                                     "Description"),
    com::propput<&PropertyBag::putText<exporttemplate::Description>>(exporttemplate::Description,
                                                                     "Description"),
    com::propget<&PropertyBag::getText<exporttemplate::FlagQuote>>(exporttemplate::FlagQuote,
                                                                   "FlagQuote"),
    com::propget<&PropertyBag::getText<exporttemplate::QuoteChar>>(exporttemplate::QuoteChar,
                                                                   "QuoteChar"),
    com::propget<&PropertyBag::getText<exporttemplate::SepChar>>(exporttemplate::SepChar,
                                                                 "SepChar"),
    com::propget<&PropertyBag::getText<exporttemplate::FlagCollapseData>>(
        exporttemplate::FlagCollapseData, "FlagCollapseData"),
    com::propget<&PropertyBag::getLong<exporttemplate::ExportHeadings>>(
        exporttemplate::ExportHeadings, "ExportHeadings"),
    com::method<&PropertyBag::first<0>, com::retval>(exporttemplate::GetFirstExportField,
                                                     "GetFirstExportField"),
    com::method<&PropertyBag::next<0>, com::retval>(exporttemplate::GetNextExportField,
                                                    "GetNextExportField"))

QV_DISPATCH_TABLE(FakeReportId,
                  com::propget<&PropertyBag::getText<reportid::IDName>>(reportid::IDName, "IDName"),
                  com::propput<&PropertyBag::putText<reportid::IDName>>(reportid::IDName, "IDName"),
                  com::propget<&PropertyBag::getLong<reportid::Row>>(reportid::Row, "Row"),
                  com::propput<&PropertyBag::putLong<reportid::Row>>(reportid::Row, "Row"),
                  com::propget<&PropertyBag::getLong<reportid::Column>>(reportid::Column, "Column"),
                  com::propput<&PropertyBag::putLong<reportid::Column>>(reportid::Column, "Column"),
                  com::propget<&PropertyBag::getLong<reportid::Length>>(reportid::Length, "Length"),
                  com::propput<&PropertyBag::putLong<reportid::Length>>(reportid::Length, "Length"))

QV_DISPATCH_TABLE(FakeProfileIndexDef,
                  com::propget<&PropertyBag::getText<indexdef::Name>>(indexdef::Name, "Name"),
                  com::propput<&PropertyBag::putText<indexdef::Name>>(indexdef::Name, "Name"),
                  com::propget<&PropertyBag::getText<indexdef::Type>>(indexdef::Type, "Type"),
                  com::propput<&PropertyBag::putText<indexdef::Type>>(indexdef::Type, "Type"),
                  com::method<&PropertyBag::first<0>, com::retval>(indexdef::GetFirstIndexField,
                                                                   "GetFirstIndexField"),
                  com::method<&PropertyBag::next<0>, com::retval>(indexdef::GetNextIndexField,
                                                                  "GetNextIndexField"),
                  com::method<&PropertyBag::first<1>, com::retval>(indexdef::GetFirstTestField,
                                                                   "GetFirstTestField"),
                  com::method<&PropertyBag::next<1>, com::retval>(indexdef::GetNextTestField,
                                                                  "GetNextTestField"))

QV_DISPATCH_TABLE(FakeProfileIndexFld,
                  com::propget<&PropertyBag::getLong<indexfld::Column>>(indexfld::Column, "Column"),
                  com::propput<&PropertyBag::putLong<indexfld::Column>>(indexfld::Column, "Column"),
                  com::propget<&PropertyBag::getLong<indexfld::Length>>(indexfld::Length, "Length"),
                  com::propput<&PropertyBag::putLong<indexfld::Length>>(indexfld::Length, "Length"),
                  com::propget<&PropertyBag::getLong<indexfld::Line>>(indexfld::Line, "Line"),
                  com::propput<&PropertyBag::putLong<indexfld::Line>>(indexfld::Line, "Line"),
                  com::propget<&PropertyBag::getText<indexfld::Name>>(indexfld::Name, "Name"),
                  com::propput<&PropertyBag::putText<indexfld::Name>>(indexfld::Name, "Name"),
                  com::propget<&PropertyBag::getLong<indexfld::Type>>(indexfld::Type, "Type"),
                  com::propget<&PropertyBag::getText<indexfld::Level>>(indexfld::Level, "Level"),
                  com::propput<&PropertyBag::putText<indexfld::Level>>(indexfld::Level, "Level"))

QV_DISPATCH_TABLE(
    FakeTestFld,
    com::propget<&PropertyBag::getText<testfld::TrueTest>>(testfld::TrueTest, "TrueTest"),
    com::propget<&PropertyBag::getText<testfld::Literal>>(testfld::Literal, "Literal"),
    com::propget<&PropertyBag::getLong<testfld::Line>>(testfld::Line, "Line"),
    com::propput<&PropertyBag::putLong<testfld::Line>>(testfld::Line, "Line"),
    com::propget<&PropertyBag::getLong<testfld::Column>>(testfld::Column, "Column"),
    com::propput<&PropertyBag::putLong<testfld::Column>>(testfld::Column, "Column"),
    com::propget<&PropertyBag::getLong<testfld::Length>>(testfld::Length, "Length"),
    com::propput<&PropertyBag::putLong<testfld::Length>>(testfld::Length, "Length"),
    com::propget<&PropertyBag::getLong<testfld::TestType>>(testfld::TestType, "TestType"),
    com::propget<&PropertyBag::getText<testfld::Frequency>>(testfld::Frequency, "Frequency"),
    com::propput<&PropertyBag::putText<testfld::Frequency>>(testfld::Frequency, "Frequency"),
    com::propget<&PropertyBag::getText<testfld::Name>>(testfld::Name, "Name"),
    com::propput<&PropertyBag::putText<testfld::Name>>(testfld::Name, "Name"))

QV_DISPATCH_TABLE(
    FakeExportField,
    com::propget<&PropertyBag::getLong<exportfield::FieldNumber>>(exportfield::FieldNumber,
                                                                  "FieldNumber"),
    com::propget<&PropertyBag::getText<exportfield::ColumnName>>(exportfield::ColumnName,
                                                                 "ColumnName"),
    com::propput<&PropertyBag::putText<exportfield::ColumnName>>(exportfield::ColumnName,
                                                                 "ColumnName"),
    com::propget<&PropertyBag::getText<exportfield::FieldLevel>>(exportfield::FieldLevel,
                                                                 "FieldLevel"),
    com::propput<&PropertyBag::putText<exportfield::FieldLevel>>(exportfield::FieldLevel,
                                                                 "FieldLevel"),
    com::propget<&PropertyBag::getText<exportfield::FlagRepeatData>>(exportfield::FlagRepeatData,
                                                                     "FlagRepeatData"),
    com::propget<&PropertyBag::getLong<exportfield::Line>>(exportfield::Line, "Line"),
    com::propput<&PropertyBag::putLong<exportfield::Line>>(exportfield::Line, "Line"),
    com::propget<&PropertyBag::getLong<exportfield::Column>>(exportfield::Column, "Column"),
    com::propput<&PropertyBag::putLong<exportfield::Column>>(exportfield::Column, "Column"),
    com::propget<&PropertyBag::getLong<exportfield::Width>>(exportfield::Width, "Width"),
    com::propput<&PropertyBag::putLong<exportfield::Width>>(exportfield::Width, "Width"),
    com::method<&PropertyBag::first<0>, com::retval>(exportfield::GetFirstTestField,
                                                     "GetFirstTestField"),
    com::method<&PropertyBag::next<0>, com::retval>(exportfield::GetNextTestField,
                                                    "GetNextTestField"))

QV_DISPATCH_TABLE(
    FakeExportTestField,
    com::propget<&PropertyBag::getText<exporttest::FieldName>>(exporttest::FieldName, "FieldName"),
    com::propput<&PropertyBag::putText<exporttest::FieldName>>(exporttest::FieldName, "FieldName"),
    com::propget<&PropertyBag::getText<exporttest::TestForTrue>>(exporttest::TestForTrue,
                                                                 "TestForTrue"),
    com::propget<&PropertyBag::getText<exporttest::TestValue>>(exporttest::TestValue, "TestValue"),
    com::propget<&PropertyBag::getText<exporttest::FieldLevel>>(exporttest::FieldLevel,
                                                                "FieldLevel"),
    com::propput<&PropertyBag::putText<exporttest::FieldLevel>>(exporttest::FieldLevel,
                                                                "FieldLevel"),
    com::propget<&PropertyBag::getLong<exporttest::TestType>>(exporttest::TestType, "TestType"),
    com::propget<&PropertyBag::getLong<exporttest::Line>>(exporttest::Line, "Line"),
    com::propput<&PropertyBag::putLong<exporttest::Line>>(exporttest::Line, "Line"),
    com::propget<&PropertyBag::getLong<exporttest::Column>>(exporttest::Column, "Column"),
    com::propput<&PropertyBag::putLong<exporttest::Column>>(exporttest::Column, "Column"),
    com::propget<&PropertyBag::getLong<exporttest::Width>>(exporttest::Width, "Width"),
    com::propput<&PropertyBag::putLong<exporttest::Width>>(exporttest::Width, "Width"))

} // namespace lens::fake
