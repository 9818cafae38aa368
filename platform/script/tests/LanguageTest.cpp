// The language as scripts meet it: tables of small scripts and the values they give.
#include "platform/script/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using qvtest::evaluate;

// body becomes the inside of Function Main, so assigning to Main sets the result. expected is the
// type and value, as in "Integer:3", or "Error 11: Division by zero" when the run fails.
struct Case {
    const char16_t* body;
    const char* expected;
};

void expectCases(const std::vector<Case>& cases)
{
    // EXPECT rather than ASSERT, so one failing case does not hide the rest; the script text is
    // printed to tell which it was.
    for (const Case& c : cases)
        EXPECT_EQ(evaluate(c.body), c.expected) << qvtest::utf8(c.body);
}

// Arithmetic results widen when they no longer fit: 32767 + 1 leaves Integer for Long, and
// 2147483647 + 1 leaves Long for Double. An explicit CInt(40000) does not widen but overflows.
// With +, two strings are joined, while a string and a number are added as Double, so "1" + 2 is 3
// and "abc" + 1 a type mismatch.
TEST(Language, CoercesBetweenNumbersAndStrings)
{
    // Some values need working out. Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4
    // and -1.5 gives -2, joined as "24-2". True is -1, so True + True is -2. And works on bits:
    // 101 And 011 is 001. The power binds tighter than the minus sign, so -2 ^ 2 is -4, and &
    // binds looser than +, so 1 + 2 * 3 & "x" is "7x". Null passes through + but counts as an
    // empty string for &.
    expectCases({
        {u"Main = 1 + 2", "Integer:3"},
        {u"Main = 32767 + 1", "Long:32768"},
        {u"Main = 2147483647 + 1", "Double:2147483648"},
        {u"Main = \"1\" + 2", "Double:3"},
        {u"Main = \"1\" + \"2\"", "String:12"},
        {u"Main = \"a\" + Empty", "String:a"},
        {u"Main = 1 & 2", "String:12"},
        {u"Main = Null & \"x\"", "String:x"},
        {u"Main = Null + 1", "Null"},
        {u"Main = 7 / 2", "Double:3.5"},
        {u"Main = 7 \\ 2", "Integer:3"},
        {u"Main = 7 Mod 3", "Integer:1"},
        {u"Main = 2 ^ 10", "Double:1024"},
        {u"Main = -2 ^ 2", "Double:-4"},
        {u"Main = 1 + 2 * 3 & \"x\"", "String:7x"},
        {u"Main = 0.1 + 0.2", "Double:0.3"},
        {u"Main = CInt(2.5) & CInt(3.5) & CLng(\"-1.5\")", "String:24-2"},
        {u"Main = CStr(True) & CDbl(\"1.25\")", "String:True1.25"},
        {u"Main = CBool(\"false\") Or CBool(2)", "Boolean:True"},
        {u"Main = True + True", "Integer:-2"},
        {u"Main = 5 And 3", "Integer:1"},
        {u"Main = Not 0", "Integer:-1"},
        {u"Main = True Xor False", "Boolean:True"},
        {u"Main = &HFF + &H10", "Integer:271"},
        {u"Main = \"abc\" + 1", "Error 13: Type mismatch"},
        {u"Main = 1 / 0", "Error 11: Division by zero"},
        {u"Main = CInt(40000)", "Error 6: Overflow"},
        {u"Main = CStr(Null)", "Error 94: Invalid use of Null"},
    });
}

TEST(Language, ComparesAsTheLanguageDoes)
{
    // The parentheses matter: & binds tighter than the comparisons, so without them the strings
    // would be joined first. Text compares by case, hence "a" = "A" is False. An unassigned
    // variable equals both 0 and "", and comparing with Null gives Null rather than False.
    expectCases({
        {u"Main = (\"abc\" < \"abd\") & (\"a\" = \"A\")", "String:TrueFalse"},
        {u"Main = 10 > 9", "Boolean:True"},
        // A literal takes the other side's type; two variables of different kinds never
        // compare equal, a number sorting before a string.
        {u"Dim n : n = 5 : Main = (n = \"5\")", "Boolean:True"},
        {u"Dim n, s : n = 5 : s = \"5\" : Main = (n = s) & (n < s)", "String:FalseTrue"},
        {u"Dim e : Main = (e = 0) & (e = \"\")", "String:TrueTrue"},
        {u"Main = IsNull(Null = 1)", "Boolean:True"},
        {u"Main = Nothing Is Nothing", "Boolean:True"},
    });
}

