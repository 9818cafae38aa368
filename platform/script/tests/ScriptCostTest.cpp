// What a script's work and its size cost: a string function charges the comparisons its
// search makes, which grow with the strings' length however nearly they match, and the
// script's text and parsed program count against the memory bound like its values.
#include "platform/script/Builtins.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using script::Text;
using script::Value;

// The engine's side of a built-in call, counting what the built-in charges.
class CountingContext final : public script::BuiltinContext {
public:
    std::size_t units = 0;
    void charge(std::size_t n) override { units += n; }
    void checkText(std::size_t) override {}
    void checkArray(std::size_t) override {}
    void checkNesting(std::uint32_t) override {}
    script::ScriptUi* ui() override { return nullptr; }
};

// The units a built-in charges for one call.
std::size_t costOf(std::u16string_view name, const std::vector<Value>& args)
{
    const script::Builtin* builtin = script::findBuiltin(Text(name));
    EXPECT_NE(builtin, nullptr) << qvtest::utf8(name);
    if (!builtin) return 0;
    CountingContext context;
    (void)builtin->function(context, args);
    return context.units;
}

Text repeated(std::u16string_view piece, std::size_t times)
{
    Text out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A text of n characters and a needle of about half its length that matches it almost
// everywhere but never whole: the case a naive search takes quadratic time on.
struct NearMatch {
    const char* label;
    std::u16string_view function;
    std::function<std::vector<Value>(const Text& text, const Text& needle)> args;
    std::function<Text(std::size_t n)> text;
    std::function<Text(std::size_t n)> needle;
};

TEST(ScriptCost, ASearchCostsInProportionToTheStringsHoweverNearlyTheyMatch)
{
    const auto as = [](std::size_t n) { return Text(n, u'a'); };
    const auto asThenB = [](std::size_t n) { return Text(n / 2 - 1, u'a') + u"b"; };
    const auto bThenAs = [](std::size_t n) { return u"b" + Text(n / 2 - 1, u'a'); };
    const auto abs = [](std::size_t n) { return repeated(u"ab", n / 2); };
    const auto absThenB = [](std::size_t n) { return repeated(u"ab", n / 4) + u"b"; };
    const auto plain = [](const Text& t, const Text& w) { return std::vector<Value>{t, w}; };
    const std::vector<NearMatch> cases{
        {"InStr", u"instr", plain, as, asThenB},
        {"InStr from a start", u"instr",
         [](const Text& t, const Text& w) {
             return std::vector<Value>{std::int32_t{2}, t, w};
         },
         as, asThenB},
        {"InStr, text compare", u"instr",
         [](const Text& t, const Text& w) {
             return std::vector<Value>{std::int32_t{1}, t, w, std::int32_t{1}};
         },
         as, asThenB},
        {"InStr, a periodic text", u"instr", plain, abs, absThenB},
        {"InStrRev", u"instrrev", plain, as, asThenB},
        {"InStrRev, the mismatch in front", u"instrrev", plain, as, bThenAs},
        {"Replace", u"replace",
         [](const Text& t, const Text& w) {
             return std::vector<Value>{t, w, Value(u"x")};
         },
         as, asThenB},
        {"Replace, text compare", u"replace",
         [](const Text& t, const Text& w) {
             return std::vector<Value>{
                 t, w, Value(u"x"), std::int32_t{1}, std::int32_t{-1}, std::int32_t{1}};
         },
         as, asThenB},
        {"Split", u"split", plain, as, asThenB},
        {"Split, a periodic text", u"split", plain, abs, absThenB},
    };
    constexpr std::size_t n = 40000;
    for (const NearMatch& c : cases) {
        const std::size_t once = costOf(c.function, c.args(c.text(n), c.needle(n)));
        const std::size_t twice = costOf(c.function, c.args(c.text(2 * n), c.needle(2 * n)));
        // At least the text is looked at, and no character much more than a few times.
        EXPECT_GE(once, n) << c.label;
        EXPECT_LE(once, 4 * n) << c.label;
        EXPECT_GE(twice, once * 18 / 10) << c.label;
        EXPECT_LE(twice, once * 22 / 10) << c.label;
    }
}

TEST(ScriptCost, TheSearchesStillFindWhatTheyFound)
{
    const std::vector<std::pair<std::u16string, const char*>> cases{
        {u"Main = InStr(String(5000, \"a\") & \"b\", String(4000, \"a\") & \"b\")", "Long:1001"},
        {u"Main = InStr(1002, String(5000, \"a\") & \"b\", String(4000, \"a\") & \"b\")", "Long:0"},
        {u"Main = InStr(\"abcabcabd\", \"abcabd\")", "Long:4"},
        {u"Main = InStr(3, \"xAbab\", \"AB\", 1)", "Long:4"},
        {u"Main = InStrRev(\"abcabcabc\", \"abc\")", "Long:7"},
        {u"Main = InStrRev(\"abcabcabc\", \"abc\", 8)", "Long:4"},
        {u"Main = InStrRev(\"aaaa\", \"aa\")", "Long:3"},
        {u"Main = InStrRev(\"aXbxB\", \"xb\", -1, 1)", "Long:4"},
        {u"Main = Replace(\"aaaaa\", \"aa\", \"b\")", "String:bba"},
        {u"Main = Replace(\"abABab\", \"ab\", \"-\", 1, 2, 1)", "String:--ab"},
        {u"Main = Join(Split(\"a,,b,\", \",\"), \"|\")", "String:a||b|"},
        {u"Main = Join(Split(\"aXbxc\", \"x\", -1, 1), \"|\")", "String:a|b|c"},
        {u"Main = UBound(Split(\"ababab\", \"aba\"))", "Long:1"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(qvtest::evaluate(body), expected) << qvtest::utf8(body);
}

// The step limit ends a script that keeps searching long strings that nearly match, after
// about as many calls as their length allows: one such call took minutes before.
TEST(ScriptCost, TheStepLimitEndsALoopOfLongSearches)
{
    script::ScriptHost host;
    EXPECT_EQ(qvtest::runScript(host, u"Dim passes\nSub Main\n t = String(1000000, \"a\")\n"
                                      u" w = String(499999, \"a\") & \"b\"\n Do\n"
                                      u"  x = InStr(t, w)\n  passes = passes + 1\n Loop\nEnd Sub\n"
                                      u"Function Count\n Count = passes\nEnd Function\n"),
              "Error 1100: Script stopped: it ran too many steps");
    Value passes;
    ASSERT_TRUE(host.Run(u"Count", &passes));
    const std::string counted = qvtest::describe(passes);
    ASSERT_EQ(counted.rfind("Integer:", 0), 0u) << counted;
    // Each call charges at least its million characters once over.
    EXPECT_LE(std::stoi(counted.substr(8)),
              static_cast<int>(script::ScriptLimits{}.steps * script::kUnitsPerStep / 1000000));
}

// A script's text and what is parsed from it are held while the host lives: they count
// against the same bound as the values the script makes.
TEST(ScriptCost, TheScriptsTextCountsWhileItIsHeld)
{
    script::ScriptLimits limits;
    limits.memoryBytes = 4u << 20;
    const std::u16string run = u"Function Main\n s = Space(800000)\n Main = Len(s)\nEnd Function\n";
    {
        script::ScriptHost host(limits);
        EXPECT_EQ(qvtest::runScript(host, run), "Long:800000");
    }
    // A comment of a million and a half characters takes three of the four megabytes.
    const std::u16string comment = u"' " + std::u16string(1500000, u'x') + u"\n";
    script::ScriptHost host(limits);
    EXPECT_EQ(qvtest::runScript(host, comment + run), "Error 7: Out of memory");
    // A text larger than the bound is refused whole, before it is read.
    script::ScriptHost small(limits);
    EXPECT_FALSE(small.AddCode(u"' " + std::u16string(3000000, u'x') + u"\n"));
    EXPECT_EQ(small.Error().number, 7);
    EXPECT_EQ(qvtest::utf8(small.Error().description), "Out of memory");
}

} // namespace

// A long string read as a number, a truth value or a Case to compare costs its length, as
// it does where an operator or a function takes it: each of these statements read a
// string of n characters inside one step, and a loop of them held the window for minutes.
TEST(ScriptCost, EveryStatementThatReadsALongStringChargesItsLength)
{
    constexpr std::size_t n = 50000;
    const struct {
        const char* label;
        const char16_t* statement;
    } cases[] = {
        {"If", u"If t Then x = 1"},
        {"ElseIf", u"If False Then\n x = 1\n ElseIf t Then\n x = 2\n End If"},
        {"Do While", u"Do While t\n Exit Do\n Loop"},
        {"Loop Until", u"Do\n Loop Until t"},
        {"Select Case, the subject", u"Select Case t\n Case 2\n End Select"},
        {"Select Case, a Case", u"Select Case 2\n Case t\n End Select"},
        {"Select Case, two strings", u"Select Case a\n Case b\n End Select"},
        {"negation", u"x = -t"},
        {"Not", u"x = Not t"},
        {"an index", u"x = list(t)"},
        {"an index assigned", u"list(t) = 1"},
        {"ReDim", u"ReDim d(t)"},
        {"For, its bounds", u"For i = t To t\n Next"},
        {"For, its step", u"For i = 1 To 1 Step t\n Next"},
    };
    const auto number = [](std::size_t k) {
        const std::string digits = std::to_string(k);
        return std::u16string(digits.begin(), digits.end());
    };
    script::ScriptLimits limits;
    // Making the strings takes about 7n/16 steps of these; the loop has the rest.
    limits.steps = n;
    for (const auto& c : cases) {
        script::ScriptHost host(limits);
        const std::u16string code =
            u"Dim passes\nSub Main\n t = Space(" + number(n - 1) + u") & \"1\"\n a = String(" +
            number(n) + u", \"a\")\n b = String(" + number(n - 1) +
            u", \"a\") & \"b\"\n list = Array(0, 1, 2)\n Do\n  " + c.statement +
            u"\n  passes = passes + 1\n Loop\nEnd Sub\nFunction Count\n Count = passes\n"
            u"End Function\n";
        EXPECT_EQ(qvtest::runScript(host, code),
                  "Error 1100: Script stopped: it ran too many steps")
            << c.label;
        Value passes;
        ASSERT_TRUE(host.Run(u"Count", &passes)) << c.label;
        const std::string counted = qvtest::describe(passes);
        ASSERT_EQ(counted.rfind("Integer:", 0), 0u) << c.label << ": " << counted;
        // Each pass charges at least the string's length once over.
        EXPECT_LE(std::stoi(counted.substr(8)),
                  static_cast<int>(limits.steps * script::kUnitsPerStep / n))
            << c.label;
    }
}
