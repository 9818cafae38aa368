// Find in a column band on one page of 64 KB: 500 lines of 130 characters whose every
// other word is the one looked for, all of it outside the band but for the last line's.
// The bare loop scans the same text for the same word, every occurrence, with no column.
#include "lens/FindText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLines = 500;
constexpr int kColumns = 130;
constexpr std::u16string_view kWord = u"AB";
constexpr int kBandColumn = 121;

std::u16string pageText()
{
    std::u16string text;
    for (int line = 0; line < kLines; ++line) {
        std::u16string row;
        while (row.size() + 3 <= kBandColumn - 1)
            row += std::u16string(kWord) + u" ";
        row.resize(kColumns, u'.');
        if (line == kLines - 1) row.replace(kBandColumn - 1, kWord.size(), kWord);
        text += row + u"\r\n";
    }
    return text;
}

void banded(benchmark::State& state)
{
    const std::u16string page = pageText();
    const lens::FindSettings settings{std::u16string(kWord), true, kBandColumn, 2};
    for (auto _ : state) {
        const auto hit = lens::findOnPageFrom(page, 0, settings, true);
        if (!hit) state.SkipWithError("the band's word was not found");
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size() * 2));
}

void bare(benchmark::State& state)
{
    const std::u16string page = pageText();
    for (auto _ : state) {
        const std::u16string copy(page);
        std::size_t found = 0;
        for (std::size_t at = copy.find(kWord); at != std::u16string::npos;
             at = copy.find(kWord, at + 1))
            ++found;
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size() * 2));
}

} // namespace

BENCHMARK(banded)->Name("FindInBand/Lens")->Unit(benchmark::kMicrosecond);
BENCHMARK(bare)->Name("FindInBand/Bare")->Unit(benchmark::kMicrosecond);
