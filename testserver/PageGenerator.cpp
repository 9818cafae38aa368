#include "testserver/PageGenerator.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace testserver {

namespace {

// A stateless mix of the inputs: page contents depend on nothing but their position.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

const char* const kCustomers[] = {
    "ABBOTT HARDWARE",  "BELLAMY FOODS",      "CARRINGTON & SONS", "DELGADO MOTORS",
    "EASTWOOD PAPER",   "FAIRBANKS TEXTILES", "GRANGER SUPPLY",    "HOLLOWAY BAKERY",
    "IVERSON PLUMBING", "JUNIPER OPTICS",     "KESSLER BREWING",   "LINDQVIST MARINE",
    "MORROW ELECTRIC",  "NORTHGATE PHARMACY", "OKAFOR LOGISTICS",  "PEMBERTON FARMS",
    "QUINLAN PRINTING", "ROSSI FLOORING",     "SATO INSTRUMENTS",  "THORNE CATERING",
    "UPTON GLASSWORKS", "VANCE OUTFITTERS",   "WALLACE TIMBER",    "YARDLEY CHEMICALS",
    "ZIMMER DENTAL",    "ASHFORD CLINIC",     "BRIGHTON DAIRY",    "COLDWATER PUMPS",
    "DUNMORE BOOKS",    "ELLISON TRAVEL",     "FOXHALL SECURITY",  "GALLAGHER STEEL",
};
const char* const kRegions[] = {"NORTH", "SOUTH", "EAST", "WEST", "CENTRAL"};

std::string padRight(std::string s, std::size_t width)
{
    s.resize(width, ' ');
    return s;
}

std::string padLeft(const std::string& s, std::size_t width)
{
    if (s.size() >= width) return s.substr(0, width);
    return std::string(width - s.size(), ' ') + s;
}

// `value` as `width` decimal digits, zero padded (the lowest digits when it has more).
void digits(char* out, int width, unsigned long long value)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
}

// Whole units, a point and two decimals, as a ledger shows an amount of cents; the length.
std::size_t amountText(char (&out)[32], unsigned long long cents)
{
    char reversed[24];
    std::size_t n = 0;
    unsigned long long units = cents / 100;
    do {
        reversed[n++] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    std::size_t at = 0;
    while (n > 0)
        out[at++] = reversed[--n];
    out[at++] = '.';
    digits(out + at, 2, cents % 100);
    return at + 2;
}

// An amount right-aligned in `width` characters (its first `width` when longer).
std::string alignedAmount(unsigned long long cents, std::size_t width)
{
    char text[32];
    const std::size_t length = amountText(text, cents);
    return padLeft(std::string(text, length), width);
}

// A page being laid out: `lines` lines of `columns` characters, blank, each ending in CR LF.
// Text placed past a line's width or below the last line is cut off, as the page shows it.
class PageText {
public:
    PageText(int lines, int columns)
        : lines_(static_cast<std::size_t>(std::max(lines, 0))),
          columns_(static_cast<std::size_t>(std::max(columns, 0))),
          text_(lines_ * (columns_ + 2), ' ')
    {
        for (std::size_t i = 0; i < lines_; ++i) {
            text_[i * (columns_ + 2) + columns_] = '\r';
            text_[i * (columns_ + 2) + columns_ + 1] = '\n';
        }
    }

    // `text` at the 1-based column of the 0-based line.
    void put(std::size_t line, int column, std::string_view text)
    {
        const std::size_t at = static_cast<std::size_t>(column - 1);
        if (line >= lines_ || at >= columns_) return;
        text = text.substr(0, columns_ - at);
        std::copy(text.begin(), text.end(),
                  text_.begin() + static_cast<std::ptrdiff_t>(line * (columns_ + 2) + at));
    }

    std::string take() { return std::move(text_); }

private:
    std::size_t lines_;
    std::size_t columns_;
    std::string text_;
};

// A fixed-width field of a ledger line from a placed text, blank padded or cut.
template <std::size_t N> void fill(char (&out)[N], const std::string& text)
{
    for (std::size_t i = 0; i < N; ++i)
        out[i] = i < text.size() ? text[i] : ' ';
}

// The cents of an amount as a ledger or a search result shows it ("4,002.75").
unsigned long long cents(const std::string& text)
{
    unsigned long long units = 0;
    unsigned long long fraction = 0;
    int decimals = -1;
    for (const char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            if (decimals < 0) {
                units = units * 10 + static_cast<unsigned>(c - '0');
            } else if (decimals < 2) {
                fraction = fraction * 10 + static_cast<unsigned>(c - '0');
                ++decimals;
            }
        }
    }
    if (decimals == 1) fraction *= 10;
    return units * 100 + fraction;
}

} // namespace

const std::vector<LedgerField>& ledgerFields()
{
    static const std::vector<LedgerField> fields = {
        {"ACCOUNT", 2, 10}, {"CUSTOMER", 14, 24}, {"REGION", 40, 8},
        {"INVOICE", 50, 8}, {"DATE", 60, 8},      {"AMOUNT", 70, 14},
    };
    return fields;
}

PageGenerator::PageGenerator(std::string profile, std::uint32_t version, std::string title,
                             PageLayout layout, std::string runDate)
    : profile_(std::move(profile)), version_(version), title_(std::move(title)), layout_(layout),
      runDate_(std::move(runDate))
{
}

void PageGenerator::place(const std::vector<PlacedValue>& values)
{
    const auto& fields = ledgerFields();
    for (const PlacedValue& v : values) {
        const int row = v.line - kHeaderLines - 1;
        if (row < 0 || row >= ledgerLinesPerPage()) continue;
        for (std::size_t f = 0; f < fields.size(); ++f)
            if (v.field == fields[f].name) placed_[{v.page, row}].emplace_back(f, v.value);
    }
}

