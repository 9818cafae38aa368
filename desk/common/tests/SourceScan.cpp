/*
 * Turns source text and a CMake list into facts that tests can check. codeOnly is the first step
 * for desk's sources: with comments and literals gone, the bracket counting, line counting and
 * regular expressions can work on plain characters. To find the tests able to run a source, the
 * code reads desk/CMakeLists.txt, follows the links from each test program to the source's
 * library, and collects test names from the files compiled along the way. Nothing is kept between
 * calls; the table of own methods is constant.
 */
#include "desk/common/tests/SourceScan.h"

#include "testing/MacroCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

namespace desk::scan {

namespace {

// Methods of desk's own classes that share a member's name and its number of arguments
// (the index definition records' Add and Update, written after the system's own; the Add of
// the list object a custom index script fills); a call of that name in that file, or its
// pointer, is taken for the desk's method.
const std::set<std::pair<std::string, std::string>> kOwnMethods = {
    {"desk/indexdefs/FieldEditorLogic.cpp", "Add"},
    {"desk/indexdefs/FieldEditorLogic.cpp", "Update"},
    {"desk/indexdefs/frmIndexDefLogic.cpp", "Add"},
    {"desk/indexdefs/frmIndexDefLogic.cpp", "Update"},
    {"desk/profiles/ProfileDefinitionCopy.cpp", "Add"},
    {"desk/search/CustomIndexObjects.h", "Add"},
    {"desk/users/frmGroupProfileMaint.cpp", "Add"},
};

} // namespace

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, just as an empty file does.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads each header twice: first for the names in its com:: table, then for pure virtual
// declarations, of which only tabled names are kept. The table is per header, so a name listed in
// one does not admit a declaration in another. Counts merge under the name: declared with one
// parameter here and two there, it maps to {1, 2}.
Members membersOf(const fs::path& root)
{
    Members members;
    const std::regex tableEntry(R"(com::(method|propget|propput)<&\w+::(\w+))");
    const std::regex declaration(R"(virtual\s+HRESULT\s+(\w+)\s*\(([^;]*?)\)\s*=\s*0)");
    for (const auto& entry : fs::directory_iterator(root / "qvlink/automation")) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("QvLink") || !name.ends_with(".h")) continue;
        const std::string text = readFile(entry.path());
        std::set<std::string> tabled;
        for (std::sregex_iterator it(text.begin(), text.end(), tableEntry), end; it != end; ++it)
            tabled.insert((*it)[2]);
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
            if (!tabled.contains((*it)[1])) continue;
            const std::string params = (*it)[2];
            // A blank list has no comma, and neither has a list of one, so it is told apart here;
            // two parameters have one comma and count 2.
            const bool none = params.find_first_not_of(" \t\r\n") == std::string::npos;
            members[(*it)[1]].insert(none ? 0 : std::ranges::count(params, ',') + 1);
        }
    }
    return members;
}

namespace {

bool identifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether a raw string literal starts at `i` (R"delimiter( ... )delimiter", also with an
// encoding prefix), which may hold quotes and line breaks of its own.
bool rawStringAt(const std::string& text, std::size_t i)
{
    if (text.compare(i, 2, "R\"") != 0) return false;
    // Walks back over the identifier that ends in this R. In u8R" the prefix is u8 and the string
    // is raw; in FOOR" it is FOO, so the R only ends a name.
    std::size_t start = i;
    while (start > 0 && identifierChar(text[start - 1]))
        --start;
    const std::string prefix = text.substr(start, i - start);
    return prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
}

} // namespace

// One pass, with i at the next unread character. A literal becomes an empty pair of quotes, so it
// still counts as an argument but its commas and brackets do not: f("a,b", 'c') turns into f("",
// ""). Raw strings must be tested before plain quotes, whose rules for escapes and for the closing
// quote differ.
std::string codeOnly(const std::string& text)
{
    std::string code;
    code.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (rawStringAt(text, i)) {
            // The delimiter stands between the quote and the first bracket: for R"x(a"b)x" it is
            // x, so the end looked for is )x" and the inner quote is passed over. Without a
            // bracket or an end, the rest of the text is the literal.
            const std::size_t open = text.find('(', i + 2);
            const std::string close =
                open == std::string::npos ? "" : ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = open == std::string::npos ? open : text.find(close, open);
            const std::size_t stop = end == std::string::npos ? text.size() : end + close.size();
            code += "\"\"";
            // Puts back the line breaks the literal held, so that lineAt still gives the file's
            // line for the code after it.
            code.append(
                static_cast<std::size_t>(std::count(text.begin() + static_cast<long>(i),
                                                    text.begin() + static_cast<long>(stop), '\n')),
                '\n');
            i = stop;
        } else if (text.compare(i, 2, "//") == 0) {
            // Stops on the line break, which the last branch then copies.
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            code.append(
                static_cast<std::size_t>(std::count(text.begin() + static_cast<long>(i),
                                                    text.begin() + static_cast<long>(stop), '\n')),
                '\n');
            i = stop;
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i++];
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal.
            while (i < text.size() && text[i] != quote)
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            code += "\"\"";
        } else {
            code += text[i++];
        }
    }
    return code;
}