TEST(Language, RunsSelectCase)
{
    // One Case lists two numbers and the next a string, so Pick("a") has to get past the numbers
    // without a type mismatch. Pick(Null) matches neither and ends in Case Else.
    const std::u16string select = u"Function Pick(x)\n"
                                  u"  Select Case x\n"
                                  u"    Case 1, 2: Pick = \"low\"\n"
                                  u"    Case \"a\"\n      Pick = \"letter\"\n"
                                  u"    Case Else\n      Pick = \"other\"\n"
                                  u"  End Select\n"
                                  u"End Function\n";
    script::ScriptHost host;
    // Checks that the function parses by itself before the calls below build on it.
    ASSERT_TRUE(host.AddCode(select));
    for (const auto& [call, expected] :
         std::vector<std::pair<std::u16string, std::string>>{{u"Pick(2)", "String:low"},
                                                             {u"Pick(\"a\")", "String:letter"},
                                                             {u"Pick(3)", "String:other"},
                                                             {u"Pick(Null)", "String:other"}}) {
        // Each call gets its own host, with the function and a Main that calls it compiled
        // together.
        script::ScriptHost h;
        EXPECT_EQ(
            qvtest::runScript(h, select + u"Function Main\nMain = " + call + u"\nEnd Function\n"),
            expected)
            << qvtest::utf8(call);
    }
}

TEST(Language, RunsLoops)
{
    // After a For loop the counter stands one step past the end, so 1 To 5 leaves 6. With Step -3
    // from 10 the values are 10, 7, 4 and 1; the next, -2, is below the limit. A test at the foot
    // of a Do loop lets the body run once even if it is false. The line break after Exit For and
    // Exit Do is needed, because a single-line If claims all statements up to the end of its line.
    expectCases({
        {u"Dim i, s : For i = 1 To 5 : s = s & i : Next : Main = s & \"/\" & i", "String:12345/6"},
        {u"Dim i, s : For i = 10 To 1 Step -3 : s = s & i & \",\" : Next : Main = s",
         "String:10,7,4,1,"},
        {u"Dim i, s : For i = 1 To 0 : s = \"ran\" : Next : Main = IsEmpty(s)", "Boolean:True"},
        {u"Dim i, s : For i = 1 To 9 : If i = 4 Then Exit For\n s = s & i : Next : Main = s",
         "String:123"},
        {u"Dim x, s : For Each x In Array(\"a\", 1, True) : s = s & x : Next : Main = s",
         "String:a1True"},
        {u"Dim n : Do While n < 3 : n = n + 1 : Loop : Main = n", "Integer:3"},
        {u"Dim n : Do Until n >= 3 : n = n + 1 : Loop : Main = n", "Integer:3"},
        {u"Dim n : Do : n = n + 1 : Loop While n < 0 : Main = n", "Integer:1"},
        {u"Dim n : Do : n = n + 1 : Loop Until n = 4 : Main = n", "Integer:4"},
        {u"Dim n : Do : n = n + 1 : If n = 5 Then Exit Do\n Loop : Main = n", "Integer:5"},
        {u"Dim n : While n < 7 : n = n + 2 : Wend : Main = n", "Integer:8"},
    });
}

TEST(Language, TrapsErrorsWithOnErrorResumeNext)
{
    // Err keeps its values until Err.Clear or On Error GoTo 0 resets them, which is why the number
    // reads 0 after either. Used alone, as in If Err, it stands for its number. Err.Raise with
    // only a number takes the standard description, while a third argument replaces it.
    expectCases({
        {u"On Error Resume Next\nDim x : x = 1 / 0\nMain = Err.Number & \" \" & Err.Description",
         "String:11 Division by zero"},
        {u"On Error Resume Next\nErr.Raise 1000, \"src\", \"mine\"\nMain = Err.Number & Err.Source "
         u"& Err.Description",
         "String:1000srcmine"},
        {u"On Error Resume Next\nErr.Raise 9\nErr.Clear\nMain = Err.Number", "Long:0"},
        {u"On Error Resume Next\nDim x : x = 1 / 0\nIf Err Then Main = \"seen\"", "String:seen"},
        {u"On Error Resume Next\nDim x : x = 1 / 0\nOn Error GoTo 0\nMain = Err.Number", "Long:0"},
        {u"On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\nMain = 1 / 0",
         "Error 11: Division by zero"},
        {u"Err.Raise 5", "Error 5: Invalid procedure call or argument"},
        {u"Err.Raise 513, , \"custom text\"", "Error 513: custom text"},
    });
    // An error inside a procedure without its own handler ends the procedure and is
    // trapped where the caller resumes.
    script::ScriptHost host;
    // Inner adds "a" and raises 7, so the line adding "b" is skipped. Main goes on after the call
    // to Inner, with trace still "a" and Err.Number 7, giving "a7".
    EXPECT_EQ(
        qvtest::runScript(
            host,
            u"Dim trace\n"
            u"Sub Inner\n trace = trace & \"a\"\n Err.Raise 7\n trace = trace & \"b\"\nEnd Sub\n"
            u"Function Main\n On Error Resume Next\n Inner\n Main = trace & Err.Number\nEnd "
            u"Function\n"),
        "String:a7");
}

