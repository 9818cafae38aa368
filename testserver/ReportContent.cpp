// The "versionContent" and "reportRights" sections.
//
//   "versionContent": [{"profile": "PAYROLL", "version": 3, "lines": 66, "columns": 132,
//                       "pdfPassword": "OPEN-3", "passwordKey": [1, 2, 3, 4, 5],
//                       "notes": {"2": "Checked against the bank statement"}}],
//   "reportRights": [{"user": "JSMITH", "profile": "PAYROLL",
//                     "lan": [1, 0, 1, 1, 1, 1, 1, 0, 1, 1], "remote": [0, 0, 1]}]
#include "testserver/ReportContent.h"

#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueSections.h"

#include "platform/win/CodePage.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace testserver {

namespace {

// How many of the leading values are set to 1 when the catalogue leaves a list out; the other 27
// stay 0.
constexpr std::size_t kGrantedRights = 10;
// What one note request can carry.
constexpr std::size_t kMaxNote = 7526;

// A missing list and a short one differ: without the key the first ten values are granted, while a
// list that is given stands as written and leaves the values after it at 0. So [0, 0, 1] grants
// the third value alone, and an empty list grants nothing.
std::array<std::int32_t, ReportRights::kValues> values(const nlohmann::json& o,
                                                       std::string_view key)
{
    std::array<std::int32_t, ReportRights::kValues> out{};
    if (!o.contains(key)) {
        for (std::size_t i = 0; i < kGrantedRights; ++i)
            out[i] = 1;
        return out;
    }
    const auto& list = o.at(key);
    if (!list.is_array() || list.size() > out.size())
        throw CatalogueError("\"" + std::string(key) + "\" must be a list of at most 37 numbers");
    for (std::size_t i = 0; i < list.size(); ++i)
        out[i] = list[i].get<std::int32_t>();
    return out;
}

// Whether `v` is the content of that version.
bool isOf(const VersionContent& v, std::string_view profile, std::uint32_t version)
{
    return v.profile == profile && v.version == version;
}

} // namespace

// Each entry is built completely before it is added, so one that throws leaves no half-filled
// content behind; the entries before it are already in the catalogue by then.
void loadVersionContent(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& o : json::arrayOfObjects(section)) {
        VersionContent v;
        v.profile = json::text(o, "profile", 7);
        v.version = static_cast<std::uint32_t>(json::integer(o, "version", 0, 0xFFFFFFFFll));
        v.layout.lines = static_cast<int>(json::integer(o, "lines", 1, 500, 66));
        v.layout.columns = static_cast<int>(json::integer(o, "columns", 1, 1000, 132));
        v.pdfPassword = json::text(o, "pdfPassword", 95, "");
        if (o.contains("passwordKey")) {
            const auto& k = o.at("passwordKey");
            if (!k.is_array() || k.size() != 5)
                throw CatalogueError("\"passwordKey\" must be five numbers from 0 to 255");
            std::array<std::uint8_t, 5> key{};
            for (std::size_t i = 0; i < 5; ++i)
                key[i] = k[i].get<std::uint8_t>();
            v.passwordKey = key;
        }
        if (o.contains("notes")) {
            for (const auto& [page, text] : o.at("notes").items()) {
                std::uint32_t number = 0;
                const auto r = std::from_chars(page.data(), page.data() + page.size(), number);
                // The whole key must be a number: "2" passes, while "2a" stops short of its end,
                // an empty key has no digits, and a value beyond 32 bits gives an error code. Page
                // 0 is refused because pages count from 1.
                if (r.ec != std::errc() || r.ptr != page.data() + page.size() || number == 0)
                    throw CatalogueError("note keys are page numbers");
                if (!text.is_string()) throw CatalogueError("a note is a text");
                // The limit applies to the converted text, since a character can take more bytes
                // in UTF-8 than in the ANSI code page.
                std::string note = win::utf8ToAnsi(text.get<std::string>());
                if (note.size() > kMaxNote) throw CatalogueError("a note has at most 7526 bytes");
                v.notes[number] = std::move(note);
            }
        }
        catalogue.reportContent.versions.push_back(std::move(v));
    }
}

