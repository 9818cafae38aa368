/*
 * Holds the rules by which script values change type and combine under operators. Entry points
 * first pass operands through scalar, which replaces an object by its value, and then settle Null,
 * which an operator mostly hands on and a conversion refuses. Arithmetic picks its result type
 * from the ranks of both operands and widens it when the number does not fit. Numbers and strings
 * are converted into each other by the COM Variant, so parsing and formatting follow its rules.
 * Failures are raised as script errors.
 */
#include "platform/script/Coerce.h"

#include "platform/script/ObjectCall.h"
#include "platform/script/ScriptError.h"

#include <QChar>

#include <cmath>
#include <limits>

namespace script {

using K = Value::Kind;

namespace {

// An object's value property may itself be an object; this many hops end the chain.
constexpr int kValueHops = 4;

// Conversions to a single type have no answer for Null, so they raise; the operators test for Null
// themselves before they convert.
void refuseNull(const Value& v)
{
    if (v.is(K::Null)) raise(err::InvalidNull);
}

// 1 Integer (also Boolean and Empty), 2 Long, 3 Double.
int rankOf(const Value& v)
{
    // A string ranks as Double because that is what it is read as, so "3" * 4 is the Double 12.
    switch (v.kind()) {
    case K::Long: return 2;
    case K::Double:
    case K::String: return 3;
    default: return 1;
    }
}

// Gives a whole result the smallest type that holds it, but none below the rank of the operands.
// Two Integers, 200 * 200, give 40000 and so a Long; Long 1 + Integer 1 stays a Long; beyond 32
// bits the result becomes a Double instead of an overflow error.
Value fromWhole(long double value, int rank)
{
    if (rank <= 1 && value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max())
        return Value(static_cast<std::int16_t>(value));
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        return Value(static_cast<std::int32_t>(value));
    return Value(static_cast<double>(value));
}

Value checkedDouble(double value)
{
    // Catches infinity and NaN, so an overflowing calculation raises an error and no such value
    // enters the script.
    if (!std::isfinite(value)) raise(err::Overflow);
    return Value(value);
}

// A numeric operand: numbers as they are, strings read as Double, Empty as Integer 0.
Value numericOperand(const Value& v)
{
    switch (v.kind()) {
    case K::Empty: return Value(std::int16_t{0});
    // True is -1, all bits set, which lets the bitwise operators double as logical ones.
    case K::Boolean: return Value(static_cast<std::int16_t>(v.boolean() ? -1 : 0));
    case K::String: return Value(toDouble(v));
    case K::Integer:
    case K::Long:
    case K::Double: return v;
    default: raise(err::TypeMismatch);
    }
}

Value arithmetic(BinaryOp op, const Value& a, const Value& b)
{
    const Value x = numericOperand(a);
    const Value y = numericOperand(b);
    const int rank = std::max(rankOf(x), rankOf(y));
    const double dx = toDouble(x), dy = toDouble(y);
    switch (op) {
    case BinaryOp::Div:
        if (dy == 0) raise(err::DivisionByZero);
        return checkedDouble(dx / dy);
    case BinaryOp::Pow: {
        const double r = std::pow(dx, dy);
        // NaN comes from a negative base with a fractional exponent, such as (-8) ^ 0.5. An
        // infinite result, as from 0 ^ -1, is left to checkedDouble, which reports Overflow.
        if (std::isnan(r)) raise(err::InvalidCall);
        return checkedDouble(r);
    }
    case BinaryOp::IntDiv:
    case BinaryOp::Mod: {
        const long long ix = toLong(x), iy = toLong(y);
        if (iy == 0) raise(err::DivisionByZero);
        const long long r = op == BinaryOp::IntDiv ? ix / iy : ix % iy;
        return fromWhole(static_cast<long double>(r), std::min(rank, 2));
    }
    default: break;
    }
    if (rank == 3) {
        switch (op) {
        case BinaryOp::Add: return checkedDouble(dx + dy);
        case BinaryOp::Sub: return checkedDouble(dx - dy);
        default: return checkedDouble(dx * dy);
        }
    }
    const long double lx = dx, ly = dy;
    switch (op) {
    case BinaryOp::Add: return fromWhole(lx + ly, rank);
    case BinaryOp::Sub: return fromWhole(lx - ly, rank);
    default: return fromWhole(lx * ly, rank);
    }
}

Value logical(BinaryOp op, const Value& a, const Value& b)
{
    if (a.is(K::Null) || b.is(K::Null)) {
        const Value& other = a.is(K::Null) ? b : a;
        // Null means unknown, so the result is known only when the other operand decides it alone:
        // Null And False is False, Null Or True is True. Other combinations stay Null.
        if (!other.is(K::Null)) {
            if (op == BinaryOp::And && !toBool(other)) return Value(false);
            if (op == BinaryOp::Or && toBool(other)) return Value(true);
        }
        return Value::null();
    }
    const bool booleans = a.is(K::Boolean) && b.is(K::Boolean);
    const std::int32_t x = toLong(a), y = toLong(b);
    std::int32_t r = 0;
    switch (op) {
    case BinaryOp::And: r = x & y; break;
    case BinaryOp::Or: r = x | y; break;
    case BinaryOp::Xor: r = x ^ y; break;
    case BinaryOp::Eqv: r = ~(x ^ y); break;
    default: r = ~x | y; break;
    }
    // Two Booleans give a Boolean; otherwise the bits themselves are the result, so True And 6 is
    // -1 & 6 = 6.
    if (booleans) return Value(r != 0);
    return fromWhole(r,
                     std::max(rankOf(numericOperand(a)), rankOf(numericOperand(b))) >= 2 ? 2 : 1);
}

int order(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int orderText(const Text& a, const Text& b)
{
    // Compares UTF-16 units without regard to language, so "B" sorts before "a". The result is
    // reduced to -1, 0 or 1.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// -1, 0, 1 for two scalars that are not Null.
int orderValues(const Value& a, const Value& b, bool aLiteral, bool bLiteral)
{
    const bool aText = a.is(K::String), bText = b.is(K::String);
    if (aText && bText) return orderText(a.text(), b.text());
    if (a.is(K::Empty) && b.is(K::Empty)) return 0;
    // Empty stands for the empty text against a string, and for 0 against a number further down.
    if (aText && b.is(K::Empty)) return orderText(a.text(), Text());
    if (bText && a.is(K::Empty)) return orderText(Text(), b.text());
    if (!aText && !bText) return order(toDouble(a), toDouble(b));
    // A number against a string: a literal takes the type of the other side (a string
    // literal only when it reads as a number); otherwise every number sorts before every
    // string.
    const Value& number = aText ? b : a;
    const Value& string = aText ? a : b;
    const bool stringLiteral = aText ? aLiteral : bLiteral;
    const bool numberLiteral = aText ? bLiteral : aLiteral;
    // The default for two non-literals: a variable holding 5 and one holding "5" are not equal.
    // Against the literal "5" the number 5 is compared as a number, and the literal 5 against a
    // string variable is compared as text.
    int r = -1;
    const auto literalNumber = stringLiteral ? parseNumber(string.text()) : std::nullopt;
    if (literalNumber)
        r = order(toDouble(number), *literalNumber);
    else if (numberLiteral)
        r = orderText(toText(number), string.text());
    // r was worked out as number against string, so its sign is turned when the string is on the
    // left.
    return aText ? -r : r;
}

} // namespace

Value scalar(const Value& value)
{
    if (value.is(K::Array)) raise(err::TypeMismatch);
    if (!value.is(K::Object)) return value;
    Value v = value;
    // The loop bound keeps an object that returns itself, or another object, from holding the run
    // forever; what is still an object afterwards raises TypeMismatch.
    for (int hop = 0; hop < kValueHops && v.is(K::Object); ++hop)
        v = objectValue(v.object());
    if (v.is(K::Object) || v.is(K::Array)) raise(err::TypeMismatch);
    return v;
}

std::optional<double> parseNumber(const Text& text)
{
    // A text the Variant cannot read as a Double gives nullopt, not an error, so callers such as
    // IsNumeric can ask without raising.
    com::Variant v(std::u16string_view{text});
    if (win::FAILED(v.changeType(com::VT_R8))) return std::nullopt;
    return v.dblVal;
}

Text formatNumber(double value)
{
    com::Variant v(value);
    if (win::FAILED(v.changeType(com::VT_BSTR))) return Text();
    return Text(com::bstrView(v.bstrVal));
}

double toDouble(const Value& value)
{
    const Value v = scalar(value);
    refuseNull(v);
    switch (v.kind()) {
    case K::Empty: return 0;
    case K::Boolean: return v.boolean() ? -1 : 0;
    case K::Integer: return v.integer();
    case K::Long: return v.longValue();
    case K::Double: return v.real();
    case K::String:
        if (const auto n = parseNumber(v.text())) return *n;
        raise(err::TypeMismatch);
    default: raise(err::TypeMismatch);
    }
}

std::int32_t toLong(const Value& value)
{
    const Value v = scalar(value);
    if (v.is(K::Long)) return v.longValue();
    const double r = std::nearbyint(toDouble(v)); // the default mode rounds ties to even
    // Written as a negated range test so that NaN, for which both comparisons are false, also
    // raises. Casting a value outside the range would be undefined.
    if (!(r >= std::numeric_limits<std::int32_t>::min() &&
          r <= std::numeric_limits<std::int32_t>::max()))
        raise(err::Overflow);
    return static_cast<std::int32_t>(r);
}

std::int16_t toInteger(const Value& value)
{
    const std::int32_t r = toLong(value);
    if (r < std::numeric_limits<std::int16_t>::min() ||
        r > std::numeric_limits<std::int16_t>::max())
        raise(err::Overflow);
    return static_cast<std::int16_t>(r);
}

bool toBool(const Value& value)
{
    const Value v = scalar(value);
    refuseNull(v);
    if (v.is(K::Boolean)) return v.boolean();
    if (v.is(K::String)) {
        // The words True and False are accepted in any case; other strings must read as numbers,
        // so "0" is False and "yes" raises TypeMismatch.
        const Text folded = foldCase(v.text());
        if (folded == u"true") return true;
        if (folded == u"false") return false;
    }
    return toDouble(v) != 0;
}

Text toText(const Value& value)
{
    const Value v = scalar(value);
    refuseNull(v);
    switch (v.kind()) {
    case K::Empty: return Text();
    case K::Boolean: return v.boolean() ? u"True" : u"False";
    case K::Integer: return formatNumber(v.integer());
    case K::Long: return formatNumber(v.longValue());
    case K::Double: return formatNumber(v.real());
    case K::String: return v.text();
    default: raise(err::TypeMismatch);
    }
}

Value binary(BinaryOp op, const Value& left, const Value& right)
{
    // Resolved once, before the operator is looked at, so the steps below work on plain values and
    // do not read an object's value again.
    const Value a = scalar(left);
    const Value b = scalar(right);
    switch (op) {
    case BinaryOp::Concat:
        if (a.is(K::Null) && b.is(K::Null)) return Value::null();
        // For concatenation a single Null counts as empty text: "a" & Null is "a". This and the
        // logical operators have their own Null rules and so come before the general test below.
        return Value((a.is(K::Null) ? Text() : toText(a)) + (b.is(K::Null) ? Text() : toText(b)));
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
    case BinaryOp::Eqv:
    case BinaryOp::Imp: return logical(op, a, b);
    default: break;
    }
    if (a.is(K::Null) || b.is(K::Null)) return Value::null();
    if (op == BinaryOp::Add) {
        // Two strings are joined, so "1" + "2" is "12", while "1" + 2 goes on to arithmetic and is
        // 3. Empty beside a string returns the string unchanged instead of trying to read it as a
        // number.
        if (a.is(K::String) && b.is(K::String)) return Value(a.text() + b.text());
        if (a.is(K::String) && b.is(K::Empty)) return a;
        if (b.is(K::String) && a.is(K::Empty)) return b;
    }
    return arithmetic(op, a, b);
}

Value negate(const Value& operand)
{
    const Value a = scalar(operand);
    if (a.is(K::Null)) return Value::null();
    // Subtracting from an Integer 0 reuses the widening rules: negating the Integer -32768 gives
    // the Long 32768.
    return arithmetic(BinaryOp::Sub, Value(std::int16_t{0}), a);
}

Value logicalNot(const Value& operand)
{
    const Value a = scalar(operand);
    if (a.is(K::Null)) return Value::null();
    if (a.is(K::Boolean)) return Value(!a.boolean());
    // On numbers all bits are inverted, so Not 5 is -6, which still counts as true.
    return fromWhole(~toLong(a), rankOf(numericOperand(a)) >= 2 ? 2 : 1);
}

Value compare(CompareOp op, const Value& left, const Value& right, bool aLiteral, bool bLiteral)
{
    const Value a = scalar(left);
    const Value b = scalar(right);
    // A comparison with Null is neither true nor false, so callers have to expect a Null result
    // besides a Boolean.
    if (a.is(K::Null) || b.is(K::Null)) return Value::null();
    const int c = orderValues(a, b, aLiteral, bLiteral);
    switch (op) {
    case CompareOp::Eq: return Value(c == 0);
    case CompareOp::Ne: return Value(c != 0);
    case CompareOp::Lt: return Value(c < 0);
    case CompareOp::Gt: return Value(c > 0);
    case CompareOp::Le: return Value(c <= 0);
    default: return Value(c >= 0);
    }
}

bool equalValues(const Value& a, const Value& b, bool bLiteral)
{
    // Turns the Null of an undecided comparison into false, so Null does not equal even Null here.
    // The first operand is treated as a non-literal.
    const Value r = compare(CompareOp::Eq, a, b, false, bLiteral);
    return r.is(K::Boolean) && r.boolean();
}

Text mapCase(std::u16string_view text, bool upper)
{
    // By code point, not by unit: the letters outside the Basic Multilingual Plane (Deseret,
    // Osage, Adlam, ...) are surrogate pairs, and each maps to a letter of its own plane,
    // so the text keeps its length and every position in it.
    Text out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char16_t c = out[i];
        if (QChar::isHighSurrogate(c) && i + 1 < out.size() && QChar::isLowSurrogate(out[i + 1])) {
            const char32_t point = QChar::surrogateToUcs4(c, out[i + 1]);
            const char32_t mapped = upper ? QChar::toUpper(point) : QChar::toLower(point);
            // A mapping that would leave the surrogate range is not applied, since it would
            // shorten the text by one unit.
            if (QChar::requiresSurrogates(mapped)) {
                out[i] = QChar::highSurrogate(mapped);
                out[i + 1] = QChar::lowSurrogate(mapped);
            }
            // Steps over the low surrogate, which would otherwise be looked at again on its own.
            ++i;
            continue;
        }
        const char32_t mapped = upper ? QChar::toUpper(static_cast<char32_t>(c))
                                      : QChar::toLower(static_cast<char32_t>(c));
        if (!QChar::requiresSurrogates(mapped)) out[i] = static_cast<char16_t>(mapped);
    }
    return out;
}

Text foldCase(std::u16string_view text)
{
    // Folding is lower-casing, which fits the lower-case keys and words that folded text is
    // compared with.
    return mapCase(text, false);
}

} // namespace script
