/*
 * Draws the fields of a report profile over a page as outlines, hatches and redrawn text, and
 * finds the frame under a point. BuildProfileFrames walks the profile object and makes the frames;
 * an index definition becomes one group that builds the frames of its parts. FrameRect turns
 * places into pixels using the font selected in the device context, so that font has to be
 * selected before drawing or hit testing. The line checks read values through PageLines and pass
 * them to the tests of FieldChecks.
 */
#include "lens/FieldFrames.h"
#include "lens/PageText.h"

#include "lens/GdiOwners.h"
#include "lens/QvLinkDispids.h"

#include "platform/com/Bstr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <array>

namespace lens {

namespace {

// FrameRect and DrawTextPass both add this to the column's offset; redrawn text lands in its frame
// only while they agree.
constexpr std::int64_t kTextMargin = 5;
// Frames are drawn into a page bitmap at most this wide.
constexpr std::int64_t kWidestPage = 16384;

com::ComPtr<com::IDispatch> dispatchOf(const com::Variant& value)
{
    com::Variant copy(value);
    if (win::FAILED(copy.changeType(com::VT_DISPATCH)) || !copy.pdispVal) return {};
    return com::ComPtr<com::IDispatch>(copy.pdispVal);
}

} // namespace

void putText(const com::DispatchDriver& object, com::DISPID member, std::u16string_view text)
{
    if (object) (void)object.put(member, text);
}

void putLong(const com::DispatchDriver& object, com::DISPID member, std::int32_t value)
{
    if (object) (void)object.put(member, value);
}

std::u16string readTextOf(const com::DispatchDriver& object, com::DISPID member)
{
    if (!object) return {};
    auto result = object.get<std::u16string>(member);
    return result.ok() ? std::move(result.value) : std::u16string();
}

std::int32_t readLongOf(const com::DispatchDriver& object, com::DISPID member)
{
    if (!object) return 0;
    const auto result = object.get<std::int32_t>(member);
    // A failed read gives 0, which BuildProfileFrames takes as a date or time without a row.
    return result.ok() ? result.value : 0;
}

// Calls first once, then next, until a call fails or returns something other than 0. An item that
// is no object is skipped without ending the walk. The pointer is held here only during the
// callback, so one that keeps it needs its own reference.
void walkObjects(const com::DispatchDriver& owner, com::DISPID first, com::DISPID next,
                 const std::function<void(com::IDispatch*)>& each)
{
    if (!owner) return;
    com::Variant item;
    auto status = owner.call<std::int32_t>(first, &item);
    while (status.ok() && status.value == 0) {
        if (const auto object = dispatchOf(item)) each(object.get());
        item.clear();
        status = owner.call<std::int32_t>(next, &item);
    }
}

int levelOfText(std::u16string_view text)
{
    // Only the first character counts, in either case; empty or other text gives 0, which is
    // neither level.
    if (text.empty()) return 0;
    if (text.front() == u'P' || text.front() == u'p') return 1;
    if (text.front() == u'D' || text.front() == u'd') return 2;
    return 0;
}

FrameCell frameCellOf(gdi::HDC dc)
{
    gdi::TEXTMETRIC tm;
    if (!dc || !gdi::GetTextMetrics(dc, tm)) return {};
    // Both sizes are kept at 1 or more because DrawHatch divides by them and steps by them.
    return {std::max<int>(1, tm.tmAveCharWidth), std::max<int>(1, tm.tmHeight)};
}

// ---------------------------------------------------------------- line starts

std::vector<std::size_t> LineStartsOf(std::u16string_view page)
{
    std::vector<std::size_t> starts;
    if (page.empty()) return starts;
    for (std::size_t start = 0; start != std::u16string_view::npos;
         start = nextLineStart(page, start))
        starts.push_back(start);
    return starts;
}

// Uses the document's list of line starts when it offers one, else scans the page. In the second
// case starts_ points into this same object, so it has to stay where it was built; in the first
// the document's list has to outlive it.
PageLines::PageLines(const FrameDocument& document, std::u16string_view page)
    : starts_(document.FrameLineStarts(page))
{
    if (!starts_) {
        own_ = LineStartsOf(page);
        starts_ = &own_;
    }
}

std::optional<std::size_t> PageLines::Start(std::int64_t line) const
{
    if (line < 1 || line > static_cast<std::int64_t>(starts_->size())) return std::nullopt;
    return (*starts_)[static_cast<std::size_t>(line - 1)];
}

// ---------------------------------------------------------------- the base frame

std::u16string CFieldFrame::ValueAtLine(std::u16string_view page, std::int64_t line) const
{
    // The qualifier is needed because the plain name would find the member functions. This form
    // walks from the top of the page on each call; the one taking PageLines looks the start up.
    return lens::ValueAtLine(page, line, Place());
}

std::u16string CFieldFrame::ValueAtLine(std::u16string_view page, const PageLines& lines,
                                        std::int64_t line) const
{
    const auto start = lines.Start(line);
    return start ? ValueAtLineStart(page, *start, Place()) : std::u16string();
}

std::u16string CFieldFrame::ValueInLine(std::u16string_view page, std::size_t lineStart) const
{
    return lens::ValueInLine(page, lineStart, Place());
}

// Server values can place a frame anywhere: the rectangle is worked out in 64 bits and
// kept within a cell of the largest page, so no product overflows and a hatch never walks
// more cells than a page has.
gdi::RECT CFieldFrame::FrameRect(gdi::HDC dc, std::optional<LineRange> range) const
{
    const FrameCell cell = frameCellOf(dc);
    const std::int64_t w = cell.width;
    const std::int64_t h = cell.height;
    const std::int64_t length =
        std::clamp<std::int64_t>(Length(), -kMaxFieldLength, kMaxFieldLength);
    const std::int64_t column = std::clamp<std::int64_t>(Column(), -kWidestPage, kWidestPage);
    const std::int64_t left = (column - 1) * w + kTextMargin;
    const std::int64_t right = left + length * w;
    const std::int64_t first = range ? range->first : FirstLine();
    const std::int64_t last = range ? range->last : LastLine();
    const std::int64_t lines = std::max(1, document_.FrameLineCount());
    const auto clampX = [&](std::int64_t x) {
        return static_cast<int>(std::clamp<std::int64_t>(x, -w, kWidestPage + w));
    };
    const auto clampRow = [&](std::int64_t row) {
        return std::clamp<std::int64_t>(row, -1, lines + 2);
    };
    return {clampX(left), static_cast<int>((clampRow(first) - 1) * h), clampX(right),
            static_cast<int>(clampRow(last) * h)};
}

gdi::RECT CInsetFrame::FrameRect(gdi::HDC dc, std::optional<LineRange> range) const
{
    gdi::RECT r = CFieldFrame::FrameRect(dc, range);
    ++r.left;
    ++r.top;
    --r.right;
    --r.bottom;
    return r;
}

void CFieldFrame::DrawOutline(gdi::HDC dc, std::optional<LineRange> range,
                              gdi::COLORREF colour) const
{
    const gdi::RECT r = FrameRect(dc, range);
    if (colour == kDefaultColour) colour = FrameColour();
    const OwnedObject pen(gdi::CreatePen(gdi::PS_SOLID, PenWidth(), colour));
    // Declared after the pen so that it is destroyed first: a GDI pen must not be deleted while it
    // is still selected.
    const SelectionScope selected(dc, pen.get());
    gdi::MoveToEx(dc, r.left, r.top, nullptr);
    gdi::LineTo(dc, r.right, r.top);
    gdi::LineTo(dc, r.right, r.bottom);
    gdi::LineTo(dc, r.left, r.bottom);
    // LineTo leaves out its end point, so the last side aims one pixel past the corner to close
    // the outline.
    gdi::LineTo(dc, r.left, r.top - 1);
}

// Parallel diagonals one cell apart, each from the top or right edge to the left or
// bottom edge.
void CFieldFrame::DrawHatch(gdi::HDC dc, std::optional<LineRange> range, gdi::COLORREF colour) const
{
    const FrameCell cell = frameCellOf(dc);
    const std::int64_t w = cell.width;
    const std::int64_t h = cell.height;
    const gdi::RECT rect = FrameRect(dc, range);
    const std::int64_t left = rect.left;
    const std::int64_t top = rect.top;
    const std::int64_t right = rect.right;
    const std::int64_t bottom = rect.bottom;
    if (colour == kDefaultColour) colour = kHatchColour;
    const OwnedObject pen(gdi::CreatePen(gdi::PS_SOLID, 1, colour));
    const SelectionScope selected(dc, pen.get());
    const auto line = [dc](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
        gdi::MoveToEx(dc, static_cast<int>(x1), static_cast<int>(y1), nullptr);
        gdi::LineTo(dc, static_cast<int>(x2), static_cast<int>(y2));
    };
    // The first loop joins the top edge to the left edge until one of them is used up. With 8 by
    // 16 cells and a rectangle 24 wide and 32 high at 0, 0 it draws (8, 0) to (0, 16) and (16, 0)
    // to (0, 32), then stops with xt 24 and yl 48.
    std::int64_t xt = left + w;
    std::int64_t yl = top + h;
    while (xt <= right && yl <= bottom) {
        line(xt, top, left, yl);
        xt += w;
        yl += h;
    }
    std::int64_t xb = left;
    if (yl > bottom) {
        // The left edge ran out, so diagonals now end on the bottom edge. The overshoot of yl
        // becomes a distance along it: (48 - 32) * 8 / 16 = 8, giving the line (24, 0) to (8, 32).
        xb = left + (yl - bottom) * w / h;
        while (xt <= right) {
            line(xt, top, xb, bottom);
            xt += w;
            xb += w;
        }
    }
    // The same conversion for the right edge, which xt has passed: in the example (32 - 24) * 16 /
    // 8 = 16 is where the next diagonal starts.
    std::int64_t yr = top + (xt - right) * h / w;
    if (yl <= bottom) {
        while (yl <= bottom) {
            line(right, yr, left, yl);
            yl += h;
            yr += h;
        }
        // The loop moved yl past the bottom, so the first end point on that edge is worked out
        // only now.
        xb = left + (yl - bottom) * w / h;
    }
    // What remains is the bottom right corner. The example draws (24, 16) to (16, 32) and stops,
    // as both ends have then reached the corner.
    while (xb < right && yr < bottom) {
        line(right, yr, xb, bottom);
        xb += w;
        yr += h;
    }
}

// The characters under the frame drawn again: over the page in the highlight colours, else
// without a background, so that they never cover another frame's outline or hatch.
void CFieldFrame::DrawTextPass(gdi::HDC dc, std::u16string_view page) const
{
    const std::int64_t n = std::min(Length(), kMaxFieldLength);
    const std::int64_t c = Column();
    if (n <= 0 || c <= 0) return;
    const FrameCell cell = frameCellOf(dc);
    const bool highlighted = IsHighlighted();
    const int previousMode = gdi::SetBkMode(dc, highlighted ? gdi::OPAQUE : gdi::TRANSPARENT);
    gdi::COLORREF previousBack = 0;
    gdi::COLORREF previousText = 0;
    if (highlighted) {
        previousBack = gdi::SetBkColor(dc, FrameColour());
        previousText = gdi::SetTextColor(dc, HighlightTextColour());
    }
    // Lines outside the page, the frame or the part being drawn are left out; when nothing
    // remains, last is below first and the loop does not run.
    const auto [firstDrawn, lastDrawn] = document_.FrameLinesDrawn();
    const std::int64_t first = std::max<std::int64_t>({1, FirstLine(), firstDrawn});
    const std::int64_t last =
        std::min<std::int64_t>({LastLine(), document_.FrameLineCount(), lastDrawn});
    const std::int64_t x = std::min((c - 1) * cell.width + kTextMargin, kWidestPage);
    const PageLines lines(document_, page);
    // One drawing for all the lines: a long page printed with frames spent most of its time
    // starting a drawing for each line of each frame.
    std::vector<gdi::PolyText> texts;
    texts.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, last - first + 1)));
    for (std::int64_t line = first; line <= last; ++line) {
        std::u16string text = ValueAtLine(page, lines, line);
        // Cuts or pads to the field's width, so the highlight covers the whole field even where
        // the line is short or does not exist.
        text.resize(static_cast<std::size_t>(n), u' ');
        texts.push_back(
            {static_cast<int>(x), static_cast<int>((line - 1) * cell.height), std::move(text)});
    }
    gdi::PolyTextOutW(dc, texts);
    if (highlighted) {
        gdi::SetBkColor(dc, previousBack);
        gdi::SetTextColor(dc, previousText);
        gdi::SetBkMode(dc, gdi::TRANSPARENT);
    } else {
        gdi::SetBkMode(dc, previousMode);
    }
}