void loadReportRights(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& o : json::arrayOfObjects(section)) {
        ReportRights r;
        r.user = json::text(o, "user", 8, "");
        r.profile = json::text(o, "profile", 7, "");
        r.lan = values(o, "lan");
        r.remote = values(o, "remote");
        catalogue.reportContent.rights.push_back(std::move(r));
    }
}

// Walks the text line by line. `add` and `newPage` share the line count of the last page, so
// breaks from carriage control and breaks from a full page follow the same rule.
std::vector<std::string> importedTextPages(std::string_view text, std::string_view carriageControl,
                                           int linesPerPage)
{
    // Starts with one page so that pages.back() is valid from the first line on, and an empty text
    // still yields a page.
    std::vector<std::string> pages(1);
    int lines = 0;
    const auto newPage = [&] {
        // A break on a page without lines does nothing, so a control at the very start of the
        // text, or two form feeds in a row, make no empty page.
        if (lines == 0) return;
        pages.emplace_back();
        lines = 0;
    };
    const auto add = [&](std::string_view line) {
        if (lines >= linesPerPage) newPage();
        pages.back().append(line).append("\r\n");
        ++lines;
    };
    const bool ansi = carriageControl == "3";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // A line feed at the very end puts `at` at the text's size and ends the loop, so no empty
        // line follows it.
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (ansi) {
            const char control = line.empty() ? ' ' : line.front();
            if (!line.empty()) line.remove_prefix(1);
            if (control == '1') newPage();
            // The blank lines count towards the page like others. With 65 of 66 lines used,
            // "0TOTAL" puts its blank line at 66 and TOTAL at the top of the next page.
            for (int blank = control == '0' ? 1 : control == '-' ? 2 : 0; blank > 0; --blank)
                add({});
        } else {
            bool fed = false;
            // One line may hold several form feeds: "A\fB" adds A, breaks the page and leaves B
            // for the add below.
            for (std::size_t feed = line.find('\f'); feed != std::string_view::npos;
                 feed = line.find('\f')) {
                if (feed > 0) add(line.substr(0, feed));
                newPage();
                line.remove_prefix(feed + 1);
                fed = true;
            }
            // A form feed alone on its line is the page break, not a line of its own.
            if (fed && line.empty()) continue;
        }
        add(line);
    }
    // A form feed that ends the text opens no page.
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    return pages;
}

// The reference points into the vector, so it is good only until an entry is added or removed.
VersionContent& ReportContent::of(std::string_view profile, std::uint32_t version)
{
    for (auto& v : versions)
        if (isOf(v, profile, version)) return v;
    VersionContent v;
    v.profile = std::string(profile);
    v.version = version;
    versions.push_back(std::move(v));
    return versions.back();
}

void ReportContent::drop(std::string_view profile, std::uint32_t version)
{
    std::erase_if(versions, [&](const VersionContent& v) { return isOf(v, profile, version); });
}

// The target number is cleared even when the source has no content, so nothing of the version that
// held it before remains.
void ReportContent::move(std::string_view fromProfile, std::uint32_t from,
                         std::string_view toProfile, std::uint32_t to)
{
    const auto it = std::find_if(versions.begin(), versions.end(), [&](const VersionContent& v) {
        return isOf(v, fromProfile, from);
    });
    std::optional<VersionContent> moved;
    if (it != versions.end()) {
        // Taken out of the vector before the drop, which shifts entries and would invalidate the
        // iterator. It also lets content survive a move onto its own number.
        moved = std::move(*it);
        versions.erase(it);
    }
    drop(toProfile, to);
    if (!moved) return;
    moved->profile = std::string(toProfile);
    moved->version = to;
    versions.push_back(std::move(*moved));
}

} // namespace testserver
