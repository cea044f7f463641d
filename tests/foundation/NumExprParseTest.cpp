// Scanner, grammar, name resolution and the parser's error messages, codes
// and positions.
#include "foundation/NumExpr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using My::NumExpr;

namespace {

// x, y, a..e are variables; f takes one parameter, g none, h two.
NumExpr declared()
{
    // Each call returns a fresh object, so an expression defined in one case cannot reach the
    // next. Names outside this set, such as q, k, z and X, serve the tests as undefined ones;
    // adding them here would turn those error cases into valid expressions.
    NumExpr e;
    for (char const* name : {"x", "y", "a", "b", "c", "d", "e"})
        e.defineVar(NumExpr::VarDecl(name));
    e.defineFunc(NumExpr::FuncDecl("f", 1));
    e.defineFunc(NumExpr::FuncDecl("g", 0));
    e.defineFunc(NumExpr::FuncDecl("h", 2));
    return e;
}

// One scanned piece: the token (or "skip" for whitespace) and the position after it.
struct Piece
{
    std::string token;
    // Zero-based index of the last character consumed so far, so it is -1 before anything is read,
    // and the end piece repeats the last index of the text.
    int position;
};

// Only NAME and NUMBER read the text, so the pointer must be set for those two codes and may be
// null for the others.
std::string tokenText(int code, std::string* text)
{
    switch (code) {
    case NumExpr::Lexer::NAME:
        return "NAME " + *text;
    case NumExpr::Lexer::NUMBER:
        return "NUMBER " + *text;
    case NumExpr::Lexer::OR:
        return "OR";
    case NumExpr::Lexer::AND:
        return "AND";
    case NumExpr::Lexer::MOD:
        return "MOD";
    case NumExpr::Lexer::NOT:
        return "NOT";
    case NumExpr::Lexer::END:
        return "END";
    // A single-character token uses the character itself as its code, so '<' comes back as "<".
    default:
        return std::string(1, static_cast<char>(code));
    }
}

// Runs the lexer over the whole text up to and including the end piece, so the result holds at
// least one element, even for empty text.
std::vector<Piece> scan(std::string const& text)
{
    std::istringstream in(text);
    NumExpr::Lexer lexer(&in);
    // The lexer hands over token texts by writing a string pointer through this slot, so the
    // variable has to live as long as the scanning goes on.
    std::string* value = nullptr;
    lexer.setValueSlot(&value);
    std::vector<Piece> pieces;
    for (;;) {
        // Cleared before each call because a token such as '+' brings no text: a pointer left from
        // the previous token would be deleted a second time below.
        value = nullptr;
        int const code = lexer.yylex();
        pieces.push_back({tokenText(code, value), lexer.getPosition()});
        // The caller owns the text of each token. After a token without text this deletes null,
        // which does nothing.
        delete value;
        // Code 0 marks the end of the input. The test comes after push_back, so the end piece and
        // its position are part of the result.
        if (code == 0)
            return pieces;
    }
}

// Joins the pieces with ", " and drops the end piece, so the expected strings list real tokens
// only. A number keeps the white space in front of it: "x + 12" gives "NAME x, +, NUMBER  12" with
// two blanks before 12.
std::string tokens(std::string const& text)
{
    std::string out;
    for (Piece const& p : scan(text)) {
        if (p.token == "END")
            break;
        out += (out.empty() ? "" : ", ") + p.token;
    }
    return out;
}

// The tree with every grouping shown by round brackets.
std::string shape(NumExpr::Node const& n)
{
    // Recurses over the children and returns one string for the whole subtree. The kind decides
    // which static_cast is valid, so a case must match the class its nodes really have.
    switch (n.getKind()) {
    case NumExpr::Node::ValueKind:
    case NumExpr::Node::VarKind:
        return n.toStr();
    case NumExpr::Node::FuncKind: {
        std::string s = static_cast<NumExpr::FuncNode const&>(n).getFuncDecl()->getName() + "(";
        for (unsigned int i = 0; i < n.getChildCount(); ++i)
            s += (i ? "," : "") + shape(*n.getChild(i));
        return s + ")";
    }
    // A group adds nothing of its own, as the operation inside already prints its brackets. That
    // is why "(a+b)*c" and "[a+b]*c" both give "((a + b) * c)".
    case NumExpr::Node::GroupKind:
        return shape(*n.getChild(0));
    case NumExpr::Node::SignedKind:
        return std::string("(") + (static_cast<NumExpr::SignedNode const&>(n).getSign() == 1 ? "+" : "-") +
               shape(*n.getChild(0)) + ")";
    case NumExpr::Node::NotKind:
        return "(not " + shape(*n.getChild(0)) + ")";
    case NumExpr::Node::ConditionalKind:
        return "(" + shape(*n.getChild(0)) + "?" + shape(*n.getChild(1)) + ":" + shape(*n.getChild(2)) + ")";
    // All remaining kinds are taken for binary operations with two children. A new node kind of
    // another form needs its own case above, or this cast would be wrong.
    default:
        return "(" + shape(*n.getChild(0)) + " " +
               static_cast<NumExpr::BinaryOperationNode const&>(n).getOperator() + " " +
               shape(*n.getChild(1)) + ")";
    }
}

// Parses with the declared names and returns the shape as a string, which stays valid after the
// expression and its tree are destroyed here. The text must define an expression, because the root
// is dereferenced without a check.
std::string shapeOf(std::string const& text)
{
    NumExpr e = declared();
    e.defineExpr(text);
    return shape(*e.getRootNode()->get());
}

// Holds copies of what the exception reports, so a test can compare the values after the exception
// is gone.
struct Failure
{
    int code;
    std::string message;
    int position;
};

Failure failureOf(std::string const& text)
{
    NumExpr e = declared();
    try {
        e.defineExpr(text);
    } catch (NumExpr::Exception const& ex) {
        return {ex.getNum(), ex.what(), ex.getPos()};
    }
    // Text that parses is itself a test failure. The values returned then match no expected case:
    // -2 is used for the position because -1 is one the class really reports, for evaluating an
    // undefined expression.
    ADD_FAILURE() << "no error for " << text;
    return {-1, "", -2};
}

} // namespace