// Takes the place just after the opening bracket, in text from codeOnly. Only commas at depth 0
// count, so "a, g(b, c))" has 2 arguments: the comma inside g stands at depth 1.
std::size_t argumentsAt(const std::string& code, std::size_t from)
{
    int depth = 0;
    std::size_t commas = 0;
    // Tells f() from f(x), which both have no comma: set by the first character that is not white
    // space.
    bool any = false;
    for (std::size_t i = from; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) return any ? commas + 1 : 0;
            --depth;
        } else if (c == ',' && depth == 0) {
            ++commas;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) any = true;
    }
    // The list is never closed, which gives the same 0 as an empty one.
    return 0;
}

std::size_t lineAt(const std::string& code, std::size_t at)
{
    return static_cast<std::size_t>(
               std::count(code.begin(), code.begin() + static_cast<long>(at), '\n')) +
           1;
}

// Compares the whole path and name, so the path must have the form deskSources gives: from the
// root, with forward slashes.
bool ownMethod(const std::string& relative, const std::string& name)
{
    return kOwnMethods.contains({relative, name});
}

std::vector<Source> deskSources(const fs::path& root)
{
    std::vector<Source> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root / "desk")) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        // The slashes on both sides match a whole folder name at any depth below desk/:
        // desk/common/tests/A.cpp is left out, desk/testsuite/A.cpp would stay.
        if (relative.find("/tests/") != std::string::npos) continue;
        sources.push_back({relative, codeOnly(readFile(entry.path()))});
    }
    // Directory iteration has no set order; sorting gives each run the same one.
    std::ranges::sort(sources, {}, &Source::relative);
    return sources;
}

namespace {

// The code as the compiler reads it after the preprocessor, for what the scans look for:
// directives blanked (a macro's text defines nothing until it is used) and the lines of an
// "#if 0" up to its #else or #endif. Line breaks are kept.
std::string compiledLines(const std::string& code)
{
    std::string out;
    out.reserve(code.size());
    int skipping = 0; // the depth of conditionals within an "#if 0", 0 when compiling
    // True while the line before was a directive ending in a backslash, so the further lines of a
    // macro are blanked although they have no # of their own.
    bool continued = false;
    std::istringstream lines(code);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find_first_not_of(" \t");
        const bool directive = continued || (first != std::string::npos && line[first] == '#');
        const bool wasContinued = continued;
        continued = directive && !line.empty() && line.back() == '\\';
        // Only a directive's first line holds its keyword; a continuation line may begin with a
        // word such as else without being one.
        if (directive && !wasContinued) {
            std::istringstream words(line.substr(line.find('#') + 1));
            std::string word;
            std::string condition;
            words >> word >> condition;
            if (word == "if" || word == "ifdef" || word == "ifndef") {
                // Within a skipped block a nested conditional raises the depth whatever its
                // condition, so its #endif is not taken for the outer one. "#if 0, #ifdef A,
                // #endif, #endif" goes 1, 2, 1, 0.
                if (skipping > 0)
                    ++skipping;
                else if (word == "if" && condition == "0")
                    skipping = 1;
            } else if (word == "endif" && skipping > 0) {
                --skipping;
            } else if ((word == "else" || word == "elif") && skipping == 1) {
                // At depth 1 this branch belongs to the "#if 0" itself. Its #endif later finds the
                // depth at 0 and changes nothing.
                skipping = 0;
            }
        }
        if (!directive && skipping == 0) out += line;
        out += '\n';
    }
    return out;
}