TEST(Language, PassesArgumentsByReferenceUnlessByVal)
{
    script::ScriptHost host;
    // x goes 1, 2 with Twice, 3 with Bump x and 4 with Call Bump(x), where the parentheses belong
    // to Call. y stays 1: it is passed ByVal first, and then Bump (y) passes the value of an
    // expression. An array element is also passed as a value, so arr(0) remains Empty.
    EXPECT_EQ(qvtest::runScript(host,
                                u"Sub Twice(ByRef a, ByVal b)\n a = a * 2 : b = b * 2\nEnd Sub\n"
                                u"Sub Bump(n)\n n = n + 1\nEnd Sub\n"
                                u"Function Main\n Dim x, y, arr(1)\n x = 1 : y = 1\n"
                                u" Twice x, y\n Bump x\n Bump (y)\n Bump arr(0)\n Call Bump(x)\n"
                                u" Main = x & \",\" & y & \",\" & IsEmpty(arr(0))\nEnd Function\n"),
              "String:4,1,True");
}

TEST(Language, ResizesArraysKeepingElementsWithPreserve)
{
    // The number in Dim a(2) is the highest index, so there are three elements. An element never
    // set joins as an empty string, hence the double dash in "x--z-w". Dim with a size fixes the
    // array, while Dim a() leaves it open to ReDim, which empties it unless Preserve is given.
    // Assigning an array copies it: b(0) = 9 leaves a(0) at 1. An empty array has the upper bound
    // -1.
    expectCases({
        {u"Dim a() : ReDim a(2) : a(0) = \"x\" : a(2) = \"z\" : ReDim Preserve a(3) : a(3) = \"w\" "
         u": Main = Join(a, \"-\")",
         "String:x--z-w"},
        {u"Dim a() : ReDim a(2) : a(0) = 1 : ReDim Preserve a(0) : Main = UBound(a) & a(0)",
         "String:01"},
        {u"Dim a() : ReDim a(2) : a(0) = 1 : ReDim a(4) : Main = IsEmpty(a(0)) & UBound(a)",
         "String:True4"},
        {u"Dim a(2) : ReDim a(5)", "Error 10: This array is fixed or temporarily locked: 'a'"},
        {u"Dim a(2) : a(3) = 1", "Error 9: Subscript out of range"},
        // Arrays have one dimension: a script asking for more is told so.
        {u"Dim a(2, 3)", "Error 9: Multi-dimensional arrays are not supported: 'a'"},
        {u"Dim a() : ReDim a(2, 3)", "Error 9: Multi-dimensional arrays are not supported: 'a'"},
        {u"Dim a(2) : a(1, 2) = 1", "Error 9: Multi-dimensional arrays are not supported"},
        {u"Dim a(2) : Main = a(1, 2)", "Error 9: Multi-dimensional arrays are not supported"},
        {u"Dim a, b : a = Array(1, 2) : b = a : b(0) = 9 : Main = a(0) & b(0)", "String:19"},
        {u"Main = LBound(Array()) & UBound(Array())", "String:0-1"},
    });
}

