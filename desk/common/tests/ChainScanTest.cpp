// A result looked at only on the way through a chain of && or || that another operand can
// cut short (`a.failed() || b.failed()`, `read && b.answered()`) is left unread exactly when
// the chain stops early, which is the failure path: the checked build then stops at the unread
// result instead of telling the user. Results checked together are looked at each with
// allAnswered (desk/server/ServerResult.h). The scan finds a look at a named result (any
// member that looks at it, kLooks below) in an operand of such a chain after the first, where
// no earlier operand names the same object (`!found || found->failed()` only asks whether
// there is a result at all). A result a call in the chain makes itself
// (`serverInvoke(...).failed()`) is made only when reached, and is not counted.
#include "desk/common/tests/SourceScan.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace desk {
namespace {

using namespace scan;

bool wordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether `text` names `word` as a whole word.
bool namesWord(const std::string& text, const std::string& word)
{
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && wordChar(text[at - 1]);
        const bool after = at + word.size() < text.size() && wordChar(text[at + word.size()]);
        if (!before && !after) return true;
    }
    return false;
}

// The start of the expression that holds the place `at`: after the bracket of a call or
// condition, the statement's or argument's start, or the assignment that encloses it. A
// bracket that only groups is part of the expression.
std::size_t expressionStart(const std::string& code, std::size_t at)
{
    int depth = 0;
    for (std::size_t i = at; i-- > 0;) {
        const char c = code[i];
        if (c == ')' || c == ']') {
            ++depth;
        } else if (c == '(' || c == '[') {
            if (depth > 0) {
                --depth;
                continue;
            }
            std::size_t before = i;
            while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1])))
                --before;
            const char previous = before > 0 ? code[before - 1] : ';';
            if (c == '[' || wordChar(previous) || previous == ')' || previous == ']' ||
                previous == '>')
                return i + 1;
        } else if (depth > 0) {
            continue;
        } else if (c == ';' || c == '{' || c == '}' || c == ',' || c == '?' || c == ':') {
            // "a::b" is a name, not the end of a condition.
            if (c == ':' && ((i > 0 && code[i - 1] == ':') || code[i + 1] == ':')) continue;
            return i + 1;
        } else if (c == '=') {
            const char before = i > 0 ? code[i - 1] : ' ';
            const bool comparison = code[i + 1] == '=' || before == '=' || before == '!' ||
                                    before == '<' || before == '>';
            if (!comparison) return i + 1;
        }
    }
    return 0;
}

// The end of the last && or || in code[from, to) that can cut short what stands at `to`
// (one in a bracket closed before it cannot), or npos when there is none.
std::size_t lastShortCircuit(const std::string& code, std::size_t from, std::size_t to)
{
    int depth = 0;
    std::vector<std::pair<int, std::size_t>> open; // the operators of the brackets still open
    for (std::size_t i = from; i < to; ++i) {
        const char c = code[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            --depth;
            while (!open.empty() && open.back().first > depth)
                open.pop_back();
        } else if ((c == '&' || c == '|') && i + 1 < to && code[i + 1] == c) {
            open.emplace_back(depth, i + 2);
            ++i;
        }
    }
    return open.empty() ? std::string::npos : open.back().second;
}

// Whether the object of that name, as last declared before `at`, is a WholeRead: it gathers
// the failures of the reads made through it and is no checked result, which nothing stops at
// when it goes unread.
bool wholeReadAt(const std::string& code, std::size_t at, const std::string& name)
{
    const std::regex declared(R"(([\w:>&*]+)\s+)" + name + R"(\s*[;={(])");
    const std::string before = code.substr(0, at);
    std::string type;
    for (std::sregex_iterator it(before.begin(), before.end(), declared), end; it != end; ++it)
        type = (*it)[1];
    return type == "WholeRead";
}

// The members of a result that look at it (desk/server/ServerResult.h), and those that read
// it without looking; a member of neither fails the test that holds the list to the class.
const std::set<std::string> kLooks = {"outcome",     "answered",       "failed", "hr",   "istat",
                                      "description", "sentUnanswered", "error",  "said", "failure"};
const std::set<std::string> kReadsWithoutLooking = {"failureNote", "endedSentence", "notedUnsent",
                                                    "storeSentence"};

// The looks as alternatives of a pattern.
std::string looks()
{
    std::string alternatives;
    for (const std::string& look : kLooks)
        alternatives += (alternatives.empty() ? "" : "|") + look;
    return "(?:" + alternatives + ")";
}

// Whether the result of that name was looked at before `start` since it was last declared or
// given: a result looked at once is never left unread, whatever a chain after it skips.
bool lookedBefore(const std::string& code, std::size_t start, const std::string& name)
{
    const std::string before = code.substr(0, start);
    const std::regex given(R"((?:[\w:>&*]+\s+)" + name + R"(\s*[;={(])|\b)" + name + R"(\s*=[^=])");
    std::size_t from = std::string::npos;
    for (std::sregex_iterator it(before.begin(), before.end(), given), end; it != end; ++it)
        from = static_cast<std::size_t>(it->position() + it->length());
    if (from == std::string::npos) return false;
    const std::regex look(R"(\b)" + name + R"(\s*(?:\.|->)\s*)" + looks() + R"(\s*\(|)" +
                          R"(answeredObject\s*<[^>]*>\s*\(\s*)" + name + R"(\b)");
    return std::regex_search(before.begin() + static_cast<std::ptrdiff_t>(from), before.end(),
                             look);
}

