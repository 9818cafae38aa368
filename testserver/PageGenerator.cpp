/*
 * Makes report pages as fixed-width text, computing every value from the page, row, version and
 * profile, so one page can be made without the others and comes out the same each time. kinds()
 * describes the page kinds, row() writes the cells of one detail line, make() lays them out
 * between header and total, and pageBytes() serves the result. place() lays chosen values over the
 * computed ones and drops the pages already kept. Imported pages, when there are any, are served
 * instead. Reading a page changes the store of kept pages although pageBytes() is const.
 */
#include "testserver/PageGenerator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace testserver {

namespace {

// A stateless mix of the inputs: page contents depend on nothing but their position.
std::uint64_t mix(std::uint64_t x)
{
    // Without this addition an input of 0 would come out as 0, since shifting and multiplying
    // leave it unchanged.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Entries are picked by a hash modulo the table size, here and in the tables below. Adding,
// removing or reordering one changes the contents of existing pages.
constexpr std::string_view kCustomers[] = {
    "ABBOTT HARDWARE",  "BELLAMY FOODS",      "CARRINGTON & SONS", "DELGADO MOTORS",
    "EASTWOOD PAPER",   "FAIRBANKS TEXTILES", "GRANGER SUPPLY",    "HOLLOWAY BAKERY",
    "IVERSON PLUMBING", "JUNIPER OPTICS",     "KESSLER BREWING",   "LINDQVIST MARINE",
    "MORROW ELECTRIC",  "NORTHGATE PHARMACY", "OKAFOR LOGISTICS",  "PEMBERTON FARMS",
    "QUINLAN PRINTING", "ROSSI FLOORING",     "SATO INSTRUMENTS",  "THORNE CATERING",
    "UPTON GLASSWORKS", "VANCE OUTFITTERS",   "WALLACE TIMBER",    "YARDLEY CHEMICALS",
    "ZIMMER DENTAL",    "ASHFORD CLINIC",     "BRIGHTON DAIRY",    "COLDWATER PUMPS",
    "DUNMORE BOOKS",    "ELLISON TRAVEL",     "FOXHALL SECURITY",  "GALLAGHER STEEL",
};
constexpr std::string_view kRegions[] = {"NORTH", "SOUTH", "EAST", "WEST", "CENTRAL"};
constexpr std::string_view kFirstNames[] = {"ALICE",  "BRIAN", "CHLOE",  "DANIEL", "ELENA", "FELIX",
                                            "GRACE",  "HENRY", "IRENE",  "JAMES",  "KAREN", "LIAM",
                                            "MAYA",   "NOAH",  "OLIVIA", "PETER",  "QUINN", "ROSA",
                                            "SAMUEL", "TESSA", "VICTOR", "WENDY",  "YUSUF", "ZOE"};
constexpr std::string_view kLastNames[] = {
    "ADAMS",  "BAKER",  "CHEN",  "DIAZ",  "EVANS",  "FISCHER", "GARCIA",
    "HUGHES", "INGRAM", "JONES", "KHAN",  "LOPEZ",  "MURPHY",  "NOVAK",
    "OWENS",  "PATEL",  "REYES", "SINGH", "TURNER", "WALKER",  "YOUNG"};
// The departments in the order a payroll register and a staff list go through them.
constexpr std::string_view kDepartments[] = {"ACCOUNTS", "HEAD OFFICE", "HUMAN RESOURCES",
                                             "OPERATIONS", "SALES"};
// The first employee number of each department, less one.
const unsigned kDepartmentBase[] = {1000, 0, 200, 400, 600};
constexpr std::string_view kTitles[] = {"CLERK",   "ANALYST", "SUPERVISOR",  "ASSISTANT",
                                        "MANAGER", "OFFICER", "COORDINATOR", "TECHNICIAN"};
constexpr std::string_view kItems[] = {
    "HEX BOLT M8 X 40",  "WASHER M8 ZINC",    "CABLE TIE 200MM", "PVC PIPE 25MM 3M",
    "COPPER ELBOW 15MM", "SAFETY GLOVES L",   "DUCT TAPE 50M",   "PAINT BRUSH 50MM",
    "LED BULB E27 9W",   "EXTENSION LEAD 5M", "WOOD SCREW 4X30", "SILICONE SEALANT",
    "SANDPAPER P120",    "WORK LAMP 20W",     "TAPE MEASURE 8M", "SPIRIT LEVEL 600MM"};
constexpr std::string_view kLocations[] = {"A01", "A02", "B01", "B02", "C01", "C03", "D02", "E01"};
constexpr std::string_view kJournal[] = {"SALES INVOICE", "CUSTOMER RECEIPT", "CREDIT NOTE",
                                         "BANK CHARGES",  "WRITE-OFF",        "DISCOUNT ALLOWED",
                                         "REFUND",        "TRANSFER"};
// The order matters: row() decides by position which accounts are debits and derives the account
// number from it. The trial kind's limit of 14 rows equals the entries here, so a page with room
// for them shows each account once.
constexpr std::string_view kAccountNames[] = {
    "CASH AT BANK", "TRADE DEBTORS",  "STOCK",         "PREPAYMENTS",        "TRADE CREDITORS",
    "VAT CONTROL",  "SALES",          "PURCHASES",     "WAGES AND SALARIES", "RENT AND RATES",
    "UTILITIES",    "MOTOR EXPENSES", "BANK INTEREST", "RETAINED EARNINGS"};

// Also cuts a text that is longer than the width.
std::string padRight(std::string s, std::size_t width)
{
    s.resize(width, ' ');
    return s;
}

// "00" to "99": every line of a page writes some forty digits, two at a time.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// `value` as `width` decimal digits, zero padded (the lowest digits when it has more).
void digits(char* out, int width, unsigned long long value)
{
    int i = width;
    for (; i >= 2; i -= 2, value /= 100) {
        // Pairs are taken from the low end. For 1234 in width 5, "34" goes to 3, "12" to 1, and
        // the odd first place gets 0, giving 01234.
        const char* pair = kDigitPairs.data() + 2 * (value % 100);
        out[i - 2] = pair[0];
        out[i - 1] = pair[1];
    }
    if (i == 1) out[0] = static_cast<char>('0' + value % 10);
}

// Whole units, a point and two decimals, as a ledger shows an amount of cents; the length.
std::size_t amountText(char (&out)[32], unsigned long long cents)
{
    // The units come out lowest digit first and are turned round below. The largest 64-bit amount
    // has 18 digits of units, so both this buffer and the caller's 32 characters suffice.
    char reversed[24];
    std::size_t n = 0;
    unsigned long long units = cents / 100;
    // The body runs at least once, so 5 cents become "0.05" and not ".05". There are no thousands
    // separators: 400275 gives "4002.75".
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
    if (length >= width) return std::string(text, width);
    std::string out(width, ' ');
    std::copy(text, text + length, out.end() - static_cast<std::ptrdiff_t>(length));
    return out;
}

// A page being laid out: `lines` lines of `columns` characters, blank, each ending in CR LF.
// Text placed past a line's width or below the last line is cut off, as the page shows it.
class PageText {
public:
    // Negative sizes count as 0, which gives an empty page. A line takes columns_ + 2 characters,
    // the last two being its CR LF, and put() relies on the same stride.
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
        // A column below 1 turns into a huge unsigned number here, so the test below drops the
        // text. The cut to the width keeps a long text from overwriting the line end.
        const std::size_t at = static_cast<std::size_t>(column - 1);
        if (line >= lines_ || at >= columns_) return;
        text = text.substr(0, columns_ - at);
        std::copy(text.begin(), text.end(),
                  text_.begin() + static_cast<std::ptrdiff_t>(line * (columns_ + 2) + at));
    }

    // Moves the text out, so it is the last call on a page.
    std::string take() { return std::move(text_); }

private:
    // Members are initialised in the order they are declared, and the size of text_ is computed
    // from the two above it, so it must stay last.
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
    // Commas and other characters are skipped, and digits after the second decimal are ignored.
    // "4,002.75" gives 400275, "12.5" gives 1250 through the adjustment at the end, and a text
    // without digits gives 0.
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

// Each entry is a name, a 1-based starting column and a width. kinds() takes these as the columns
// of the ledger.
const std::vector<LedgerField>& ledgerFields()
{
    static const std::vector<LedgerField> fields = {
        {"ACCOUNT", 2, 10}, {"CUSTOMER", 14, 24}, {"REGION", 40, 8},
        {"INVOICE", 50, 8}, {"DATE", 60, 8},      {"AMOUNT", 70, 14},
    };
    return fields;
}

namespace {

// What a kind of page is: its heading, detail columns, the column its page total adds up
// ("" for none), how many detail lines a page holds at most (0: as many as fit) and, for
// pages that go through the departments, how many pages each department takes.
struct KindSpec {
    const char* name;
    const char* heading;
    // These must stand in the order in which row() writes its cells, because make() and the placed
    // values match cell and column by index.
    std::vector<LedgerField> columns;
    // Has to equal a column name exactly; row() and make() find the column by comparing the two.
    const char* total;
    int rows;
    unsigned pagesPerDepartment;
};

// The ledger has to stay first: kindIndex() falls back to entry 0, and make() recognises the
// ledger by its place at the front. A new kind needs its own branch in row() too, or its lines are
// filled as ledger lines.
const std::vector<KindSpec>& kinds()
{
    static const std::vector<KindSpec> list = {
        {"ledger", "SALES LEDGER BY ACCOUNT", ledgerFields(), "AMOUNT", 0, 0},
        {"payroll",
         "MONTHLY PAYROLL REGISTER",
         {{"EMPLOYEE", 2, 6},
          {"NAME", 10, 24},
          {"DEPARTMENT", 36, 16},
          {"GROSS", 54, 12},
          {"TAX", 68, 12},
          {"NET", 82, 12}},
         "NET",
         20,
         5},
        {"staff",
         "STAFF LIST BY DEPARTMENT",
         {{"EMPLOYEE", 2, 6},
          {"NAME", 10, 24},
          {"DEPARTMENT", 36, 16},
          {"TITLE", 54, 20},
          {"STARTED", 76, 8},
          {"EXTENSION", 86, 9}},
         "",
         20,
         1},
        {"stock",
         "STOCK ON HAND BY ITEM",
         {{"ITEM", 2, 8},
          {"DESCRIPTION", 12, 30},
          {"LOCATION", 44, 8},
          {"QUANTITY", 54, 8},
          {"UNIT COST", 64, 10},
          {"VALUE", 76, 14}},
         "VALUE",
         0,
         0},
        {"journal",
         "GENERAL LEDGER DETAIL",
         {{"ACCOUNT", 2, 10},
          {"DATE", 14, 8},
          {"REFERENCE", 24, 9},
          {"DESCRIPTION", 35, 24},
          {"DEBIT", 60, 14},
          {"CREDIT", 76, 14}},
         "DEBIT",
         0,
         0},
        {"trial",
         "TRIAL BALANCE",
         {{"ACCOUNT", 2, 10}, {"ACCOUNT NAME", 14, 30}, {"DEBIT", 46, 14}, {"CREDIT", 62, 14}},
         "DEBIT",
         14,
         0},
        {"statement",
         "CUSTOMER STATEMENTS",
         {{"ACCOUNT", 2, 10},
          {"CUSTOMER", 14, 24},
          {"DATE", 40, 8},
          {"INVOICE", 50, 8},
          {"AMOUNT", 60, 14},
          {"BALANCE", 76, 14}},
         "AMOUNT",
         0,
         0},
        {"regional",
         "SALES BY REGION",
         {{"ACCOUNT", 2, 10},
          {"CUSTOMER", 14, 24},
          {"REGION", 40, 8},
          {"ORDERS", 50, 6},
          {"SALES", 58, 14}},
         "SALES",
         0,
         0},
        {"commission",
         "SALES COMMISSION STATEMENT",
         {{"EMPLOYEE", 2, 6},
          {"NAME", 10, 24},
          {"REGION", 36, 8},
          {"SALES", 46, 14},
          {"RATE", 62, 6},
          {"COMMISSION", 70, 12}},
         "COMMISSION",
         20,
         0},
        {"delivery",
         "DELIVERY NOTES",
         {{"NOTE", 2, 8},
          {"ACCOUNT", 12, 10},
          {"CUSTOMER", 24, 24},
          {"ITEM", 50, 8},
          {"QUANTITY", 60, 8},
          {"DATE", 70, 8}},
         "",
         0,
         0},
    };
    return list;
}

// The place of a kind in kinds(); the ledger's for an unknown kind.
std::size_t kindIndex(std::string_view name)
{
    const auto& list = kinds();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (name == list[i].name) return i;
    return 0;
}

const KindSpec& kindNamed(std::string_view name)
{
    return kinds()[kindIndex(name)];
}

// `value` as `width` decimal digits, zero padded, onto the cell being written.
void putNumber(DetailCells& cells, unsigned long long value, int width)
{
    digits(cells.grow(static_cast<std::size_t>(width)), width, value);
}

// `text` right-aligned in `width` characters (its first `width` when longer), onto the cell.
void putRightAligned(DetailCells& cells, std::string_view text, std::size_t width)
{
    if (text.size() >= width) {
        cells.append(text.substr(0, width));
        return;
    }
    char* out = cells.grow(width);
    std::fill(out, out + (width - text.size()), ' ');
    std::copy(text.begin(), text.end(), out + (width - text.size()));
}

// An amount of cents as alignedAmount writes it, onto the cell.
void putMoney(DetailCells& cells, unsigned long long cents, int width)
{
    char text[32];
    const std::size_t length = amountText(text, cents);
    putRightAligned(cells, std::string_view(text, length), static_cast<std::size_t>(width));
}

// A whole number right-aligned in `width` characters, with `suffix` after it, onto the cell.
void putCount(DetailCells& cells, unsigned long long value, std::size_t width,
              std::string_view suffix = {})
{
    // The longest 64-bit number takes 20 digits, so to_chars has enough room and the error needs
    // no test. The other 20 characters are for the suffix, the longest passed here being ".0%".
    char text[40];
    const auto [end, error] = std::to_chars(text, text + 20, value);
    const std::size_t length = static_cast<std::size_t>(end - text);
    std::copy(suffix.begin(), suffix.end(), text + length);
    putRightAligned(cells, std::string_view(text, length + suffix.size()), width);
}

// The run date's year, month and day; the end of 2024 for a date that is none.
struct RunDate {
    unsigned year = 2024, month = 12, day = 31;
};

RunDate runDateOf(const std::string& text)
{
    RunDate d;
    // Only eight digits get past this line, so the conversions below cannot throw.
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return d;
    const unsigned y = static_cast<unsigned>(std::stoul(text.substr(0, 4)));
    const unsigned m = static_cast<unsigned>(std::stoul(text.substr(4, 2)));
    const unsigned day = static_cast<unsigned>(std::stoul(text.substr(6, 2)));
    // The day must be at least 1, because putDayOfRun() takes a remainder by it.
    if (m < 1 || m > 12 || day < 1 || day > 31) return d;
    return {y, m, day};
}

// A day of the run date's month, on or before the run date, onto the cell.
void putDayOfRun(DetailCells& cells, const RunDate& run, std::uint64_t seed)
{
    // The remainder runs from 0 to day - 1, so the result lies between the first and the run date.
    // With run date 20240315 and seed 31 it is 1 + 31 % 15 = 2, written as 20240302.
    char* date = cells.grow(8);
    digits(date, 4, run.year);
    digits(date + 4, 2, run.month);
    digits(date + 6, 2, 1 + seed % run.day);
}

// The account of a sequence number: one to one over a version's lines.
unsigned long long accountOf(std::uint64_t seq)
{
    // 7919 shares no factor with ten billion, so sequence numbers below that give different
    // accounts. Sequence 0 gives 104729 and sequence 1 gives 112648.
    return (seq * 7919u + 104729u) % 10000000000ull;
}

// The account number as the page shows it.
unsigned long long accountNumber(const std::string& account)
{
    // Skipping other characters and leading zeros makes "0000104729" and "104729" the same
    // account, so a placed account brings the same customer as a computed one.
    unsigned long long v = 0;
    for (const char c : account)
        if (c >= '0' && c <= '9') v = v * 10 + static_cast<unsigned>(c - '0');
    return v;
}

// Depends on the account alone, so an account has the same customer on each kind of page that
// shows one.
std::string_view customerOf(unsigned long long account)
{
    return kCustomers[mix(account) % std::size(kCustomers)];
}

std::string_view regionOf(unsigned long long account)
{
    // The shift takes other bits of the hash than customerOf() uses, so that the region does not
    // simply follow the customer.
    return kRegions[(mix(account) >> 8) % std::size(kRegions)];
}

// "LAST, FIRST" onto the cell.
void putEmployeeName(DetailCells& cells, unsigned employee)
{
    // The number alone decides the name, so payroll, staff and commission pages agree about an
    // employee. The two names are drawn from different bits of one hash.
    const std::uint64_t m = mix(employee);
    cells.append(kLastNames[m % std::size(kLastNames)]);
    cells.append(", ");
    cells.append(kFirstNames[(m >> 16) % std::size(kFirstNames)]);
}

// The employee's monthly gross pay in cents: the same every month.
unsigned long long grossOf(unsigned employee)
{
    // Ranges from 180000 to 699999 cents, which is 1800.00 to 6999.99.
    return 180000 + (mix(employee) >> 20) % 520000;
}

} // namespace

// kindIndex() cannot answer this, as it returns 0 for the ledger and for an unknown name alike.
bool isPageKind(std::string_view kind)
{
    for (const KindSpec& k : kinds())
        if (kind == k.name) return true;
    return false;
}

const std::vector<LedgerField>& pageColumns(std::string_view kind)
{
    return kindNamed(kind).columns;
}

PageGenerator::PageGenerator(std::string profile, std::uint32_t version, std::string title,
                             PageLayout layout, std::string runDate, std::string kind)
    : profile_(std::move(profile)), version_(version), title_(std::move(title)), layout_(layout),
      runDate_(std::move(runDate)), kind_(std::move(kind)), kindIndex_(kindIndex(kind_))
{
    // Parsed once here so that row() need not do it for each line. runDate_ keeps the text as
    // given, which is what the page header shows.
    const RunDate run = runDateOf(runDate_);
    runYear_ = run.year;
    runMonth_ = run.month;
    runDay_ = run.day;
}

const std::vector<LedgerField>& PageGenerator::columns() const
{
    return kinds()[kindIndex_].columns;
}

// Lays values over computed cells. Repeated calls add to what was placed before, and a value
// outside the detail lines or with a field name this kind does not have is ignored.
void PageGenerator::place(const std::vector<PlacedValue>& values)
{
    const auto& fields = columns();
    for (const PlacedValue& v : values) {
        // The line of a value counts from 1 at the top of the page, so row 0 is the line just
        // after the header.
        const int row = v.line - kHeaderLines - 1;
        if (row < 0 || row >= ledgerLinesPerPage()) continue;
        for (std::size_t f = 0; f < fields.size(); ++f)
            if (v.field == fields[f].name) placed_[{v.page, row}].emplace_back(f, v.value);
    }
    // Kept pages were made without the new values. The spans in kept_ point into the arena, so
    // both go together, and kept bytes handed out earlier are no longer valid.
    kept_.clear();
    keptTexts_ = PageArena();
    asked_.clear();
}

// This count also enters the sequence number in row(), so a change of it moves lines to other
// pages and changes what they show. A layout with no room between header and footer gives 0.
int PageGenerator::ledgerLinesPerPage() const
{
    const int fit = std::max(layout_.lines - kHeaderLines - kFooterLines, 0);
    const int rows = kinds()[kindIndex_].rows;
    return rows > 0 ? std::min(rows, fit) : fit;
}

// The cells lie end to end in one string with their end positions beside it, so a new length
// shifts the cells after it. Both are rebuilt, and the old string lives until the end, which lets
// `text` point into it.
void DetailCells::replace(std::size_t i, std::string_view text)
{
    std::string texts;
    texts.reserve(texts_.size() + text.size());
    std::vector<std::size_t> ends;
    ends.reserve(ends_.size());
    for (std::size_t c = 0; c < size(); ++c) {
        texts += c == i ? text : (*this)[c];
        ends.push_back(texts.size());
    }
    texts_ = std::move(texts);
    ends_ = std::move(ends);
}

void PageGenerator::row(std::uint32_t page, int row, DetailCells& r) const
{
    const KindSpec& kind = kinds()[kindIndex_];
    // Numbers the lines through the whole version from 0; pages count from 1. With 20 lines a
    // page, row 4 of page 3 is 2 * 20 + 4 = 44.
    const std::uint64_t seq =
        static_cast<std::uint64_t>(page - 1) * static_cast<std::uint64_t>(ledgerLinesPerPage()) +
        static_cast<std::uint64_t>(row);
    // The version sits above bit 40, clear of any sequence number below that, and the profile is
    // then mixed in one character at a time. Values drawn from the seed therefore differ between
    // versions and profiles, while the account comes from the sequence number alone and stays the
    // same.
    std::uint64_t seed = mix(seq ^ (static_cast<std::uint64_t>(version_) << 40));
    for (char c : profile_)
        seed = mix(seed ^ static_cast<unsigned char>(c));
    const RunDate run{runYear_, runMonth_, runDay_};
    const unsigned long long account = accountOf(seq);
    // Pages that go through the departments: each department's employees in number order.
    unsigned employee = 0;
    std::size_t department = 0;
    if (kind.pagesPerDepartment > 0) {
        // Payroll gives each department 5 pages of up to 20 employees. Page 7 is in block 1, HEAD
        // OFFICE, as its second page, and so lists employees 21 to 40. After the five departments
        // the sequence starts over, for payroll at page 26.
        const unsigned block = (page - 1) / kind.pagesPerDepartment;
        department = block % std::size(kDepartments);
        employee =
            kDepartmentBase[department] +
            ((page - 1) % kind.pagesPerDepartment) * static_cast<unsigned>(ledgerLinesPerPage()) +
            static_cast<unsigned>(row) + 1;
    }

    // Each cell is written in column order and closed.
    r.clear();
    const auto number = [&](unsigned long long value, int width) {
        putNumber(r, value, width);
        r.close();
    };
    const auto money = [&](unsigned long long cents, int width) {
        putMoney(r, cents, width);
        r.close();
    };
    // An amount the page total adds up.
    const auto amount = [&](unsigned long long cents, int width) {
        // Kept apart from money() so that a line can show several amounts and count one: of gross,
        // tax and net only the net reaches the page total.
        r.cents = cents;
        money(cents, width);
    };
    const auto blank = [&](std::size_t width) {
        std::fill_n(r.grow(width), width, ' ');
        r.close();
    };
    const auto employeeName = [&](unsigned who) {
        putEmployeeName(r, who);
        r.close();
    };
    const auto dayOfRun = [&](std::uint64_t from) {
        putDayOfRun(r, run, from);
        r.close();
    };
    // The prefix and the digits form one cell, because number() is what closes it.
    const auto prefixed = [&](std::string_view prefix, unsigned long long value, int width) {
        r.append(prefix);
        number(value, width);
    };
    const auto count = [&](unsigned long long value, std::size_t width,
                           std::string_view suffix = {}) {
        putCount(r, value, width, suffix);
        r.close();
    };
    // An amount in the debit column (which the page total adds up) or the credit column.
    const auto debitOrCredit = [&](unsigned long long cents, bool debit) {
        // The unused side is written as a blank cell so that the later cells keep their column
        // index. A credit sets the line's cents to 0, as the page total adds up the debit column.
        if (debit) {
            money(cents, 14);
            blank(14);
        } else {
            blank(14);
            money(cents, 14);
        }
        r.cents = debit ? cents : 0;
    };
    const std::string_view k = kind.name;
    if (k == "payroll") {
        const unsigned long long gross = grossOf(employee) + (seed % 4) * 2500;
        // Whole cents, rounded down. The net is the difference, so the two always add up to the
        // gross: 200000 gives a tax of 44000 and a net of 156000.
        const unsigned long long tax = gross * 22 / 100;
        number(employee, 6);
        employeeName(employee);
        r.add(kDepartments[department]);
        money(gross, 12);
        money(tax, 12);
        amount(gross - tax, 12);
    } else if (k == "staff") {
        const std::uint64_t m = mix(employee);
        // One to fifteen years before the run date's year. It comes from the employee and not from
        // the seed, so a later run in the same year shows the same start, and days stop at 28 so
        // that each month has them.
        const unsigned startYear = run.year - 1 - static_cast<unsigned>(m % 15);
        number(employee, 6);
        employeeName(employee);
        r.add(kDepartments[department]);
        r.add(kTitles[(m >> 8) % std::size(kTitles)]);
        putNumber(r, startYear, 4);
        putNumber(r, 1 + (m >> 12) % 12, 2);
        number(1 + (m >> 16) % 28, 2);
        prefixed("EXT ", 2000 + employee, 4);
    } else if (k == "stock") {
        // 7577 shares no factor with 900000, so an item number returns only after 900000 lines.
        // Description, location and cost follow from the item, while the quantity comes from the
        // seed and differs by version.
        const unsigned long long item = 100000 + (seq * 7577u) % 900000;
        const std::uint64_t m = mix(item);
        const unsigned long long quantity = seed % 2400;
        const unsigned long long cost = 45 + (m >> 8) % 9000;
        prefixed("ST", item, 6);
        r.add(kItems[m % std::size(kItems)]);
        r.add(kLocations[(m >> 4) % std::size(kLocations)]);
        count(quantity, 8);
        money(cost, 10);
        amount(quantity * cost, 14);
    } else if (k == "journal") {
        const bool debit = (seed >> 3) % 2 == 0;
        const unsigned long long cents = (seed >> 33) % 5000000;
        number(account, 10);
        dayOfRun(seed >> 24);
        // Six digits are written, the lowest ones when there are more: sequence 900000 makes
        // 1000000 and shows as JV000000.
        prefixed("JV", 100000 + seq, 6);
        r.add(kJournal[(seed >> 12) % std::size(kJournal)]);
        debitOrCredit(cents, debit);
    } else if (k == "trial") {
        const std::size_t n = static_cast<std::size_t>(seq) % std::size(kAccountNames);
        // Positions 0 to 3 and 7 to 11 of kAccountNames are debits, the rest credits.
        const bool debit = n < 4 || (n >= 7 && n < 12);
        const unsigned long long cents = (seed >> 33) % 90000000;
        number(1000 + n * 100, 10);
        r.add(kAccountNames[n]);
        debitOrCredit(cents, debit);
    } else if (k == "statement") {
        const unsigned long long cents = (seed >> 33) % 10000000;
        number(account, 10);
        r.add(customerOf(account));
        dayOfRun(seed >> 24);
        // Gives 10000000 to 99999998, so the number fills its eight digits without padding.
        number(10000000 + (seed >> 16) % 89999999, 8);
        amount(cents, 14);
        // Adds up to 49999.99 that depends on the account, so the balance is never below the
        // amount.
        money(cents + (mix(account) >> 20) % 5000000, 14);
    } else if (k == "regional") {
        number(account, 10);
        r.add(customerOf(account));
        r.add(regionOf(account));
        count(1 + seed % 40, 6);
        amount((seed >> 33) % 20000000, 14);
    } else if (k == "commission") {
        // The sales department's employees.
        const unsigned person = kDepartmentBase[4] + static_cast<unsigned>(seq % 100) + 1;
        const unsigned long long sales = (seed >> 33) % 30000000;
        // A whole percentage from 2 to 7, fixed for each employee. A rate of 4 is shown as "4.0%",
        // and sales of 1000000 cents then earn 40000.
        const unsigned rate = 2 + static_cast<unsigned>(mix(person) % 6);
        number(person, 6);
        employeeName(person);
        r.add(regionOf(person));
        money(sales, 14);
        count(rate, 6, ".0%");
        amount(sales * rate / 100, 12);
    } else if (k == "delivery") {
        const unsigned long long item = 100000 + (seed >> 8) % 900000;
        prefixed("DN", 200000 + seq, 6);
        number(account, 10);
        r.add(customerOf(account));
        prefixed("ST", item, 6);
        count(1 + seed % 500, 8);
        dayOfRun(seed >> 24);
    } else {
        // The ledger, which also serves a kind whose name is unknown.
        number(account, 10);
        r.add(customerOf(account));
        r.add(regionOf(account));
        number(10000000 + (seed >> 16) % 89999999, 8);
        dayOfRun(seed >> 24);
        amount((seed >> 33) % 10000000, 14);
    }
    if (placed_.empty()) return;
    const auto placed = placed_.find({page, row});
    if (placed == placed_.end()) return;
    const auto& fields = columns();
    const auto padded = [](const std::string& value, int width) {
        std::string text = value;
        text.resize(static_cast<std::size_t>(width), ' ');
        return text;
    };
    // The first pass writes the placed values and what an account brings with it. Since a customer
    // placed before its account would be overwritten by that, a second pass writes the other
    // values again.
    for (const auto& [field, value] : placed->second) {
        if (field >= r.size()) continue;
        const int width = fields[field].length;
        // A placed amount shows as the page's amounts do and counts in its total.
        if (kind.total == std::string_view(fields[field].name)) {
            // The text is read as cents and written anew: "4,002.75" counts as 400275 and appears
            // right-aligned as "4002.75". The total is thus made from the same figure the line
            // shows.
            r.cents = cents(value);
            r.replace(field, alignedAmount(r.cents, static_cast<std::size_t>(width)));
        } else {
            r.replace(field, padded(value, width));
            // A key placed on a line brings what belongs to it.
            if (fields[field].name == std::string_view("ACCOUNT"))
                for (std::size_t f = 0; f < fields.size(); ++f) {
                    const std::string_view name = fields[f].name;
                    if (name == "CUSTOMER") r.replace(f, customerOf(accountNumber(value)));
                    // On regional pages the region stays as computed, even when the account is
                    // placed.
                    if (name == "REGION" && k != "regional")
                        r.replace(f, regionOf(accountNumber(value)));
                }
        }
    }
    // A placed value wins over what its key brings.
    for (const auto& [field, value] : placed->second)
        if (field < r.size() && kind.total != std::string_view(fields[field].name) &&
            fields[field].name != std::string_view("ACCOUNT"))
            r.replace(field, padded(value, fields[field].length));
}

LedgerLine PageGenerator::ledgerLine(std::uint32_t page, int row) const
{
    // Takes cells 0 to 4 by the order of ledgerFields(), so it fits a generator of the ledger
    // kind. Placed values are included because row() applies them. Customer and region are padded
    // here since row() writes them without blanks.
    DetailCells r;
    this->row(page, row, r);
    LedgerLine line;
    line.account = r[0];
    line.customer = padRight(std::string(r[1]), 24);
    line.region = padRight(std::string(r[2]), 8);
    line.invoice = r[3];
    line.date = r[4];
    line.cents = r.cents;
    line.amount = alignedAmount(r.cents, 14);
    return line;
}

std::vector<std::string> PageGenerator::lines(const std::string& page)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    // A CR LF at the very end adds no empty line, while blank lines within the page are kept. A
    // last piece without a line end is still returned.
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
    // Columns count from 1, as in the column lists: column 3 with length 2 of "ABCDEF" is "CD". A
    // start outside the line gives an empty text, and a length past its end gives what is there.
    if (column < 1 || length < 1) return {};
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (at >= line.size()) return {};
    return line.substr(at, static_cast<std::size_t>(length));
}

std::string PageGenerator::heading(std::uint32_t page) const
{
    const KindSpec& kind = kinds()[kindIndex_];
    if (kind.pagesPerDepartment == 0) return {};
    // Must stay the same reckoning as in row(), or the heading would name another department than
    // the lines below it.
    const unsigned block = (page - 1) / kind.pagesPerDepartment;
    return std::string("DEPARTMENT: ").append(kDepartments[block % std::size(kDepartments)]);
}

PageGenerator::PageBytes PageGenerator::pageBytes(std::uint32_t number) const
{
    // Imported pages take the place of computed ones entirely, so placed values do not show on
    // them. A number out of range gives an empty text, and no writable room in front is offered.
    if (!imported_.empty())
        return {number >= 1 && number <= imported_.size() ? std::string_view(imported_[number - 1])
                                                          : std::string_view(),
                true,
                {}};
    // keep() left these bytes free in front of the text, so the caller may write there without
    // touching another page.
    const auto kept = [](std::span<char> text) {
        return PageBytes{{text.data(), text.size()},
                         true,
                         {text.data() - PageArena::kRoomBefore, PageArena::kRoomBefore}};
    };
    if (const auto it = kept_.find(number); it != kept_.end()) return kept(it->second);
    // There is one such buffer, so bytes returned with false last only until the next page is
    // made.
    unkept_ = make(number);
    // Decided: a page is kept once it is asked for again. Most pages are read once (a test,
    // a search, an export), and the memory taken to keep them costs as much as making them;
    // a reader who comes back to a page is served it ready from then on, up to the budget.
    if (asked_.insert(number).second) return {unkept_, false, {}};
    // Once the budget is used up, further pages are made anew on each request. Pages already kept
    // stay until place() drops them. The size counts texts only, not the room in front of them.
    if (keptTexts_.size() + unkept_.size() > kKeptBytes) return {unkept_, false, {}};
    return kept(kept_.emplace(number, keptTexts_.keep(unkept_)).first->second);
}

std::string PageGenerator::make(std::uint32_t number) const
{
    const KindSpec& kind = kinds()[kindIndex_];
    PageText text(layout_.lines, layout_.columns);
    const auto& f = kind.columns;
    char buf[32];

    text.put(0, 1, "VELMORA TRADING COMPANY");
    text.put(0, 50, title_);
    std::snprintf(buf, sizeof buf, "PAGE %7u", number);
    text.put(0, 118, buf);
    text.put(1, 1, "REPORT " + profile_);
    std::snprintf(buf, sizeof buf, "VERSION %u", version_);
    text.put(1, 20, buf);
    text.put(1, 50, kind.heading);
    const std::string& d = runDate_;
    // 20240131 is shown as 2024-01-31. A text of another length is shown unchanged, although row()
    // then works with its fallback date.
    text.put(1, 110,
             "RUN DATE " + (d.size() == 8
                                ? d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2)
                                : d));
    text.put(2, 1, heading(number));
    for (const auto& field : f) {
        text.put(3, field.column, field.name);
        text.put(4, field.column, std::string(static_cast<std::size_t>(field.length), '-'));
    }
    // Comparing addresses works because kind refers into the very list that kinds() returns.
    const bool ledger = &kind == &kinds().front();
    if (ledger) text.put(3, 86, "TERMS");

