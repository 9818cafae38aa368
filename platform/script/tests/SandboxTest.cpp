// The script is untrusted: it reaches only what the host lends, and the limits stop a
// runaway or hostile script with an error.
#include "platform/com/DispatchDriver.h"
#include "platform/script/AllowListDispatch.h"
#include "platform/script/tests/Fakes.h"
#include "platform/script/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using qvtest::evaluate;
using qvtest::runScript;

TEST(Sandbox, RefusesObjectCreationAndCodeFromText)
{
    const std::vector<std::pair<const char16_t*, const char*>> cases{
        {u"Set fso = CreateObject(\"Scripting.FileSystemObject\")",
         "Error 429: ActiveX component can't create object: 'CreateObject'"},
        {u"Set w = GetObject(\"winmgmts:\")",
         "Error 429: ActiveX component can't create object: 'GetObject'"},
        {u"Set r = New RegExp", "Error 429: ActiveX component can't create object: 'RegExp'"},
        {u"Main = Eval(\"1 + 1\")", "Error 70: Permission denied: 'Eval'"},
        {u"Execute \"Main = 1\"", "Error 70: Permission denied: 'Execute'"},
        {u"ExecuteGlobal \"Dim g\"", "Error 70: Permission denied: 'ExecuteGlobal'"},
        {u"Set f = GetRef(\"Main\")", "Error 70: Permission denied: 'GetRef'"},
        {u"Set p = LoadPicture(\"/etc/passwd\")", "Error 70: Permission denied: 'LoadPicture'"},
        // Trapping the refusal leaves nothing behind.
        {u"On Error Resume Next\nSet fso = CreateObject(\"WScript.Shell\")\nMain = Err.Number & "
         u"TypeName(fso)",
         "String:429Empty"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(evaluate(body), expected) << qvtest::utf8(body);
    // Classes (and so their object creation) are not part of the language the host reads.
    script::ScriptHost host;
    EXPECT_FALSE(host.AddCode(u"Class Spy\nEnd Class\n"));
    EXPECT_EQ(host.Error().number, 1024);
}

TEST(Sandbox, StopsAnEndlessLoopAtTheStepLimit)
{
    EXPECT_EQ(evaluate(u"Do\nLoop"), "Error 1100: Script stopped: it ran too many steps");
    // Trapped errors and loops that never advance stop the same way; a smaller limit
    // keeps these quick.
    script::ScriptLimits limits;
    limits.steps = 100000;
    for (const char16_t* body :
         {u"On Error Resume Next\nDo\n x = 1 / 0\nLoop", u"For i = 1 To 2 Step 0\nNext",
          u"While True\nWend", u"Do\n s = s & \"x\"\nLoop"}) {
        script::ScriptHost host(limits);
        EXPECT_EQ(runScript(host, u"Function Main\n" + std::u16string(body) + u"\nEnd Function\n"),
                  "Error 1100: Script stopped: it ran too many steps")
            << qvtest::utf8(body);
    }
    // The limit counts each top-level run afresh: the host stays usable.
    limits.steps = 1000;
    script::ScriptHost host(limits);
    EXPECT_EQ(runScript(host,
                        u"Sub Spin\n Do : Loop\nEnd Sub\nFunction Main\n For i = 1 To 100 : Next\n "
                        u"Main = i\nEnd Function\n",
                        u"Spin"),
              "Error 1100: Script stopped: it ran too many steps");
    script::Value v;
    EXPECT_TRUE(host.Run(u"Main", &v));
    EXPECT_EQ(qvtest::describe(v), "Integer:101");
}

TEST(Sandbox, StopsHugeStringsAndArraysAtTheSizeLimits)
{
    // Doubling a string towards a gigabyte, trapped errors or not.
    EXPECT_EQ(evaluate(u"s = \"x\"\nDo\n s = s & s\nLoop"), "Error 14: Out of string space");
    EXPECT_EQ(evaluate(u"On Error Resume Next\ns = \"x\"\nDo\n s = s + s\nLoop"),
              "Error 14: Out of string space");
    EXPECT_EQ(evaluate(u"ReDim a(2147483647)"), "Error 7: Out of memory");
    // Every way of growing a string or an array meets the limits; smaller ones keep
    // these quick.
    script::ScriptLimits limits;
    limits.stringLength = 100000;
    limits.arrayElements = 10000;
    const std::vector<std::pair<const char16_t*, const char*>> cases{
        {u"s = Space(100001)", "Error 14: Out of string space"},
        {u"s = String(100001, \"x\")", "Error 14: Out of string space"},
        {u"s = Replace(Space(40000), \" \", \"abc\")", "Error 14: Out of string space"},
        {u"s = Join(Split(Space(9000), \" \"), \"abcdefghijklmnop\")",
         "Error 14: Out of string space"},
        {u"ReDim a(10000)", "Error 7: Out of memory"},
        {u"Dim a(10000)", "Error 7: Out of memory"},
        {u"a = Split(Space(20000), \" \")", "Error 7: Out of memory"},
        {u"s = Space(100000)\nMain = Len(s)", "Long:100000"},
        {u"ReDim a(9999)\nMain = UBound(a)", "Long:9999"},
    };
    for (const auto& [body, expected] : cases) {
        script::ScriptHost host(limits);
        EXPECT_EQ(runScript(host, u"Function Main\n" + std::u16string(body) + u"\nEnd Function\n"),
                  expected)
            << qvtest::utf8(body);
    }
    // A literal in the script's text is held to the same limit, a doubled quote one
    // character of it.
    const std::u16string x(99999, u'x');
    const std::vector<std::pair<std::u16string, const char*>> literals{
        {x + u"x", "Long:100000"},
        {x + u"xx", "Error 14: Out of string space (line 2)"},
        {x + u"\"\"", "Long:100000"},
        {x + u"\"\"\"\"", "Error 14: Out of string space (line 2)"},
    };
    for (const auto& [literal, expected] : literals) {
        script::ScriptHost host(limits);
        EXPECT_EQ(runScript(host, u"Function Main\ns = \"" + literal +
                                      u"\"\nMain = Len(s)\nEnd Function\n"),
                  expected)
            << literal.size();
    }
}

TEST(Sandbox, LimitsNesting)
{
    EXPECT_EQ(evaluate(u"Main = Deep(0)\nEnd Function\nFunction Deep(n)\n Deep = Deep(n + 1)"),
              "Error 28: Out of stack space");
    script::ScriptHost host;
    const std::u16string deep = u"Sub A\n x = " + std::u16string(5000, u'(') + u"1" +
                                std::u16string(5000, u')') + u"\nEnd Sub\n";
    EXPECT_FALSE(host.AddCode(deep));
    EXPECT_EQ(host.Error().number, 28);
    std::u16string ifs = u"Sub B\n";
    for (int i = 0; i < 2000; ++i)
        ifs += u"If x Then\n";
    EXPECT_FALSE(host.AddCode(ifs));
    EXPECT_EQ(host.Error().number, 28);
}

// The peak resident size of this process, from the kernel's own count.
std::size_t peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

// Runs each script in a child process: a script that takes the host down takes only the
// child with it, and the child's own peak size shows what the script held. The child
// exits 0 when the script ended with `expected` (or, with `prefix`, with a text that begins
// with it) and its growth stayed under `bound`.
void expectEndsWithin(const std::u16string& body, const std::string& expected, std::size_t bound,
                      bool prefix = false)
{
    EXPECT_EXIT(
        {
            const std::size_t before = peakResidentBytes();
            const std::string result = evaluate(body);
            const std::size_t grown = peakResidentBytes() - before;
            std::fprintf(stderr, "%s, grew %zu MB\n", result.substr(0, 200).c_str(), grown >> 20);
            const bool ended = prefix ? result.rfind(expected, 0) == 0 : result == expected;
            std::_Exit(ended && grown < bound ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << qvtest::utf8(body.substr(0, 200));
}

TEST(Sandbox, ArraysNestOnlyToTheLimit)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::size_t small = 64u << 20;
    // Two hundred thousand levels took the process down as they were freed, or when
    // handed to an object; every way of nesting stops at the limit.
    for (const char16_t* body : {
             u"a = Array(0)\nFor i = 1 To 200000\n a = Array(a)\nNext",
             u"Dim a(0)\nFor i = 1 To 200000\n b = a\n a(0) = b\nNext",
             u"a = Array(0)\nFor i = 1 To 200000\n ReDim b(0)\n b(0) = a\n a = b\nNext",
         })
        expectEndsWithin(body, "Error 28: Out of stack space", small);
    // The limit itself is reached, and one more level is refused.
    EXPECT_EQ(
        evaluate(
            u"a = 0\nFor i = 1 To 64\n a = Array(a)\nNext\n"
            u"n = 0\nDo While TypeName(a) = \"Variant()\"\n a = a(0)\n n = n + 1\nLoop\nMain = n"),
        "Integer:64");
    EXPECT_EQ(evaluate(u"a = 0\nFor i = 1 To 65\n a = Array(a)\nNext"),
              "Error 28: Out of stack space");
    // The deepest array allowed crosses to an object whole.
    fakes::CustomIndexForm form;
    script::ScriptHost host;
    ASSERT_TRUE(host.AddObject(u"lvIndexResults", form.results.get()));
    EXPECT_EQ(runScript(host, u"Function Main\n a = 0\n For i = 1 To 64\n  a = Array(a)\n Next\n"
                              u" lvIndexResults.ListItems.Add , , a\n Main = 1\nEnd Function\n"),
              "Integer:1");
}

// Runs the script in a child process, which exits 0 when the script ended with an error
// whose text begins with `expected`; `label` names the case.
void expectErrorInChild(const std::u16string& body, const std::string& expected,
                        const std::string& label)
{
    EXPECT_EXIT(
        {
            const std::string result = evaluate(body);
            std::fprintf(stderr, "%s\n", result.c_str());
            std::_Exit(result.rfind(expected, 0) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << label;
}

// An operator applied to the result of another is one level of the expression, as a
// parenthesis is: a hundred thousand of them in a row took the process down as the
// expression was evaluated or freed, whichever operator chained them.
TEST(Sandbox, OperatorChainsNestOnlyToTheLimit)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const char16_t* link : {u"+1", u"&1", u"*1", u"=1", u" Is 1", u"^1", u".b", u"(0)"}) {
        std::u16string body = u"Set b = Nothing\nx = b";
        for (int i = 0; i < 100000; ++i)
            body += link;
        expectErrorInChild(body, "Error 28: Out of stack space", qvtest::utf8(link));
    }
    // A long line of a real script still runs.
    std::u16string sum = u"Main = 0";
    for (int i = 0; i < 200; ++i)
        sum += u" + 1";
    EXPECT_EQ(evaluate(sum), "Integer:200");
    // Each procedure a run enters holds an expression of its own, and their depths add up.
    std::u16string deep = u"Main = Deep(90)\nEnd Function\nFunction Deep(n)\n If n = 0 Then\n"
                          u"  Deep = 0\n Else\n  Deep = Deep(n - 1)";
    for (int i = 0; i < 250; ++i)
        deep += u" + 1";
    deep += u"\n End If";
    expectErrorInChild(deep, "Error 28: Out of stack space", "a deep expression in each call");
}

TEST(Sandbox, WhatTheScriptHoldsIsBounded)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Each of these held a gigabyte or more before the step limit stopped it; now the run
    // ends at the memory bound, whatever the value being built.
    const std::size_t bound = script::ScriptLimits{}.memoryBytes;
    for (const char16_t* body : {
             u"ReDim b(999999)\nDim keep(39)\nFor i = 0 To 39\n keep(i) = Array(b)\nNext",
             u"ReDim b(999999)\nDim keep(199)\nFor i = 0 To 199\n keep(i) = b\nNext",
             u"Dim keep(999)\nFor i = 0 To 999\n keep(i) = Space(4000000)\nNext",
         })
        expectEndsWithin(body, "Error 7: Out of memory", 3 * bound);
    // A loop that makes and drops large values holds only one at a time.
    EXPECT_EQ(evaluate(u"For i = 1 To 20\n ReDim b(999999)\n s = Space(4000000)\nNext\nMain = "
                       u"UBound(b) + Len(s)"),
              "Long:4999999");
}

TEST(Sandbox, AScriptTooLargeToHoldIsRefusedAsItIsRead)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Two hundred thousand procedures in nine megabytes took 446 MB to load; now loading
    // stops at the memory bound, whatever the script is made of.
    std::u16string procedures = u"Main = 1\nEnd Function\n";
    for (int i = 0; i < 200000; ++i) {
        const std::string n = std::to_string(i);
        procedures += u"Sub Procedure" + std::u16string(n.begin(), n.end()) +
                      u"(a, b)\n x = a + b * 2\nEnd Sub\n";
    }
    procedures += u"Function Last\n Last = 1";
    ASSERT_GT(procedures.size(), 9000000u);
    const std::size_t bound = script::ScriptLimits{}.memoryBytes;
    expectEndsWithin(procedures, "Error 7: Out of memory", 3 * bound, true);
    std::u16string statements = u"x = 0";
    for (int i = 0; i < 3000000; ++i)
        statements += u"\nx = x";
    expectEndsWithin(statements, "Error 7: Out of memory", 3 * bound, true);
}

TEST(Sandbox, WhatGoesOutToAnObjectCostsLikeWhatComesBack)
{
    // An eight-million-character string handed to a text box on every pass ran for an
    // hour before the step limit; each pass now costs its length.
    fakes::CustomIndexForm form;
    script::ScriptHost host;
    ASSERT_TRUE(host.AddObject(u"Text1", form.text1.get()));
    EXPECT_EQ(runScript(host, u"Dim passes\nSub Main\n s = Space(8000000)\n For i = 1 To 1000000\n"
                              u"  Text1(0).Text = s\n  passes = passes + 1\n Next\nEnd Sub\n"
                              u"Function Count\n Count = passes\nEnd Function\n"),
              "Error 1100: Script stopped: it ran too many steps");
    script::Value passes;
    ASSERT_TRUE(host.Run(u"Count", &passes));
    const std::string counted = qvtest::describe(passes);
    ASSERT_EQ(counted.rfind("Integer:", 0), 0u) << counted;
    EXPECT_LE(std::stoi(counted.substr(8)), 20) << "each pass charged its eight million characters";
    // Handed as an argument, and an array nested many times over, alike.
    EXPECT_EQ(runScript(host,
                        u"Sub Arg\n On Error Resume Next\n s = Space(8000000)\n"
                        u" For i = 1 To 1000000\n  Text1.Item 0, s\n Next\nEnd Sub\n",
                        u"Arg")
                  .substr(0, 10),
              "Error 1100");
    EXPECT_EQ(runScript(host,
                        u"Sub Shared\n ReDim b(99999)\n ReDim c(999)\n x = Array(b)\n"
                        u" For i = 0 To 999\n"
                        u"  c(i) = x\n Next\n Text1.Item 0, c\nEnd Sub\n",
                        u"Shared"),
              "Error 7: Out of memory")
        << "a thousand references to one large array are a thousand copies for the object";
}

TEST(Sandbox, AProxyLendsOnlyItsAllowList)
{
    fakes::CustomIndexForm form;
    form.server->client->hits = {{u"INVOICE", 14, 9, u"20240301", u"101500"}};
    auto connection = std::make_shared<script::AllowList>(
        script::AllowList{{{u"GetFirstCustomMatch", nullptr}, {u"GetNextCustomMatch", nullptr}}});
    auto server =
        std::make_shared<script::AllowList>(script::AllowList{{{u"ServerConnection", connection}}});
    const com::ComPtr<com::IDispatch> proxy =
        script::makeAllowListDispatch(form.server.get(), server);

    script::ScriptHost host;
    ASSERT_TRUE(host.AddObject(u"mServer", proxy.get()));
    EXPECT_EQ(
        runScript(host,
                  u"Function Main\n"
                  u" istat = mServer.ServerConnection.GetFirstCustomMatch(\"c\", \"f\", \"o\", m)\n"
                  u" Main = istat & m.Profile\n"
                  u"End Function\n"),
        "String:0INVOICE");
    EXPECT_EQ(runScript(host,
                        u"Function Other\n Other = "
                        u"mServer.ServerConnection.DeleteUser(\"BOSS\")\nEnd Function\n",
                        u"Other"),
              "Error 438: Object doesn't support this property or method: "
              "'mServer.ServerConnection.DeleteUser'");
    EXPECT_EQ(runScript(host, u"Function Name\n Name = mServer.Name\nEnd Function\n", u"Name"),
              "Error 438: Object doesn't support this property or method: 'mServer.Name'");
    EXPECT_EQ(*form.log, std::vector<std::string>{"GetFirstCustomMatch(c|f|o)"});

    // A caller that skips the names and invokes by DISPID is refused too.
    com::DispatchDriver driver(proxy);
    EXPECT_EQ(driver.get<com::Bstr>(2).hr, win::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(driver.call<com::Variant>(com::DISPID_VALUE).hr, win::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(driver.get<com::Variant>(u"name").hr, win::DISP_E_UNKNOWNNAME);
}

} // namespace