TEST(Language, StringBuiltIns)
{
    // Positions count from 1, and 0 means not found: the four InStr calls give 3, 6, 0 and 2. A
    // final argument of 1 ignores case. Replace with a start position returns only the text from
    // there on, so "abcabc" from 3 is "cabc" and becomes "cac". Split with a limit of 2 leaves the
    // rest whole in the last part. Len counts UTF-16 units, which makes a single Deseret letter 2
    // long, and ß has no single capital letter to change into.
    expectCases({
        {u"Main = \"[\" & Trim(\"  a b  \") & \"|\" & LTrim(\" x \") & \"|\" & RTrim(\" y \") & "
         u"\"]\"",
         "String:[a b|x | y]"},
        {u"Main = Len(\"abc\") & Len(12.5) & Len(Empty)", "String:340"},
        {u"Main = Left(\"abcdef\", 2) & Right(\"abcdef\", 2) & Mid(\"abcdef\", 3) & "
         u"Mid(\"abcdef\", 2, 2)",
         "String:abefcdefbc"},
        {u"Main = Mid(\"abc\", 9) = \"\"", "Boolean:True"},
        {u"Main = Left(\"abc\", -1)", "Error 5: Invalid procedure call or argument"},
        {u"Main = InStr(\"abcabc\", \"c\") & InStr(4, \"abcabc\", \"c\") & InStr(\"abc\", \"z\") & "
         u"InStr(1, \"ABC\", \"b\", 1)",
         "String:3602"},
        {u"Main = InStrRev(\"abcabc\", \"b\") & InStrRev(\"abcabc\", \"b\", 4)", "String:52"},
        {u"Main = UCase(\"straße é\") & LCase(\"ÀB\")", "String:STRAßE Éàb"},
        // Letters outside the Basic Multilingual Plane (Deseret, Adlam) change case too, and
        // compare without regard to it.
        {u"Main = UCase(\"\U00010428\U0001E922x\") & LCase(\"\U00010400\U0001E900X\")",
         "String:\U00010400\U0001E900X\U00010428\U0001E922x"},
        {u"Main = InStr(1, \"a\U00010400b\", \"\U00010428\", 1) & Len(UCase(\"\U00010428\"))",
         "String:22"},
        {u"Main = Replace(\"a.b.c\", \".\", \"-\") & Replace(\"aAa\", \"a\", \"x\", 1, -1, 1) & "
         u"Replace(\"abcabc\", \"b\", \"\", 3)",
         "String:a-b-cxxxcac"},
        {u"Dim p : p = Split(\"a,b,,c\", \",\") : Main = UBound(p) & p(3) & UBound(Split(\"\"))",
         "String:3c-1"},
        {u"Main = Join(Split(\"a b c\", \" \", 2), \"|\")", "String:a|b c"},
        {u"Main = \"[\" & Space(3) & String(3, \"xy\") & String(2, 65) & \"]\"",
         "String:[   xxxAA]"},
        {u"Main = Chr(65) & Chr(128) & Asc(\"A\") & Asc(\"€\")", "String:A€65128"},
        {u"Main = TypeName(1) & TypeName(70000) & TypeName(1.5) & TypeName(\"\") & TypeName(Empty) "
         u"& TypeName(Null) & TypeName(Nothing) & TypeName(Array())",
         "String:IntegerLongDoubleStringEmptyNullNothingVariant()"},
        {u"Main = IsNumeric(\"1.5\") & IsNumeric(\"x\") & IsNumeric(Empty) & IsObject(Nothing) & "
         u"IsEmpty(Empty)",
         "String:TrueFalseTrueTrueTrue"},
        {u"Main = \"a\" & vbCrLf & \"b\" = \"a\" & Chr(13) & Chr(10) & \"b\"", "Boolean:True"},
    });
}

TEST(Language, ReadsStatementsAndContinuations)
{
    // In a single-line If, the statements after the colon still belong to the Then branch, so the
    // second assignment runs only because 1 = 1 holds. The underscore joins two lines into one
    // statement. Assigning to a Const is an error and does not replace its value.
    expectCases({
        {u"Dim x ' a comment\nRem another\nx = 1 + _\n    2\nMain = x", "Integer:3"},
        {u"If 1 = 2 Then Main = \"a\" Else Main = \"b\"", "String:b"},
        {u"If 1 = 1 Then Main = \"a\" : Main = Main & \"b\"", "String:ab"},
        {u"Dim x : x = 3\nIf x = 1 Then\n Main = 1\nElseIf x = 3 Then\n Main = 3\nElse\n Main = "
         u"0\nEnd If",
         "Integer:3"},
        {u"Const Greeting = \"hi\" : Main = Greeting", "String:hi"},
        {u"Const Greeting = \"hi\" : Greeting = \"x\"",
         "Error 501: Illegal assignment: 'Greeting'"},
    });
}

TEST(Language, OptionExplicitRefusesUndeclaredNames)
{
    script::ScriptHost host;
    EXPECT_EQ(qvtest::runScript(
                  host, u"Option Explicit\nFunction Main\n Dim a\n a = 1\n b = 2\nEnd Function\n"),
              "Error 500: Variable is undefined: 'b'");
    EXPECT_EQ(host.Error().line, 5);
    // A procedure's Dim declares its variable for the whole procedure.
    script::ScriptHost hoisted;
    // x is used two lines before its Dim and is accepted even under Option Explicit.
    EXPECT_EQ(
        qvtest::runScript(
            hoisted, u"Option Explicit\nFunction Main\n x = 2\n Main = x\n Dim x\nEnd Function\n"),
        "Integer:2");
    script::ScriptHost lax;
    // Without Option Explicit, b comes into being when assigned, and c, never assigned, is Empty
    // and adds as 0.
    EXPECT_EQ(qvtest::runScript(lax, u"Function Main\n b = 2\n Main = b + c\nEnd Function\n"),
              "Integer:2");
}

