// Field frames drawn on a recording context: hatch runs over consecutive failing lines, a
// test turned round by its true-test flag, an index field hatched where any test of its
// definition fails, page-level boxes, export fields with their tests; the frame list a
// profile gives, hit tests, and frame geometry from hostile server values.
#include "lens/FieldFrames.h"
#include "lens/ExportFrames.h"
#include "lens/PageText.h"
#include "lens/tests/FieldFrameBuilders.h"

#include "platform/gdi/Document.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/Text.h"

#include "testing/QtApp.h"

#include <gtest/gtest.h>

#include <set>

namespace lens {
namespace {

using test::indexDefinition;
using test::indexField;
using test::testField;

struct PageDocument : FrameDocument {
    int header = 0;
    int footer = 0;
    int lines = 0;
    com::IDispatch* profile = nullptr;
    int FrameHeaderRows() const override { return header; }
    int FrameFooterRows() const override { return footer; }
    int FrameLineCount() const override { return lines; }
    com::IDispatch* FrameProfile() const override { return profile; }
    // Kept where the page's text was drawn beneath the frames (drawPageText).
    bool withPageText = false;
    mutable DrawnOver drawnOver;
    DrawnOver* FrameDrawnOver() const override { return withPageText ? &drawnOver : nullptr; }
};

// A page of a recording context to draw frames on.
class Canvas {
public:
    Canvas() : dc_(gdi::createRecordingDC())
    {
        qvtest::qtApp();
        gdi::StartDoc(dc_, gdi::DOCINFO{"frames", ""});
        gdi::StartPage(dc_);
        // A large cell keeps the one-pixel hatch lines clear of the page's characters.
        gdi::LOGFONT font;
        font.lfFaceName = "Courier New";
        font.lfHeight = -28;
        font.lfPitchAndFamily = gdi::FIXED_PITCH;
        font_ = gdi::CreateFontIndirect(font);
        previous_ = gdi::SelectObject(dc_, font_);
        cell_ = frameCellOf(dc_);
    }
    ~Canvas()
    {
        gdi::SelectObject(dc_, previous_);
        gdi::DeleteObject(font_);
        gdi::DeleteDC(dc_);
    }
    gdi::HDC dc() const { return dc_; }
    const QImage& image() const { return gdi::recordingContext(dc_)->pages().back(); }
    FrameCell cell() const { return cell_; }

    // The lines on which red hatching shows between the two columns (1-based, inclusive).
    std::set<int> hatchedLines(int firstColumn, int lastColumn, int lines) const
    {
        std::set<int> hatched;
        const QImage& page = image();
        const int left = (firstColumn - 1) * cell_.width + 5 + 2;
        const int right = lastColumn * cell_.width + 5 - 2;
        for (int line = 1; line <= lines; ++line) {
            for (int y = (line - 1) * cell_.height + 2; y < line * cell_.height - 2; ++y) {
                for (int x = left; x < right; ++x) {
                    const QColor c = page.pixelColor(x, y);
                    if (c.red() > 200 && c.green() < 80 && c.blue() < 80) hatched.insert(line);
                }
            }
        }
        return hatched;
    }

    // The page's rows as the control draws them, beneath any frame.
    void drawPageText(std::u16string_view page) const
    {
        const int previous = gdi::SetBkMode(dc_, gdi::TRANSPARENT);
        forEachRow(page, [&](int row, std::u16string_view line) {
            if (!line.empty()) gdi::TextOutW(dc_, 5, row * cell_.height, line);
        });
        gdi::SetBkMode(dc_, previous);
    }