bool disabled(const std::string& name)
{
    return name.starts_with("DISABLED_");
}

} // namespace

// Collects parameterized tests and instantiations over all sources before pairing them, since the
// two may stand in different files. TEST_P(Ports, Opens) with an instantiation All gives
// "Ports.Opens" and "All/Ports.Opens".
std::set<std::string> testNames(const std::vector<Source>& sources)
{
    const std::regex defined(R"(\b(TEST|TEST_F|TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\))");
    const std::regex instantiated(R"(\bINSTANTIATE_TEST_SUITE_P\s*\(\s*(\w+)\s*,\s*(\w+)\s*,)");
    std::set<std::string> names;
    std::multimap<std::string, std::string> parameterized; // suite, test
    std::multimap<std::string, std::string> prefixes;      // suite, instantiation
    for (const Source& source : sources) {
        // Expects text from codeOnly, or a directive or TEST inside a comment would be read as
        // real.
        const std::string code = compiledLines(source.code);
        qvtest::forEachMacroCall(code, "TEST", defined, [&](const std::smatch& m) {
            if (disabled(m[2]) || disabled(m[3])) return;
            if (m[1] == "TEST_P")
                parameterized.emplace(m[2], m[3]);
            else
                names.insert(m[2].str() + "." + m[3].str());
        });
        qvtest::forEachMacroCall(code, "INSTANTIATE_TEST_SUITE_P", instantiated,
                                 [&](const std::smatch& m) {
                                     if (!disabled(m[1])) prefixes.emplace(m[2], m[1]);
                                 });
    }
    // A parameterized test runs only where its suite is instantiated.
    for (const auto& [suite, test] : parameterized) {
        // The range is empty for a suite without an instantiation, so its tests add no name.
        const auto [first, last] = prefixes.equal_range(suite);
        for (auto it = first; it != last; ++it) {
            names.insert(suite + "." + test);
            names.insert(it->second + "/" + suite + "." + test);
        }
    }
    return names;
}

namespace {

// A command of a CMakeLists.txt with its arguments, comments left out (a quoted argument is
// one word).
struct CMakeCommand {
    std::string name;
    // In order, the first being the target in the commands used below. Quoted arguments keep their
    // quotes.
    std::vector<std::string> args;
};

// Scans for an identifier followed by an opening bracket, then splits what the brackets hold at
// white space, line breaks included.
std::vector<CMakeCommand> cmakeCommands(const std::string& text)
{
    std::vector<CMakeCommand> commands;
    std::size_t i = 0;
    const auto skipComment = [&] {
        while (i < text.size() && text[i] != '\n')
            ++i;
    };
    while (i < text.size()) {
        if (text[i] == '#') {
            skipComment();
            continue;
        }
        if (!identifierChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && identifierChar(text[end]))
            ++end;
        CMakeCommand command{text.substr(i, end - i), {}};
        i = end;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // A word without a bracket is no command; i already stands past it.
        if (i >= text.size() || text[i] != '(') continue;
        ++i;
        int depth = 0;
        std::string word;
        const auto endWord = [&] {
            if (!word.empty()) command.args.push_back(std::move(word));
            // The string is reused for the next word, and a moved-from string has no certain
            // content until it is cleared.
            word.clear();
        };
        for (; i < text.size(); ++i) {
            const char c = text[i];
            // A # opens a comment only between words; inside one it is an ordinary character.
            if (c == '#' && word.empty()) {
                skipComment();
            } else if (c == '"') {
                // A quoted argument may hold escaped quotes and brackets of its own.
                std::size_t close = i + 1;
                while (close < text.size() && text[close] != '"')
                    close += text[close] == '\\' ? 2 : 1;
                // The step of two over an escape can pass the end of the text in an unclosed
                // argument.
                close = std::min(close, text.size());
                word += text.substr(i, close - i + 1);
                i = close;
            } else if (c == ')' && depth == 0) {
                // Done by hand, since the break skips the loop's own increment.
                ++i;
                break;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                endWord();
            } else {
                // Inner brackets stay in their words and are counted, so only the command's own
                // bracket ends it: if(A AND (B OR C)) gives A, AND, (B, OR and C).
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                word += c;
            }
        }
        endWord();
        commands.push_back(std::move(command));
    }
    return commands;
}

} // namespace