void CFieldFrame::Draw(gdi::HDC dc, std::u16string_view page, std::int64_t) const
{
    DrawTextPass(dc, page);
}

const CFieldFrame* CFieldFrame::HitTest(gdi::HDC dc, int x, int y) const
{
    const gdi::RECT r = FrameRect(dc, std::nullopt);
    // The right and bottom edges are outside, so a frame of zero length is never hit.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? this : nullptr;
}

bool CFieldFrame::Matches(const CFieldFrame& other) const
{
    return Name() == other.Name() && Kind() == other.Kind();
}

// ---------------------------------------------------------------- report identifier

CReportIdFrame::CReportIdFrame(const FrameDocument& document, com::IDispatch* reportId)
    : CObjectFrame(document, reportId,
                   {reportid::IDName, reportid::Row, reportid::Column, reportid::Length})
{
}

void CReportIdFrame::Draw(gdi::HDC dc, std::u16string_view page, std::int64_t) const
{
    // Text goes first: highlighted text is drawn opaque and would paint over an outline already
    // there.
    DrawTextPass(dc, page);
    DrawOutline(dc, std::nullopt);
}

// ---------------------------------------------------------------- report date and time

CDateTimeFrame::CDateTimeFrame(const FrameDocument& document, std::u16string name)
    : CFieldFrame(document), name_(std::move(name))
{
}

