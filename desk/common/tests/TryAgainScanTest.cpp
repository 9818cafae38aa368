// Every offer of the desk to try a failed store once more ends, over a connection that has
// gone, with one box that says so: the offers are built by one helper, and each source that
// makes one has a row in a table that drives it over a dropped logon (TryAgainPlaces.h). The
// scan finds an offer by its words in a text the user is shown, and by a call of a builder;
// a source with either and no entry fails, as does an entry whose source no longer offers.
#include "desk/common/tests/TryAgainPlaces.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace desk::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The text without its comments; strings are kept.
std::string withoutComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[++i];
            } else if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            out += c;
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Whether a source offers a store again: in a text it shows, or by calling a builder.
bool offersAgain(const std::string& source)
{
    const std::string code = withoutComments(source);
    static const std::regex literal(R"("(?:[^"\\\n]|\\.)*")");
    static const std::regex words(R"(again\?|try again|send it again|add it again)",
                                  std::regex::icase);
    for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
        if (std::regex_search(it->str(), words)) return true;
    static const std::regex builder(
        R"(\b(tryAgainQuestion|refusedRecordBox|unaskedRecordBox)\s*\()");
    return std::regex_search(code, builder);
}

// The sources below `root`/desk (tests left out) that offer a store again, from the root.
std::set<std::string> offeringSources(const fs::path& root)
{
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "desk")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file()) continue;
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        const std::string relative = fs::relative(path, root).generic_string();
        if (relative.find("/tests/") != std::string::npos) continue;
        if (relative.starts_with(kTryAgainBuilder)) continue;
        if (offersAgain(readAll(path))) found.insert(relative);
    }
    return found;
}

std::set<std::string> listedSources()
{
    std::set<std::string> listed;
    for (const TablePlace& place : kTryAgainPlaces)
        listed.emplace(place.source);
    for (const std::string_view source : kNotATryAgain)
        listed.emplace(source);
    return listed;
}

TEST(TryAgainScan, EverySourceThatOffersAStoreAgainHasARow)
{
    const std::set<std::string> found = offeringSources(QVDESK_SOURCE_DIR);
    const std::set<std::string> listed = listedSources();
    std::vector<std::string> unlisted, stale;
    std::set_difference(found.begin(), found.end(), listed.begin(), listed.end(),
                        std::back_inserter(unlisted));
    std::set_difference(listed.begin(), listed.end(), found.begin(), found.end(),
                        std::back_inserter(stale));
    EXPECT_EQ(unlisted, std::vector<std::string>{})
        << "offers a store again without a row in TryAgainPlaces.h";
    EXPECT_EQ(stale, std::vector<std::string>{}) << "listed, but offers nothing again";
}

// A planted offer is found whether its words are shown or a builder is called, and neither a
// comment nor a text without the words counts.
TEST(TryAgainScan, FindsAPlantedOffer)
{
    const qvtest::TempDir dir;
    const fs::path root(dir.path());
    dir.write("desk/a/Words.cpp", "auto q = QStringLiteral(\"Store it? Try again?\");\n");
    dir.write("desk/a/Call.cpp", "const auto box = tryAgainQuestion(failure, offer, {});\n");
    dir.write("desk/a/Comment.cpp", "// \"Add it again?\" is asked elsewhere\nint x = 0;\n");
    dir.write("desk/a/Plain.cpp", "auto t = QStringLiteral(\"Saved again.\");\n");
    dir.write("desk/a/tests/Test.cpp", "auto t = QStringLiteral(\"Add it again?\");\n");
    EXPECT_EQ(offeringSources(root),
              (std::set<std::string>{"desk/a/Call.cpp", "desk/a/Words.cpp"}));
}

} // namespace
} // namespace desk::test
