#pragma once
// Field frames: where one field of a report profile or of an export template takes its
// value on the shown page. Each frame wraps the QvLink object that defines the field and
// reads its place from it on every call; the page painting outlines the frames and hatches
// in red the lines on which a field would yield no valid value. The frames are views:
// nothing in the control moves or resizes them.
#include "lens/DrawnOver.h"
#include "lens/FieldChecks.h"

#include "platform/com/ComPtr.h"
#include "platform/com/DispatchDriver.h"
#include "platform/gdi/Types.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lens {

// Field kind codes, which SelectField reports and the painting's switches select by.
namespace frame_kind {
inline constexpr int Base = 1;
inline constexpr int ReportId = 2;
inline constexpr int DateTime = 4;
inline constexpr int IndexField = 8;
inline constexpr int TestField = 22;
inline constexpr int IndexDefinition = 598;
inline constexpr int ExportField = 50;
inline constexpr int ExportTest = 100;
inline constexpr int ExportTemplate = 1298;
} // namespace frame_kind

// What frames need of the document that shows the page.
class FrameDocument {
public:
    virtual ~FrameDocument() = default;
    // Header and footer rows of the profile, else of the template, else 0.
    virtual int FrameHeaderRows() const = 0;
    virtual int FrameFooterRows() const = 0;
    // Lines of the shown page.
    virtual int FrameLineCount() const = 0;
    // The report profile being defined, or null.
    virtual com::IDispatch* FrameProfile() const = 0;
    // Where each line of `page` starts, when `page` is the text the document shows and it
    // keeps them; null makes a frame find them itself.
    virtual const std::vector<std::size_t>* FrameLineStarts(std::u16string_view) const
    {
        return nullptr;
    }
    // The lines the drawing under way shows (a printed sheet shows only its own): frames
    // look at no other line.
    virtual std::pair<std::int64_t, std::int64_t> FrameLinesDrawn() const
    {
        return {1, std::numeric_limits<std::int64_t>::max()};
    }
    // What the drawing under way put over the page's text since it drew it; null where the
    // frames are drawn without the page's text beneath (they then draw every character).
    virtual DrawnOver* FrameDrawnOver() const { return nullptr; }
};

// Where each line of a page starts, found once per drawing (or kept by the document).
class PageLines {
public:
    PageLines(const FrameDocument& document, std::u16string_view page);
    // The start of line `line` (1-based); none past the last line.
    [[nodiscard]] std::optional<std::size_t> Start(std::int64_t line) const;

private:
    std::vector<std::size_t> own_;
    const std::vector<std::size_t>* starts_;
};

// Every line start of `page`, by the line rule of FieldChecks.h.
[[nodiscard]] std::vector<std::size_t> LineStartsOf(std::u16string_view page);

// A line range: first and last line, 1-based.
struct LineRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

inline constexpr gdi::COLORREF kDefaultColour = 0xFFFFFFFFu;
inline constexpr gdi::COLORREF kHatchColour = 0x0000FF;

// Reads a text, a long or a short property; empty or 0 when the object fails.
std::u16string readTextOf(const com::DispatchDriver& object, com::DISPID member);
std::int32_t readLongOf(const com::DispatchDriver& object, com::DISPID member);
// Writes a text or a long property; nothing for a null object, and a failure is dropped.
void putText(const com::DispatchDriver& object, com::DISPID member, std::u16string_view text);
void putLong(const com::DispatchDriver& object, com::DISPID member, std::int32_t value);
// Calls `each` with every object of a GetFirst/GetNext walk until a non-zero status.
void walkObjects(const com::DispatchDriver& owner, com::DISPID first, com::DISPID next,
                 const std::function<void(com::IDispatch*)>& each);
// "P" (or "p") page level 1, "D" (or "d") detail level 2, else 0.
int levelOfText(std::u16string_view text);

