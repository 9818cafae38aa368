/*
 * Implements the functions and named constants a script can use without declaring them.
 * findBuiltin looks a lower-case key up in a table that pairs each name with a function and its
 * argument range. The functions convert their evaluated arguments through the Coerce helpers,
 * which raise script errors on values that do not fit. Those whose work or result can grow report
 * it to the BuiltinContext, which can stop the run. Dialogs go through the ScriptUi that the host
 * may withhold, and a last group exists just to raise an error.
 */
#include "platform/script/Builtins.h"

#include "platform/script/Coerce.h"
#include "platform/script/ScriptError.h"
#include "platform/script/TextSearch.h"
#include "platform/win/CodePage.h"

#include <QChar>

#include <array>
#include <cmath>

namespace script {

using K = Value::Kind;

namespace {

// True when optional argument i was passed: both a short list and a gap left between commas count
// as omitted, so the caller falls back to its default.
bool given(std::span<const Value> args, std::size_t i)
{
    return i < args.size() && !args[i].is(K::Missing);
}

// Looks through an object to its value, so an object whose value is Null counts as Null. An array
// raises TypeMismatch in scalar.
bool isNull(const Value& v)
{
    return scalar(v).is(K::Null);
}

// A length or count argument: a whole number, never negative.
std::size_t count(const Value& v)
{
    // toLong rounds ties to even, so a count of 2.5 becomes 2 and 3.5 becomes 4; Null raises
    // InvalidNull there.
    const std::int32_t n = toLong(v);
    if (n < 0) raise(err::InvalidCall);
    return static_cast<std::size_t>(n);
}

// vbBinaryCompare 0 or vbTextCompare 1.
bool textCompare(std::span<const Value> args, std::size_t i)
{
    if (!given(args, i)) return false;
    const std::int32_t mode = toLong(args[i]);
    if (mode != 0 && mode != 1) raise(err::InvalidCall);
    return mode == 1;
}

// 1-based position of `what` (not empty) in `text` at or after `start` (1-based), 0 when
// absent. The comparisons made are charged.
std::size_t find(BuiltinContext& context, const Text& text, const Text& what, std::size_t start,
                 bool folded)
{
    // A start just past the last character is still searched and finds nothing; anything further
    // is answered here, so the search never begins outside the text.
    if (start > text.size() + 1) return 0;
    // Folding keeps the length of a text, so a position found in the folded copy is also the
    // position in the original.
    const Text& hay = folded ? foldCase(text) : text;
    const Text& needle = folded ? foldCase(what) : what;
    TextSearch search(needle);
    const std::size_t at = search.find(hay, start - 1);
    context.charge(search.work());
    return at == TextSearch::npos ? 0 : at + 1;
}

std::shared_ptr<ArrayData> arrayArg(const Value& v)
{
    if (!v.is(K::Array)) raise(err::TypeMismatch);
    return v.arrayRef();
}

// Narrows the range [b, e) from the chosen ends and copies once. Just the space character is
// removed, so tabs and line breaks stay. On a text of spaces b meets e and the result is empty.
Value fnTrimBoth(std::span<const Value> args, bool left, bool right)
{
    if (isNull(args[0])) return Value::null();
    const Text text = toText(args[0]);
    std::size_t b = 0, e = text.size();
    if (left)
        while (b < e && text[b] == u' ')
            ++b;
    if (right)
        while (e > b && text[e - 1] == u' ')
            --e;
    return Value(text.substr(b, e - b));
}

Value fnTrim(BuiltinContext&, std::span<const Value> a)
{
    return fnTrimBoth(a, true, true);
}
Value fnLTrim(BuiltinContext&, std::span<const Value> a)
{
    return fnTrimBoth(a, true, false);
}
Value fnRTrim(BuiltinContext&, std::span<const Value> a)
{
    return fnTrimBoth(a, false, true);
}

Value fnLen(BuiltinContext&, std::span<const Value> a)
{
    // The length is in UTF-16 units, so a character stored as a surrogate pair counts as 2.
    if (isNull(a[0])) return Value::null();
    return Value(static_cast<std::int32_t>(toText(a[0]).size()));
}

Value fnLeft(BuiltinContext&, std::span<const Value> a)
{
    // The count is checked before the Null test, so a negative count raises InvalidCall even for a
    // Null text. substr cuts a count beyond the end down to what is there.
    const std::size_t n = count(a[1]);
    if (isNull(a[0])) return Value::null();
    return Value(toText(a[0]).substr(0, n));
}

Value fnRight(BuiltinContext&, std::span<const Value> a)
{
    const std::size_t n = count(a[1]);
    if (isNull(a[0])) return Value::null();
    const Text text = toText(a[0]);
    // The comparison comes first because text.size() - n is unsigned and would wrap around for an
    // n longer than the text.
    return Value(n >= text.size() ? text : text.substr(text.size() - n));
}

Value fnMid(BuiltinContext&, std::span<const Value> a)
{
    const std::int32_t start = toLong(a[1]);
    if (start < 1) raise(err::InvalidCall);
    // Without a length, npos makes substr run to the end. Mid("hello", 2, 3) gives from = 1 and n
    // = 3, hence "ell".
    const std::size_t n = given(a, 2) ? count(a[2]) : Text::npos;
    if (isNull(a[0])) return Value::null();
    const Text text = toText(a[0]);
    const auto from = static_cast<std::size_t>(start - 1);
    // substr throws when it starts beyond the end of the text, so such a start is answered with an
    // empty text instead.
    return Value(from >= text.size() ? Text() : text.substr(from, n));
}

Value fnInStr(BuiltinContext& context, std::span<const Value> a)
{
    // InStr([start, ]string1, string2[, compare])
    std::size_t first = 0;
    std::size_t start = 1;
    // With three or more arguments the first is taken as the start, so a compare mode can be given
    // only together with a start. `first` then shifts the index of the remaining arguments by one.
    if (a.size() >= 3) {
        const std::int32_t s = toLong(a[0]);
        if (s < 1) raise(err::InvalidCall);
        start = static_cast<std::size_t>(s);
        first = 1;
    }
    if (a.size() - first < 2) raise(err::WrongArguments, u"InStr");
    if (isNull(a[first]) || isNull(a[first + 1])) return Value::null();
    const Text text = toText(a[first]);
    const Text what = toText(a[first + 1]);
    // An empty search text matches at the start position itself: InStr(3, "abc", "") is 3, while
    // InStr("", "") is 0 because position 1 lies past the empty text.
    if (what.empty()) return Value(static_cast<std::int32_t>(start > text.size() ? 0 : start));
    return Value(
        static_cast<std::int32_t>(find(context, text, what, start, textCompare(a, first + 2))));
}

Value fnInStrRev(BuiltinContext& context, std::span<const Value> a)
{
    if (isNull(a[0]) || isNull(a[1])) return Value::null();
    const Text text = toText(a[0]);
    const Text what = toText(a[1]);
    // Here -1 stands for the end of the text and is the default; 0 and other negative values are
    // refused.
    std::int32_t start = given(a, 2) ? toLong(a[2]) : -1;
    if (start == 0 || start < -1) raise(err::InvalidCall);
    if (start == -1) start = static_cast<std::int32_t>(text.size());
    // Unlike the default, an explicit start past the end finds nothing: InStrRev("abc", "c", 5) is
    // 0.
    if (static_cast<std::size_t>(start) > text.size()) return Value(std::int32_t{0});
    if (what.empty()) return Value(start);
    const bool folded = textCompare(a, 3);
    const Text hay = folded ? foldCase(text) : text;
    const Text needle = folded ? foldCase(what) : what;
    // A needle longer than the first `start` characters cannot fit within them, so no search is
    // made.
    if (needle.size() > static_cast<std::size_t>(start)) return Value(std::int32_t{0});
    TextSearch search(needle);
    const std::size_t at = search.findLast(hay, static_cast<std::size_t>(start));
    context.charge(search.work());
    return Value(static_cast<std::int32_t>(at == TextSearch::npos ? 0 : at + 1));
}

Value fnUCase(BuiltinContext&, std::span<const Value> a)
{
    if (isNull(a[0])) return Value::null();
    return Value(mapCase(toText(a[0]), true));
}

Value fnLCase(BuiltinContext&, std::span<const Value> a)
{
    if (isNull(a[0])) return Value::null();
    return Value(mapCase(toText(a[0]), false));
}

Value fnReplace(BuiltinContext& context, std::span<const Value> a)
{
    // Replace(expression, find, replacement[, start[, count[, compare]]]): the result
    // begins at `start`, as the language defines it.
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return Value::null();
    const Text text = toText(a[0]);
    const Text what = toText(a[1]);
    const Text with = toText(a[2]);
    std::int32_t start = given(a, 3) ? toLong(a[3]) : 1;
    if (start < 1) raise(err::InvalidCall);
    // -1 means no limit: the loop lowers `times` only while it is positive, so -1 never reaches
    // the zero that ends the loop.
    std::int32_t times = given(a, 4) ? toLong(a[4]) : -1;
    if (times < -1) raise(err::InvalidCall);
    const bool folded = textCompare(a, 5);
    if (static_cast<std::size_t>(start) > text.size()) return Value(Text());
    // Text before the start is dropped from the result: Replace("abcabc", "b", "x", 3) works on
    // "cabc" and gives "caxc".
    const Text source = text.substr(static_cast<std::size_t>(start) - 1);
    // An empty needle must not reach the loop, since a match of length zero would leave pos where
    // it is.
    if (what.empty() || times == 0) return Value(source);
    const Text hay = folded ? foldCase(source) : source;
    const Text needle = folded ? foldCase(what) : what;
    Text out;
    std::size_t pos = 0;
    TextSearch search(needle);
    while (times != 0) {
        const std::size_t at = search.find(hay, pos);
        if (at == TextSearch::npos) break;
        // Matches are located in hay but the text is copied from source, so an ignored-case
        // replacement keeps the spelling of what it does not replace. The two share positions
        // because folding keeps the length.
        out.append(source, pos, at - pos);
        out += with;
        // Checked after each replacement, so a short text with a long replacement is stopped while
        // it grows, not once it is complete.
        context.checkText(out.size());
        pos = at + needle.size();
        if (times > 0) --times;
    }
    out.append(source, pos);
    context.charge(search.work());
    return Value(std::move(out));
}

Value fnSplit(BuiltinContext& context, std::span<const Value> a)
{
    if (isNull(a[0])) return Value::null();
    const Text text = toText(a[0]);
    const Text delimiter = given(a, 1) ? toText(a[1]) : Text(u" ");
    std::int32_t limit = given(a, 2) ? toLong(a[2]) : -1;
    if (limit < -1) raise(err::InvalidCall);
    const bool folded = textCompare(a, 3);
    auto result = std::make_shared<ArrayData>();
    // Both cases give an array without elements, whose UBound is -1.
    if (text.empty() || limit == 0) return Value(result);
    if (delimiter.empty()) {
        result->items.emplace_back(text);
        return Value(result);
    }
    const Text hay = folded ? foldCase(text) : text;
    const Text needle = folded ? foldCase(delimiter) : delimiter;
    std::size_t pos = 0;
    TextSearch search(needle);
    for (;;) {
        // Stops one element short of the limit so that the rest of the text becomes the last one:
        // Split("a,b,c", ",", 2) gives "a" and "b,c".
        if (limit > 0 && static_cast<std::int32_t>(result->items.size()) == limit - 1) break;
        const std::size_t at = search.find(hay, pos);
        if (at == TextSearch::npos) break;
        result->items.emplace_back(text.substr(pos, at - pos));
        // The extra one stands for the tail that is added after the loop.
        context.checkArray(result->items.size() + 1);
        pos = at + needle.size();
    }
    // Runs even when nothing is left, so a trailing delimiter yields an empty last element: "a,"
    // splits into "a" and "".
    result->items.emplace_back(text.substr(pos));
    context.charge(result->items.size() + search.work());
    return Value(result);
}

Value fnJoin(BuiltinContext& context, std::span<const Value> a)
{
    const auto list = arrayArg(a[0]);
    const Text delimiter = given(a, 1) ? toText(a[1]) : Text(u" ");
    Text out;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        if (i > 0) out += delimiter;
        // Elements are converted as CStr would do it, so a Null element raises InvalidNull and a
        // nested array TypeMismatch.
        out += toText(list->items[i]);
        context.checkText(out.size());
    }
    context.charge(list->items.size());
    return Value(std::move(out));
}

Value fnSpace(BuiltinContext& context, std::span<const Value> a)
{
    const std::size_t n = count(a[0]);
    // The limit is tested before the text is allocated, so a huge count fails without taking the
    // memory.
    context.checkText(n);
    return Value(Text(n, u' '));
}

Value fnString(BuiltinContext& context, std::span<const Value> a)
{
    const std::size_t n = count(a[0]);
    if (isNull(a[1])) return Value::null();
    const Value c = scalar(a[1]);
    char16_t unit = 0;
    if (c.is(K::String)) {
        if (c.text().empty()) raise(err::InvalidCall);
        // Just the first UTF-16 unit of the string is repeated.
        unit = c.text()[0];
    } else {
        const std::int32_t code = toLong(c);
        // Larger codes wrap to their low byte: 321 is 256 + 65, so String(3, 321) gives "AAA". Chr
        // refuses such codes instead.
        unit = win::ansiToUnicode(static_cast<unsigned char>(code & 0xFF));
    }
    context.checkText(n);
    return Value(Text(n, unit));
}

// Character codes are those of the Windows-1252 code page, as the system's text is.
Value fnChr(BuiltinContext&, std::span<const Value> a)
{
    const std::int32_t code = toLong(a[0]);
    if (code < 0 || code > 255) raise(err::InvalidCall);
    return Value(Text(1, win::ansiToUnicode(static_cast<unsigned char>(code))));
}

Value fnAsc(BuiltinContext&, std::span<const Value> a)
{
    const Text text = toText(a[0]);
    if (text.empty()) raise(err::InvalidCall);
    // Going through unsigned char keeps the codes from 128 up positive: the euro sign gives 128 in
    // Windows-1252.
    return Value(
        static_cast<std::int16_t>(static_cast<unsigned char>(win::unicodeToAnsi(text[0]))));
}

Value fnCStr(BuiltinContext&, std::span<const Value> a)
{
    return Value(toText(a[0]));
}
Value fnCInt(BuiltinContext&, std::span<const Value> a)
{
    return Value(toInteger(a[0]));
}
Value fnCLng(BuiltinContext&, std::span<const Value> a)
{
    return Value(toLong(a[0]));
}
Value fnCBool(BuiltinContext&, std::span<const Value> a)
{
    return Value(toBool(a[0]));
}
Value fnCDbl(BuiltinContext&, std::span<const Value> a)
{
    return Value(toDouble(a[0]));
}

Value fnIsEmpty(BuiltinContext&, std::span<const Value> a)
{
    return Value(a[0].is(K::Empty));
}
Value fnIsNull(BuiltinContext&, std::span<const Value> a)
{
    // Tests the argument itself, unlike the isNull helper: an object is not asked for its value
    // here, so the answer for it is False.
    return Value(a[0].is(K::Null));
}
Value fnIsObject(BuiltinContext&, std::span<const Value> a)
{
    return Value(a[0].is(K::Object));
}

Value fnIsNumeric(BuiltinContext&, std::span<const Value> a)
{
    const Value& v = a[0];
    if (v.isNumeric() || v.is(K::Empty)) return Value(true);
    if (v.is(K::String)) return Value(parseNumber(v.text()).has_value());
    return Value(false);
}

Value fnTypeName(BuiltinContext&, std::span<const Value> a)
{
    switch (a[0].kind()) {
    case K::Empty: return Value(u"Empty");
    case K::Null: return Value(u"Null");
    case K::Boolean: return Value(u"Boolean");
    case K::Integer: return Value(u"Integer");
    case K::Long: return Value(u"Long");
    case K::Double: return Value(u"Double");
    case K::String: return Value(u"String");
    // Lent objects carry no type information to name their class.
    case K::Object: return Value(a[0].object() ? u"Object" : u"Nothing");
    case K::Array: return Value(u"Variant()");
    case K::Missing: return Value(u"Error");
    }
    return Value();
}

Value fnArray(BuiltinContext& context, std::span<const Value> a)
{
    auto result = std::make_shared<ArrayData>();
    context.checkArray(a.size());
    result->items.reserve(a.size());
    for (const Value& v : a) {
        // An array argument is copied whole, as an assignment copies it.
        if (v.is(Value::Kind::Array)) {
            // Putting v inside the new array makes it one level deeper than v, hence the + 1.
            // Depth and copying cost are accounted for before assignable() is called.
            context.checkNesting(v.nesting() + 1);
            context.charge(v.array().items.size());
        }
        result->items.push_back(v.assignable());
    }
    result->measure();
    return Value(result);
}

// Arrays here have one dimension with indexes from 0, so a dimension other than 1 is out of range.
// The size is made signed before 1 is subtracted, which gives -1 for an empty array.
Value bound(std::span<const Value> a, bool upper)
{
    const auto list = arrayArg(a[0]);
    if (given(a, 1) && toLong(a[1]) != 1) raise(err::SubscriptOutOfRange);
    return Value(upper ? static_cast<std::int32_t>(list->items.size()) - 1 : std::int32_t{0});
}

Value fnUBound(BuiltinContext&, std::span<const Value> a)
{
    return bound(a, true);
}
Value fnLBound(BuiltinContext&, std::span<const Value> a)
{
    return bound(a, false);
}

// The gate for whatever is shown to the user. Callers convert their arguments first, so a prompt
// of the wrong type raises its own error before the missing permission is noticed.
ScriptUi& uiOf(BuiltinContext& context)
{
    ScriptUi* ui = context.ui();
    if (!ui) raise(err::PermissionDenied);
    return *ui;
}

Value fnMsgBox(BuiltinContext& context, std::span<const Value> a)
{
    const Text prompt = shownText(toText(a[0]));
    const std::int32_t style = given(a, 1) ? toLong(a[1]) : 0;
    const Text title = given(a, 2) ? shownText(toText(a[2])) : Text();
    // The return value is the number of the pressed button as a Long, to be compared with
    // constants such as vbYes, 6.
    return Value(static_cast<std::int32_t>(uiOf(context).msgBox(prompt, style, title)));
}

Value fnInputBox(BuiltinContext& context, std::span<const Value> a)
{
    const Text prompt = shownText(toText(a[0]));
    const Text title = given(a, 1) ? shownText(toText(a[1])) : Text();
    const Text initial = given(a, 2) ? toText(a[2]) : Text();
    // Cancel gives the empty string, as the language has it.
    return Value(uiOf(context).inputBox(prompt, title, initial).value_or(Text()));
}

// The sandbox: nothing may create objects, run text as code or read files.
Value fnCreateObject(BuiltinContext&, std::span<const Value>)
{
    raise(err::CannotCreateObject, u"CreateObject");
}
Value fnGetObject(BuiltinContext&, std::span<const Value>)
{
    raise(err::CannotCreateObject, u"GetObject");
}
Value fnEval(BuiltinContext&, std::span<const Value>)
{
    raise(err::PermissionDenied, u"Eval");
}
Value fnExecute(BuiltinContext&, std::span<const Value>)
{
    raise(err::PermissionDenied, u"Execute");
}
Value fnExecuteGlobal(BuiltinContext&, std::span<const Value>)
{
    raise(err::PermissionDenied, u"ExecuteGlobal");
}
Value fnGetRef(BuiltinContext&, std::span<const Value>)
{
    raise(err::PermissionDenied, u"GetRef");
}
Value fnLoadPicture(BuiltinContext&, std::span<const Value>)
{
    raise(err::PermissionDenied, u"LoadPicture");
}

constexpr int kAny = 1 << 20;

// Each function reads its first minArgs arguments without testing that they exist and checks the
// later ones, so a lowered minimum here needs a matching check in the function. Keys must be lower
// case, because findBuiltin compares them exactly. The array size has to follow the number of
// rows: with too few rows the rest would be entries with an empty key and a null function.
constexpr std::array<Builtin, 40> kBuiltins{{
    {u"trim", 1, 1, fnTrim},
    {u"ltrim", 1, 1, fnLTrim},
    {u"rtrim", 1, 1, fnRTrim},
    {u"len", 1, 1, fnLen},
    {u"left", 2, 2, fnLeft},
    {u"right", 2, 2, fnRight},
    {u"mid", 2, 3, fnMid},
    {u"instr", 2, 4, fnInStr},
    {u"instrrev", 2, 4, fnInStrRev},
    {u"ucase", 1, 1, fnUCase},
    {u"lcase", 1, 1, fnLCase},
    {u"replace", 3, 6, fnReplace},
    {u"split", 1, 4, fnSplit},
    {u"join", 1, 2, fnJoin},
    {u"space", 1, 1, fnSpace},
    {u"string", 2, 2, fnString},
    {u"chr", 1, 1, fnChr},
    {u"asc", 1, 1, fnAsc},
    {u"cstr", 1, 1, fnCStr},
    {u"cint", 1, 1, fnCInt},
    {u"clng", 1, 1, fnCLng},
    {u"cdbl", 1, 1, fnCDbl},
    {u"cbool", 1, 1, fnCBool},
    {u"isempty", 1, 1, fnIsEmpty},
    {u"isnull", 1, 1, fnIsNull},
    {u"isnumeric", 1, 1, fnIsNumeric},
    {u"isobject", 1, 1, fnIsObject},
    {u"typename", 1, 1, fnTypeName},
    {u"array", 0, kAny, fnArray},
    {u"ubound", 1, 2, fnUBound},
    {u"lbound", 1, 2, fnLBound},
    {u"msgbox", 1, 5, fnMsgBox},
    {u"inputbox", 1, 7, fnInputBox},
    {u"createobject", 0, kAny, fnCreateObject},
    {u"getobject", 0, kAny, fnGetObject},
    {u"eval", 0, kAny, fnEval},
    {u"execute", 0, kAny, fnExecute},
    {u"executeglobal", 0, kAny, fnExecuteGlobal},
    {u"getref", 0, kAny, fnGetRef},
    {u"loadpicture", 0, kAny, fnLoadPicture},
}};

struct Constant {
    std::u16string_view key;
    std::int32_t number;
};

// Styles for MsgBox are meant to be added, one from each group: vbYesNo + vbQuestion is 4 + 32 =
// 36. The constants vbTrue and vbFalse are the numbers -1 and 0, not Boolean values.
constexpr std::array<Constant, 26> kNumbers{{
    {u"vbokonly", 0},
    {u"vbokcancel", 1},
    {u"vbabortretryignore", 2},
    {u"vbyesnocancel", 3},
    {u"vbyesno", 4},
    {u"vbretrycancel", 5},
    {u"vbcritical", 16},
    {u"vbquestion", 32},
    {u"vbexclamation", 48},
    {u"vbinformation", 64},
    {u"vbdefaultbutton1", 0},
    {u"vbdefaultbutton2", 256},
    {u"vbdefaultbutton3", 512},
    {u"vbok", 1},
    {u"vbcancel", 2},
    {u"vbabort", 3},
    {u"vbretry", 4},
    {u"vbignore", 5},
    {u"vbyes", 6},
    {u"vbno", 7},
    {u"vbbinarycompare", 0},
    {u"vbtextcompare", 1},
    {u"vbtrue", -1},
    {u"vbfalse", 0},
    {u"vbusedefault", -2},
    {u"vbobjecterror", static_cast<std::int32_t>(0x80040000u)},
}};

} // namespace

// The result points into the static table, so it stays valid and is not owned by the caller; null
// means the name is not a built-in.
const Builtin* findBuiltin(const Text& key)
{
    for (const Builtin& b : kBuiltins)
        if (b.key == key) return &b;
    return nullptr;
}

std::optional<Value> builtinConstant(const Text& key)
{
    if (key == u"vbcrlf" || key == u"vbnewline") return Value(u"\r\n");
    if (key == u"vbcr") return Value(u"\r");
    if (key == u"vblf") return Value(u"\n");
    if (key == u"vbtab") return Value(u"\t");
    if (key == u"vbnullstring") return Value(u"");
    // Built by length, since a literal read up to its terminator would come out empty.
    if (key == u"vbnullchar") return Value(Text(1, u'\0'));
    for (const Constant& c : kNumbers) {
        if (c.key == key) {
            // The narrowest type that fits is chosen, as for whole numbers elsewhere: vbYes
            // becomes an Integer, while vbObjectError, -2147221504, needs a Long.
            if (c.number >= -32768 && c.number <= 32767)
                return Value(static_cast<std::int16_t>(c.number));
            return Value(c.number);
        }
    }
    return std::nullopt;
}

} // namespace script