// "file:line: name" for each result looked at only when an earlier operand of its chain let
// the chain go on, in the sources below `tree`.
std::vector<std::string> cutShortLooks(const fs::path& tree)
{
    const std::regex look(R"((\.|->)\s*)" + looks() + R"(\s*\(\s*\))");
    std::vector<std::string> found;
    for (const Source& source : deskSources(tree)) {
        const std::string& code = source.code;
        for (std::sregex_iterator it(code.begin(), code.end(), look), end; it != end; ++it) {
            // The object looked at: a name (through members), not a call's own result.
            auto begin = static_cast<std::size_t>(it->position());
            while (begin > 0 &&
                   (wordChar(code[begin - 1]) || code[begin - 1] == '.' ||
                    (code[begin - 1] == '>' && begin > 1 && code[begin - 2] == '-') ||
                    (code[begin - 1] == '-' && code[begin] == '>') || code[begin - 1] == ':'))
                --begin;
            std::size_t nameEnd = begin;
            while (nameEnd < code.size() && wordChar(code[nameEnd]))
                ++nameEnd;
            const std::string name = code.substr(begin, nameEnd - begin);
            if (name.empty() || (begin > 0 && code[begin - 1] == ')')) continue;
            const std::size_t start = expressionStart(code, begin);
            const std::size_t operand = lastShortCircuit(code, start, begin);
            if (operand == std::string::npos) continue;
            if (namesWord(code.substr(start, operand - start), name)) continue;
            if (wholeReadAt(code, begin, name) || lookedBefore(code, start, name)) continue;
            found.push_back(finding(source, begin, name));
        }
    }
    std::ranges::sort(found);
    return found;
}

TEST(ChainScanTest, NoResultIsLookedAtOnlyWhenAnotherLetTheChainGoOn)
{
    expectNoFindings(cutShortLooks(QVDESK_SOURCE_DIR),
                     "looks at a result in a chain another result can cut short (allAnswered "
                     "looks at each)");
}

// Every member a result offers is known as a look or not, so that one added later is looked
// for in the chains too.
TEST(ChainScanTest, EveryMemberOfAResultIsKnownAsALookOrNot)
{
    const std::string header =
        codeOnly(readFile(fs::path(QVDESK_SOURCE_DIR) / "desk/server/ServerResult.h"));
    const std::size_t begin = header.find("class [[nodiscard]] ServerResult {");
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = header.find("private:", begin);
    ASSERT_NE(end, std::string::npos);
    const std::string members = header.substr(begin, end - begin);
    const std::regex member(R"(\[\[nodiscard\]\][^;{}()]*?\b(\w+)\s*\(\s*\)\s*const\b)");
    std::set<std::string> offered;
    for (std::sregex_iterator it(members.begin(), members.end(), member), stop; it != stop; ++it)
        offered.insert((*it)[1]);
    EXPECT_FALSE(offered.empty());
    for (const std::string& name : offered)
        EXPECT_TRUE(kLooks.contains(name) || kReadsWithoutLooking.contains(name))
            << "ServerResult::" << name << " is neither a look nor known to read without one";
    for (const std::string& name : kLooks)
        EXPECT_TRUE(offered.contains(name)) << "ServerResult offers no " << name;
}

TEST(ChainScanTest, ChainsPlantedInATreeAreFound)
{
    const qvtest::TempDir dir;
    dir.write("desk/users/Planted.cpp", R"(void planted()
{
    if (name.failed() || type.failed()) return;
    if (!name.answered() ||
        !type->answered())
        return;
    read = read && value.answered();
    const bool whole = profile.answered() && number.answered() && level.answered();
    if (!client || read.istat() != 0) return;
    return list.empty() || (reread.outcome() == ServerOutcome::Answered);
    const ServerResult whole = serverCall(client, member);
    if (!walked || whole.failed()) return;
    ServerResult step = first();
    if (step.failed()) return;
    step = next();
    if (!more || step.failed()) return;
    if (name.answered() && deleted.sentUnanswered()) return;
    const QString shown = ok || refused.description().isEmpty() ? a : b;
}
)");
    dir.write("desk/users/Sound.cpp", R"(void sound()
{
    if (!allAnswered({&name, &type})) return;
    read = value.answered() && read;
    if (!found || found->failed()) return;
    if (walkCut(step) || step.istat() < 0) return;
    if (name.failed() || name.value().isEmpty()) return;
    ok = read.answered() && serverInvoke(to, put, read.value()).answered() && ok;
    if (serverInvoke(a, &I::put_A, 1).failed() || serverInvoke(a, &I::put_B, 2).failed())
        return;
    const auto& q = std::map<int, int>::value_type();
    // if (name.failed() || type.failed()) return;
    f(a.answered(), b.answered());
    return x == 1 ? a.answered() : b.answered();
    WholeRead whole;
    if (!walked || whole.failed()) return;
    const ServerResult got = serverCall(client, member, &item);
    const auto object = answeredObject<I>(got, item);
    if (!object && got.failed()) return;
    const bool none = got.outcome() == ServerOutcome::NotFoundOrRefused;
    if (!none && got.failed()) return;
}
)");
    dir.write("desk/users/tests/PlantedTest.cpp", "EXPECT_TRUE(a.answered() && b.answered());\n");
    EXPECT_EQ(cutShortLooks(dir.path()), (std::vector<std::string>{
                                             "desk/users/Planted.cpp:10: reread",
                                             "desk/users/Planted.cpp:12: whole",
                                             "desk/users/Planted.cpp:16: step",
                                             "desk/users/Planted.cpp:17: deleted",
                                             "desk/users/Planted.cpp:18: refused",
                                             "desk/users/Planted.cpp:3: type",
                                             "desk/users/Planted.cpp:5: type",
                                             "desk/users/Planted.cpp:7: value",
                                             "desk/users/Planted.cpp:8: level",
                                             "desk/users/Planted.cpp:8: number",
                                             "desk/users/Planted.cpp:9: read",
                                         }));
}

} // namespace
} // namespace desk