class CFieldFrame {
public:
    explicit CFieldFrame(const FrameDocument& document) : document_(document) {}
    virtual ~CFieldFrame() = default;
    CFieldFrame(const CFieldFrame&) = delete;
    CFieldFrame& operator=(const CFieldFrame&) = delete;

    virtual void SetName(std::u16string_view) {}
    virtual std::u16string Name() const { return {}; }
    virtual int Kind() const { return frame_kind::Base; }
    virtual void SetLevel(int) {}
    virtual int Level() const { return 0; }
    virtual void SetLength(std::int32_t) {}
    virtual std::int64_t Length() const { return 0; }
    virtual void SetLine(std::int32_t) {}
    virtual std::int64_t Line() const { return 0; }
    virtual void SetColumn(std::int32_t) {}
    virtual std::int64_t Column() const { return 0; }
    virtual gdi::COLORREF FrameColour() const { return 0x000000; }
    virtual gdi::COLORREF HighlightTextColour() const { return 0xFFFFFF; }
    virtual std::int64_t FirstLine() const { return Line(); }
    virtual std::int64_t LastLine() const { return FirstLine(); }
    virtual int PenWidth() const { return 2; }
    virtual void SetHighlighted(bool on) { highlighted_ = on; }
    virtual bool IsHighlighted() const { return highlighted_; }
    virtual void DrawOutline(gdi::HDC dc, std::optional<LineRange> range,
                             gdi::COLORREF colour = kDefaultColour) const;
    // Draws the page text under the frame.
    virtual void Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const;
    virtual void DrawHatch(gdi::HDC dc, std::optional<LineRange> range,
                           gdi::COLORREF colour = kDefaultColour) const;
    virtual const CFieldFrame* HitTest(gdi::HDC dc, int x, int y) const;
    virtual bool Matches(const CFieldFrame& other) const;
    virtual std::u16string ParentName() const { return {}; }
    virtual gdi::RECT FrameRect(gdi::HDC dc, std::optional<LineRange> range) const;

    FieldPlace Place() const { return {Line(), Column(), Length()}; }
    std::u16string ValueAtLine(std::u16string_view page, std::int64_t line) const;
    std::u16string ValueAtLine(std::u16string_view page, const PageLines& lines,
                               std::int64_t line) const;
    std::u16string ValueInLine(std::u16string_view page, std::size_t lineStart) const;

    struct LineCheck {
        bool valid = true;
        bool more = true; // false: the page has no line after this one
    };
    // Hatches each run of consecutive lines from `first` to `last` on which `ok` fails;
    // a page-level frame looks at the first line only and hatches its own box.
    template <class Ok>
    void HatchFailures(gdi::HDC dc, std::int64_t first, std::int64_t last, Ok&& ok) const;

    const FrameDocument& Document() const { return document_; }

protected:
    // Draws the page's characters under the frame, in the highlight colours when on.
    void DrawTextPass(gdi::HDC dc, std::u16string_view page) const;
    const FrameDocument& document_;

private:
    bool highlighted_ = false;
};

// A frame drawn one pixel inside its place.
class CInsetFrame : public CFieldFrame {
public:
    using CFieldFrame::CFieldFrame;
    gdi::RECT FrameRect(gdi::HDC dc, std::optional<LineRange> range) const override;
};

// The members of a QvLink object that hold a frame's name and place.
struct PlaceMembers {
    com::DISPID name = 0;
    com::DISPID line = 0;
    com::DISPID column = 0;
    com::DISPID length = 0;
};