// which is 0 for the row, 1 for the column and 2 for the length, and indexes the arrays unchecked.
// Any other name gives 0, on which read returns 0 and write does nothing.
com::DISPID CDateTimeFrame::member(int which) const
{
    if (name_ == u"REPORT DATE")
        return std::array<com::DISPID, 3>{profile::DateRow, profile::DateColumn,
                                          profile::DateLength}[static_cast<std::size_t>(which)];
    if (name_ == u"REPORT TIME")
        return std::array<com::DISPID, 3>{profile::TimeRow, profile::TimeColumn,
                                          profile::TimeLength}[static_cast<std::size_t>(which)];
    return 0;
}

std::int64_t CDateTimeFrame::read(int which) const
{
    const com::DISPID id = member(which);
    return id == 0 ? 0 : readLongOf(com::DispatchDriver(document_.FrameProfile()), id);
}

void CDateTimeFrame::write(int which, std::int32_t value)
{
    if (const com::DISPID id = member(which))
        putLong(com::DispatchDriver(document_.FrameProfile()), id, value);
}

std::int64_t CDateTimeFrame::Line() const
{
    return read(0);
}

std::int64_t CDateTimeFrame::Column() const
{
    return read(1);
}

std::int64_t CDateTimeFrame::Length() const
{
    return read(2);
}