    // The cells of columns `first` to `last` of line `line` (1-based).
    QRect cells(int line, int first, int last) const
    {
        return QRect((first - 1) * cell_.width + 5, (line - 1) * cell_.height,
                     (last - first + 1) * cell_.width, cell_.height);
    }

private:
    gdi::HDC dc_;
    gdi::HGDIOBJ font_ = 0;
    gdi::HGDIOBJ previous_ = 0;
    FrameCell cell_;
};

const std::u16string kPage = u"HEADER\r\n"
                             u"  12 OK\r\n"
                             u"  xx OK\r\n"
                             u"  yy NO\r\n"
                             u"  34 NO\r\n"
                             u"  zz OK\r\n";

TEST(FieldFrames, DetailFieldHatchesEachRunOfFailingLines)
{
    const Canvas canvas;
    PageDocument document;
    document.header = 1;
    document.lines = 6;
    auto amount = indexField(u"AMOUNT", 1, 3, 2, 1, u"D");
    auto definition = indexDefinition(u"BY AMOUNT", {amount});
    const CIndexDefLayout layout(document, definition.get());
    layout.Draw(canvas.dc(), kPage, 6);
    // Numeric fails on lines 3, 4 and 6: one block over 3 and 4, one over 6.
    EXPECT_EQ(canvas.hatchedLines(3, 4, 6), (std::set<int>{3, 4, 6}));
    // Line 5 (valid) between the runs stays clear, and the header is no detail line.
    ASSERT_EQ(layout.Frames().size(), 1u);
    EXPECT_EQ(layout.Frames()[0]->FirstLine(), 2);
    EXPECT_EQ(layout.Frames()[0]->LastLine(), 6);
    EXPECT_EQ(layout.Frames()[0]->FrameColour(), 0x008000u);
}

TEST(FieldFrames, PageFieldHatchesItsOwnBox)
{
    const Canvas canvas;
    PageDocument document;
    document.lines = 6;
    auto title = indexField(u"TITLE", 1, 1, 3, 1, u"P"); // "HEA" is no number
    auto definition = indexDefinition(u"BY TITLE", {title});
    const CIndexDefLayout layout(document, definition.get());
    layout.Draw(canvas.dc(), kPage, 6);
    EXPECT_EQ(canvas.hatchedLines(1, 3, 6), (std::set<int>{1}));
    EXPECT_EQ(layout.Frames()[0]->FrameColour(), 0xFF0000u);
}

TEST(FieldFrames, FalseTestHatchesWhereItsTestHolds)
{
    const Canvas canvas;
    PageDocument document;
    document.header = 1;
    document.lines = 6;
    // Literal "OK" on columns 6 to 7, turned round by TrueTest "F".
    auto notOk = testField(u"NOT OK", 1, 6, 2, 4, u"D", u"F", u"OK");
    auto definition = indexDefinition(u"D", {}, {notOk});
    const CIndexDefLayout layout(document, definition.get());
    layout.Draw(canvas.dc(), kPage, 6);
    EXPECT_EQ(canvas.hatchedLines(6, 7, 6), (std::set<int>{2, 3, 6}));
}

TEST(FieldFrames, IndexFieldFailsWhereAnyTestOfItsDefinitionFails)
{
    const Canvas canvas;
    PageDocument document;
    document.header = 1;
    document.lines = 6;
    auto name = indexField(u"NAME", 1, 3, 2, 2, u"D"); // alphanumeric: valid everywhere
    auto ok = testField(u"OK", 1, 6, 2, 4, u"D", u"T", u"OK");
    auto twelve = testField(u"TWELVE", 1, 3, 2, 1, u"D"); // numeric
    auto definition = indexDefinition(u"D", {name}, {ok, twelve});
    const CIndexDefLayout layout(document, definition.get());
    layout.Draw(canvas.dc(), kPage, 6);
    // The field's own columns carry its hatch and the numeric test's: both fail on 3, 6;
    // the field alone fails on 4 and 5 (through the literal test).
    EXPECT_EQ(canvas.hatchedLines(3, 4, 6), (std::set<int>{3, 4, 5, 6}));
    // The literal test's frame is hatched only where its own check fails.
    EXPECT_EQ(canvas.hatchedLines(6, 7, 6), (std::set<int>{4, 5}));
}

TEST(FieldFrames, ExportFieldHatchesWhereItsTestsFail)
{
    const Canvas canvas;
    PageDocument document;
    document.lines = 6;
    // Numeric column type on columns 3 to 4 with a literal test "OK" on columns 6 to 7.
    auto ok = test::exportTest(u"OK TEST", 0, 5, 2, 16, u"1", u"OK");
    auto amount = test::exportField(u"AMOUNT", 0, 0, 2, 2, 17, u"1", {ok});
    auto exportTemplate = test::exportTemplate({amount});
    exportTemplate->headerRows = 1;
    const CExportLayout layout(document, exportTemplate.get());
    layout.Draw(canvas.dc(), kPage, 6);
    EXPECT_EQ(canvas.hatchedLines(3, 4, 6), (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(canvas.hatchedLines(6, 7, 6), (std::set<int>{4, 5}));
    ASSERT_EQ(layout.Fields().size(), 1u);
    const CExportFieldFrame& field = *layout.Fields()[0];
    ASSERT_NE(field.TypeTest(), nullptr);
    EXPECT_EQ(field.Tests().size(), 1u);
    EXPECT_EQ(field.Column(), 3);
    EXPECT_EQ(field.Line(), 1);
    EXPECT_EQ(field.ParentName(), u"TEMPLATE");
    EXPECT_EQ(field.Tests()[0]->ParentName(), u"AMOUNT");
}

TEST(FieldFrames, ProfileFramesInOrder)
{
    auto profile = com::makeObject<fake::FakeProfile>(std::make_shared<fake::Log>());
    profile->longs[profile::DateRow] = 0;
    profile->longs[profile::TimeRow] = 5;
    profile->longs[profile::TimeColumn] = 10;
    profile->longs[profile::TimeLength] = 8;
    auto id = test::reportId(u"RUN", 1, 1, 6);
    profile->lists[0].push_back(com::ComPtr<com::IDispatch>(id.get()));
    auto definition = indexDefinition(u"BY NAME", {indexField(u"NAME", 2, 1, 4, 2, u"D")},
                                      {testField(u"T", 2, 5, 1, 3, u"D")});
    profile->lists[1].push_back(com::ComPtr<com::IDispatch>(definition.get()));
    PageDocument document;
    document.lines = 10;
    document.profile = profile.get();
    const auto frames = BuildProfileFrames(document, profile.get());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->Kind(), frame_kind::ReportId);
    EXPECT_EQ(frames[0]->Name(), u"RUN");
    // DateRow 0: only the time frame.
    EXPECT_EQ(frames[1]->Kind(), frame_kind::DateTime);
    EXPECT_EQ(frames[1]->Name(), u"REPORT TIME");
    EXPECT_EQ(frames[1]->Line(), 5);
    EXPECT_EQ(frames[1]->Column(), 10);
    EXPECT_EQ(frames[2]->Kind(), frame_kind::IndexDefinition);

    const Canvas canvas;
    const FrameCell c = canvas.cell();
    // A point inside the NAME field (line 3 of the detail area) hits the field itself.
    const CFieldFrame* hit = frames[2]->HitTest(canvas.dc(), 5 + c.width, 2 * c.height + 1);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Kind(), frame_kind::IndexField);
    EXPECT_EQ(hit->Name(), u"NAME");
    EXPECT_EQ(hit->ParentName(), u"BY NAME");
    const CFieldFrame* test = frames[2]->HitTest(canvas.dc(), 5 + 4 * c.width + 2, c.height + 2);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->Kind(), frame_kind::TestField);
    EXPECT_EQ(frames[2]->HitTest(canvas.dc(), 5 + 20 * c.width, c.height), nullptr);
    // The inset test frame sits one pixel inside where a field frame would.
    const gdi::RECT field = hit->FrameRect(canvas.dc(), LineRange{1, 1});
    const gdi::RECT inset = test->FrameRect(canvas.dc(), LineRange{1, 1});
    EXPECT_EQ(field.top + 1, inset.top);
    EXPECT_EQ(field.bottom - 1, inset.bottom);
}

TEST(FieldFrames, HostileGeometryStaysOnThePage)
{
    const Canvas canvas;
    PageDocument document;
    document.lines = 3;
    auto huge = indexField(u"HUGE", 0x7FFFFFFF, 0x7FFFFFF0, 0x7FFFFFFF, 1, u"P");
    auto negative = indexField(u"NEG", -0x7FFFFFFF, -0x7FFFFFFF, -5, 1, u"P");
    auto definition = indexDefinition(u"D", {huge, negative});
    const CIndexDefLayout layout(document, definition.get());
    for (const auto& frame : layout.Frames()) {
        const gdi::RECT r = frame->FrameRect(canvas.dc(), std::nullopt);
        EXPECT_LE(r.right, 16384 + 2 * canvas.cell().width);
        EXPECT_GE(r.left, -2 * canvas.cell().width);
        EXPECT_LE(r.bottom, 6 * canvas.cell().height);
    }
    // Drawing them (outline, text pass, hatch) ends and allocates nothing large.
    layout.Draw(canvas.dc(), u"A\r\nB\r\nC\r\n", 3);
}

// Two fields over the same columns: the first hatches line 5, where its numbers are
// letters; the second is valid everywhere. Where the hatch lies over the characters, the
// second field draws them again on top of it; where nothing lies over them, a framed
// character is drawn once and looks as the page's text alone does (drawn twice, its
// anti-aliased edges came out darker than every unframed character's).
TEST(FieldFrames, AFramedValueIsOnTopOfAHatchAndDrawnOnceWhereNothingLiesOverIt)
{
    const std::u16string page =
        u"HEADER\r\n  12345\r\n  12345\r\n  12345\r\n  ab345\r\n  12345\r\n";
    PageDocument document;
    document.lines = 6;
    document.withPageText = true;
    auto exportTemplate = test::exportTemplate(
        {test::exportField(u"NUMBER", 0, 0, 2, 5, 17), test::exportField(u"TEXT", 1, 0, 2, 5, 0)});
    exportTemplate->headerRows = 1;
    const CExportLayout layout(document, exportTemplate.get());

    const Canvas textOnly;
    textOnly.drawPageText(page);
    const Canvas framed;
    framed.drawPageText(page);
    layout.Draw(framed.dc(), page, 6);
    ASSERT_EQ(framed.hatchedLines(3, 7, 6), (std::set<int>{5}));

    const QImage text = textOnly.image().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = framed.image().convertToFormat(QImage::Format_RGB32);
    // Every pixel the characters of line 5 cover whole is theirs, not the hatch's.
    const QRect hatched = framed.cells(5, 3, 7);
    int ink = 0;
    for (int y = hatched.top(); y <= hatched.bottom(); ++y)
        for (int x = hatched.left(); x <= hatched.right(); ++x) {
            if (text.pixel(x, y) != qRgb(0, 0, 0)) continue;
            ++ink;
            EXPECT_EQ(drawn.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
        }
    EXPECT_GT(ink, 0);
    // Columns 4 to 6 of line 3: no outline or hatch near them.
    const QRect clear = framed.cells(3, 4, 6);
    int differences = 0;
    for (int y = clear.top(); y <= clear.bottom(); ++y)
        for (int x = clear.left(); x <= clear.right(); ++x)
            if (text.pixel(x, y) != drawn.pixel(x, y)) ++differences;
    EXPECT_EQ(differences, 0);
}

} // namespace
} // namespace lens
