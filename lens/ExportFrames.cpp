/*
 * Turns an export template's automation objects into frames drawn over the page, and into the
 * settings and field specs that exported records are built from. The layout walks the template's
 * fields, each field walks its tests, and both kinds of frame keep a reference to their parent,
 * which must outlive them. Lines and columns count from 1 here and from 0 in the objects, so
 * readers add one and setters take it off. A frame draws its text, then its outline, then hatches
 * where its tests fail.
 */
#include "lens/ExportFrames.h"
#include "lens/PageText.h"

#include "lens/QvLinkDispids.h"

#include <algorithm>

namespace lens {

namespace {

// Export fields and tests keep their level as "0" (page) and "1" (detail).
int levelOfFlag(std::u16string_view flag)
{
    if (flag == u"0") return kLevelPage;
    if (flag == u"1") return kLevelDetail;
    return kLevelNone;
}

ExportTest readTest(const com::DispatchDriver& test)
{
    ExportTest held;
    held.name = readTextOf(test, exporttest::FieldName);
    // Widened before the addition, so that the largest 32-bit column cannot overflow when it
    // becomes one-based: a stored 0 is column 1.
    held.place.column = std::int64_t{readLongOf(test, exporttest::Column)} + 1;
    held.place.line = std::int64_t{readLongOf(test, exporttest::Line)} + 1;
    held.place.length = readLongOf(test, exporttest::Width);
    held.level = levelOfFlag(readTextOf(test, exporttest::FieldLevel));
    held.value = readTextOf(test, exporttest::TestValue);
    held.type = readLongOf(test, exporttest::TestType);
    held.forTrue = readTextOf(test, exporttest::TestForTrue) != u"0";
    return held;
}

std::int16_t readShortOf(const com::DispatchDriver& object, com::DISPID member)
{
    // A missing object and a failed read both give 0, which for the layout's rows means no header
    // or footer.
    if (!object) return 0;
    const auto result = object.get<std::int16_t>(member);
    return result.ok() ? result.value : std::int16_t{0};
}

// Export fields and tests count their lines and columns from 0.
void putZeroBased(const com::DispatchDriver& object, com::DISPID member, std::int32_t n)
{
    (void)object.put(member, static_cast<std::int32_t>(std::int64_t{n} - 1));
}

// The detail area of a page for an export frame: below the layout's header rows and above
// its footer rows.
std::int64_t detailFirst(const ExportSettings& settings)
{
    return std::int64_t{settings.headerRows} + 1;
}

std::int64_t detailLast(const FrameDocument& document, const ExportSettings& settings)
{
    // With 66 lines and 2 footer rows the last detail line is 64. Header and footer rows that
    // together fill the page or more give a last line before detailFirst, so callers have to allow
    // for an empty range.
    return std::int64_t{document.FrameLineCount()} - settings.footerRows;
}

} // namespace

// ---------------------------------------------------------------- export test frames

CExportTestFrame::CExportTestFrame(const FrameDocument& document, com::IDispatch* test,
                                   const CExportFieldFrame& field)
    : CInsetFrame(document), object_(test), field_(field), test_(readTest(object_))
{
}

std::u16string CExportTestFrame::Name() const
{
    return readTextOf(object_, exporttest::FieldName);
}

void CExportTestFrame::SetName(std::u16string_view name)
{
    (void)object_.put(exporttest::FieldName, name);
}

void CExportTestFrame::SetLevel(int level)
{
    // Only the two levels that the object's flag can hold are taken; any other leaves both the
    // frame and the object as they were.
    if (level != kLevelPage && level != kLevelDetail) return;
    test_.level = level;
    (void)object_.put(exporttest::FieldLevel, level == kLevelPage ? u"0" : u"1");
}

void CExportTestFrame::SetLine(std::int32_t n)
{
    test_.place.line = n;
    putZeroBased(object_, exporttest::Line, n);
}

void CExportTestFrame::SetColumn(std::int32_t n)
{
    test_.place.column = n;
    putZeroBased(object_, exporttest::Column, n);
}

void CExportTestFrame::SetLength(std::int32_t n)
{
    test_.place.length = n;
    (void)object_.put(exporttest::Width, n);
}

std::int64_t CExportTestFrame::FirstLine() const
{
    // A detail test applies to the whole detail area, so its box runs from the layout's first
    // detail line to its last; at another level it stays on its own line. The rows come from the
    // layout at each call.
    return Level() == kLevelDetail ? detailFirst(field_.Layout().Settings()) : Line();
}

std::int64_t CExportTestFrame::LastLine() const
{
    return Level() == kLevelDetail ? detailLast(document_, field_.Layout().Settings())
                                   : FirstLine();
}

std::u16string CExportTestFrame::ParentName() const
{
    return field_.Name();
}

namespace {

// Hatches, line by line from the layout's first detail line, where `ok` fails for the line
// that starts at the walk's position.
template <class Frame, class Ok>
void hatchByLineStarts(const Frame& frame, const ExportSettings& settings, gdi::HDC dc,
                       std::u16string_view page, std::int64_t lineCount, Ok&& ok)
{
    if (page.empty() || lineCount < 1) return;
    const auto [firstDrawn, lastDrawn] = frame.Document().FrameLinesDrawn();
    // A page-level frame's box is its own line's, drawn or not.
    const bool pageLevel = frame.Level() == kLevelPage;
    const std::int64_t first =
        std::max(std::int64_t{settings.headerRows} + 1, pageLevel ? 1 : firstDrawn);
    const std::int64_t last = std::min(lineCount - settings.footerRows, lastDrawn);
    if (first > last) return;
    // Line starts are found once: a long page's walk from its top for every line, or for
    // every printed sheet, took minutes.
    const PageLines lines(frame.Document(), page);
    const auto start = lines.Start(first);
    if (!start) return;
    std::size_t p = *start;
    // The callback ignores the line number it is given and moves p one line on per call, so it
    // relies on being called once for each line, in order from first. On the page's last line p
    // stays put and the second value of the result is false.
    frame.HatchFailures(dc, first, last, [&](std::int64_t) {
        const bool valid = ok(p);
        const std::size_t next = nextLineStart(page, p);
        if (next != std::u16string_view::npos) p = next;
        return CFieldFrame::LineCheck{valid, next != std::u16string_view::npos};
    });
}

} // namespace

void CExportTestFrame::Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const
{
    DrawTextPass(dc, page);
    DrawOutline(dc, std::nullopt);
    hatchByLineStarts(*this, field_.Layout().Settings(), dc, page, lineCount,
                      [&](std::size_t p) { return Passes(page, p); });
}

// ---------------------------------------------------------------- export field frames

CExportFieldFrame::CExportFieldFrame(const FrameDocument& document, com::IDispatch* field,
                                     const CExportLayout& layout)
    : CFieldFrame(document), object_(field), layout_(layout)
{
    spec_.name = readTextOf(object_, exportfield::ColumnName);
    spec_.place.column = std::int64_t{readLongOf(object_, exportfield::Column)} + 1;
    spec_.place.line = std::int64_t{readLongOf(object_, exportfield::Line)} + 1;
    spec_.place.length = readLongOf(object_, exportfield::Width);
    spec_.level = levelOfFlag(readTextOf(object_, exportfield::FieldLevel));
    const std::u16string repeat = readTextOf(object_, exportfield::FlagRepeatData);
    spec_.repeat = repeat == u"1" || repeat == u"Y";
    spec_.number = ReadDecimal(readTextOf(object_, exportfield::FieldNumber));
    walkObjects(object_, exportfield::GetFirstTestField, exportfield::GetNextTestField,
                [&](com::IDispatch* test) {
                    // The test frame receives this field while it is still being built, so its
                    // constructor may keep the reference but not ask the field for anything.
                    auto frame = std::make_unique<CExportTestFrame>(document, test, *this);
                    // The test named "(none)" is kept apart from the others; if there are several,
                    // the last one wins.
                    if (frame->Test().name == u"(none)") {
                        spec_.typeTest = frame->Test();
                        typeTest_ = std::move(frame);
                    } else {
                        spec_.tests.push_back(frame->Test());
                        tests_.push_back(std::move(frame));
                    }
                });
}

CExportFieldFrame::~CExportFieldFrame() = default;

std::u16string CExportFieldFrame::Name() const
{
    return readTextOf(object_, exportfield::ColumnName);
}

void CExportFieldFrame::SetName(std::u16string_view name)
{
    (void)object_.put(exportfield::ColumnName, name);
}

void CExportFieldFrame::SetLevel(int level)
{
    spec_.level = level;
    (void)object_.put(exportfield::FieldLevel, level == kLevelDetail ? u"1" : u"0");
}

void CExportFieldFrame::SetLine(std::int32_t n)
{
    spec_.place.line = n;
    putZeroBased(object_, exportfield::Line, n);
}

void CExportFieldFrame::SetColumn(std::int32_t n)
{
    spec_.place.column = n;
    putZeroBased(object_, exportfield::Column, n);
}

void CExportFieldFrame::SetLength(std::int32_t n)
{
    spec_.place.length = n;
    (void)object_.put(exportfield::Width, n);
}

gdi::COLORREF CExportFieldFrame::FrameColour() const
{
    // A COLORREF holds blue in its high byte, so 0xFF0000 is blue for page level; detail is green
    // and any other level black.
    switch (Level()) {
    case kLevelPage: return 0xFF0000;
    case kLevelDetail: return 0x008000;
    default: return 0x000000;
    }
}

std::int64_t CExportFieldFrame::FirstLine() const
{
    return Level() == kLevelDetail ? detailFirst(layout_.Settings()) : Line();
}

std::int64_t CExportFieldFrame::LastLine() const
{
    return Level() == kLevelDetail ? detailLast(document_, layout_.Settings()) : FirstLine();
}

std::u16string CExportFieldFrame::ParentName() const
{
    return layout_.Name();
}

void CExportFieldFrame::Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const
{
    DrawTextPass(dc, page);
    DrawOutline(dc, std::nullopt);
    hatchByLineStarts(*this, layout_.Settings(), dc, page, lineCount, [&](std::size_t p) {
        // A line passes when the type test, if there is one, and then each other test accept it;
        // the first failure ends the checks and the line is hatched.
        bool ok = !typeTest_ || typeTest_->Passes(page, p);
        for (const auto& test : tests_) {
            if (!ok) break;
            ok = test->Passes(page, p);
        }
        return ok;
    });
    // The type test is the field's own column type: it is not drawn by itself.
    for (const auto& test : tests_)
        test->Draw(dc, page, lineCount);
}

// ---------------------------------------------------------------- the layout

CExportLayout::CExportLayout(const FrameDocument& document, com::IDispatch* exportTemplate)
    : CFrameGroup(document), template_(exportTemplate)
{
    walkObjects(template_, exporttemplate::GetFirstExportField, exporttemplate::GetNextExportField,
                [&](com::IDispatch* field) {
                    // The settings are read further down, after the fields, so the constructors
                    // run here must not use Settings(); they just keep the reference to the
                    // layout.
                    frames_.push_back(std::make_unique<CExportFieldFrame>(document, field, *this));
                });
    for (const auto& frame : frames_)
        fields_.push_back(frame->Spec());
    settings_.separator = readTextOf(template_, exporttemplate::SepChar);
    settings_.quote = readTextOf(template_, exporttemplate::QuoteChar);
    settings_.quoteMode = ReadDecimal(readTextOf(template_, exporttemplate::FlagQuote));
    // Read as 16-bit numbers, the type in which the document's separator drags write them.
    settings_.headerRows = readShortOf(template_, exporttemplate::HeaderRows);
    settings_.footerRows = readShortOf(template_, exporttemplate::FooterRows);
    settings_.headings = readLongOf(template_, exporttemplate::ExportHeadings) != 0;
    settings_.collapse = readTextOf(template_, exporttemplate::FlagCollapseData) == u"1";
}

CExportLayout::~CExportLayout() = default;

std::u16string CExportLayout::Name() const
{
    // Asked of the template at each call, so a new description shows without building the layout
    // again.
    return readTextOf(template_, exporttemplate::Description);
}

void CExportLayout::SetName(std::u16string_view name)
{
    (void)template_.put(exporttemplate::Description, name);
}

std::u16string CExportLayout::HeadingLine() const
{
    return BuildHeadingLine(settings_, fields_);
}

std::u16string CExportLayout::PageRecords(std::u16string_view page, std::int64_t lineCount) const
{
    return BuildPageRecords(settings_, fields_, page, lineCount);
}

} // namespace lens
