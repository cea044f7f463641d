// Declarations, their indexes and error codes; copies and their independence;
// trees far deeper than any C++ stack allows recursion for.
#include "foundation/NumExpr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using My::NumExpr;

namespace {

struct Error
{
    int code;
    std::string message;
    int position;
};

// Turns the outcome of an action into a value that can be compared. Without an exception it
// returns code -1 and position -2, neither of which the expected errors here use, since
// declaration errors carry position -1. An exception of another type passes through and fails the
// test.
Error errorOf(std::function<void()> const& action)
{
    try {
        action();
    } catch (NumExpr::Exception const& ex) {
        return {ex.getNum(), ex.what(), ex.getPos()};
    }
    return {-1, "no error", -2};
}

std::vector<std::string> varNames(NumExpr const& e)
{
    std::vector<std::string> names;
    for (unsigned int i = 0; i < e.getVarDecls().getSize(); ++i)
        names.push_back(e.getVarDecls()[i].getName());
    return names;
}

// An index is the variable's slot in the value list given to eval, so it can differ from the
// variable's place in the declaration list.
std::vector<int> varIndexes(NumExpr const& e)
{
    std::vector<int> indexes;
    for (unsigned int i = 0; i < e.getVarDecls().getSize(); ++i)
        indexes.push_back(e.getVarDecls()[i].getIndex());
    return indexes;
}

My::List<double> valuesOf(std::vector<double> const& v)
{
    My::List<double> list;
    for (double d : v)
        list.add(d);
    return list;
}

My::List<NumExpr::VarDecl> varList(std::vector<char const*> const& names)
{
    My::List<NumExpr::VarDecl> list;
    for (char const* n : names)
        list.add(NumExpr::VarDecl(n));
    return list;
}

// Enough for expressions that call no function; one that does gets an error, as
// ShortListsGiveAnError shows.
My::List<NumExpr::IFunctor*> const noFunctors;

} // namespace

// Spaces around a name are ignored, while a space or tab inside makes it invalid. The operator
// words mod, and, or are refused in exactly that letter case, so Mod passes; not is accepted as a
// name.
TEST(NumExprDecl, NameValidity)
{
    struct Case
    {
        char const* name;
        bool valid;
    } const cases[] = {
        {"x", true},     {"  x  ", true}, {"not", true},  {"each.x", true}, {".5", true},   {"a!", true},
        {"_1", true},    {"", false},     {"   ", false}, {"2x", false},    {"a b", false}, {"a-b", false},
        {"mod", false},  {"and", false},  {"or", false},  {"Mod", true},    {"a+", false},  {"a*", false},
        {"a/", false},   {"a=", false},   {"a<", false},  {"a>", false},    {"a(", false},  {"a)", false},
        {"a[", false},   {"a]", false},   {"a?", false},  {"a:", false},    {"a^", false},  {"a,", false},
        {"a\tb", false}, {"\xb0", true},
    };
    for (Case const& c : cases)
        EXPECT_EQ(NumExpr::isNameValid(c.name), c.valid) << '"' << c.name << '"';
}

