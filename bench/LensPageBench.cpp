// Showing a page in the viewer control: the layout and drawing of a page of 66 lines of
// 132 characters into a pane's bitmap, beside the bare loop: plain Qt drawing of the same
// text into an image of the same size, line by line, in the same font.
#include "bench/OffscreenApplication.h"
#include "lens/CPagePane.h"
#include "lens/CQvLensCtrl.h"
#include "lens/QvLinkDispids.h"

#include "platform/com/Bstr.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"
#include "platform/gdi/Text.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kLines = 66;
constexpr int kColumns = 132;

std::u16string pageText()
{
    std::u16string text;
    for (int line = 0; line < kLines; ++line) {
        for (int column = 0; column < kColumns; ++column)
            text += static_cast<char16_t>(u'A' + (line + column) % 26);
        text += u"\r\n";
    }
    return text;
}

// One page, as a version's page object offers it.
class BenchPage : public com::Object<BenchPage, com::IDispatch> {
public:
    // Every call makes a new string, and detach hands its ownership to the caller.
    com::HRESULT get_Data(com::BSTR* data)
    {
        *data = com::Bstr(text).detach();
        return win::S_OK;
    }
    com::HRESULT get_Number(std::int32_t* number)
    {
        *number = 1;
        return win::S_OK;
    }
    std::u16string text = pageText();
};
// Ties the getters to the ids and names under which a caller holding only IDispatch can reach
// them.
QV_DISPATCH_TABLE(BenchPage, com::propget<&BenchPage::get_Data>(lens::reportpage::Data, "Data"),
                  com::propget<&BenchPage::get_Number>(lens::reportpage::Number, "Number"))

class BenchVersion : public com::Object<BenchVersion, com::IDispatch> {
public:
    com::HRESULT GetFirstPage(com::VARIANT* page, std::int32_t* istat)
    {
        // Lets go of whatever the caller's variant held before it is overwritten.
        com::VariantClear(page);
        // The pointer from makeObject ends with this statement; the page lives on through the
        // reference handed over in the variant.
        com::Variant(static_cast<com::IDispatch*>(com::makeObject<BenchPage>().get())).detach(page);
        *istat = 0;
        return win::S_OK;
    }
    com::HRESULT get_FontName(com::BSTR* name)
    {
        *name = com::Bstr(std::u16string(u"Courier New")).detach();
        return win::S_OK;
    }
    com::HRESULT get_FontSize(std::int32_t* size)
    {
        *size = 10;
        return win::S_OK;
    }
};
QV_DISPATCH_TABLE(BenchVersion,
                  com::method<&BenchVersion::GetFirstPage, com::retval>(lens::version::GetFirstPage,
                                                                        "GetFirstPage"),
                  com::propget<&BenchVersion::get_FontName>(lens::version::FontName, "FontName"),
                  com::propget<&BenchVersion::get_FontSize>(lens::version::FontSize, "FontSize"))

QApplication& application()
{
    return bench::offscreenApplication("lens_page_bench");
}

// Opening the report and fetching the page happen once, before the timed loop, which then measures
// only the pane's refresh.
void lensPage(benchmark::State& state)
{
    application();
    const auto control = com::makeObject<lens::CQvLensCtrl>();
    control->Window()->resize(1200, 1200);
    control->Window()->show();
    control->put_ReportVersion(com::makeObject<BenchVersion>().get());
    com::VARIANT_BOOL opened = com::VARIANT_FALSE;
    control->OpenReport(&opened);
    // Starts at -1 so that a call that leaves it unset counts as a failure.
    std::int32_t status = -1;
    control->FirstPage(&status);
    if (status != 0) {
        state.SkipWithError("no page");
        return;
    }
    lens::CPagePane* pane = control->Window()->pane(lens::LensWindow::kFirstPane);
    for (auto _ : state)
        pane->refresh();
    // An item is one character cell, 66 * 132 = 8712 for each refresh.
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
}

// The control serves only to supply the font and its metrics; none of its drawing is timed.
void bareQt(benchmark::State& state)
{
    application();
    // The same font and cell the control measures with.
    const auto control = com::makeObject<lens::CQvLensCtrl>();
    control->put_ReportVersion(com::makeObject<BenchVersion>().get());
    com::VARIANT_BOOL opened = com::VARIANT_FALSE;
    control->OpenReport(&opened);
    const gdi::LOGFONT logFont = control->ControlFontDescription();
    gdi::TEXTMETRIC tm;
    gdi::GetTextMetrics(control->Window()->pane(lens::LensWindow::kFirstPane)->memoryDC(), tm);
    QFont font(QString::fromStdString(logFont.lfFaceName));
    // A negative lfHeight gives the character height without internal leading, while Qt wants a
    // positive pixel size: -13 becomes 13.
    font.setPixelSize(-logFont.lfHeight);
    font.setStyleHint(QFont::TypeWriter);
    std::vector<QString> lines;
    const std::u16string text = pageText();
    for (int line = 0; line < kLines; ++line)
        lines.push_back(QString::fromStdU16String(text.substr(line * (kColumns + 2), kColumns)));
    // Leaves room for the left margin of 5 used in drawText, and one line more than is drawn. A
    // cell of 8 by 16 would give 1061 by 1072 pixels.
    const QSize size(kColumns * tm.tmAveCharWidth + 5, (kLines + 1) * tm.tmHeight);
    for (auto _ : state) {
        // Made anew in each iteration, so its allocation and the white fill are part of the
        // measured time.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        // drawText takes the baseline, not the top of the line, hence the added ascent: with
        // height 16 and ascent 12 the first lines are drawn at 12 and 28.
        for (int line = 0; line < kLines; ++line)
            painter.drawText(5, line * tm.tmHeight + tm.tmAscent, lines[line]);
        // The painter must be finished before the image's pixels are read.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Counted as in lensPage, so the two item rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
}

} // namespace

BENCHMARK(lensPage)->Name("ShowPage/Lens")->Unit(benchmark::kMicrosecond);
BENCHMARK(bareQt)->Name("ShowPage/Bare")->Unit(benchmark::kMicrosecond);
