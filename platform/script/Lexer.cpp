/*
 * Turns script source into a flat list of tokens in one forward pass. The run loop looks at the
 * character at the current position, drops blanks, comments and joined line ends, and picks a
 * scanner by that character; the scanner leaves the position just past what it read. Finished
 * tokens are counted against the caller's charge before they are stored, except the closing End
 * token, which is appended directly. Bad input is thrown as a ScriptException with the line and
 * column reached, so the caller gets no partial list.
 */
#include "platform/script/Lexer.h"

#include "platform/script/ScriptError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace script {

namespace {

bool isLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(char16_t c)
{
    // 0xA0 is the no-break space. Line ends are left out because they become tokens and must stop
    // a continuation.
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v' || c == 0xA0;
}

class Lexer {
public:
    Lexer(std::u16string_view source, MeterCharge& held, std::size_t stringLength)
        : s_(source), held_(held), stringLength_(stringLength)
    {
    }

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // Remembers blanks and joined lines until the next token, which takes it as spaceBefore.
        bool space = false;
        while (pos_ < s_.size()) {
            const char16_t c = s_[pos_];
            if (isBlank(c)) {
                ++pos_;
                space = true;
                continue;
            }
            if (c == u'\'') {
                skipToLineEnd();
                continue;
            }
            // An underscore that does not end its line falls through to symbol(), which rejects
            // it. One directly after a name is read as part of that name, so a continuation there
            // needs a blank first.
            if (c == u'_' && continuation()) {
                space = true;
                continue;
            }
            Token t;
            t.line = line_;
            t.column = static_cast<std::int32_t>(pos_ - lineStart_) + 1;
            t.spaceBefore = space;
            space = false;
            if (c == u'\r' || c == u'\n') {
                // CR LF counts as one line end; otherwise the line number would advance twice.
                if (c == u'\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\n') ++pos_;
                ++pos_;
                t.kind = TokenKind::Newline;
                // Kept before newLine(), so running out of memory here is still reported on the
                // line that ends.
                keep(tokens, std::move(t));
                newLine();
                continue;
            }
            if (c == u':') {
                ++pos_;
                t.kind = TokenKind::Colon;
            } else if (isLetter(c)) {
                const std::size_t start = pos_;
                while (pos_ < s_.size() &&
                       (isLetter(s_[pos_]) || isDigit(s_[pos_]) || s_[pos_] == u'_'))
                    ++pos_;
                t.kind = TokenKind::Name;
                t.text = Text(s_.substr(start, pos_ - start));
                t.key = foldName(t.text);
                // Compared as a whole name, so "Remark" stays an ordinary name while "REM" starts
                // a comment.
                if (t.key == u"rem") {
                    skipToLineEnd();
                    continue;
                }
            } else if (isDigit(c) || (c == u'.' && pos_ + 1 < s_.size() && isDigit(s_[pos_ + 1]) &&
                                      !afterOperand(tokens, t))) {
                t.kind = TokenKind::Number;
                t.value = number();
            } else if (c == u'&' && pos_ + 1 < s_.size() &&
                       (s_[pos_ + 1] == u'H' || s_[pos_ + 1] == u'h' || s_[pos_ + 1] == u'O' ||
                        s_[pos_ + 1] == u'o')) {
                t.kind = TokenKind::Number;
                t.value = radixNumber();
            } else if (c == u'"') {
                t.kind = TokenKind::String;
                t.value = Value(string());
            } else {
                t.kind = TokenKind::Symbol;
                t.text = symbol(t);
            }
            keep(tokens, std::move(t));
        }
        Token end;
        end.line = line_;
        end.kind = TokenKind::End;
        tokens.push_back(std::move(end));
        return tokens;
    }

private:
    // What a text holds outside its own record: nothing while it fits there.
    static std::size_t heapBytes(const Text& text)
    {
        // The capacity of an empty text is what fits in place; a larger one means a separate
        // block, which also holds the terminator.
        static const std::size_t inPlace = Text().capacity();
        return text.capacity() > inPlace ? (text.capacity() + 1) * sizeof(char16_t) : 0;
    }