// A frame whose name and place are properties of the QvLink object it wraps, read and
// written on every call.
template <class Base> class CObjectFrame : public Base {
public:
    CObjectFrame(const FrameDocument& document, com::IDispatch* object, const PlaceMembers& members)
        : Base(document), object_(object), members_(members)
    {
    }
    std::u16string Name() const override { return readTextOf(object_, members_.name); }
    void SetName(std::u16string_view name) override { putText(object_, members_.name, name); }
    std::int64_t Line() const override { return readLongOf(object_, members_.line); }
    std::int64_t Column() const override { return readLongOf(object_, members_.column); }
    std::int64_t Length() const override { return readLongOf(object_, members_.length); }
    void SetLine(std::int32_t n) override { putLong(object_, members_.line, n); }
    void SetColumn(std::int32_t n) override { putLong(object_, members_.column, n); }
    void SetLength(std::int32_t n) override { putLong(object_, members_.length, n); }

protected:
    com::DispatchDriver object_;

private:
    PlaceMembers members_;
};

// A frame that stands for a group of frames: it draws them in order, and a point hits the
// first of them that it falls in.
template <class Frame> class CFrameGroup : public CFieldFrame {
public:
    using CFieldFrame::CFieldFrame;
    void Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const override
    {
        for (const auto& frame : frames_)
            frame->Draw(dc, page, lineCount);
    }
    const CFieldFrame* HitTest(gdi::HDC dc, int x, int y) const override
    {
        for (const auto& frame : frames_)
            if (const CFieldFrame* hit = frame->HitTest(dc, x, y)) return hit;
        return nullptr;
    }

protected:
    std::vector<std::unique_ptr<Frame>> frames_;
};

// A report identifier of the profile.
class CReportIdFrame final : public CObjectFrame<CFieldFrame> {
public:
    CReportIdFrame(const FrameDocument& document, com::IDispatch* reportId);
    int Kind() const override { return frame_kind::ReportId; }
    int Level() const override { return 1; }
    gdi::COLORREF FrameColour() const override { return 0x800000; }
    void Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const override;
};

// The profile's report date or report time.
class CDateTimeFrame final : public CFieldFrame {
public:
    CDateTimeFrame(const FrameDocument& document, std::u16string name);
    int Kind() const override { return frame_kind::DateTime; }
    std::u16string Name() const override { return name_; }
    void SetName(std::u16string_view name) override { name_ = name; }
    int Level() const override { return 1; }
    std::int64_t Line() const override;
    std::int64_t Column() const override;
    std::int64_t Length() const override;
    void SetLine(std::int32_t n) override;
    void SetColumn(std::int32_t n) override;
    void SetLength(std::int32_t n) override;
    gdi::COLORREF FrameColour() const override { return 0xFFFF00; }
    gdi::COLORREF HighlightTextColour() const override { return 0x000000; }
    void Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const override;

private:
    // The profile member for row (0), column (1) or length (2), or 0 for another name.
    com::DISPID member(int which) const;
    std::int64_t read(int which) const;
    void write(int which, std::int32_t value);
    std::u16string name_;
};

// One index definition of the profile: its index field frames, then its test field frames.
class CIndexDefLayout final : public CFrameGroup<CFieldFrame> {
public:
    CIndexDefLayout(const FrameDocument& document, com::IDispatch* definition);
    ~CIndexDefLayout() override;
    int Kind() const override { return frame_kind::IndexDefinition; }
    std::u16string Name() const override;
    void SetName(std::u16string_view name) override;
    void SetDefinitionLevel(int level);
    int DefinitionLevel() const;
    const std::vector<std::unique_ptr<CFieldFrame>>& Frames() const { return frames_; }

private:
    com::DispatchDriver definition_;
};

// A field of an index definition, an index field or a test field. On the page level it
// stands on its own line; on the detail level it spans every line between the header and
// footer rows.
class CIndexPartFrame : public CObjectFrame<CInsetFrame> {
public:
    CIndexPartFrame(const FrameDocument& document, com::IDispatch* field,
                    const PlaceMembers& members, CIndexDefLayout& layout);
    std::int64_t FirstLine() const override;
    std::int64_t LastLine() const override;
    std::u16string ParentName() const override { return layout_.Name(); }

protected:
    // Draws the text and outline, then hatches the lines between the header and footer rows
    // on which `ok(line)` fails.
    template <class Ok>
    void DrawChecked(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount, Ok&& ok) const;