void CDateTimeFrame::SetLine(std::int32_t n)
{
    write(0, n);
}

void CDateTimeFrame::SetColumn(std::int32_t n)
{
    write(1, n);
}

void CDateTimeFrame::SetLength(std::int32_t n)
{
    write(2, n);
}

void CDateTimeFrame::Draw(gdi::HDC dc, std::u16string_view page, std::int64_t) const
{
    DrawTextPass(dc, page);
    DrawOutline(dc, std::nullopt);
}

// ---------------------------------------------------------------- index definitions

CIndexDefLayout::CIndexDefLayout(const FrameDocument& document, com::IDispatch* definition)
    : CFrameGroup(document), definition_(definition)
{
    // Index fields come before test fields in frames_. Each part keeps a reference to this group,
    // so the group must outlive its parts and must not move.
    walkObjects(definition_, indexdef::GetFirstIndexField, indexdef::GetNextIndexField,
                [&](com::IDispatch* field) {
                    frames_.push_back(std::make_unique<CIndexFieldFrame>(document, field, *this));
                });
    walkObjects(definition_, indexdef::GetFirstTestField, indexdef::GetNextTestField,
                [&](com::IDispatch* field) {
                    frames_.push_back(std::make_unique<CTestFieldFrame>(document, field, *this));
                });
}