    // Keeps the token, its block counted before it is taken.
    void keep(std::vector<Token>& tokens, Token t)
    {
        // Capacity goes 0, 256, 512, 1024 and so on. Only the added part is charged, so the total
        // charged for the records matches the capacity reserved.
        if (tokens.size() == tokens.capacity()) {
            const std::size_t more = std::max<std::size_t>(256, tokens.capacity());
            held_.grow(more * sizeof(Token));
            if (held_.overBound()) fail(err::OutOfMemory);
            tokens.reserve(tokens.capacity() + more);
        }
        held_.grow(heapBytes(t.text) + heapBytes(t.key));
        if (held_.overBound()) fail(err::OutOfMemory);
        tokens.push_back(std::move(t));
    }

    [[noreturn]] void fail(std::int32_t number)
    {
        // The column comes from the current position, not the token's start: an unterminated
        // string is reported where its line ends.
        throw ScriptException{number,
                              errorMessage(number),
                              {},
                              false,
                              line_,
                              true,
                              static_cast<std::int32_t>(pos_ - lineStart_) + 1};
    }

    // A number right after a name or ")" would be a member: "a.5" is not a number.
    static bool afterOperand(const std::vector<Token>& tokens, const Token& t)
    {
        if (tokens.empty() || t.spaceBefore) return false;
        const Token& last = tokens.back();
        return last.kind == TokenKind::Name ||
               (last.kind == TokenKind::Symbol && last.text == u")");
    }

    void newLine()
    {
        // Call only once the position is past the line end, since the new line's start is taken
        // from it.
        ++line_;
        lineStart_ = pos_;
    }

    void skipToLineEnd()
    {
        // Stops before the line end, so the statement ahead of a comment still gets its Newline
        // token.
        while (pos_ < s_.size() && s_[pos_] != u'\r' && s_[pos_] != u'\n')
            ++pos_;
    }

    // "_" followed by nothing but blanks up to the line end joins the next line.
    bool continuation()
    {
        // Looks ahead with a copy, so a failed match leaves the position on the underscore.
        std::size_t p = pos_ + 1;
        while (p < s_.size() && isBlank(s_[p]))
            ++p;
        if (p < s_.size() && s_[p] != u'\r' && s_[p] != u'\n') return false;
        if (p < s_.size() && s_[p] == u'\r') ++p;
        if (p < s_.size() && s_[p] == u'\n') ++p;
        pos_ = p;
        newLine();
        return true;
    }