TEST(NumExprDecl, DefineErrors)
{
    NumExpr e;
    e.defineVar(NumExpr::VarDecl(" x "));
    e.defineFunc(NumExpr::FuncDecl("f", 1));
    EXPECT_EQ(varNames(e), (std::vector<std::string>{"x"})); // stored trimmed

    struct Case
    {
        std::function<void()> action;
        int code;
        char const* message;
    } const cases[] = {
        {[&] { e.defineVar(NumExpr::VarDecl("x")); }, 4, "Duplicate var names forbidden: 'x'!"},
        {[&] { e.defineVar(NumExpr::VarDecl(" f")); }, 4, "Duplicate var names forbidden: 'f'!"},
        {[&] { e.defineVar(NumExpr::VarDecl("2x")); }, 1, "Invalid var name: '2x'!"},
        {[&] { e.defineVar(NumExpr::VarDecl(" mod ")); }, 1, "Invalid var name: 'mod'!"},
        {[&] { e.defineVar(5, NumExpr::VarDecl("y")); }, 1, "Invalid insertion position: 'y'!"},
        {[&] { e.defineFunc(NumExpr::FuncDecl("f", 2)); }, 4, "Duplicate function names forbidden: 'f'!"},
        {[&] { e.defineFunc(NumExpr::FuncDecl("x", 0)); }, 4, "Duplicate function names forbidden: 'x'!"},
        {[&] { e.defineFunc(NumExpr::FuncDecl("a b", 0)); }, 1, "Invalid function name: 'a b'!"},
        {[&] { e.defineFunc(2, NumExpr::FuncDecl("g", 0)); }, 1, "Invalid insertion position: 'g'!"},
        {[&] { e.renameVar("q", "r"); }, 2, "Var name not found!"},
        {[&] { e.renameVar("x", "f"); }, 4, "Name already used!"},
        {[&] { e.renameFunc("q", "r"); }, 2, "Function name not found!"},
        {[&] { e.renameFunc("f", "x"); }, 4, "Name already used!"},
    };
    // The cases run one after another on the same expression, so a failed call that left something
    // behind would also upset those that follow. Position -1 fits errors that come from no
    // expression text.
    for (Case const& c : cases) {
        Error const got = errorOf(c.action);
        EXPECT_EQ(got.code, c.code) << c.message;
        EXPECT_EQ(got.message, c.message);
        EXPECT_EQ(got.position, -1) << c.message;
        EXPECT_EQ(varNames(e), (std::vector<std::string>{"x"})) << c.message; // nothing changed
        EXPECT_EQ(e.getFuncDecls().getSize(), 1u);
        EXPECT_EQ(e.getFuncDecls()[0].getName(), "f");
    }
    e.renameVar("q", "q"); // same names: nothing to do, even without such a variable
}