    CIndexDefLayout& layout_;
};

class CIndexFieldFrame final : public CIndexPartFrame {
public:
    CIndexFieldFrame(const FrameDocument& document, com::IDispatch* field, CIndexDefLayout& layout);
    int Kind() const override { return frame_kind::IndexField; }
    int Level() const override;
    void SetLevel(int level) override;
    gdi::COLORREF FrameColour() const override;
    // An index field frame sits on the plain rectangle, outside its test frames.
    gdi::RECT FrameRect(gdi::HDC dc, std::optional<LineRange> range) const override;
    void Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const override;
    // Whether the field's value on line `line` is valid for its type.
    [[nodiscard]] bool CheckLine(std::u16string_view page, std::int64_t line) const;
    [[nodiscard]] bool CheckLine(std::u16string_view page, std::int64_t line,
                                 const PageLines& lines) const;
};

class CTestFieldFrame final : public CIndexPartFrame {
public:
    CTestFieldFrame(const FrameDocument& document, com::IDispatch* field, CIndexDefLayout& layout);
    int Kind() const override { return frame_kind::TestField; }
    int Level() const override;
    void SetLevel(int level) override;
    gdi::COLORREF FrameColour() const override { return 0x00FFFF; }
    gdi::COLORREF HighlightTextColour() const override { return 0x000000; }
    int PenWidth() const override { return 1; }
    void Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const override;
    // The test on line `line`, turned round when the test is for false.
    [[nodiscard]] bool CheckLine(std::u16string_view page, std::int64_t line) const;
    [[nodiscard]] bool CheckLine(std::u16string_view page, std::int64_t line,
                                 const PageLines& lines) const;
};

// The frames of a profile (its identifiers, date and time, index definitions); the export
// layout of a template is added by the document (ExportFrames.h).
std::vector<std::unique_ptr<CFieldFrame>> BuildProfileFrames(const FrameDocument& document,
                                                             com::IDispatch* profile);

// Cell width and line height of a context's font; 1 by 1 without one.
struct FrameCell {
    int width = 1;
    int height = 1;
};
FrameCell frameCellOf(gdi::HDC dc);

// ---- template members ----

template <class Ok>
void CFieldFrame::HatchFailures(gdi::HDC dc, std::int64_t first, std::int64_t last, Ok&& ok) const
{
    const bool pageLevel = Level() == 1;
    std::optional<std::int64_t> runStart;
    std::int64_t visited = first;
    for (std::int64_t line = first; line <= last; ++line) {
        visited = line;
        const LineCheck check = ok(line);
        if (!check.valid && !runStart) runStart = line;
        if (check.valid && runStart) {
            DrawHatch(dc, LineRange{*runStart, line - 1});
            runStart.reset();
        }
        if (pageLevel || !check.more) break;
    }
    if (!runStart) return;
    if (pageLevel)
        DrawHatch(dc, std::nullopt);
    else
        DrawHatch(dc, LineRange{*runStart, visited});
}

template <class Ok>
void CIndexPartFrame::DrawChecked(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount,
                                  Ok&& ok) const
{
    DrawTextPass(dc, page);
    DrawOutline(dc, std::nullopt);
    if (page.empty() || lineCount < 1) return;
    const auto [firstDrawn, lastDrawn] = document_.FrameLinesDrawn();
    // A page-level frame's box is its own line's, drawn or not.
    const bool pageLevel = Level() == 1;
    const std::int64_t first =
        std::max(std::int64_t{document_.FrameHeaderRows()} + 1, pageLevel ? 1 : firstDrawn);
    const std::int64_t last = std::min(lineCount - document_.FrameFooterRows(), lastDrawn);
    if (first > last) return;
    const PageLines lines(document_, page);
    HatchFailures(dc, first, last, [&](std::int64_t line) {
        return LineCheck{ok(line, lines), true};
    });
}

} // namespace lens