    Value number()
    {
        const std::size_t start = pos_;
        bool real = false;
        while (pos_ < s_.size() && isDigit(s_[pos_]))
            ++pos_;
        if (pos_ < s_.size() && s_[pos_] == u'.') {
            real = true;
            ++pos_;
            while (pos_ < s_.size() && isDigit(s_[pos_]))
                ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == u'e' || s_[pos_] == u'E')) {
            // The exponent is taken only if a digit follows. In "1e+" the position stays on the
            // "e", and the letter check below raises a syntax error.
            std::size_t p = pos_ + 1;
            if (p < s_.size() && (s_[p] == u'+' || s_[p] == u'-')) ++p;
            if (p < s_.size() && isDigit(s_[p])) {
                real = true;
                pos_ = p;
                while (pos_ < s_.size() && isDigit(s_[pos_]))
                    ++pos_;
            }
        }
        if (pos_ < s_.size() && (isLetter(s_[pos_]) || s_[pos_] == u'_')) fail(err::Syntax);
        std::string digits;
        for (std::size_t i = start; i < pos_; ++i)
            digits += static_cast<char>(s_[i]);
        const double v = std::strtod(digits.c_str(), nullptr);
        if (!std::isfinite(v)) fail(err::Overflow);
        // Whole numbers get the narrowest type that fits: 32767 is 16-bit, 32768 is 32-bit and
        // 2147483648 a double. A fraction or exponent forces a double, so 1.0 is one too. No lower
        // bound is needed, as a minus sign is a separate symbol.
        if (!real && v <= std::numeric_limits<std::int16_t>::max())
            return Value(static_cast<std::int16_t>(v));
        if (!real && v <= std::numeric_limits<std::int32_t>::max())
            return Value(static_cast<std::int32_t>(v));
        return Value(v);
    }

    Value radixNumber()
    {
        const bool hex = s_[pos_ + 1] == u'H' || s_[pos_ + 1] == u'h';
        pos_ += 2;
        std::uint64_t v = 0;
        std::size_t digits = 0;
        for (; pos_ < s_.size(); ++pos_, ++digits) {
            const char16_t c = s_[pos_];
            int d = -1;
            if (isDigit(c))
                d = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F')
                d = c - u'A' + 10;
            // A character that is no digit of the radix ends the literal without an error here.
            if (d < 0 || (!hex && d > 7)) break;
            v = v * (hex ? 16 : 8) + static_cast<std::uint64_t>(d);
            // Checked after each digit, so the 64-bit value cannot wrap. Leading zeros do no harm,
            // as the value is limited and not the digit count.
            if (v > 0xFFFFFFFFu) fail(err::Overflow);
        }
        if (pos_ < s_.size() && s_[pos_] == u'&') ++pos_; // the Long suffix
        if (digits == 0) fail(err::Syntax);
        // As the language reads them, &HFFFF is the Integer -1 and &HFFFFFFFF the Long -1.
        if (v <= 0xFFFF) return Value(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
        // &H10000 gives 65536; from &H80000000 up the same 32 bits read as negative.
        return Value(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    }

    Text string()
    {
        Text text;
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size() || s_[pos_] == u'\r' || s_[pos_] == u'\n')
                fail(err::UnterminatedString);
            const char16_t c = s_[pos_++];
            if (c == u'"') {
                // A doubled quote stands for one: "a""b" yields a"b. The second is skipped and the
                // first, still in c, is appended below.
                if (pos_ >= s_.size() || s_[pos_] != u'"') return text;
                ++pos_;
            }
            // A literal is a string like any other: none longer than a run may make.
            if (text.size() >= stringLength_) fail(err::OutOfStringSpace);
            text += c;
        }
    }

    Text symbol(const Token&)
    {
        const char16_t c = s_[pos_++];
        // Zero at the end of the source matches no second character, so a final "<" stands alone.
        const char16_t next = pos_ < s_.size() ? s_[pos_] : 0;
        switch (c) {
        case u'<':
            if (next == u'=' || next == u'>') {
                ++pos_;
                return Text{c, next};
            }
            return Text{c};
        case u'>':
            if (next == u'=') {
                ++pos_;
                return u">=";
            }
            return u">";
        case u'(':
        case u')':
        case u',':
        case u'.':
        case u'&':
        case u'+':
        case u'-':
        case u'*':
        case u'/':
        case u'\\':
        case u'^':
        case u'=': return Text{c};
        // Steps back so that the reported column is that of the rejected character.
        default: --pos_; fail(err::InvalidCharacter);
        }
    }

    // Only a view: the source must outlive the run.
    std::u16string_view s_;
    MeterCharge& held_;
    std::size_t stringLength_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    std::int32_t line_ = 1;
};

} // namespace

std::vector<Token> tokenize(std::u16string_view source, MeterCharge& held,
                            std::size_t stringLength)
{
    // The charge stays with the caller, who should hold it as long as the tokens so that they
    // remain counted.
    return Lexer(source, held, stringLength).run();
}

Text foldName(std::u16string_view name)
{
    Text key(name);
    // Characters outside A to Z are left as they are, so the key keeps the name's length.
    for (char16_t& c : key)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return key;
}

} // namespace script
