#include "lens/ExportLayout.h"

#include "lens/PageText.h"

#include <algorithm>

namespace lens {

namespace {

constexpr std::u16string_view kTwoQuotes = u"\"\"";

std::u16string joined(const std::vector<std::u16string>& values, std::u16string_view separator)
{
    std::u16string line;
    const bool separated = separator != u"?";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && separated) line += separator;
        line += values[i];
    }
    return line;
}

// Past the next line end; the start of the text when no line follows.
std::size_t skipLine(std::u16string_view page, std::size_t lineStart)
{
    const std::size_t next = nextLineStart(page, lineStart);
    return next == std::u16string_view::npos ? 0 : next;
}

} // namespace

bool ExportTest::Check(std::u16string_view candidate) const
{
    return ExportTestResult(type, candidate, value, place.length) == forTrue;
}

bool ExportTest::Passes(std::u16string_view page, std::size_t lineStart) const
{
    return Check(level == kLevelPage ? ValueAtLine(page, place.line, place)
                                     : ValueInLine(page, lineStart, place));
}

std::int32_t ReadDecimal(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsWhite(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    std::int64_t number = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        number = std::min<std::int64_t>(number * 10 + (text[i] - u'0'), 0x7FFFFFFF);
        ++i;
    }
    return static_cast<std::int32_t>(negative ? -number : number);
}

std::int64_t CountPageLines(std::u16string_view page)
{
    return measureLines(page).lineCount;
}

// Each field goes to the place its number names, in template order; a place inside the
// sequence pushes what stands there and after it one place back. Only the first n places
// are ever read and nothing moves forward, so a number at or past n changes nothing and
// the sequence never grows beyond n, whatever numbers the server sends.
std::vector<int> OutputOrder(const std::vector<ExportFieldSpec>& fields)
{
    const std::size_t n = fields.size();
    std::vector<int> order(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t place = fields[i].number;
        if (place < 0 || place >= static_cast<std::int64_t>(n)) continue;
        const auto at = static_cast<std::size_t>(place);
        std::move_backward(order.begin() + static_cast<std::ptrdiff_t>(at), order.end() - 1,
                           order.end());
        order[at] = static_cast<int>(i);
    }
    return order;
}

std::u16string NormaliseNumber(std::u16string_view value)
{
    const std::size_t length = value.size();
    std::u16string text;
    std::size_t commas = 0;
    for (const char16_t c : value) {
        if (c == u',')
            ++commas;
        else
            text += c;
    }
    text.insert(0, commas, u' ');
    // Trailing white space goes first, so that a minus before it is still the last
    // character.
    text.erase(TrimTrailing(text).size());
    bool negative = false;
    if (!text.empty() && text.back() == u'-') {
        text.pop_back();
        negative = true;
    }
    std::size_t first = 0;
    while (first < text.size() && IsWhite(text[first]))
        ++first;
    text.erase(0, first);
    if (negative) text.insert(0, 1, u'-');
    text.erase(TrimTrailing(text).size());
    if (text.size() < length) text.insert(0, length - text.size(), u' ');
    return text;
}

std::u16string Quoted(std::u16string_view quote, std::u16string_view value)
{
    // A quote inside the value is doubled, as every reader of such files expects: left single
    // it would end the value there and part the record in the wrong place.
    std::u16string text(quote);
    for (std::size_t at = 0; at < value.size();) {
        if (!quote.empty() && value.substr(at).starts_with(quote)) {
            text.append(quote).append(quote);
            at += quote.size();
        } else {
            text.push_back(value[at++]);
        }
    }
    return text.append(quote);
}

std::u16string FieldValue(const ExportSettings& settings, const ExportFieldSpec& field,
                          std::u16string_view page, std::size_t lineStart)
{
    std::u16string value = field.level == kLevelPage
                               ? ValueAtLine(page, field.place.line, field.place)
                               : ValueInLine(page, lineStart, field.place);
    if (field.typeTest && !field.typeTest->Check(value)) return {};
    for (const ExportTest& test : field.tests)
        if (!test.Passes(page, lineStart)) return {};
    if (!field.typeTest) return value;
    const std::int32_t type = field.typeTest->type;
    const bool numeric = type == column_type::Currency || type == column_type::Numeric;
    const bool quoted = settings.quoteMode == 1 ||
                        (settings.quoteMode == 2 && !numeric && type != column_type::Zero);
    if (quoted) value = Quoted(settings.quote, value);
    if (numeric) value = NormaliseNumber(value);
    return value;
}

std::u16string BuildHeadingLine(const ExportSettings& settings,
                                const std::vector<ExportFieldSpec>& fields)
{
    if (fields.empty()) return {};
    std::vector<std::u16string> headings;
    bool anyHeading = false;
    for (const int index : OutputOrder(fields)) {
        // A place no field fills has no heading.
        std::u16string heading =
            index < 0 ? std::u16string() : fields[static_cast<std::size_t>(index)].name;
        if (index >= 0 && settings.quoteMode != 0) heading = Quoted(settings.quote, heading);
        if (!heading.empty() && heading != kTwoQuotes) anyHeading = true;
        headings.push_back(std::move(heading));
    }
    if (!anyHeading) return {};
    return joined(headings, settings.separator) + u"\r\n";
}

std::u16string BuildPageRecords(const ExportSettings& settings,
                                const std::vector<ExportFieldSpec>& fields,
                                std::u16string_view page, std::int64_t lineCount)
{
    if (fields.empty()) return {};
    const std::vector<int> order = OutputOrder(fields);
    const std::size_t columns = order.size();
    const bool detailFields = std::any_of(fields.begin(), fields.end(), [](const auto& field) {
        return field.level == kLevelDetail;
    });
    std::vector<std::u16string> values(columns);
    // A place no field fills has nothing to wait for: it counts as filled, so that a
    // collapsed record can still complete.
    const auto clearMarks = [&](std::vector<bool>& filled) {
        for (std::size_t i = 0; i < columns; ++i)
            filled[i] = order[i] < 0;
    };
    std::vector<bool> filled(columns);
    clearMarks(filled);
    std::u16string result;
    std::size_t p = 0;
    for (std::int32_t i = 0; i < settings.headerRows; ++i)
        p = skipLine(page, p);
    const std::int64_t last = lineCount - settings.footerRows;
    for (std::int64_t line = std::int64_t{settings.headerRows} + 1; line <= last; ++line) {
        bool lineHasValue = false;
        if (!settings.collapse) {
            for (std::size_t i = 0; i < columns; ++i)
                if (order[i] < 0 || !fields[static_cast<std::size_t>(order[i])].repeat)
                    values[i].clear();
        }
        for (std::size_t i = 0; i < columns; ++i) {
            if (order[i] < 0) continue;
            const ExportFieldSpec& field = fields[static_cast<std::size_t>(order[i])];
            std::u16string value = FieldValue(settings, field, page, p);
            if (value.empty() || value == kTwoQuotes) continue;
            filled[i] = true;
            values[i] = std::move(value);
            if (!detailFields || field.level == kLevelDetail) lineHasValue = true;
        }
        const bool allFilled = std::all_of(filled.begin(), filled.end(), [](bool f) { return f; });
        if ((settings.collapse && allFilled) || (!settings.collapse && lineHasValue)) {
            result += joined(values, settings.separator);
            result += u"\r\n";
            if (settings.collapse)
                for (auto& value : values)
                    value.clear();
            clearMarks(filled);
        }
        if (!detailFields) break;
        const std::size_t next = nextLineStart(page, p);
        if (next == std::u16string_view::npos) break;
        p = next;
    }
    return result;
}

} // namespace lens
