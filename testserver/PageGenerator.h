#pragma once
// The text pages of a report version, made up on demand: a fixed-pitch business report
// (a sales ledger) whose every line ends with CR LF and is padded to the page width. The
// same version, page and layout always give the same bytes, so tests and the demo can
// rely on what a page says.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

struct PageLayout {
    int lines = 66;    // lines on every page
    int columns = 132; // characters on every line (at least 84 shows every field)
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

// A value the catalogue says a page holds: the ledger field of that name on a 1-based page
// line (a custom index's hit, say), which the generated line then shows in place of its own.
struct PlacedValue {
    std::uint32_t page = 1;
    int line = 1;
    std::string field; // a ledger field's name; others are not placed
    std::string value;
};

class PageGenerator {
public:
    // `runDate` (YYYYMMDD) is the date each page's heading gives the run: the version's.
    PageGenerator(std::string profile, std::uint32_t version, std::string title, PageLayout layout,
                  std::string runDate = "20241231");

    // The values that stand on the version's pages whatever the generated lines hold.
    void place(const std::vector<PlacedValue>& values);
    // The pages of a version that came as a file: served as they are, in place of ledger pages.
    void useImported(std::vector<std::string> pages) { imported_ = std::move(pages); }
    [[nodiscard]] bool imported() const { return !imported_.empty(); }

    // Header lines before the first ledger line, footer lines after the last.
    static constexpr int kHeaderLines = 5;
    static constexpr int kFooterLines = 2;

    // Ledger lines on every page (0 for pages too short to hold any).
    int ledgerLinesPerPage() const;
    // The 1-based page line that ledger line `row` (0-based) stands on.
    static int pageLineOfLedgerRow(int row) { return kHeaderLines + 1 + row; }

    // The whole page, `lines` lines of `columns` characters, each ending in CR LF.
    std::string page(std::uint32_t number) const;
    LedgerLine ledgerLine(std::uint32_t page, int row) const;
    // The lines of a page as page() lays them out, without their CR LF.
    static std::vector<std::string> lines(const std::string& page);
    // `length` characters from the 1-based column of a line ("" past its end).
    static std::string cut(const std::string& line, int column, int length);

private:
    // A ledger line's fields before they become texts.
    struct Row {
        char account[10];
        const char* customer;
        const char* region;
        char invoice[8];
        char date[8];
        unsigned long long cents;
    };
    Row row(std::uint32_t page, int row) const;

    std::string profile_;
    std::uint32_t version_;
    std::string title_;
    PageLayout layout_;
    std::string runDate_;
    // Placed values by page and 0-based ledger row: the field's index and its text.
    std::map<std::pair<std::uint32_t, int>, std::vector<std::pair<std::size_t, std::string>>>
        placed_;
    std::vector<std::string> imported_;
};

} // namespace testserver