    unsigned long long totalCents = 0;
    const int rows = ledgerLinesPerPage();
    DetailCells r;
    for (int i = 0; i < rows; ++i) {
        row(number, i, r);
        totalCents += r.cents;
        const std::size_t line = static_cast<std::size_t>(kHeaderLines + i);
        // Cutting each cell to its column width keeps a long value from running into the next
        // column.
        for (std::size_t c = 0; c < f.size() && c < r.size(); ++c)
            text.put(line, f[c].column, r[c].substr(0, static_cast<std::size_t>(f[c].length)));
        if (ledger) {
            // Terms: net 30, the region's letter and the invoice's last four digits.
            const std::string_view region = r[2];
            const std::string_view invoice = r[3];
            // Position 8 takes the region's letter and 9 to 12 the digits, so NORTH with invoice
            // 12345678 reads "NET 30  N5678". A shorter invoice leaves the digits blank.
            char terms[13] = {'N', 'E', 'T', ' ', '3', '0', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
            if (!region.empty()) terms[8] = region[0];
            if (invoice.size() >= 8) std::copy_n(invoice.data() + 4, 4, terms + 9);
            text.put(line, 86, std::string_view(terms, sizeof terms));
        }
    }
    if (*kind.total != '\0') {
        // Leaves one blank line after the last detail line, so the total moves up on kinds that
        // limit their rows. Beyond the page's last line put() drops it.
        const std::size_t footer = static_cast<std::size_t>(kHeaderLines + rows + 1);
        text.put(footer, 1, "PAGE TOTAL");
        for (const auto& field : f)
            if (std::string_view(field.name) == kind.total)
                text.put(footer, field.column,
                         alignedAmount(totalCents, static_cast<std::size_t>(field.length)));
    }
    return text.take();
}

} // namespace testserver
