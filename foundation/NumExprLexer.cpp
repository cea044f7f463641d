/*
 * Cuts expression text into tokens, one per yylex call. The first call reads the whole input into
 * a buffer; after that, the read index and the reported position advance together. Numbers and
 * names hand their text over through valueSlot, while operators are returned as their own
 * character code and keywords as bare token codes.
 */
#include "foundation/NumExpr.h"

#include <istream>
#include <iterator>

namespace My {

namespace {

bool isWhite(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool isDigitChar(unsigned char c) { return c >= '0' && c <= '9'; }
bool isSign(unsigned char c) { return c == '+' || c == '-'; }

// Signs are tested separately by isSign. The dot is in neither set, so .5 is read as a name.
bool isOperatorChar(unsigned char c)
{
    switch (c) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '*':
    case '/':
    case '^':
    case ',':
    case ':':
    case '<':
    case '=':
    case '>':
    case '?':
        return true;
    default:
        return false;
    }
}

bool endsName(unsigned char c) { return isWhite(c) || isOperatorChar(c) || isSign(c); }

} // namespace

void NumExpr::Lexer::load()
{
    // Set even without an input stream, in which case the buffer is used as it stands.
    loaded = true;
    if (input)
        buffer.assign(std::istreambuf_iterator<char>(*input), std::istreambuf_iterator<char>());
}

int NumExpr::Lexer::yylex()
{
    if (!loaded)
        load();
    std::size_t const n = buffer.size();
    auto at_ = [&](std::size_t i) { return static_cast<unsigned char>(buffer[i]); };
    auto consume = [&](std::size_t end) {
        position += static_cast<int>(end - at);
        at = end;
    };
    // Must run after consume, since the length is at - begin. The new string belongs to whoever
    // reads the slot.
    auto store = [&](std::size_t begin) {
        if (valueSlot)
            *valueSlot = new std::string(buffer, begin, at - begin);
    };
    while (at < n) {
        std::size_t const begin = at;
        // A number may begin with white space; it then takes that space along.
        std::size_t i = at;
        while (i < n && isWhite(at_(i)))
            ++i;
        if (i < n && isDigitChar(at_(i))) {
            while (i < n && isDigitChar(at_(i)))
                ++i;
            // A dot without a digit after it stays unread, so the number in "1." is just 1.
            if (i + 1 < n && at_(i) == '.' && isDigitChar(at_(i + 1))) {
                i += 2;
                while (i < n && isDigitChar(at_(i)))
                    ++i;
            }
            // The exponent needs its sign and a digit, or it is not part of the number.
            if (i + 2 < n && (at_(i) == 'e' || at_(i) == 'E') && isSign(at_(i + 1)) &&
                isDigitChar(at_(i + 2))) {
                // Thus 2e+5 is one number, but 2e5 gives the number 2 and then the name e5.
                i += 3;
                while (i < n && isDigitChar(at_(i)))
                    ++i;
            }
            consume(i);
            store(begin);
            return NUMBER;
        }
        if (i > at) {
            // White space not followed by a digit is skipped; the whole run at
            // once, or every blank would scan the rest of it again.
            consume(i);
            continue;
        }
        unsigned char const c = at_(at);
        if (isOperatorChar(c) || isSign(c)) {
            // One character at a time: <= and <> reach the caller as two tokens.
            consume(at + 1);
            return c;
        }
        i = at + 1;
        while (i < n && !endsName(at_(i)))
            ++i;
        consume(i);
        // Keywords must match the whole name in lower case; model and MOD remain names.
        if (i - begin == 3 && buffer.compare(begin, 3, "mod") == 0)
            return MOD;
        if (i - begin == 3 && buffer.compare(begin, 3, "and") == 0)
            return AND;
        if (i - begin == 2 && buffer.compare(begin, 2, "or") == 0)
            return OR;
        if (i - begin == 3 && buffer.compare(begin, 3, "not") == 0)
            return NOT;
        store(begin);
        return NAME;
    }
    return END;
}

} // namespace My
