// Printing one long page (21000 lines) in the viewer control while an export template is
// shown: its frames (fields with their type tests and a further test) drawn and hatched on
// every printed sheet, beside the bare loop: the same page printed without a template, so
// without frames; and the same page fitted to one sheet, beside the bare loop again. All
// print to a PDF file through the control's PrintPage.
#include "bench/OffscreenApplication.h"
#include "bench/RatioMain.h"
#include "lens/CQvLensCtrl.h"
#include "lens/tests/FieldFrameBuilders.h"

#include "platform/com/Bstr.h"
#include "platform/gdi/Document.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/PrinterDC.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The bare print took 0.44 s or 1.4 s in one process depending on whether the framed print
// ran before it (the heap's state it left): each case runs as a user meets it, afresh.
const bool ownProcesses = bench::runEachCaseInItsOwnProcess();

constexpr int kLines = 21000;

// A ledger: an account, a name and an amount on each line, a blank line now and then.
std::u16string pageText()
{
    std::u16string text;
    char line[96];
    for (int n = 1; n <= kLines; ++n) {
        if (n % 50 == 0)
            std::snprintf(line, sizeof line, "\r\n");
        else
            std::snprintf(line, sizeof line, "ACCT%05d  CUSTOMER NAME %05d      %6d,%03d.%02d\r\n",
                          n, n, n % 997, n % 1000, n % 100);
        text += std::u16string(line, line + std::char_traits<char>::length(line));
    }
    return text;
}

QApplication& application()
{
    return bench::offscreenApplication("lens_print_bench");
}

// Detail fields as an export template editor makes them: an account, a name and an amount
// with its column type, the amount only where the account is not blank.
com::ComPtr<lens::fake::FakeTemplate> ledgerTemplate()
{
    using namespace lens::test;
    auto t = exportTemplate({exportField(u"ACCOUNT", 0, 0, 0, 9, 0),
                             exportField(u"NAME", 1, 0, 11, 19, 15),
                             exportField(u"AMOUNT", 2, 0, 36, 14, 17, u"1",
                                         {exportTest(u"ACCOUNT", 0, 0, 9, 1, u"1", u"", u"0")})});
    t->headerRows = 2;
    t->footerRows = 2;
    return t;
}

void printLongPage(benchmark::State& state, bool framed, bool fitted)
{
    application();
    const QTemporaryDir dir;
    const auto log = std::make_shared<lens::fake::Log>();
    const auto version = com::makeObject<lens::fake::FakeVersion>(log);
    version->pages = {pageText()};
    version->appearance.fontName = u"Courier New";
    version->appearance.fontSize = 10;
    const auto control = com::makeObject<lens::CQvLensCtrl>();
    control->Window()->resize(800, 600);
    control->Window()->show();
    const auto exportTemplate = ledgerTemplate();
    if (framed) control->put_ExportTemplate(exportTemplate.get());
    control->put_ReportVersion(version.get());
    com::VARIANT_BOOL opened = com::VARIANT_FALSE;
    std::int32_t shown = -1;
    control->OpenReport(&opened);
    control->FirstPage(&shown);
    if (opened != com::VARIANT_TRUE || shown != 0)
        return state.SkipWithError("the page cannot be shown");
    const gdi::HDC dc = gdi::createPdfDC(dir.filePath(QStringLiteral("page.pdf")),
                                         gdi::defaultPdfPageLayout(), 300);
    gdi::LOGFONT font;
    font.lfFaceName = "Courier New";
    font.lfHeight = -gdi::MulDiv(10, gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY), 72);
    const gdi::HGDIOBJ hostFont = gdi::CreateFontIndirect(font);
    gdi::SelectObject(dc, hostFont);
    for (auto _ : state) {
        std::int32_t result = -1;
        control->PrintPage(dc, fitted ? com::VARIANT_TRUE : com::VARIANT_FALSE,
                           com::Bstr(u"").get(), &result);
        if (result != 0) state.SkipWithError("not printed");
        log->clear();
    }
    gdi::DeleteDC(dc);
    gdi::DeleteObject(hostFont);
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK_CAPTURE(printLongPage, framed, true, false)
    ->Name("PrintLongPage/Frames")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(printLongPage, bare, false, false)
    ->Name("PrintLongPage/Bare")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(printLongPage, fitted, false, true)
    ->Name("PrintLongPage/Fitted")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
