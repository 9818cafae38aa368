#include "testserver/PageGenerator.h"

#include <algorithm>
#include <cstdio>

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

// Places `text` at the 1-based column of a line, widening it as needed.
void put(std::string& line, int column, const std::string& text)
{
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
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
                             PageLayout layout)
    : profile_(std::move(profile)), version_(version), title_(std::move(title)), layout_(layout)
{
}

int PageGenerator::ledgerLinesPerPage() const
{
    const int n = layout_.lines - kHeaderLines - kFooterLines;
    return n > 0 ? n : 0;
}

LedgerLine PageGenerator::ledgerLine(std::uint32_t page, int row) const
{
    const std::uint64_t seq =
        static_cast<std::uint64_t>(page - 1) * static_cast<std::uint64_t>(ledgerLinesPerPage()) +
        static_cast<std::uint64_t>(row);
    std::uint64_t seed = mix(seq ^ (static_cast<std::uint64_t>(version_) << 40));
    for (char c : profile_)
        seed = mix(seed ^ static_cast<unsigned char>(c));

    char buf[32];
    LedgerLine line;
    // Multiplying by a number prime to 10^10 is a one-to-one map of the sequence: every
    // ledger line of a version has an account number of its own.
    std::snprintf(buf, sizeof buf, "%010llu",
                  static_cast<unsigned long long>((seq * 7919u + 104729u) % 10000000000ull));
    line.account = buf;
    line.customer = padRight(kCustomers[seed % std::size(kCustomers)], 24);
    line.region = padRight(kRegions[(seed >> 8) % std::size(kRegions)], 8);
    std::snprintf(buf, sizeof buf, "%08llu",
                  static_cast<unsigned long long>(10000000 + (seed >> 16) % 89999999));
    line.invoice = buf;
    const unsigned month = 1 + static_cast<unsigned>((seed >> 24) % 12);
    const unsigned day = 1 + static_cast<unsigned>((seed >> 28) % 28);
    std::snprintf(buf, sizeof buf, "2024%02u%02u", month, day);
    line.date = buf;
    const unsigned long long cents = (seed >> 33) % 10000000;
    line.cents = cents;
    std::snprintf(buf, sizeof buf, "%llu.%02llu", cents / 100, cents % 100);
    line.amount = padLeft(buf, 14);
    return line;
}

std::string PageGenerator::formatLedger(const LedgerLine& l) const
{
    std::string line;
    const auto& f = ledgerFields();
    put(line, f[0].column, l.account);
    put(line, f[1].column, l.customer);
    put(line, f[2].column, l.region);
    put(line, f[3].column, l.invoice);
    put(line, f[4].column, l.date);
    put(line, f[5].column, l.amount);
    put(line, 86, "NET 30  " + l.region.substr(0, 1) + l.invoice.substr(4));
    return line;
}

std::string PageGenerator::fit(std::string text) const
{
    text.resize(static_cast<std::size_t>(layout_.columns), ' ');
    return text + "\r\n";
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
    std::string out;
    out.reserve(static_cast<std::size_t>(layout_.lines * (layout_.columns + 2)));
    char buf[64];
    const auto& f = ledgerFields();
    std::vector<std::string> lines;

    std::string head = "VELMORA TRADING COMPANY";
    put(head, 50, title_);
    std::snprintf(buf, sizeof buf, "PAGE %7u", number);
    put(head, 118, buf);
    lines.push_back(head);
    std::string sub = "REPORT " + profile_;
    std::snprintf(buf, sizeof buf, "VERSION %u", version_);
    put(sub, 20, buf);
    put(sub, 50, "SALES LEDGER BY ACCOUNT");
    put(sub, 110, "RUN DATE 2024-12-31");
    lines.push_back(sub);
    lines.emplace_back();
    std::string titles;
    for (const auto& field : f)
        put(titles, field.column, field.name);
    put(titles, 86, "TERMS");
    lines.push_back(titles);
    std::string rule;
    for (const auto& field : f)
        put(rule, field.column, std::string(field.length, '-'));
    lines.push_back(rule);

    unsigned long long totalCents = 0;
    for (int row = 0; row < ledgerLinesPerPage(); ++row) {
        const LedgerLine l = ledgerLine(number, row);
        totalCents += l.cents;
        lines.push_back(formatLedger(l));
    }
    lines.emplace_back();
    std::string total = "PAGE TOTAL";
    std::snprintf(buf, sizeof buf, "%llu.%02llu", totalCents / 100, totalCents % 100);
    put(total, f[5].column, padLeft(buf, 14));
    lines.push_back(total);

    lines.resize(static_cast<std::size_t>(layout_.lines));
    for (auto& line : lines)
        out += fit(std::move(line));
    return out;
}

} // namespace testserver