TEST(NumExprDecl, IndexBindsTheValue)
{
    NumExpr e;
    e.defineVar(NumExpr::VarDecl("a"));
    e.defineVar(NumExpr::VarDecl("b"));
    e.defineVar(0, NumExpr::VarDecl("c")); // first in the list, third in the values
    e.defineVar(3, NumExpr::VarDecl("d")); // at the count: appends
    EXPECT_EQ(varNames(e), (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_EQ(varIndexes(e), (std::vector<int>{2, 0, 1, 3}));
    e.defineExpr("c*1000 + a*100 + b*10 + d");
    // Values are picked by index: a, b, c and d read 1, 2, 3 and 4, which gives 3000 + 100 + 20 +
    // 4 = 3124 although c is listed first.
    EXPECT_EQ(e.eval(valuesOf({1, 2, 3, 4}), noFunctors), 3000 + 100 + 20 + 4);
}

TEST(NumExprDecl, ListsAreDefinedWhollyOrNotAtAll)
{
    NumExpr e;
    e.defineVar(NumExpr::VarDecl("x"));
    e.defineExpr("x+1");
    // The clash shows only at the third name, when a and b have already passed, so this proves
    // that those two do not stay behind.
    Error const got = errorOf([&] { e.defineVars(varList({"a", "b", "a"})); });
    EXPECT_EQ(got.code, 4);
    EXPECT_EQ(got.message, "Duplicate var names forbidden: 'a'!");
    EXPECT_EQ(varNames(e), (std::vector<std::string>{"x"}));
    EXPECT_EQ(e.toStr(), "x+1");
    EXPECT_EQ(e.eval(valuesOf({4}), noFunctors), 5); // the restored tree is bound to the restored x

    My::List<NumExpr::FuncDecl> funcs;
    funcs.add(NumExpr::FuncDecl("f", 1));
    funcs.add(NumExpr::FuncDecl("1f", 1));
    EXPECT_EQ(errorOf([&] { e.defineFuncs(funcs); }).message, "Invalid function name: '1f'!");
    EXPECT_EQ(e.getFuncDecls().getSize(), 0u);

    e.defineVars(0, varList({"p", "q"})); // the element's own index plays no part
    EXPECT_EQ(varNames(e), (std::vector<std::string>{"p", "q", "x"}));
    // x keeps index 0 although it is now last, and p and q get the next free ones, so a value list
    // made for x alone still begins with the right value.
    EXPECT_EQ(varIndexes(e), (std::vector<int>{1, 2, 0}));
}

TEST(NumExprDecl, RenameShowsInTheTree)
{
    NumExpr e;
    e.defineVar(NumExpr::VarDecl("x"));
    e.defineFunc(NumExpr::FuncDecl("f", 1));
    e.defineExpr("f(x)*x");
    e.renameVar("x", "speed");
    e.renameFunc("f", "boost");
    // Both uses of x show the new name without the text being parsed again, and the index stays 0,
    // so values still reach the variable.
    EXPECT_EQ(e.toStr(), "boost(speed)*speed");
    EXPECT_EQ(e.getVarDecls()[0].getIndex(), 0);
    EXPECT_NE(e.findVarDecl("speed"), nullptr);
    EXPECT_EQ(e.findVarDecl("x"), nullptr);
}

TEST(NumExprDecl, ClearAndUse)
{
    NumExpr e;
    for (char const* n : {"a", "b", "c", "u"})
        e.defineVar(NumExpr::VarDecl(n));
    e.defineFunc(NumExpr::FuncDecl("f", 1));
    e.defineFunc(NumExpr::FuncDecl("g", 0));
    e.defineExpr("c ? a : f(b) + c");

    std::vector<std::string> used;
    My::List<NumExpr::VarDecl const*> const vars = e.getUsedVars();
    for (unsigned int i = 0; i < vars.getSize(); ++i)
        used.push_back(vars[i]->getName());
    EXPECT_EQ(used, (std::vector<std::string>{"c", "a", "b"})); // tree order, repeats removed
    EXPECT_EQ(e.getUsedFuncs().getSize(), 1u);
    EXPECT_TRUE(e.isVarUsed("a"));
    EXPECT_FALSE(e.isVarUsed("u"));
    EXPECT_TRUE(e.isFuncUsed("f"));
    EXPECT_FALSE(e.isFuncUsed("g"));

    // The node's own lists keep repeats.
    EXPECT_EQ(e.getRootNode()->get()->getUsedVars().getSize(), 4u);

    // A declaration that the tree refers to cannot be removed, since a node would be left without
    // its variable; the tree has to be cleared first, as done below.
    Error const inUse = errorOf([&] { e.clearVar("a"); });
    EXPECT_EQ(inUse.code, 9);
    EXPECT_EQ(inUse.message, "Var in use. cannot delete!");
    EXPECT_EQ(errorOf([&] { e.clearFunc("f"); }).message, "Function in use. cannot delete!");
    // An unknown name is ignored here, unlike in renameVar, which raises an error for it.
    e.clearVar("nothing");
    e.clearFunc("g");
    EXPECT_EQ(e.getFuncDecls().getSize(), 1u);

    // A variable defined after a removal never takes a live variable's slot.
    e.clearVar("u"); // u had index 3
    e.clearExpr();
    e.clearVar("a");                        // a had index 0
    e.defineVar(NumExpr::VarDecl("late1")); // may not take b's or c's slot
    e.defineVar(NumExpr::VarDecl("late2"));
    EXPECT_EQ(varNames(e), (std::vector<std::string>{"b", "c", "late1", "late2"}));
    // With b at 1 and c at 2 left, new variables get 3 and 4. Taking the count, 2, as the next
    // index would have made late1 read c's value. Slot 0 stays unused, so the value list still
    // needs an entry there.
    EXPECT_EQ(varIndexes(e), (std::vector<int>{1, 2, 3, 4}));
    e.defineExpr("b + c*10 + late1*100 + late2*1000");
    EXPECT_EQ(e.eval(valuesOf({0, 1, 2, 3, 4}), noFunctors), 1 + 20 + 300 + 4000);

    e.clear();
    EXPECT_FALSE(e.isDefined());
    EXPECT_EQ(e.getVarDecls().getSize(), 0u);
    EXPECT_EQ(e.getFuncDecls().getSize(), 0u);
    EXPECT_EQ(e.getUsedVars().getSize(), 0u);
}

TEST(NumExprCopy, CopiesUseTheirOwnDeclarations)
{
    auto source = std::make_unique<NumExpr>();
    source->defineVar(NumExpr::VarDecl("a"));
    source->defineVar(NumExpr::VarDecl("b"));
    source->defineVar(0, NumExpr::VarDecl("c"));
    source->defineFuncs(NumExpr::getStdFuncDecls());
    source->defineExpr("max(a, b) - c");

    NumExpr copied(*source);
    NumExpr assigned;
    assigned.defineVar(NumExpr::VarDecl("old"));
    assigned.defineExpr("old");
    assigned = *source;

    for (NumExpr const* e : {&copied, &assigned}) {
        My::List<NumExpr::VarDecl const*> const used = e->getUsedVars();
        // findIndex compares addresses, so this proves that the declarations used by the tree are
        // the very elements of the list its own expression returns, not equal ones elsewhere.
        for (unsigned int i = 0; i < used.getSize(); ++i)
            EXPECT_NE(e->getVarDecls().findIndex(used[i]), My::List<NumExpr::VarDecl>::notFound);
        EXPECT_NE(e->getFuncDecls().findIndex(e->getUsedFuncs()[0]), My::List<NumExpr::FuncDecl>::notFound);
    }
    source->renameVar("a", "renamed");
    EXPECT_EQ(copied.toStr(), "max(a,b)-c");
    source.reset(); // under the sanitizers, any pointer into the source would show now

    My::List<double> const values = valuesOf({1, 2, 3}); // a, b, then c
    for (NumExpr* e : {&copied, &assigned}) {
        EXPECT_EQ(e->toStr(), "max(a,b)-c");
        // max(1, 2) - 3 is -1: c is first in the declaration list but has index 2 and reads the
        // third value.
        EXPECT_EQ(e->eval(values, NumExpr::getStdFunctors()), -1);
        EXPECT_EQ(varNames(*e), (std::vector<std::string>{"c", "a", "b"}));
        EXPECT_EQ(varIndexes(*e), (std::vector<int>{2, 0, 1}));
        // Renaming in the first copy must not show in the second, whose unchanged text is checked
        // on the next pass.
        e->renameVar("b", "bb");
        EXPECT_EQ(e->toStr(), "max(a,bb)-c");
    }

    NumExpr& self = copied;
    // Assigning to itself has to leave the tree whole; an assignment that freed the old tree
    // before reading the source would lose it.
    copied = self;
    EXPECT_EQ(copied.toStr(), "max(a,bb)-c");
    NumExpr empty;
    copied = empty;
    EXPECT_FALSE(copied.isDefined());
    EXPECT_EQ(copied.getVarDecls().getSize(), 0u);
}

TEST(NumExprCopy, NodeCopiesAreDeep)
{
    NumExpr e;
    e.defineVar(NumExpr::VarDecl("x"));
    e.defineExpr("(x+1)*2 ? -x : not x");
    My::IPoly<NumExpr::Node> const& root = *e.getRootNode();
    My::IPoly<NumExpr::Node> copy(root);
    EXPECT_NE(copy.get(), root.get());
    EXPECT_EQ(copy.get()->getKind(), NumExpr::Node::ConditionalKind);
    EXPECT_NE(copy.get()->getChild(0), root.get()->getChild(0));
    EXPECT_EQ(copy.get()->toStr(), root.get()->toStr());
    // With x = 3 the condition (3 + 1) * 2 is 8, not zero, so the branch -x gives -3.
    EXPECT_EQ(copy.get()->eval(valuesOf({3}), noFunctors), -3);
}

TEST(NumExprCopy, RootCanBeSetByHand)
{
    NumExpr e;
    e.defineVar(NumExpr::VarDecl("x"));
    EXPECT_EQ(e.getRootNode(), nullptr);
    using Handle = My::IPoly<NumExpr::Node>;
    // The variable node is built on the declaration that the expression holds, so x must be
    // defined first; findVarDecl returns null for an unknown name.
    Handle* x = new My::Poly<NumExpr::Node, NumExpr::VarNode>(new NumExpr::VarNode(e.findVarDecl("x")));
    Handle* two = new My::Poly<NumExpr::Node, NumExpr::ValueNode>(new NumExpr::ValueNode(2));
    // The power node takes over both operand handles and the expression takes over the root, so
    // nothing is deleted here by hand.
    e.setRootNode(
        new My::Poly<NumExpr::Node, NumExpr::PowerOperationNode>(new NumExpr::PowerOperationNode(x, two)));
    EXPECT_TRUE(e.isDefined());
    EXPECT_EQ(e.toStr(), "x^2");
    EXPECT_EQ(e.eval(valuesOf({3}), noFunctors), 9);

    // Setting another root frees the one held (the sanitizers see a leak otherwise).
    e.setRootNode(new My::Poly<NumExpr::Node, NumExpr::ValueNode>(new NumExpr::ValueNode(4)));
    EXPECT_EQ(e.toStr(), "4");
    e.setRootNode(nullptr);
    EXPECT_FALSE(e.isDefined());
}

TEST(NumExprCopy, ShortListsGiveAnError)
{
    NumExpr e;
    e.defineVar(NumExpr::VarDecl("x"));
    e.defineVar(NumExpr::VarDecl("y"));
    e.defineFunc(NumExpr::FuncDecl("f", 1));
    e.defineExpr("x + f(y)");
    My::List<NumExpr::IFunctor*> none;
    // y has index 1 and the list holds one value. The object for f is missing as well, but the
    // variable is what gets reported.
    Error const noValue = errorOf([&] { e.eval(valuesOf({1}), none); });
    EXPECT_EQ(noValue.code, 2);
    EXPECT_EQ(noValue.message, "Var 'y' has no value!");
    Error const noFunction = errorOf([&] { e.eval(valuesOf({1, 2}), none); });
    EXPECT_EQ(noFunction.message, "Function 'f' has no function object!");
    My::List<NumExpr::IFunctor*> nullFunction;
    // A null entry counts as missing, just like a list that is too short.
    nullFunction.add(nullptr);
    EXPECT_EQ(errorOf([&] {
                  e.eval(valuesOf({1, 2}), nullFunction);
              }).message,
              "Function 'f' has no function object!");
    // Evaluating the node directly must check the list too, not only the call through the
    // expression.
    e.defineExpr("y");
    EXPECT_EQ(errorOf([&] { e.getRootNode()->get()->eval(valuesOf({1}), none); }).message,
              "Var 'y' has no value!");
    // The right one of two variables read by one operation.
    for (char const* text : {"x * y", "x > y", "x^2 - y"}) {
        e.defineExpr(text);
        EXPECT_EQ(errorOf([&] { e.eval(valuesOf({1}), none); }).message, "Var 'y' has no value!") << text;
    }
}

// A damaged or hostile file can hold chains this long; no walk may recurse.
TEST(NumExprDeep, LongChainsNeedNoDeepStack)
{
    int const n = 100000;
    struct Case
    {
        std::string text;
        double value;
    };
    std::string sum = "1";
    std::string diff = "x";
    std::string cond = "1";
    std::string mixed = "x";
    // The loop adds n - 1 = 99999 pieces. For x = 2, sum is n, diff is 2 - 2 * 99999 = -199996,
    // and cond is 1 however it is grouped. In mixed, each run of three pieces adds x and subtracts
    // x*1, and 99999 is divisible by 3, so only the first x, 2, is left.
    for (int i = 1; i < n; ++i) {
        sum += "+1";
        diff += "-x";
        cond += "?1:0";
        mixed += i % 3 == 0 ? "*1" : i % 3 == 1 ? "+x" : "-x";
    }
    Case const cases[] = {{sum, n}, {diff, 2.0 - 2.0 * (n - 1)}, {cond, 1}, {mixed, 2}};
    for (Case const& c : cases) {
        auto e = std::make_unique<NumExpr>();
        e->defineVar(NumExpr::VarDecl("x"));
        e->defineExpr(c.text);
        My::List<double> const values = valuesOf({2});
        EXPECT_EQ(e->eval(values, noFunctors), c.value);
        EXPECT_EQ(e->getRootNode()->get()->eval(values, noFunctors), c.value);
        EXPECT_EQ(e->toStr(), c.text);
        EXPECT_LE(e->getUsedVars().getSize(), 1u);
        EXPECT_GE(e->getRootNode()->get()->getUsedVars().getSize() + 1, e->getUsedVars().getSize());
        NumExpr copy(*e);
        // From here the long original tree is gone, so the copy must stand on nodes of its own.
        e.reset();
        EXPECT_EQ(copy.eval(values, noFunctors), c.value);
        NumExpr other;
        other = copy;
        copy.defineExpr("1"); // frees the long tree
        EXPECT_EQ(other.toStr(), c.text);
    }
}

TEST(NumExprDeep, DeepNestingThroughPrefixOperators)
{
    // Prefix operators and brackets nest on the parser stack, which bounds them.
    NumExpr e;
    // An even number of minus signs cancels out, so the result is 1. 9990 levels still fit on the
    // parser stack, while the 20000 below must end in an ordinary error with code 0 instead of a
    // crash.
    e.defineExpr(std::string(9990, '-') + "1");
    EXPECT_EQ(e.eval(My::List<double>(), noFunctors), 1);
    NumExpr copy(e);
    EXPECT_EQ(copy.toStr(), e.toStr());
    Error const overflow = errorOf([&] { e.defineExpr(std::string(20000, '-') + "1"); });
    EXPECT_EQ(overflow.code, 0);
    EXPECT_EQ(overflow.message, "parser stack overflow");

    std::string calls = "1";
    for (int i = 0; i < 3000; ++i)
        calls = "abs(" + calls + ")";
    e.defineFuncs(NumExpr::getStdFuncDecls());
    e.defineExpr(calls);
    EXPECT_EQ(e.eval(My::List<double>(), NumExpr::getStdFunctors()), 1);
}

// Expressions that declare the same functions share one list of declarations;
// a change to one expression's list leaves the others and their trees alone.
TEST(NumExprDecl, EqualFunctionListsAreSharedUntilOneChanges)
{
    // Builds the expression from scratch at each call, so a and b are not copies of each other and
    // can share a function list only because their declarations are equal.
    auto declared = [] {
        NumExpr e;
        e.defineVars(NumExpr::getStdVarDecls());
        e.defineVar(NumExpr::VarDecl("x"));
        e.defineFuncs(NumExpr::getStdFuncDecls());
        e.defineExpr("sin(x) + max(x, 2)");
        return e;
    };
    NumExpr a = declared();
    NumExpr b = declared();
    NumExpr const c(a);
    EXPECT_EQ(&a.getFuncDecls(), &b.getFuncDecls());
    EXPECT_EQ(&a.getFuncDecls(), &c.getFuncDecls());

    My::List<double> values = NumExpr::getStdVarVals();
    values.add(1.5);
    My::List<NumExpr::IFunctor*> const functors = NumExpr::getStdFunctors();
    double const value = a.eval(values, functors);
    a.renameFunc("max", "larger");
    EXPECT_EQ(a.toStr(), "sin(x)+larger(x,2)");
    EXPECT_EQ(b.toStr(), "sin(x)+max(x,2)");
    EXPECT_EQ(c.toStr(), "sin(x)+max(x,2)");
    EXPECT_NE(b.findFuncDecl("max"), nullptr);
    // Only the name changed; the function keeps its slot, so the same functor list gives the same
    // value.
    EXPECT_EQ(a.eval(values, functors), value);
    // tan is not used in the tree, so it may go. b splits off with 17 functions while c keeps 18;
    // sin and max in b still find their functors in the full list, so their indexes did not shift.
    b.clearFunc("tan");
    EXPECT_EQ(b.getFuncDecls().getSize(), 17u);
    EXPECT_EQ(c.getFuncDecls().getSize(), 18u);
    EXPECT_EQ(b.eval(values, functors), value);
    EXPECT_EQ(c.eval(values, functors), value);
}

TEST(NumExprDecl, CopiesShareVariablesUntilOneChanges)
{
    NumExpr scope;
    for (int i = 0; i < 500; ++i)
        scope.defineVar(NumExpr::VarDecl("v" + std::to_string(i)));
    NumExpr a(scope);
    NumExpr b(scope);
    a.defineExpr("v0 + v499");
    b.defineExpr("v1 * 2");
    // Parsing an expression only reads the declarations, so both copies still return the scope's
    // own list.
    EXPECT_EQ(&a.getVarDecls(), &scope.getVarDecls());
    EXPECT_EQ(&b.getVarDecls(), &scope.getVarDecls());
    EXPECT_EQ(a.findVarDecl("v499"), &scope.getVarDecls()[499]);

    My::List<double> values;
    // The variable named v followed by i gets the value i, so v0 + v499 is 499 and v1 * 2 is 2.
    for (int i = 0; i < 500; ++i)
        values.add(i);
    // A change to one of them, before or after parsing, leaves the others alone.
    a.renameVar("v499", "last");
    EXPECT_NE(&a.getVarDecls(), &scope.getVarDecls());
    EXPECT_EQ(a.toStr(), "v0+last");
    EXPECT_EQ(a.eval(values, noFunctors), 499);
    EXPECT_EQ(scope.findVarDecl("last"), nullptr);
    EXPECT_NE(scope.findVarDecl("v499"), nullptr);
    // v1 may be removed from the scope, which has no tree of its own, although b's tree uses it; b
    // must keep its declaration.
    scope.clearVar("v1");
    scope.defineVar(NumExpr::VarDecl("late"));
    // Index 499 is still taken, so late gets 500 although only 499 variables were left when it was
    // defined.
    EXPECT_EQ(scope.findVarDecl("late")->getIndex(), 500);
    EXPECT_EQ(b.toStr(), "v1*2");
    EXPECT_EQ(b.eval(values, noFunctors), 2);
    EXPECT_EQ(b.getVarDecls().getSize(), 500u);
    Error const duplicate = errorOf([&] { b.defineVar(NumExpr::VarDecl("v7")); });
    EXPECT_EQ(duplicate.message, "Duplicate var names forbidden: 'v7'!");
}