// Keywords count only as whole lower-case words: "mod" is MOD, but "mod2" and "AND" are names.
// Names may hold dots, '!' and unusual bytes, so "a!=b" starts with the name "a!". An exponent
// needs a sign: "1e+5" is one number, while "1e5" splits into the number 1 and the name e5.
TEST(NumExprScanner, TokensOfTheTable)
{
    struct Case
    {
        char const* text;
        char const* tokens;
    } const cases[] = {
        {"order", "NAME order"},
        {"mod2", "NAME mod2"},
        {"andx", "NAME andx"},
        {"AND", "NAME AND"},
        {"mod", "MOD"},
        {"and", "AND"},
        {"or", "OR"},
        {"not", "NOT"},
        {"notx", "NAME notx"},
        {"each.x", "NAME each.x"},
        {".5", "NAME .5"},
        {"x1", "NAME x1"},
        {"1x", "NUMBER 1, NAME x"},
        {"1e5", "NUMBER 1, NAME e5"},
        {"1.", "NUMBER 1, NAME ."},
        {"1.5.6", "NUMBER 1.5, NAME .6"},
        {"1e+5", "NUMBER 1e+5"},
        {"1.5e-3", "NUMBER 1.5e-3"},
        {"1E-3", "NUMBER 1E-3"},
        {"1e+5e+6", "NUMBER 1e+5, NAME e, +, NUMBER 6"},
        {"1e+", "NUMBER 1, NAME e, +"},
        {"3 .5", "NUMBER 3, NAME .5"},
        {"a<=b", "NAME a, <, =, NAME b"},
        {"a< =b", "NAME a, <, =, NAME b"},
        {"a!=b", "NAME a!, =, NAME b"},
        {"x + 12", "NAME x, +, NUMBER  12"},
        {"$#\x01\x7f\xb0", "NAME $#\x01\x7f\xb0"},
        {"()[]*/^+-,:<=>?", "(, ), [, ], *, /, ^, +, -, ,, :, <, =, >, ?"},
        {"a\t\n\v\f\rb", "NAME a, NAME b"},
        {"\n7", "NUMBER \n7"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(tokens(c.text), c.tokens) << c.text;
}

TEST(NumExprScanner, PositionAfterEachPiece)
{
    // Whitespace not followed by a digit is skipped one character at a time,
    // so its pieces do not show; the positions after the tokens do.
    struct Case
    {
        char const* text;
        std::vector<int> positions; // after each token, then after the end
    } const cases[] = {
        {"", {-1}},
        {"   ", {2}},
        {"a<=b", {0, 1, 2, 3, 3}},
        {"x  +  7", {0, 3, 6, 6}},
        {" 12", {2, 2}},
        {"mod(x)", {2, 3, 4, 5, 5}},
        {"1.5e-3 ", {5, 6}},
    };
    // In "x  +  7" the name ends at 0 and the plus at 3; the number takes the two blanks before it
    // and ends at 6, where the end piece stays, giving 0, 3, 6, 6. Blanks skipped at the end still
    // move the position, so three blanks alone give 2.
    for (Case const& c : cases) {
        std::vector<int> got;
        for (Piece const& p : scan(c.text))
            got.push_back(p.position);
        EXPECT_EQ(got, c.positions) << c.text;
    }
}

TEST(NumExprScanner, EndOfInputRepeats)
{
    std::istringstream in("x");
    NumExpr::Lexer lexer(&in);
    std::string* value = nullptr;
    lexer.setValueSlot(&value);
    EXPECT_EQ(lexer.yylex(), NumExpr::Lexer::NAME);
    // Only the name brought a text to free. The two calls that follow return the end code, and the
    // pointer is not used again after this delete.
    delete value;
    EXPECT_EQ(lexer.yylex(), 0);
    EXPECT_EQ(lexer.yylex(), 0);
    EXPECT_EQ(lexer.getPosition(), 0);
}

// A megabyte of white space before, between and after the tokens: the same
// tokens, trees, messages and positions as a single blank gives, and at the
// speed of the text (a run rescanned per blank took minutes).
TEST(NumExprScanner, LongRunsOfWhiteSpace)
{
    // 1 << 20 is 1048576, long enough that work growing with the square of the run length would be
    // plainly noticed.
    int const n = 1 << 20;
    std::string const blanks(n, ' ');
    std::string mixed;
    for (int i = 0; i < n; ++i)
        mixed += " \t\n\v\f\r"[i % 6];

    // With n blanks in each run, a stands at n, the plus at n + 1 + n = 2n + 1 and the 7 at 3n +
    // 2. The last run ends at 4n + 2, which is the position of the end piece.
    std::vector<Piece> const pieces = scan(blanks + "a" + mixed + "+" + blanks + "7" + mixed);
    // ASSERT rather than EXPECT, since the lines below index four pieces and must not run with
    // fewer.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].token, "NAME a");
    EXPECT_EQ(pieces[0].position, n);
    EXPECT_EQ(pieces[1].token, "+");
    EXPECT_EQ(pieces[1].position, 2 * n + 1);
    // White space directly before a digit belongs to the number's text, while the run before a
    // name is dropped.
    EXPECT_EQ(pieces[2].token, "NUMBER " + blanks + "7");
    EXPECT_EQ(pieces[2].position, 3 * n + 2);
    EXPECT_EQ(pieces[3].position, 4 * n + 2);

    struct Case
    {
        std::string text;
        std::string tree;
    } const parsed[] = {
        {blanks + "1", "1"},
        {"x" + blanks, "x"},
        {"x+" + mixed + "y", "x+y"},
        {blanks + "not" + blanks + "x", "not x"},
        {mixed, ""},
    };
    // The printed tree carries none of the white space, not even the run that the scanner keeps in
    // a number's text. White space alone parses without error and prints as an empty string.
    for (Case const& c : parsed) {
        NumExpr e = declared();
        e.defineExpr(c.text);
        EXPECT_EQ(e.toStr(), c.tree);
    }

    struct Failed
    {
        std::string text;
        char const* message;
        int position;
    } const failed[] = {
        {blanks + ")", "syntax error, unexpected ')', expecting $end", n},
        {"1+" + blanks, "syntax error, unexpected $end", n + 1},
        {"x" + mixed + "y", "syntax error, unexpected NAME, expecting $end", n + 1},
        {"f(" + blanks + "1" + blanks + "2)", "syntax error, unexpected NUMBER, expecting ')'", 2 * n + 3},
        {blanks + "z", "Undefined var: 'z'!", n},
    };
    // The positions count every blank. In the call with two runs, f and '(' take 0 and 1, the 1
    // stands at n + 2 and the offending 2 at 2n + 3. Text that ends too early is reported at its
    // last character, here n + 1 for "1+" and its blanks.
    for (Failed const& c : failed) {
        Failure const f = failureOf(c.text);
        EXPECT_EQ(f.message, c.message);
        EXPECT_EQ(f.position, c.position);
    }
}

// A sign takes in a following product or power but not a sum: "-a*b" is -(a*b), while "-a+b" is
// (-a)+b. "not" binds tighter than '^'. Binary operators of one level group to the left, powers
// included, so "2^3^2" is (2^3)^2, and a chained conditional becomes the condition of the next
// one.
TEST(NumExprGrammar, PrecedenceAndAssociativity)
{
    struct Case
    {
        char const* text;
        char const* shape;
    } const cases[] = {
        {"-2^2", "(-(2 ^ 2))"},
        {"-a*b", "(-(a * b))"},
        {"-a mod b", "(-(a mod b))"},
        {"-a+b", "((-a) + b)"},
        {"a*-b^c", "(a * (-(b ^ c)))"},
        {"a^-b*c", "(a ^ (-(b * c)))"},
        {"a^-b+c", "((a ^ (-b)) + c)"},
        {"not a^b", "((not a) ^ b)"},
        {"not a and b", "((not a) and b)"},
        {"not -a*b", "(not (-(a * b)))"},
        {"-not a*b", "(-((not a) * b))"},
        {"2^3^2", "((2 ^ 3) ^ 2)"},
        {"a-b-c", "((a - b) - c)"},
        {"a/b*c", "((a / b) * c)"},
        {"a<b<c", "((a < b) < c)"},
        {"a ? b : c ? d : e", "((a?b:c)?d:e)"},
        {"a ? b ? c : d : e", "(a?(b?c:d):e)"},
        {"a or b ? c : d", "((a or b)?c:d)"},
        {"a ? b : c or d", "(a?b:(c or d))"},
        {"a or b and c", "(a or (b and c))"},
        {"a and b = c", "(a and (b = c))"},
        {"a = b + c", "(a = (b + c))"},
        {"a + b * c", "(a + (b * c))"},
        {"a * b ^ c", "(a * (b ^ c))"},
        {"a <= b", "(a <= b)"},
        {"a < = b", "(a <= b)"},
        {"a >= b", "(a >= b)"},
        {"a <> b", "(a <> b)"},
        {"+a", "(+a)"},
        {"--a", "(-(-a))"},
        {"(a+b)*c", "((a + b) * c)"},
        {"[a+b]*c", "((a + b) * c)"},
        {"f(1,)", "f(1)"},
        {"g()", "g()"},
        {"f(g())", "f(g())"},
        {"h(a,b+1)", "h(a,(b + 1))"},
    };
    // The scanner delivers '<' and '=' as two tokens and the grammar joins them, so "a < = b"
    // gives the same tree as "a <= b". A trailing comma in a call adds no argument: "f(1,)" still
    // passes the check for one parameter.
    for (Case const& c : cases)
        EXPECT_EQ(shapeOf(c.text), c.shape) << c.text;
}

TEST(NumExprGrammar, EmptyTextDefinesNothing)
{
    for (char const* text : {"", "   ", "\t\n"}) {
        NumExpr e = declared();
        e.defineExpr(text);
        EXPECT_FALSE(e.isDefined());
        EXPECT_EQ(e.toStr(), "");
        // Defining empty text raises no error; the error comes only on evaluation. Its position is
        // -1 because no place in a text is to blame.
        try {
            e.eval(My::List<double>(), My::List<NumExpr::IFunctor*>());
            ADD_FAILURE();
        } catch (NumExpr::Exception const& ex) {
            EXPECT_EQ(ex.getNum(), 5);
            EXPECT_EQ(ex.what(), "Expression not defined!");
            EXPECT_EQ(ex.getPos(), -1);
        }
    }
}

// The message names an expected token only when the parser stands after a complete outer
// expression or inside a call's brackets. The position is that of the last character of the
// unexpected token; at the end of the text it stays on the last character read, so "1+" gives 1.
TEST(NumExprGrammar, SyntaxErrors)
{
    struct Case
    {
        char const* text;
        char const* message;
        int position;
    } const cases[] = {
        // form 1: at the outermost level
        {")", "syntax error, unexpected ')', expecting $end", 0},
        {"*2", "syntax error, unexpected '*', expecting $end", 0},
        {"1 2", "syntax error, unexpected NUMBER, expecting $end", 2},
        {"(1))", "syntax error, unexpected ')', expecting $end", 3},
        {"1:2", "syntax error, unexpected ':', expecting $end", 1},
        {"1,2", "syntax error, unexpected ',', expecting $end", 1},
        {"1(2)", "syntax error, unexpected '(', expecting $end", 1},
        {"1e5", "syntax error, unexpected NAME, expecting $end", 2},
        {"x y", "syntax error, unexpected NAME, expecting $end", 2},
        {"a?b:c:d", "syntax error, unexpected ':', expecting $end", 5},
        {"1 not", "syntax error, unexpected NOT, expecting $end", 4},
        // form 2: inside a call's brackets
        {"f(,1)", "syntax error, unexpected ',', expecting ')'", 2},
        {"f(1 2)", "syntax error, unexpected NUMBER, expecting ')'", 4},
        {"f(1", "syntax error, unexpected $end, expecting ')'", 2},
        {"f(1]", "syntax error, unexpected ']', expecting ')'", 3},
        {"h(1,,2)", "syntax error, unexpected ',', expecting ')'", 4},
        // form 3: everything else
        {"1+", "syntax error, unexpected $end", 1},
        {"not", "syntax error, unexpected $end", 2},
        {"a == b", "syntax error, unexpected '='", 3},
        {"(1", "syntax error, unexpected $end", 1},
        {"[1)", "syntax error, unexpected ')'", 2},
        {"a ? b", "syntax error, unexpected $end", 4},
        {"a => b", "syntax error, unexpected '>'", 3},
        {"1 > < 2", "syntax error, unexpected '<'", 4},
        {"-", "syntax error, unexpected $end", 0},
        {"()", "syntax error, unexpected ')'", 1},
        {"a ? : b", "syntax error, unexpected ':'", 4},
        {"1 + mod", "syntax error, unexpected MOD", 6},
        {"2 * or", "syntax error, unexpected OR", 5},
    };
    for (Case const& c : cases) {
        Failure const f = failureOf(c.text);
        EXPECT_EQ(f.code, 0) << c.text;
        EXPECT_EQ(f.message, c.message) << c.text;
        EXPECT_EQ(f.position, c.position) << c.text;
    }
}

// A name is resolved once the next token is known, because a "(" would make it a call: "q + 1"
// reports 2, the plus, not 0. Arguments are resolved before the function, so "k(q)" complains
// about q. A number is checked as soon as it is read, so "1e+999 + q" reports 5, its own last
// character.
TEST(NumExprGrammar, NameNumberAndArgumentErrors)
{
    struct Case
    {
        char const* text;
        int code;
        char const* message;
        int position;
    } const cases[] = {
        {"h(1,2,3)", 6, "Invalid number of function parameters: 'h'!", 7},
        {"f()", 6, "Invalid number of function parameters: 'f'!", 2},
        {"g(1)", 6, "Invalid number of function parameters: 'g'!", 3},
        {"x(1)", 2, "Undefined function: 'x'!", 3},
        {"k(1)", 2, "Undefined function: 'k'!", 3},
        {"k(q)", 2, "Undefined var: 'q'!", 3},
        {"q", 2, "Undefined var: 'q'!", 0},
        {"q + 1", 2, "Undefined var: 'q'!", 2},
        {"q y", 2, "Undefined var: 'q'!", 2},
        {"f", 2, "Undefined var: 'f'!", 0},
        {"X", 2, "Undefined var: 'X'!", 0},
        {"1 + 1e+999", 3, "Invalid number encountered: ' 1e+999'!", 9},
        {"1e+999 + q", 3, "Invalid number encountered: '1e+999'!", 5},
    };
    for (Case const& c : cases) {
        Failure const f = failureOf(c.text);
        EXPECT_EQ(f.code, c.code) << c.text;
        EXPECT_EQ(f.message, c.message) << c.text;
        EXPECT_EQ(f.position, c.position) << c.text;
    }
}

TEST(NumExprGrammar, FunctionNameIsNoVariable)
{
    NumExpr e;
    e.defineVar(NumExpr::VarDecl("v"));
    e.defineFunc(NumExpr::FuncDecl("w", 1));
    // Without "(" a name is looked up among the variables only.
    Failure f{};
    // Without an exception f keeps its empty message, and the comparison below fails.
    try {
        e.defineExpr("w");
    } catch (NumExpr::Exception const& ex) {
        f = {ex.getNum(), ex.what(), ex.getPos()};
    }
    EXPECT_EQ(f.message, "Undefined var: 'w'!");
}

TEST(NumExprGrammar, StackLimit)
{
    // Depth 2 gives "((1))". Brackets only need the parser to remember them until they close, so
    // the depth drives its stack directly.
    auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
    NumExpr e;
    e.defineExpr(nested(9996));
    EXPECT_EQ(e.eval(My::List<double>(), My::List<NumExpr::IFunctor*>()), 1);
    EXPECT_EQ(e.toStr(), nested(9996));
    // Copying has to cope with the deepest tree the parser accepts, so the copy is printed as
    // well.
    NumExpr copy(e);
    EXPECT_EQ(copy.toStr(), e.toStr());

    try {
        // The same object is used again on purpose: the check after the catch needs the tree that
        // was defined before the failure.
        e.defineExpr(nested(9997));
        ADD_FAILURE();
    } catch (NumExpr::Exception const& ex) {
        EXPECT_EQ(ex.getNum(), 0);
        EXPECT_EQ(ex.what(), "parser stack overflow");
        EXPECT_EQ(ex.getPos(), 9998); // the first ")" is read when the stack is full
    }
    EXPECT_EQ(e.toStr(), nested(9996)); // the failure keeps the previous tree
}

TEST(NumExprGrammar, FailedDefinitionKeepsThePreviousTree)
{
    NumExpr e = declared();
    e.defineExpr("2*3");
    // The texts fail at different stages: at the end of the input, at an unknown name, at a
    // finished call, at a number out of range after a part has been parsed, and after a complete
    // expression. In each case the old tree must still print and evaluate to 6.
    for (char const* bad : {"1+", "q", "h(1)", "1 + 1e+999", "1 2"}) {
        EXPECT_THROW(e.defineExpr(bad), NumExpr::Exception) << bad;
        EXPECT_EQ(e.toStr(), "2*3");
        EXPECT_EQ(e.eval(My::List<double>(), My::List<NumExpr::IFunctor*>()), 6);
    }
    // Empty text is no failure: it is accepted and removes the previous tree.
    e.defineExpr("");
    EXPECT_FALSE(e.isDefined());
}

TEST(NumExprGrammar, NumbersAreReadInTheCLocale)
{
    // A comma is never a decimal separator, whatever the process locale.
    std::locale const old = std::locale::global(std::locale::classic());
    bool switched = false;
    for (char const* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        // The constructor throws runtime_error for a locale that is not installed, and the loop
        // then tries the next name. A global locale with a name also sets the C locale, which
        // localeconv reports.
        try {
            std::locale::global(std::locale(name));
            switched = std::string(std::localeconv()->decimal_point) == ",";
        } catch (std::runtime_error const&) {
        }
        if (switched)
            break;
    }
    // Results are only collected while the foreign locale is active and are checked after the old
    // one is back, because GTEST_SKIP leaves the test at once.
    NumExpr e;
    e.defineExpr("1.5+0.25");
    double const value = e.eval(My::List<double>(), My::List<NumExpr::IFunctor*>());
    std::string const printed = e.toStr();
    // Each factor fits a double, though the product would not. The text is parsed and printed
    // here, not evaluated, so it must come back unchanged.
    e.defineExpr("1e+300*1e+300+1");
    std::string const overflow = e.toStr();
    std::locale::global(old);
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(value, 1.75);
    EXPECT_EQ(printed, "1.5+0.25");
    EXPECT_EQ(overflow, "1e+300*1e+300+1");
}