TEST(Language, SyntaxErrorsNameWhatIsMissingAndTheLine)
{
    struct SyntaxCase {
        const char16_t* code;
        const char* description;
        std::int32_t line;
    };
    const std::vector<SyntaxCase> cases{
        {u"Sub A\n If x Then\n  y = 1\nEnd Sub\n", "Expected 'End If' (line 4)", 4},
        {u"Sub A\n For i = 1 To 2\nEnd Sub\n", "Expected 'Next' (line 3)", 3},
        {u"Sub A\n Do\n x = 1\n", "Expected 'Loop' (line 4)", 4},
        {u"Sub A\n x = (1 + \nEnd Sub\n", "Expected expression (line 2)", 2},
        {u"Sub A\n x = \"open\nEnd Sub\n", "Unterminated string constant (line 2)", 2},
        {u"Sub A\n x = 1 2\nEnd Sub\n", "Expected end of statement (line 2)", 2},
        {u"Sub A\n Exit For\nEnd Sub\n", "Invalid 'exit' statement (line 2)", 2},
        {u"Sub A\nEnd Sub\nSub A\nEnd Sub\n", "Name redefined (line 3)", 3},
        {u"Sub A\n x = 1 # 2\nEnd Sub\n", "Invalid character (line 2)", 2},
    };
    // AddCode itself must refuse these scripts. The line is checked twice, inside the description
    // and in its own field, since callers may use either.
    for (const SyntaxCase& c : cases) {
        script::ScriptHost host;
        EXPECT_FALSE(host.AddCode(c.code));
        EXPECT_EQ(qvtest::utf8(host.Error().description), c.description) << qvtest::utf8(c.code);
        EXPECT_EQ(host.Error().line, c.line) << qvtest::utf8(c.code);
    }
    // Where on the line, and the line itself.
    script::ScriptHost host;
    EXPECT_FALSE(host.AddCode(u"Sub A\n  x = 1 2\nEnd Sub\n"));
    // Columns count from 1 and include the indent: in "  x = 1 2" the unexpected 2 is the ninth
    // character.
    EXPECT_EQ(host.Error().column, 9);
    // The source line comes back with its leading spaces and without the line break.
    EXPECT_EQ(host.Error().text, u"  x = 1 2");
}

TEST(Language, ModuleVariablesLastBetweenRunsAndMissingProceduresFail)
{
    script::ScriptHost host;
    // count = 10 stands outside any procedure and sets the module variable that Tick then changes.
    ASSERT_TRUE(host.AddCode(u"Dim count\ncount = 10\nFunction Tick\n count = count + 1\n Tick = "
                             u"count\nEnd Function\n"));
    script::Value v;
    // Procedure names are found regardless of case. The two calls take count from 10 to 11 and 12,
    // which would not happen if each run started the module afresh.
    ASSERT_TRUE(host.Run(u"tick", &v));
    ASSERT_TRUE(host.Run(u"TICK", &v));
    EXPECT_EQ(qvtest::describe(v), "Integer:12");
    // A missing procedure is reported as error 35 through the return value and Error(), and the
    // host stays usable for the calls that follow.
    EXPECT_FALSE(host.Run(u"Form_Load"));
    EXPECT_EQ(host.Error().number, 35);
    // A later AddCode adds to the same module.
    ASSERT_TRUE(host.AddCode(u"Function Peek\n Peek = count\nEnd Function\n"));
    // Peek, added later, sees the variable of the first script still at 12, so adding code neither
    // resets it nor runs the earlier top-level lines again.
    ASSERT_TRUE(host.Run(u"Peek", &v));
    EXPECT_EQ(qvtest::describe(v), "Integer:12");
}

TEST(Language, RecursesThroughFunctions)
{
    // The body closes Main itself and opens Fact, which the closing line put around each body then
    // ends. Inside Fact, the bare name is the result and the name with an argument is a new call.
    // The product outgrows Integer at 8 * 5040 = 40320, so the result is a Long.
    expectCases({{u"Main = Fact(10)\nEnd Function\nFunction Fact(n)\n If n <= 1 Then Fact = 1 Else "
                  u"Fact = n * Fact(n - 1)",
                  "Long:3628800"}});
}

} // namespace
