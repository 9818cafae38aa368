#pragma once
// The text pages of a report version, made up on demand: a fixed-pitch business report of
// the kind its report profile names (a sales ledger unless it names another: a payroll
// register, a staff list, a stock list ...) whose every line ends with CR LF and is padded
// to the page width. The same version, page and layout always give the same bytes, so
// tests and the demo can rely on what a page says. Rows are dated in the month of the
// version's run date, on or before it, and whatever belongs to a key keeps to it from one
// version to the next: an account its customer and region, an employee its name and
// department, an item its description.
#include "testserver/PageArena.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace testserver {

struct PageLayout {
    int lines = 66;    // lines on every page
    int columns = 132; // characters on every line (at least 84 shows every field)
    bool operator==(const PageLayout&) const = default;
};

// One ledger line. Columns are 1-based, as index definitions count them.
struct LedgerLine {
    std::string account;          // 10 digits, unique within the version
    std::string customer;         // 24 characters, blank padded
    std::string region;           // 8 characters, blank padded
    std::string invoice;          // 8 digits
    std::string date;             // YYYYMMDD
    std::string amount;           // 14 characters, right aligned
    unsigned long long cents = 0; // the amount, for the page total without reading it back
};

struct LedgerField {
    const char* name;
    int column;
    int length;
};
// ACCOUNT, CUSTOMER, REGION, INVOICE, DATE, AMOUNT in that order.
const std::vector<LedgerField>& ledgerFields();

// The kinds of page, by the name a report profile gives ("ledger", "payroll", "staff",
// "stock", "journal", "trial", "statement", "regional", "commission", "delivery").
[[nodiscard]] bool isPageKind(std::string_view kind);
// The columns of a kind's detail lines, in page order; the ledger's for an unknown kind.
const std::vector<LedgerField>& pageColumns(std::string_view kind);

// A value the catalogue says a page holds: the ledger field of that name on a 1-based page
// line (a custom index's hit, say), which the generated line then shows in place of its own.
struct PlacedValue {
    std::uint32_t page = 1;
    int line = 1;
    std::string field; // a ledger field's name; others are not placed
    std::string value;
};

// A detail line's texts, one a column, written one after another into one buffer, and the
// amount the page total adds up. A page reuses one for all its lines: making a line takes no
// memory of its own.
class DetailCells {
public:
    void clear()
    {
        texts_.clear();
        ends_.clear();
        cents = 0;
    }
    // A whole cell.
    void add(std::string_view text)
    {
        texts_ += text;
        close();
    }
    // The cell being written: text appended, or `n` characters to fill in place.
    void append(std::string_view text) { texts_ += text; }
    char* grow(std::size_t n)
    {
        texts_.resize(texts_.size() + n);
        return texts_.data() + texts_.size() - n;
    }
    void close() { ends_.push_back(texts_.size()); }

    [[nodiscard]] std::size_t size() const { return ends_.size(); }
    [[nodiscard]] std::string_view operator[](std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(texts_).substr(begin, ends_[i] - begin);
    }
    // Cell `i` (one there is) becomes `text`.
    void replace(std::size_t i, std::string_view text);

    unsigned long long cents = 0;

private:
    std::string texts_;
    std::vector<std::size_t> ends_;
};

class PageGenerator {
public:
    // `runDate` (YYYYMMDD) is the date each page's heading gives the run: the version's.
    PageGenerator(std::string profile, std::uint32_t version, std::string title, PageLayout layout,
                  std::string runDate = "20241231", std::string kind = "ledger");

    // The values that stand on the version's pages whatever the generated lines hold.
    void place(const std::vector<PlacedValue>& values);
    // The pages of a version that came as a file: served as they are, in place of ledger pages.
    void useImported(std::vector<std::string> pages) { imported_ = std::move(pages); }
    [[nodiscard]] bool imported() const { return !imported_.empty(); }

    // Header lines before the first ledger line, footer lines after the last.
    static constexpr int kHeaderLines = 5;
    static constexpr int kFooterLines = 2;

    // Detail lines on every page (0 for pages too short to hold any).
    int ledgerLinesPerPage() const;
    // The 1-based page line that ledger line `row` (0-based) stands on.
    static int pageLineOfLedgerRow(int row) { return kHeaderLines + 1 + row; }

    // The whole page, `lines` lines of `columns` characters, each ending in CR LF.
    std::string page(std::uint32_t number) const { return std::string(pageText(number)); }
    // The same bytes, kept (up to kKeptBytes) for the generator's life once a page is asked
    // for a second time: a reader pages back and forth, and a page is served again without
    // being made again. The view lasts until the next call.
    std::string_view pageText(std::uint32_t number) const { return pageBytes(number).text; }
    struct PageBytes {
        std::string_view text;
        bool lasting = false; // the text stays where it is for the generator's life
        // Bytes free right in front of a kept page's text, for a reply's head (none for a
        // page made for this ask alone or imported).
        std::span<char> roomBefore;
    };
    // pageText, and whether the text outlasts the next call (a page kept or imported).
    PageBytes pageBytes(std::uint32_t number) const;
    static constexpr std::size_t kKeptBytes = 16 * 1024 * 1024;
    LedgerLine ledgerLine(std::uint32_t page, int row) const;
    // The lines of a page as page() lays them out, without their CR LF.
    static std::vector<std::string> lines(const std::string& page);
    // `length` characters from the 1-based column of a line ("" past its end).
    static std::string cut(const std::string& line, int column, int length);

    // The columns of this generator's detail lines.
    const std::vector<LedgerField>& columns() const;

private:
    std::string make(std::uint32_t number) const;
    // A detail line's texts into `out`, one a column, and the amount the page total adds up.
    void row(std::uint32_t page, int row, DetailCells& out) const;
    std::string heading(std::uint32_t page) const;

    std::string profile_;
    std::uint32_t version_;
    std::string title_;
    PageLayout layout_;
    std::string runDate_;
    std::string kind_;
    // Read once from the two above: every line of every page asks for them.
    std::size_t kindIndex_ = 0;
    unsigned runYear_ = 0, runMonth_ = 0, runDay_ = 0;
    // Placed values by page and 0-based detail row: the column's index and its text.
    std::map<std::pair<std::uint32_t, int>, std::vector<std::pair<std::size_t, std::string>>>
        placed_;
    std::vector<std::string> imported_;
    // Pages made so far, by number, and the room their texts take.
    mutable std::unordered_map<std::uint32_t, std::span<char>> kept_;
    mutable PageArena keptTexts_;
    mutable std::unordered_set<std::uint32_t> asked_; // made once already
    mutable std::string unkept_;                      // the last page made and not kept
};

} // namespace testserver
