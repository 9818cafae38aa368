// Random token streams never crash the parser or the engine: each ends in an error or
// a result.
#include "platform/script/tests/Fakes.h"
#include "platform/script/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

// The size is part of the type: a token too many does not compile, and one too few leaves an empty
// entry at the end. The line break is listed twice and so comes up twice as often as other tokens.
constexpr std::array<std::u16string_view, 78> kTokens{
    u"Sub",      u"Function", u"End",    u"If",    u"Then",  u"Else",   u"ElseIf", u"For",
    u"Each",     u"In",       u"To",     u"Step",  u"Next",  u"Do",     u"Loop",   u"While",
    u"Until",    u"Wend",     u"Select", u"Case",  u"Exit",  u"Dim",    u"ReDim",  u"Preserve",
    u"Const",    u"Set",      u"Call",   u"On",    u"Error", u"Resume", u"GoTo",   u"Option",
    u"Explicit", u"ByVal",    u"ByRef",  u"Not",   u"And",   u"Or",     u"Xor",    u"Is",
    u"Mod",      u"Nothing",  u"Empty",  u"Null",  u"True",  u"New",    u"a",      u"b",
    u"Main",     u"Err",      u"Text1",  u"Parms", u"Len",   u"Mid",    u"Split",  u"Array",
    u"(",        u")",        u",",      u".",     u"=",     u"<>",     u"<=",     u"&",
    u"+",        u"-",        u"*",      u"/",     u"\\",    u"^",      u":",      u"\n",
    u"\n",       u"_\n",      u"1",      u"2.5",   u"\"s\"", u"'c"};

TEST(Fuzz, RandomTokenStreamsEndInAnErrorOrAResult)
{
    fakes::CustomIndexForm form;
    // A fixed seed gives the same streams in each run, so a failure can be repeated.
    std::mt19937 random(20261214);
    script::ScriptLimits limits;
    // Random loops may never end by themselves; the step limit bounds them.
    limits.steps = 20000;
    std::size_t accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        // Odd rounds wrap the tokens in Main, so Run has something to call. Even rounds leave them
        // at the top level, where Run mostly finds no Main and must report an error.
        std::u16string code = round % 2 ? u"Function Main\n" : u"";
        // Between 1 and 60 tokens.
        const int length = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            code += kTokens[random() % kTokens.size()];
            code += u' ';
        }
        if (round % 2) code += u"\nEnd Function\n";
        // A new host per round keeps declarations and errors apart, while the form's objects are
        // shared by all rounds.
        script::ScriptHost host(limits);
        host.setAllowUI(false);
        ASSERT_TRUE(host.AddObject(u"Text1", form.text1.get()));
        ASSERT_TRUE(host.AddObject(u"Parms", form.parms.get()));
        // A refusal must carry both a number and a description, and the round ends there.
        if (!host.AddCode(code)) {
            EXPECT_NE(host.Error().number, 0) << qvtest::utf8(code);
            EXPECT_FALSE(host.Error().description.empty()) << qvtest::utf8(code);
            continue;
        }
        ++accepted;
        if (!host.Run(u"Main")) {
            EXPECT_NE(host.Error().number, 0) << qvtest::utf8(code);
        }
    }
    // The streams reach the engine too, not only the parser's first error.
    EXPECT_GT(accepted, 10u);
}

} // namespace