int PageGenerator::ledgerLinesPerPage() const
{
    const int n = layout_.lines - kHeaderLines - kFooterLines;
    return n > 0 ? n : 0;
}

PageGenerator::Row PageGenerator::row(std::uint32_t page, int row) const
{
    const std::uint64_t seq =
        static_cast<std::uint64_t>(page - 1) * static_cast<std::uint64_t>(ledgerLinesPerPage()) +
        static_cast<std::uint64_t>(row);
    std::uint64_t seed = mix(seq ^ (static_cast<std::uint64_t>(version_) << 40));
    for (char c : profile_)
        seed = mix(seed ^ static_cast<unsigned char>(c));

    // Formatted by hand: a page is made on every request for it, 59 lines at a time.
    Row r;
    // Multiplying by a number prime to 10^10 is a one-to-one map of the sequence: every
    // ledger line of a version has an account number of its own.
    digits(r.account, 10, (seq * 7919u + 104729u) % 10000000000ull);
    r.customer = kCustomers[seed % std::size(kCustomers)];
    r.region = kRegions[(seed >> 8) % std::size(kRegions)];
    digits(r.invoice, 8, 10000000 + (seed >> 16) % 89999999);
    const unsigned month = 1 + static_cast<unsigned>((seed >> 24) % 12);
    const unsigned day = 1 + static_cast<unsigned>((seed >> 28) % 28);
    digits(r.date, 4, 2024);
    digits(r.date + 4, 2, month);
    digits(r.date + 6, 2, day);
    r.cents = (seed >> 33) % 10000000;
    const auto placed = placed_.find({page, row});
    if (placed == placed_.end()) return r;
    for (const auto& [field, value] : placed->second) {
        switch (field) {
        case 0: fill(r.account, value); break;
        case 1: r.customer = value.c_str(); break;
        case 2: r.region = value.c_str(); break;
        case 3: fill(r.invoice, value); break;
        case 4: fill(r.date, value); break;
        case 5: r.cents = cents(value); break;
        default: break;
        }
    }
    return r;
}

LedgerLine PageGenerator::ledgerLine(std::uint32_t page, int row) const
{
    const Row r = this->row(page, row);
    LedgerLine line;
    line.account.assign(r.account, sizeof r.account);
    line.customer = padRight(r.customer, 24);
    line.region = padRight(r.region, 8);
    line.invoice.assign(r.invoice, sizeof r.invoice);
    line.date.assign(r.date, sizeof r.date);
    line.cents = r.cents;
    line.amount = alignedAmount(r.cents, 14);
    return line;
}

std::vector<std::string> PageGenerator::lines(const std::string& page)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < page.size()) {
        const std::size_t end = page.find("\r\n", at);
        if (end == std::string::npos) {
            out.push_back(page.substr(at));
            break;
        }
        out.push_back(page.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

std::string PageGenerator::cut(const std::string& line, int column, int length)
{
    if (column < 1 || length < 1) return {};
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (at >= line.size()) return {};
    return line.substr(at, static_cast<std::size_t>(length));
}

std::string PageGenerator::page(std::uint32_t number) const
{
    if (!imported_.empty())
        return number >= 1 && number <= imported_.size() ? imported_[number - 1] : std::string();
    PageText text(layout_.lines, layout_.columns);
    const auto& f = ledgerFields();
    char buf[32];

    text.put(0, 1, "VELMORA TRADING COMPANY");
    text.put(0, 50, title_);
    std::snprintf(buf, sizeof buf, "PAGE %7u", number);
    text.put(0, 118, buf);
    text.put(1, 1, "REPORT " + profile_);
    std::snprintf(buf, sizeof buf, "VERSION %u", version_);
    text.put(1, 20, buf);
    text.put(1, 50, "SALES LEDGER BY ACCOUNT");
    const std::string& d = runDate_;
    text.put(1, 110,
             "RUN DATE " + (d.size() == 8
                                ? d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2)
                                : d));
    for (const auto& field : f) {
        text.put(3, field.column, field.name);
        text.put(4, field.column, std::string(static_cast<std::size_t>(field.length), '-'));
    }
    text.put(3, 86, "TERMS");

    unsigned long long totalCents = 0;
    const int rows = ledgerLinesPerPage();
    for (int i = 0; i < rows; ++i) {
        const Row r = row(number, i);
        totalCents += r.cents;
        const std::size_t line = static_cast<std::size_t>(kHeaderLines + i);
        const std::string_view customer(r.customer);
        text.put(line, f[0].column, {r.account, sizeof r.account});
        text.put(line, f[1].column, customer.substr(0, 24));
        text.put(line, f[2].column, std::string_view(r.region).substr(0, 8));
        text.put(line, f[3].column, {r.invoice, sizeof r.invoice});
        text.put(line, f[4].column, {r.date, sizeof r.date});
        char amount[32];
        const std::size_t length = amountText(amount, r.cents);
        text.put(line, f[5].column + static_cast<int>(14 - std::min<std::size_t>(length, 14)),
                 {amount, std::min<std::size_t>(length, 14)});
        char terms[13] = {'N', 'E', 'T', ' ', '3', '0', ' ', ' ', r.region[0]};
        std::copy(r.invoice + 4, r.invoice + 8, terms + 9);
        text.put(line, 86, {terms, sizeof terms});
    }
    const std::size_t footer = static_cast<std::size_t>(kHeaderLines + rows + 1);
    text.put(footer, 1, "PAGE TOTAL");
    text.put(footer, f[5].column, alignedAmount(totalCents, 14));
    return text.take();
}

} // namespace testserver
