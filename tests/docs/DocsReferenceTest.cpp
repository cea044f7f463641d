// The language reference (docs/language.html) and the lists of inputs and
// names (docs/model.html) read against the code they describe: the operators
// and the built-ins the expression editor's assist menu offers, the examples
// and messages of the tables as the language computes them, the system's
// inputs and the names every object and interaction expression may use.

#include "tests/docs/DocsPage.h"

#include "editor/items/VarExprView.h"
#include "model/interaction/Interaction.h"
#include "model/media/CollisionLayer.h"
#include "model/object/Object.h"
#include "runtime/KeyboardEvent.h"
#include "runtime/SystemRunner.h"

#include "foundation/NumExpr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace DocsPage;

namespace {

std::string const language = page("language.html");

std::set<std::string> asSet(wxArrayString const& entries)
{
    std::set<std::string> set;
    for (wxString const& e : entries)
        set.insert(e.utf8_string());
    return set;
}

std::string withoutBlanks(std::string text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

// The value of an expression of the built-ins, or the message it fails with.
std::string outcome(std::string const& text)
{
    try {
        double const value = My::NumExpr::evalStdExpr(text);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        return buffer;
    } catch (My::Exception const& e) {
        return std::string("error: ") + e.what();
    }
}

// A result as the tables write it ("0.7854", "-4", "64") agrees with the
// value to the digits it shows.
void expectShown(std::string const& shown, std::string const& expression)
{
    SCOPED_TRACE(expression);
    char* end = nullptr;
    double const expected = std::strtod(shown.c_str(), &end);
    ASSERT_TRUE(end && *end == '\0' && !shown.empty()) << "not a number: '" << shown << "'";
    std::size_t const dot = shown.find('.');
    int const decimals = dot == std::string::npos ? 0 : static_cast<int>(shown.size() - dot - 1);
    double value = 0;
    try {
        value = My::NumExpr::evalStdExpr(expression);
    } catch (My::Exception const& e) {
        FAIL() << e.what();
    }
    EXPECT_LE(std::fabs(value - expected), 0.5 * std::pow(10.0, -decimals) + 1e-12)
        << expression << " gives " << value << ", the page shows " << shown;
}

std::vector<std::string> asVector(My::List<std::string> const& list)
{
    std::vector<std::string> out;
    for (unsigned int i = 0; i < list.getSize(); ++i)
        out.push_back(list[i]);
    return out;
}

// A call as the pages write it, "atan2(y, x)", in the form the assist menu
// offers it, "atan2( , )"; a name without parentheses stays as it is.
std::string asOffered(std::string const& call)
{
    std::size_t const open = call.find('(');
    if (open == std::string::npos)
        return call;
    unsigned int params = call.find_first_not_of(" ()", open) == std::string::npos ? 0 : 1;
    for (char c : call)
        params += c == ',';
    return Tavik::VarExprView::functionTemplate(My::NumExpr::FuncDecl(call.substr(0, open), params));
}

struct Operator
{
    std::string text;
    int level;
    std::string associativity;
};

std::vector<Operator> operatorRows()
{
    std::vector<Operator> rows;
    for (auto const& row : tableRows(language, "operators")) {
        EXPECT_EQ(6u, row.size());
        if (row.size() != 6)
            continue;
        rows.push_back(Operator{plainText(row[0]), std::atoi(plainText(row[2]).c_str()), plainText(row[3])});
    }
    return rows;
}

} // namespace

TEST(DocsReference, OperatorsAreTheAssistMenusOperators)
{
    std::set<std::string> onPage;
    for (Operator const& op : operatorRows())
        onPage.insert(withoutBlanks(op.text));
    std::set<std::string> offered;
    for (std::string const& entry : asSet(Tavik::VarExprView::operatorEntries()))
        offered.insert(withoutBlanks(entry));
    EXPECT_EQ(offered, onPage);
}

TEST(DocsReference, OperatorExamplesGiveTheResultsShown)
{
    auto const rows = tableRows(language, "operators");
    ASSERT_FALSE(rows.empty());
    for (auto const& row : rows)
        if (row.size() == 6)
            expectShown(plainText(row[5]), plainText(row[4]));
}

// Two operators in a row group as their levels and associativity say: the
// table's levels are the grammar's.
TEST(DocsReference, OperatorLevelsAreHowExpressionsGroup)
{
    std::vector<Operator> binary, prefix;
    for (Operator const& op : operatorRows()) {
        if (op.associativity == "left" && withoutBlanks(op.text) != "?:")
            binary.push_back(op);
        else if (op.associativity == "prefix")
            prefix.push_back(op);
    }
    ASSERT_GE(binary.size(), 14u);
    ASSERT_EQ(3u, prefix.size()); // not, and the two signs
    // every three operands of 0 to 2: truth values and divisions by 0 show
    // a wrong grouping where other operands hide it
    std::vector<std::string> const digits = {"0", "1", "2"};
    for (Operator const& a : binary)
        for (Operator const& b : binary)
            for (std::string const& x : digits)
                for (std::string const& y : digits)
                    for (std::string const& z : digits) {
                        std::string const text = x + " " + a.text + " " + y + " " + b.text + " " + z;
                        std::string const grouped =
                            a.level >= b.level ? "(" + x + " " + a.text + " " + y + ") " + b.text + " " + z
                                               : x + " " + a.text + " (" + y + " " + b.text + " " + z + ")";
                        ASSERT_EQ(outcome(grouped), outcome(text)) << text << " should read as " << grouped;
                    }
    for (Operator const& u : prefix)
        for (Operator const& b : binary)
            for (std::string const& x : digits)
                for (std::string const& y : digits) {
                    std::string const text = u.text + " " + x + " " + b.text + " " + y;
                    std::string const grouped = u.level > b.level ? "(" + u.text + " " + x + ") " + b.text + " " + y
                                                                  : u.text + " (" + x + " " + b.text + " " + y + ")";
                    ASSERT_EQ(outcome(grouped), outcome(text)) << text << " should read as " << grouped;
                }
}

TEST(DocsReference, FunctionsAndConstantsAreTheAssistMenusMath)
{
    std::set<std::string> onPage;
    for (auto const& row : tableRows(language, "constants"))
        onPage.insert(plainText(row[0]));
    for (auto const& row : tableRows(language, "functions")) {
        std::string const call = plainText(row[0]);
        EXPECT_NE(std::string::npos, call.find('(')) << call;
        onPage.insert(asOffered(call));
    }
    EXPECT_EQ(asSet(Tavik::VarExprView::mathEntries()), onPage);
}

TEST(DocsReference, FunctionAndConstantExamplesGiveTheResultsShown)
{
    int checked = 0;
    for (char const* id : {"functions", "constants"})
        for (auto const& row : tableRows(language, id)) {
            ASSERT_GE(row.size(), 2u);
            std::string const example = plainText(row[row.size() - 2]);
            std::string const result = plainText(row[row.size() - 1]);
            char* end = nullptr;
            std::strtod(result.c_str(), &end);
            if (result.empty() || *end != '\0')
                continue; // rand: a range, not one value
            expectShown(result, example);
            ++checked;
        }
    EXPECT_GE(checked, 18);
}

// Every message of the table is what the language says for its example.
TEST(DocsReference, ErrorMessagesAreTheLanguagesOwn)
{
    auto const rows = tableRows(language, "errors");
    ASSERT_GE(rows.size(), 10u);
    for (auto const& row : rows) {
        ASSERT_EQ(3u, row.size());
        std::string const expression = plainText(row[0]);
        EXPECT_EQ("error: " + plainText(row[2]), outcome(expression)) << expression;
    }
}

TEST(DocsReference, SystemInputsAreTheSystemsOwn)
{
    std::string const model = page("model.html");
    My::List<std::string> const names = Tavik::SystemRunner::getInputNames();
    std::set<std::string> mouse, keys;
    for (unsigned int i = 0; i < names.getSize(); ++i)
        if (names[i].compare(0, 5, "mouse") == 0)
            mouse.insert(names[i]);
    for (int p = 0; p < Tavik::KeyboardEvent::KEY_POSITION_COUNT; ++p)
        keys.insert(Tavik::KeyboardEvent::getKeyName(p));
    std::vector<std::string> const mouseOnPage = texts(element(model, "table", "mouse-inputs"), "code");
    EXPECT_EQ(mouse, std::set<std::string>(mouseOnPage.begin(), mouseOnPage.end()));
    std::vector<std::string> const keysOnPage = texts(element(model, "p", "key-names"), "code");
    EXPECT_EQ(keys, std::set<std::string>(keysOnPage.begin(), keysOnPage.end()));
    // every key comes as <key>Down, <key>Up and <key>Pressed
    EXPECT_EQ(mouse.size() + 3 * keys.size(), names.getSize());
    EXPECT_NE(std::string::npos, model.find(std::to_string(names.getSize()) + " input names"));
}

// The names every object expression and every interaction expression may use
// without declaring them.
TEST(DocsReference, BuiltInNamesOfObjectsAndInteractions)
{
    std::string const model = page("model.html");
    Tavik::Object const object;
    My::List<std::string> const objectNames = object.getDisplayXPossibleVarNames(); // what every expression of an object sees
    std::vector<std::string> const shapeNames = texts(element(model, "p", "object-names"), "code");
    EXPECT_EQ(asVector(objectNames), shapeNames);

    Tavik::Interaction const interaction;
    std::vector<std::string> expected = asVector(Tavik::interactionScopeVarNames(&interaction, true));
    My::List<My::NumExpr::FuncDecl> const funcs = Tavik::interactionScopeFuncDecls();
    for (unsigned int i = 0; i < funcs.getSize(); ++i)
        expected.push_back(Tavik::VarExprView::functionTemplate(funcs[i]));
    std::vector<std::string> onPage;
    for (std::string const& name : texts(element(model, "p", "interaction-names"), "code"))
        onPage.push_back(asOffered(name));
    EXPECT_EQ(expected, onPage);

    // and the two collision layers every object has
    std::vector<std::string> const layers = texts(element(model, "p", "built-in-layers"), "code");
    EXPECT_EQ((std::vector<std::string>{object.imageBoxCollisionLayer.get()->getName()->get(),
                                        object.defaultCollisionLayer.get()->getName()->get()}),
              layers);
}