CIndexDefLayout::~CIndexDefLayout() = default;

std::u16string CIndexDefLayout::Name() const
{
    return readTextOf(definition_, indexdef::Name);
}

void CIndexDefLayout::SetName(std::u16string_view name)
{
    putText(definition_, indexdef::Name, name);
}

void CIndexDefLayout::SetDefinitionLevel(int level)
{
    if (level == 2) {
        putText(definition_, indexdef::Type, u"D");
    } else if (level == 1) {
        // While any field or test is still at level 2 the definition stays D, so a field has to
        // store its own new level before it asks for 1.
        const bool anyDetail = std::any_of(frames_.begin(), frames_.end(),
                                           [](const auto& frame) { return frame->Level() == 2; });
        putText(definition_, indexdef::Type, anyDetail ? u"D" : u"P");
    }
}

int CIndexDefLayout::DefinitionLevel() const
{
    return levelOfText(readTextOf(definition_, indexdef::Type));
}

// ---------------------------------------------------------------- index and test fields

CIndexPartFrame::CIndexPartFrame(const FrameDocument& document, com::IDispatch* field,
                                 const PlaceMembers& members, CIndexDefLayout& layout)
    : CObjectFrame(document, field, members), layout_(layout)
{
}

std::int64_t CIndexPartFrame::FirstLine() const
{
    // Level 2 covers the lines between header and footer: 60 lines with 3 header and 2 footer rows
    // give 4 to 58. Any other level stays on the field's own line.
    return Level() == 2 ? document_.FrameHeaderRows() + 1 : Line();
}

std::int64_t CIndexPartFrame::LastLine() const
{
    return Level() == 2 ? std::int64_t{document_.FrameLineCount()} - document_.FrameFooterRows()
                        : FirstLine();
}

CIndexFieldFrame::CIndexFieldFrame(const FrameDocument& document, com::IDispatch* field,
                                   CIndexDefLayout& layout)
    : CIndexPartFrame(document, field,
                      {indexfld::Name, indexfld::Line, indexfld::Column, indexfld::Length}, layout)
{
}

int CIndexFieldFrame::Level() const
{
    return levelOfText(readTextOf(object_, indexfld::Level));
}

void CIndexFieldFrame::SetLevel(int level)
{
    if (level == 1) {
        // The field is written first, since SetDefinitionLevel(1) looks at all the frames and
        // would otherwise still find this one at level 2.
        putText(object_, indexfld::Level, u"P");
        layout_.SetDefinitionLevel(1);
    } else if (level == 2) {
        layout_.SetDefinitionLevel(2);
        putText(object_, indexfld::Level, u"D");
    }
}

gdi::COLORREF CIndexFieldFrame::FrameColour() const
{
    switch (Level()) {
    // A COLORREF holds blue in its high colour byte and red in the low one: level 1 is blue, level
    // 2 green, the rest black.
    case 1: return 0xFF0000;
    case 2: return 0x008000;
    default: return 0x000000;
    }
}

gdi::RECT CIndexFieldFrame::FrameRect(gdi::HDC dc, std::optional<LineRange> range) const
{
    return CFieldFrame::FrameRect(dc, range);
}

bool CIndexFieldFrame::CheckLine(std::u16string_view page, std::int64_t line) const
{
    return CheckLine(page, line, PageLines(document_, page));
}

