/*
 * Cuts the defined fields out of generated pages into entries sorted by value, then searches them
 * by criteria. The constructor collects, sorts and only then numbers the entries, so offsets rise
 * in value order. atOffset() turns an offset into a position from which find() can walk either
 * way.
 */
#include "testserver/VersionIndex.h"

#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>

namespace testserver {

using qvlink::trimRight;

namespace {

constexpr std::size_t kValueWidth = 50;

bool test(const std::string& piece, const Criterion& c)
{
    const std::string value = trimRight(c.value);
    // A piece shorter than the value does not match, and an empty value matches every piece.
    if (c.op == 7) return piece.compare(0, value.size(), value) == 0;
    // The comparison is by characters, not by number: "10" is less than "9".
    return comparisonMeets(piece.compare(value), c.op);
}

} // namespace

bool comparisonMeets(int cmp, int op)
{
    switch (op) {
    case 1: return cmp == 0;
    case 2: return cmp != 0;
    case 3: return cmp > 0;
    case 4: return cmp < 0;
    case 5: return cmp >= 0;
    case 6: return cmp <= 0;
    default: return false;
    }
}

VersionIndex::VersionIndex(const PageGenerator& pages, std::uint32_t pageCount,
                           const IndexDefinition& definition)
    : definition_(definition)
{
    const auto& fields = definition_.fields;
    const bool perPage =
        !fields.empty() && std::all_of(fields.begin(), fields.end(),
                                       [](const IndexFieldDef& f) { return f.line > 0; });
    // One entry per page when every field has a fixed line; otherwise one per ledger row, with any
    // fixed-line field repeated in each.
    const int rows = perPage ? 1 : pages.ledgerLinesPerPage();
    for (std::uint32_t page = 1; page <= pageCount; ++page) {
        const std::vector<std::string> lines = PageGenerator::lines(pages.page(page));
        for (int row = 0; row < rows; ++row) {
            IndexEntry e;
            e.page = page;
            for (const auto& f : fields) {
                const int line = f.line > 0 ? f.line : PageGenerator::pageLineOfLedgerRow(row);
                const std::size_t at = static_cast<std::size_t>(line - 1);
                const std::string text =
                    at < lines.size() ? PageGenerator::cut(lines[at], f.column, f.length) : "";
                // The value joins the untrimmed cuts, while the pieces that criteria test are
                // trimmed one by one.
                e.value += text;
                e.pieces.push_back(trimRight(text));
                e.rows.push_back(line);
            }
            if (e.value.size() > kValueWidth) e.value.resize(kValueWidth);
            e.value = trimRight(e.value);
            entries_.push_back(std::move(e));
        }
    }
    // Stable, so entries with equal values stay in page and row order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return a.value < b.value; });
    numberEntries();
}

void VersionIndex::numberEntries()
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i].offset = kFirstOffset + static_cast<std::uint32_t>(i) * kEntrySpacing;
}

// Criteria are joined strictly left to right, with no precedence: a or b and c means (a or b) and
// c. Each connector links its criterion to the next one: 2 is or, 3 ends the list, anything else
// is and. No criteria at all match every entry.
bool VersionIndex::matches(const IndexEntry& entry, const std::vector<Criterion>& criteria)
{
    bool result = true;
    std::uint8_t join = 1; // the first criterion stands on its own
    for (const auto& c : criteria) {
        const bool hit = c.field < entry.pieces.size() && test(entry.pieces[c.field], c);
        result = join == 2 ? (result || hit) : (result && hit);
        join = c.connector;
        if (join == 3) break;
    }
    return result;
}

std::optional<std::size_t> VersionIndex::find(std::size_t from, bool forward,
                                              const std::vector<Criterion>& criteria) const
{
    if (forward) {
        for (std::size_t i = from; i < entries_.size(); ++i)
            if (matches(entries_[i], criteria)) return i;
        return std::nullopt;
    }
    if (entries_.empty()) return std::nullopt;
    // The start is clamped to the last entry and tested too: from 2 the loop visits 2, 1, 0.
    for (std::size_t i = std::min(from, entries_.size() - 1) + 1; i-- > 0;)
        if (matches(entries_[i], criteria)) return i;
    return std::nullopt;
}

std::size_t VersionIndex::atOffset(std::uint32_t offset) const
{
    if (offset <= kFirstOffset) return 0;
    // Rounds up to the first entry at or after the offset, so one past kFirstOffset gives 1. The
    // result can lie beyond the last entry.
    return (offset - kFirstOffset + kEntrySpacing - 1) / kEntrySpacing;
}

} // namespace testserver
