// Printed pages read back as pictures from a recording context beside the pane's own
// picture of the same page: field frames, header and footer lines print as they show,
// sheet by sheet, and only the index-value marks stay off paper; and the name each print
// document is given.
#include "lens/CPagePane.h"
#include "lens/tests/FieldFrameBuilders.h"
#include "lens/tests/LensTestSupport.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dpi.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/Text.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace lens {
namespace {

using test::HostedLens;

constexpr int kLines = 100;

// A host's recording "printer" with the pane's font selected, as a host selects the font
// to print with.
class Printer {
public:
    explicit Printer(gdi::HDC paneDC, const gdi::RecordingOptions& sheet = {})
        : dc_(gdi::createRecordingDC(sheet))
    {
        gdi::LOGFONT font;
        if (const auto shown = gdi::GetFontObject(gdi::GetCurrentObject(paneDC, gdi::OBJ_FONT)))
            font = *shown;
        font_ = gdi::CreateFontIndirect(font);
        previous_ = gdi::SelectObject(dc_, font_);
    }
    ~Printer()
    {
        gdi::SelectObject(dc_, previous_);
        gdi::DeleteObject(font_);
        gdi::DeleteDC(dc_);
    }
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    gdi::HDC dc() const { return dc_; }
    const std::vector<QImage>& sheets() const { return gdi::recordingContext(dc_)->pages(); }
    const std::vector<std::string>& calls() const { return gdi::recordingContext(dc_)->calls(); }

private:
    gdi::HDC dc_;
    gdi::HGDIOBJ font_ = 0;
    gdi::HGDIOBJ previous_ = 0;
};

class PrintedPages : public ::testing::Test {
protected:
    PrintedPages()
    {
        lens.version->appearance.fontName = u"Courier New";
        lens.version->appearance.fontSize = 10;
        lens.window()->show();
    }

    CPagePane* pane() const { return lens.window()->pane(LensWindow::kFirstPane); }

    // The picture the pane holds of the whole page.
    QImage shown() const
    {
        const QImage* image = gdi::deviceContext(pane()->memoryDC())->sourceImage();
        return image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
    }

    std::int32_t printPage(const Printer& printer, bool fit = false)
    {
        std::int32_t result = 99;
        EXPECT_EQ(lens.control->PrintPage(static_cast<std::int32_t>(printer.dc()),
                                          fit ? com::VARIANT_TRUE : com::VARIANT_FALSE,
                                          com::Bstr(u"").get(), &result),
                  win::S_OK);
        return result;
    }

    gdi::ScopedDpi dpi_{96};
    gdi::ScopedDevicePixelRatio ratio_{1};
    HostedLens lens;
};

// A page of two sheets in definition mode, with report identifiers on both sheets, an index
// field and the header and footer lines, shown as an index page with one index value
// marked: each sheet is the pane's picture of its rows, except where the mark is.
TEST_F(PrintedPages, EachSheetIsThePanesPictureOfItsRowsWithoutTheIndexValueMarks)
{
    auto profile = com::makeObject<fake::FakeProfile>(lens.log);
    profile->appearance.fontName = u"Courier New";
    profile->appearance.fontSize = 10;
    profile->headerRows = 2;
    profile->footerRows = 3;
    profile->lists[0] = {com::ComPtr<com::IDispatch>(test::reportId(u"FIRST", 4, 3, 6).get()),
                         com::ComPtr<com::IDispatch>(test::reportId(u"LATER", 90, 10, 8).get())};
    auto amount = test::indexField(u"AMOUNT", 12, 20, 6, 1, u"P");
    profile->lists[1] = {
        com::ComPtr<com::IDispatch>(test::indexDefinition(u"BY AMOUNT", {amount}).get())};
    lens.control->put_ReportProfile(profile.get());

    fake::IndexPageSpec page;
    page.text = test::linesOf(kLines, u"LINE OF THE INDEXED PAGE ");
    page.number = 7;
    page.offset = 350;
    page.fields[0] = fake::IndexField{30, 4, 5}; // 0-based row and column
    lens.version->indexPages[2] = {page};
    lens.version->indexDefinitions[2] = {{0, 1}};
    lens.open();
    std::int32_t status = -1;
    lens.control->OpenIndex(2, &status);
    ASSERT_EQ(status, 0);
    lens.control->FirstPage(&status);
    ASSERT_EQ(status, 0);

    const QImage screen = shown();
    ASSERT_FALSE(screen.isNull());
    gdi::TEXTMETRIC tm;
    ASSERT_TRUE(gdi::GetTextMetrics(pane()->memoryDC(), tm));
    const int w = tm.tmAveCharWidth;
    const int h = tm.tmHeight;
    // The mark's outline, two pixels wide, around columns 5 to 9 of row 31.
    const QRect mark = QRect(5 + 4 * w, 30 * h, 5 * w, h).adjusted(-2, -2, 2, 2);

    Printer printer(pane()->memoryDC());
    ASSERT_EQ(printPage(printer), 0);
    ASSERT_EQ(printer.sheets().size(), 2u);
    const int rowsPerSheet = gdi::GetDeviceCaps(printer.dc(), gdi::VERTRES) / h;
    ASSERT_LT(rowsPerSheet, kLines);
    ASSERT_LT(90, 2 * rowsPerSheet);

    int markedDifferences = 0;
    for (std::size_t sheet = 0; sheet < 2; ++sheet) {
        const QImage paper = printer.sheets()[sheet].convertToFormat(QImage::Format_RGB32);
        const int top = static_cast<int>(sheet) * rowsPerSheet * h;
        const int rows =
            std::min(rowsPerSheet, screen.height() / h - static_cast<int>(sheet) * rowsPerSheet);
        int otherDifferences = 0;
        for (int y = 0; y < rows * h; ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if (screen.pixel(x, top + y) == paper.pixel(x, y)) continue;
                if (mark.contains(x, top + y))
                    ++markedDifferences;
                else
                    ++otherDifferences;
            }
        }
        EXPECT_EQ(otherDifferences, 0) << "sheet " << sheet + 1;
    }
    EXPECT_GT(markedDifferences, 0);
    // The frames were on paper: the pane draws them in colour, and so does each sheet.
    const auto coloured = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() != c.green() || c.green() != c.blue()) return true;
            }
        return false;
    };
    EXPECT_TRUE(coloured(printer.sheets()[0]));
    EXPECT_TRUE(coloured(printer.sheets()[1]));
}