bool CIndexFieldFrame::CheckLine(std::u16string_view page, std::int64_t line,
                                 const PageLines& lines) const
{
    // At level 1 the value comes from the field's own line and the line asked for is ignored, so
    // the answer is the same for each line.
    const std::u16string value = ValueAtLine(page, lines, Level() == 1 ? Line() : line);
    return IndexFieldValid(readLongOf(object_, indexfld::Type), value);
}

// The field fails on a line where its own check or any test of its definition fails.
void CIndexFieldFrame::Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const
{
    DrawChecked(dc, page, lineCount, [&](std::int64_t line, const PageLines& lines) {
        bool ok = CheckLine(page, line, lines);
        for (const auto& frame : layout_.Frames()) {
            if (!ok) break;
            // The kind is tested before the cast, which checks nothing at run time. A level 1 test
            // reads its own line, so its failure fails the field on every line checked.
            if (frame->Kind() == frame_kind::TestField)
                ok = static_cast<const CTestFieldFrame&>(*frame).CheckLine(page, line, lines);
        }
        return ok;
    });
}

CTestFieldFrame::CTestFieldFrame(const FrameDocument& document, com::IDispatch* field,
                                 CIndexDefLayout& layout)
    : CIndexPartFrame(document, field,
                      {testfld::Name, testfld::Line, testfld::Column, testfld::Length}, layout)
{
}

int CTestFieldFrame::Level() const
{
    return levelOfText(readTextOf(object_, testfld::Frequency));
}

void CTestFieldFrame::SetLevel(int level)
{
    // Unlike an index field, a test never alters the definition: level 2 is ignored unless the
    // definition is already there.
    if (level == 1)
        putText(object_, testfld::Frequency, u"P");
    else if (level == 2 && layout_.DefinitionLevel() == 2)
        putText(object_, testfld::Frequency, u"D");
}

bool CTestFieldFrame::CheckLine(std::u16string_view page, std::int64_t line) const
{
    return CheckLine(page, line, PageLines(document_, page));
}

bool CTestFieldFrame::CheckLine(std::u16string_view page, std::int64_t line,
                                const PageLines& lines) const
{
    const std::u16string value = ValueAtLine(page, lines, Level() == 1 ? Line() : line);
    const bool result = IndexTestResult(readLongOf(object_, testfld::TestType), value,
                                        readTextOf(object_, testfld::Literal), Length());
    // Only an exact u"F" turns the result round; other text, and a failed read, leave it as it is.
    return readTextOf(object_, testfld::TrueTest) == u"F" ? !result : result;
}

void CTestFieldFrame::Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const
{
    DrawChecked(dc, page, lineCount, [&](std::int64_t line, const PageLines& lines) {
        return CheckLine(page, line, lines);
    });
}

// ---------------------------------------------------------------- building

std::vector<std::unique_ptr<CFieldFrame>> BuildProfileFrames(const FrameDocument& document,
                                                             com::IDispatch* profileObject)
{
    std::vector<std::unique_ptr<CFieldFrame>> frames;
    const com::DispatchDriver p(profileObject);
    if (!p) return frames;
    walkObjects(p, profile::GetFirstReportIdentifier, profile::GetNextReportIdentifier,
                [&](com::IDispatch* id) {
                    frames.push_back(std::make_unique<CReportIdFrame>(document, id));
                });
    // A row of 0, or one that cannot be read, means no frame. The row comes from the profile
    // passed in, but the frame reads its place through the document, so both have to be the same
    // profile.
    if (readLongOf(p, profile::DateRow) > 0)
        frames.push_back(std::make_unique<CDateTimeFrame>(document, u"REPORT DATE"));
    if (readLongOf(p, profile::TimeRow) > 0)
        frames.push_back(std::make_unique<CDateTimeFrame>(document, u"REPORT TIME"));
    walkObjects(p, profile::GetFirstIndexDefinition, profile::GetNextIndexDefinition,
                [&](com::IDispatch* definition) {
                    // A definition is one entry in the list; its field and test frames stay inside
                    // the group.
                    frames.push_back(std::make_unique<CIndexDefLayout>(document, definition));
                });
    return frames;
}

} // namespace lens
