#pragma once
// Source scans that look for calls of a macro (TEST, TEST_F, INSTANTIATE_TEST_SUITE_P):
// a pattern tried at every place of every file made such scans the slowest tests of the
// suite, so the macro is found by its name first and the pattern matched only there.
#include <regex>
#include <string>
#include <string_view>

namespace qvtest {

// Hands `found` each match of `pattern` that begins with the macro `name` standing on its
// own (no letter, digit or underscore before it) and ends by the call's first ")".
template <class Found>
void forEachMacroCall(const std::string& code, std::string_view name, const std::regex& pattern,
                      Found found)
{
    const auto partOfName = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    };
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        if (at > 0 && partOfName(code[at - 1])) continue;
        const std::size_t close = code.find(')', at);
        const std::string call =
            code.substr(at, close == std::string::npos ? close : close - at + 1);
        std::smatch match;
        if (std::regex_search(call, match, pattern, std::regex_constants::match_continuous))
            found(match);
    }
}

} // namespace qvtest