TEST_F(PrintedPages, ThePrintDocumentIsNamedByTheVersionElseByTheProfileBeingDefined)
{
    auto profile = com::makeObject<fake::FakeProfile>(lens.log);
    profile->texts[profile::PcRptName] = u"LEDGER";
    const auto documentName = [this](com::IDispatch* version, com::IDispatch* heldProfile) {
        lens.control->put_ReportVersion(version);
        lens.control->put_ReportProfile(heldProfile);
        com::VARIANT_BOOL opened = com::VARIANT_FALSE;
        lens.control->OpenReport(&opened);
        Printer printer(pane()->memoryDC());
        EXPECT_EQ(printPage(printer), 0);
        return printer.calls().empty() ? std::string() : printer.calls().front();
    };
    EXPECT_EQ(documentName(lens.version.get(), nullptr), "StartDoc PAYROLL:12");
    EXPECT_EQ(documentName(lens.version.get(), profile.get()), "StartDoc PAYROLL:12");
    EXPECT_EQ(documentName(nullptr, profile.get()), "StartDoc LEDGER");
    // A profile not named yet.
    profile->texts[profile::PcRptName].clear();
    EXPECT_EQ(documentName(nullptr, profile.get()), "StartDoc QvDesk");
}

// A long narrow page, a character a line and more lines than the sheet has pixels, printed
// fitted to the sheet: never more sheets than unfitted. The height a line may take came to
// 0 and was read as no limit, so the page was fitted to its width alone and each line took
// a sheet of its own.
TEST_F(PrintedPages, AFittedPageTakesNoMoreSheetsThanUnfitted)
{
    std::u16string page;
    for (int line = 0; line < 600; ++line)
        page += u"X\r\n";
    lens.version->pages = {page};
    lens.open();
    std::int32_t status = -1;
    lens.control->FirstPage(&status);
    ASSERT_EQ(status, 0);
    const gdi::RecordingOptions sheet{QSize(200, 100), 96};
    Printer unfitted(pane()->memoryDC(), sheet);
    ASSERT_EQ(printPage(unfitted), 0);
    Printer fitted(pane()->memoryDC(), sheet);
    ASSERT_EQ(printPage(fitted, true), 0);
    ASSERT_GT(unfitted.sheets().size(), 1u);
    EXPECT_LE(fitted.sheets().size(), unfitted.sheets().size());
    // Every line is on paper.
    const auto lines = [](const Printer& p) {
        return std::count_if(p.calls().begin(), p.calls().end(), [](const std::string& call) {
            return call.rfind("TextOut ", 0) == 0 && call.ends_with(" X");
        });
    };
    EXPECT_EQ(lines(fitted), 600);
    EXPECT_EQ(lines(unfitted), 600);
}

} // namespace
} // namespace lens