// Builds two maps from the commands, links and sources by target, then walks the links from each
// test program. If the walk meets the library, the sources of all targets it reached are added to
// the result.
std::set<std::string> testSourcesLinking(const std::string& cmakeLists, const std::string& folder,
                                         const std::string& library)
{
    std::map<std::string, std::set<std::string>> links;   // target, what it links
    std::map<std::string, std::set<std::string>> sources; // target, what it compiles
    std::set<std::string> programs;
    const std::set<std::string> scopes = {"PUBLIC", "PRIVATE", "INTERFACE",
                                          "STATIC", "SHARED",  "OBJECT"};
    for (const CMakeCommand& command : cmakeCommands(cmakeLists)) {
        if (command.args.empty()) continue;
        const std::string& name = command.name;
        std::string target = command.args.front();
        // The short name becomes the full target name: users gives desk_users here and users_tests
        // for qv_add_tests, so that the names match those used in link lists.
        if (name == "qv_desk_folder") target = "desk_" + target;
        if (name == "qv_add_tests") {
            target += "_tests";
            programs.insert(target);
        }
        if (name != "qv_desk_folder" && name != "qv_add_tests" && name != "add_library" &&
            name != "add_executable" && name != "target_link_libraries")
            continue;
        // The words of qv_add_tests and qv_desk_folder go where their last keyword says;
        // add_library's and add_executable's are sources, target_link_libraries' libraries.
        std::string into = name == "target_link_libraries" ? "LIBS" : "SOURCES";
        // Starts at 1, past the target. Words after ENV, SHARDS or X11 are dropped until the next
        // keyword, as neither branch below takes them.
        for (std::size_t k = 1; k < command.args.size(); ++k) {
            const std::string& word = command.args[k];
            if (word == "SOURCES" || word == "LIBS" || word == "ENV" || word == "SHARDS" ||
                word == "X11") {
                into = word;
            } else if (scopes.contains(word)) {
                continue;
            } else if (into == "LIBS") {
                links[target].insert(word);
            } else if (into == "SOURCES") {
                sources[target].insert(folder + "/" + word);
            }
        }
    }
    std::set<std::string> found;
    for (const std::string& program : programs) {
        std::set<std::string> reached = {program};
        std::vector<std::string> next = {program};
        while (!next.empty()) {
            const std::string target = std::move(next.back());
            next.pop_back();
            // Only a target met for the first time is queued, so links in a circle still end. A
            // library the list does not define gets an empty entry and leads nowhere.
            for (const std::string& linked : links[target])
                if (reached.insert(linked).second) next.push_back(linked);
        }
        if (!reached.contains(library)) continue;
        for (const std::string& target : reached)
            found.insert(sources[target].begin(), sources[target].end());
    }
    return found;
}

// Takes the part between the first two slashes: desk/users/A.cpp gives desk_users.
std::string libraryOf(std::string_view source)
{
    const std::string path(source);
    const std::size_t folder = path.find('/') + 1;
    return "desk_" + path.substr(folder, path.find('/', folder) - folder);
}

// Chains the steps: library name, test files that reach it, their code, their test names. All
// files go to testNames together, so that an instantiation in one counts for a suite in another.
std::set<std::string> testsThatCanRun(const fs::path& root, std::string_view source)
{
    std::vector<Source> compiled;
    for (const std::string& file :
         testSourcesLinking(readFile(root / "desk/CMakeLists.txt"), "desk", libraryOf(source)))
        compiled.push_back({file, codeOnly(readFile(root / file))});
    return testNames(compiled);
}

// The place is an offset into the source's blanked code, not into the file's own text.
std::string finding(const Source& source, std::size_t at, const std::string& what)
{
    return source.relative + ":" + std::to_string(lineAt(source.code, at)) + ": " + what;
}

// Undoes finding by cutting at the first colon, so "desk/users/A.cpp:12: text" gives
// desk/users/A.cpp. It relies on paths without a colon.
std::string fileOf(const std::string& finding)
{
    return finding.substr(0, finding.find(':'));
}

void expectNoFindings(const std::vector<std::string>& findings, const std::string& rule)
{
    std::string named;
    for (const std::string& found : findings)
        named += "\n  " + found;
    // One check for the whole list, so a single failure message names all findings.
    EXPECT_TRUE(findings.empty()) << rule << ":" << named;
}

} // namespace desk::scan
