/*
 * Exercises the small value items of the model (names, expressions, booleans, colours, ports and
 * generic parameters) through checking, copying, announcing, compiling and archiving. A Recorder
 * linked to an item collects the events it announces, and the expected lists fix both their number
 * and their order. Compiled runners are tested against later edits of their item, since they must
 * keep the value they were compiled with. The archive tests save an item, load it back or damage
 * the saved form, and expect either an equal item or an archive exception. The last test covers
 * the events themselves and how long their names live.
 */
#include "ModelTestSupport.h"

#include "model/core/Boolean.h"
#include "model/core/Color.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "runtime/BooleanRunner.h"
#include "runtime/ColorRunner.h"
#include "runtime/GenericParamRunner.h"
#include "runtime/InfluencePortRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace TavikTest;
using Tavik::Event;

namespace {

// Takes any callable, so the same helper serves checks with and without arguments. An empty result
// means nothing was thrown; exceptions other than My::Exception pass through and fail the test.
std::string checkMessage(std::function<void()> const& f)
{
    try {
        f();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

// Keeps order and duplicates: the order ties names to values in a compiled expression, and a
// repeated name must reach the check to be refused.
My::List<std::string> names(std::vector<std::string> const& v)
{
    My::List<std::string> l;
    for (auto const& s : v)
        l.add(s);
    return l;
}

My::List<My::NumExpr::FuncDecl> noFuncs() { return My::List<My::NumExpr::FuncDecl>(); }

TEST(NameStringTest, CheckAcceptsOnlyIdentifiers)
{
    struct Case
    {
        std::string text;
        bool valid;
    };
    // The placeholder "<unnamed>" is refused like any other text that is no identifier. Blanks
    // around a name are tolerated, but blanks inside it or alone are not.
    for (Case const& c : std::vector<Case>{{"<unnamed>", false},
                                           {"", false},
                                           {"   ", false},
                                           {"2x", false},
                                           {"a-b", false},
                                           {"a.b", false},
                                           {"a b", false},
                                           {"_", true},
                                           {"_12", true},
                                           {"speed_2X", true},
                                           {"  speed  ", true}}) {
        Tavik::NameString n;
        n.set(c.text);
        std::string const m = checkMessage([&] { n.check(); });
        // The message quotes the text exactly as it was set, outer blanks included.
        EXPECT_EQ(m, c.valid ? "" : "Invalid value '" + c.text + "'!") << c.text;
        // The check may ignore outer blanks but must not strip them from the stored text.
        EXPECT_EQ(n.get(), c.text);
        EXPECT_EQ(n.represent(), c.text);
    }
}

TEST(NameStringTest, SetAndCopyAnnounceChangedEvenWhenUnchanged)
{
    Tavik::NameString n;
    Recorder r;
    r.watch(&n);
    n.set("<unnamed>");
    Tavik::NameString other;
    other.set("x");
    n = other;
    // Adds no event: the two expected ones come from set() and from the assignment of the other
    // name.
    n = n;
    EXPECT_EQ(r.names, (Names{"changed", "changed"}));
    std::unique_ptr<Tavik::NameStringRunner> runner(n.compile());
    // The runner holds the text from the moment it was compiled, so this edit must not show in its
    // output.
    n.set("later");
    std::string out;
    runner->work(&out);
    EXPECT_EQ(out, "x");
}

TEST(NameStringTest, CopyConstructionTakesNoLinksAndDestructionAnnouncesDeleting)
{
    Recorder r;
    auto n = std::make_unique<Tavik::NameString>();
    r.watch(n.get());
    // Copying takes the value but not the listeners, and the source announces nothing while it is
    // copied.
    Tavik::NameString copy(*n);
    EXPECT_FALSE(copy.isLinkedTo(&r));
    EXPECT_TRUE(r.names.empty());
    n.reset();
    EXPECT_EQ(r.names, (Names{"deleting"}));
}

TEST(VarExprTest, CheckMessages)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> scope;
        std::string message;
    };
    // The names in scope are checked even when the expression is a plain "0" that uses none of
    // them. They may not repeat each other, the built-in pi or a built-in function, and blanks
    // around them are ignored, so " speed " serves "speed*2".
    for (Case const& c : std::vector<Case>{
             {" \n ", {"a"}, "Empty value forbidden!"},
             {"0", {}, ""},
             {"0", {"pi"}, "Duplicate var names forbidden: 'pi'!"},
             {"0", {"<unnamed>"}, "Invalid var name: '<unnamed>'!"},
             {"0", {"sin"}, "Duplicate function names forbidden: 'sin'!"},
             {"0", {"a", "a"}, "Duplicate var names forbidden: 'a'!"},
             {"b", {"a"}, "Undefined var: 'b'!"},
             {"speed*2", {" speed "}, ""},
             {"colliding(1,2)", {}, "Undefined function: 'colliding'!"},
         }) {
        Tavik::VarExpr e;
        e.set(c.text);
        EXPECT_EQ(checkMessage([&] { e.check(names(c.scope), noFuncs()); }), c.message) << c.text;
    }
    Tavik::VarExpr e;
    e.set("colliding(1,2)");
    My::List<My::NumExpr::FuncDecl> funcs;
    // The same text that was refused above passes once a function of that name with two parameters
    // is declared.
    funcs.add(My::NumExpr::FuncDecl("colliding", 2));
    EXPECT_EQ(checkMessage([&] { e.check(names({}), funcs); }), "");
}

TEST(VarExprTest, CompiledRunnerBindsValuesByPosition)
{
    Tavik::VarExpr e;
    e.set("a - 10 * b + 0 * pi");
    // Names are needed only for compiling. The runner takes its values by position: a is 5 and b
    // is 2, so 5 - 10 * 2 + 0 * pi gives -15.
    std::unique_ptr<Tavik::VarExprRunner> runner(e.compile(names({"a", "b"}), noFuncs()));
    My::List<double> values;
    values.add(5);
    values.add(2);
    double result = 0;
    runner->work(&result, &values, nullptr);
    EXPECT_EQ(result, -15);
    Tavik::VarExprRunner copy(*runner);
    copy.work(&result, &values, nullptr);
    EXPECT_EQ(result, -15);
    Tavik::VarExpr zero;
    std::unique_ptr<Tavik::VarExprRunner> z(zero.compile(names({}), noFuncs()));
    // A new expression holds "0". With no names and no functions compiled in, neither list is
    // needed and both may be null. The result still held -15, so reading 0 shows that it was
    // written.
    z->work(&result, nullptr, nullptr);
    EXPECT_EQ(result, 0);
}

TEST(VarExprTest, CopyIsSilentAndRepresentJoinsLines)
{
    Tavik::VarExpr e;
    Recorder r;
    r.watch(&e);
    Tavik::VarExpr other;
    other.set("1 +\n2");
    // Unlike a name, an expression takes an assigned value without announcing it. An owner that
    // assigns one has to announce the change itself.
    e = other;
    EXPECT_TRUE(r.names.empty());
    EXPECT_EQ(e.get(), "1 +\n2");
    EXPECT_EQ(e.represent(), "1 + 2");
    // Setting the text it already has is announced all the same.
    e.set("1 +\n2");
    EXPECT_EQ(r.names, (Names{"changed"}));
}

TEST(BooleanAndColorTest, EventsRepresentAndRunners)
{
    Tavik::Boolean b;
    Recorder r;
    r.watch(&b);
    EXPECT_EQ(b.represent(), "True");
    b.set(false);
    EXPECT_EQ(b.represent(), "False");
    Tavik::Boolean other;
    // The other boolean still has its default of true, so this turns the value back. It is
    // announced; assigning the item to itself on the next line is not.
    b = other;
    b = b;
    EXPECT_EQ(r.names, (Names{"changed", "changed"}));
    b.set(false);
    std::unique_ptr<Tavik::BooleanRunner> br(b.compile());
    // Starts as the opposite of the expected value, so the test fails if the runner writes
    // nothing.
    bool out = true;
    br->work(&out);
    EXPECT_FALSE(out);

    Tavik::Color c;
    Recorder rc;
    rc.watch(&c);
    EXPECT_EQ(c.represent(), "(0,0,0)");
    Tavik::Color source;
    source.set(My::Color(255, 0, 128, 7));
    // Colours, like expressions, are assigned silently. Alpha is copied too, although represent()
    // leaves it out.
    c = source;
    EXPECT_TRUE(rc.names.empty());
    EXPECT_EQ(c.represent(), "(255,0,128)");
    EXPECT_EQ(c.get().getA(), 7);
    std::unique_ptr<Tavik::ColorRunner> cr(c.compile());
    // Sets the item to another colour after compiling. The runner must still give the old blue and
    // alpha, and this is the one event the colour's listener gets.
    c.set(My::Color());
    My::Color col;
    cr->work(&col);
    EXPECT_EQ(col.getB(), 128);
    EXPECT_EQ(col.getA(), 7);
    EXPECT_EQ(rc.names, (Names{"changed"}));
}

TEST(BooleanAndColorTest, ArchiveForms)
{
    Tavik::Color c;
    c.set(My::Color(255, 128, 0, 9));
    std::string const text = saveText(&c);
    // Channels are archived as signed bytes: 255 becomes 255 - 256 = -1 and 128 becomes -128.
    // Alpha is not stored, so the 9 is lost and comes back as 0.
    EXPECT_NE(text.find(" -1 -128 0"), std::string::npos) << text;
    std::unique_ptr<Tavik::Color> loaded(loadText<Tavik::Color>(text));
    EXPECT_EQ(loaded->represent(), "(255,128,0)");
    EXPECT_EQ(loaded->get().getA(), 0);
    EXPECT_EQ(saveText(loaded.get()), text);

    Tavik::Boolean b;
    b.set(false);
    // The loader returns a new item that the caller must delete, hence the unique_ptr.
    std::unique_ptr<Tavik::Boolean> lb(loadBinary<Tavik::Boolean>(saveBinary(&b)));
    EXPECT_FALSE(lb->get());
    EXPECT_EQ(saveText(lb.get()), saveText(&b));
}

TEST(PortsAndGenericParamTest, AssignmentEventsAndChecks)
{
    Tavik::InfluencePort p;
    Recorder r;
    r.watch(&p);
    EXPECT_EQ(checkMessage([&] { p.check(); }), "<name>::Invalid value '<unnamed>'!");
    Tavik::InfluencePort q;
    q.getName()->set("wind");
    p = q;
    // The name announces its own assignment, which the port passes on as the first two events. The
    // port then reports the member as reconstructed, followed by the usual pair.
    EXPECT_EQ(r.names, (Names{"name_changed", "changed", "name_reconstructed", "name_changed", "changed"}));
    EXPECT_EQ(checkMessage([&] { p.check(); }), "");
    EXPECT_EQ(p.represent(), "wind");
    Tavik::InfluencePort copy(p);
    // The copy has a name object of its own; a shared one would rename p as well.
    copy.getName()->set("other");
    EXPECT_EQ(p.getName()->get(), "wind");
    EXPECT_FALSE(copy.isLinkedTo(&r));

    Tavik::GenericParam g;
    Recorder rg;
    rg.watch(&g);
    EXPECT_EQ(checkMessage([&] { g.check(); }), "<name>::Invalid value '<unnamed>'!");
    Tavik::GenericParam h;
    h.getName()->set("speed");
    h.getDefaultValue()->set("2*pi");
    g = h;
    // The name gives five events as for the port, the default value only three, because an
    // expression is assigned silently and has no first pair to pass on.
    EXPECT_EQ(rg.names, (Names{"name_changed", "changed", "name_reconstructed", "name_changed", "changed",
                               "defaultValue_reconstructed", "defaultValue_changed", "changed"}));
    EXPECT_EQ(g.represent(), "speed (default: 2*pi)");
    EXPECT_EQ(checkMessage([&] { g.check(); }), "");
    // A default value may use built-ins such as pi but no variables, since it is checked with none
    // in scope.
    g.getDefaultValue()->set("other");
    EXPECT_EQ(checkMessage([&] { g.check(); }), "<defaultValue>::Undefined var: 'other'!");
    g.getDefaultValue()->set("3");
    std::unique_ptr<Tavik::GenericParamRunner> runner(g.compile());
    double v = 0;
    runner->work(&v);
    EXPECT_EQ(v, 3);
}

TEST(PortsAndGenericParamTest, DestructionOrderAndLoadReplacesMembers)
{
    auto g = std::make_unique<Tavik::GenericParam>();
    Recorder onParam, onName;
    onParam.watch(g.get());
    onName.watch(g->getName());
    g->getName()->set("speed");
    // Drops the events of the rename, so that only those of the load are compared below. The
    // name's own recorder keeps its "changed".
    onParam.clear();
    std::string const text = saveTextByRef(*g);

    // Kept only to compare addresses. Loading deletes this object, so it must not be used
    // afterwards.
    Tavik::NameString* oldName = g->getName();
    std::istringstream in(text);
    boost::archive::text_iarchive ar(in);
    ar >> *g;
    EXPECT_NE(g->getName(), oldName);
    EXPECT_EQ(g->getName()->get(), "speed");
    // The old name sees the earlier rename and then its end. Loading builds a new name instead of
    // writing into the old one.
    EXPECT_EQ(onName.names, (Names{"changed", "deleting"}));
    // Loading replaces both members, so each gives the same three events and there is no first
    // pair from an assigned name.
    EXPECT_EQ(onParam.names, (Names{"name_reconstructed", "name_changed", "changed",
                                    "defaultValue_reconstructed", "defaultValue_changed", "changed"}));
    // Shows that the parameter listens to the new name; if the load had not linked it, this edit
    // would go unnoticed.
    g->getName()->set("x");
    EXPECT_EQ(onParam.names.back(), "changed");

    onParam.clear();
    g.reset();
    // The parameter announces its own end once and passes on nothing from the members that go with
    // it.
    EXPECT_EQ(onParam.names, (Names{"deleting"}));
}

TEST(PortsAndGenericParamTest, RoundTripsThroughTextAndBinary)
{
    Tavik::CollisionLayerPort port;
    port.getName()->set("hull");
    std::unique_ptr<Tavik::CollisionLayerPort> lp(loadText<Tavik::CollisionLayerPort>(saveText(&port)));
    EXPECT_EQ(lp->getName()->get(), "hull");
    // Loading has to restore the link from the name to its owner, or later renames would not be
    // announced by the port.
    EXPECT_TRUE(lp->isLinkedTo(lp->getName()));

    Tavik::GenericParam g;
    g.getName()->set("n");
    g.getDefaultValue()->set("1 +\n2");
    std::string const text = saveText(&g);
    std::unique_ptr<Tavik::GenericParam> fromText(loadText<Tavik::GenericParam>(text));
    std::unique_ptr<Tavik::GenericParam> fromBinary(loadBinary<Tavik::GenericParam>(saveBinary(&g)));
    EXPECT_EQ(saveText(fromText.get()), text);
    // The item read from the binary archive is saved as text, so both forms are compared by the
    // same measure, line break in the expression included.
    EXPECT_EQ(saveText(fromBinary.get()), text);
}

TEST(DamagedArchiveTest, NullOwnedMemberIsAnArchiveErrorAndLeavesTheItem)
{
    Tavik::GenericParam g;
    g.getName()->set("n");
    Tavik::GenericParam target;
    target.getName()->set("keep");
    // The name pointer is null (-1) where save always writes a name.
    std::string const damaged = "22 serialization::archive 18 1 0 0 -1 2 1 0 1 1 0";
    EXPECT_THROW(loadTextInto(damaged, target), boost::archive::archive_exception);
    // A refused load must leave the target as it was: the name it owned and the link to it are
    // both still there.
    EXPECT_EQ(target.getName()->get(), "keep");
    EXPECT_TRUE(target.isLinkedTo(target.getName()));
}

// Every item loaded through a pointer from a file cut short after any token,
// or from a binary archive cut after any byte, is refused with an archive
// error; the item built for it frees itself (the leak checker watches).
template <class T> void expectEveryCutRefused(T const& item, char const* what)
{
    std::vector<std::string> const tokens = archiveTokens(saveText(&item));
    // The first three tokens are the archive's own header, so the shortest cut leaves the header
    // alone. The full text is left out, because it would load.
    for (std::size_t count = 3; count < tokens.size(); ++count) {
        T* loaded = nullptr;
        EXPECT_THROW(loaded = loadText<T>(firstTokens(tokens, count)), boost::archive::archive_exception)
            << what << ", cut after " << count << " tokens";
        // Null when the load threw, as it should. Deleting matters only if a cut is wrongly
        // accepted, so that the failure does not also leak.
        delete loaded;
    }
    std::string const bytes = saveBinary(&item);
    // The cuts start after the archive's own header.
    std::ostringstream empty;
    {
        // An archive with nothing saved in it writes just its header, whose length is the starting
        // point for the cuts. The block ends the archive before the stream is measured.
        boost::archive::binary_oarchive ar(empty);
    }
    for (std::size_t size = empty.str().size(); size < bytes.size(); ++size) {
        T* loaded = nullptr;
        EXPECT_THROW(loaded = loadBinary<T>(bytes.substr(0, size)), boost::archive::archive_exception)
            << what << ", cut after " << size << " bytes";
        delete loaded;
    }
}

TEST(DamagedArchiveTest, EveryCutIsRefused)
{
    Tavik::NameString name;
    name.set("a_name");
    expectEveryCutRefused(name, "name");
    Tavik::VarExpr expr;
    expr.set("1 + 2 * x");
    expectEveryCutRefused(expr, "expression");
    Tavik::Boolean flag;
    flag.set(false);
    expectEveryCutRefused(flag, "boolean");
    Tavik::Color colour;
    colour.set(My::Color(255, 128, 1, 0));
    expectEveryCutRefused(colour, "colour");
    Tavik::GenericParam param;
    param.getName()->set("p");
    param.getDefaultValue()->set("2 * pi");
    expectEveryCutRefused(param, "generic parameter");
    Tavik::InfluencePort influence;
    influence.getName()->set("push");
    expectEveryCutRefused(influence, "influence port");
    Tavik::CollisionLayerPort layer;
    layer.getName()->set("hull");
    expectEveryCutRefused(layer, "collision layer port");
}

// A text cut inside its last characters reads as NUL bytes without a stream
// error; it is refused all the same, and an item loaded in place keeps its text.
TEST(DamagedArchiveTest, TextCutInsideIsRefused)
{
    Tavik::NameString source;
    source.set("long_name");
    std::string const text = saveTextByRef(source);
    // Keeps "long" out of "long_name". The length stored in front of the text still says 9, so
    // five characters are lacking.
    std::size_t const end = text.find("long_name") + 4;
    Tavik::NameString target;
    target.set("kept");
    EXPECT_THROW(loadTextInto(text.substr(0, end), target), boost::archive::archive_exception);
    EXPECT_EQ(target.get(), "kept");
    Tavik::VarExpr expr;
    expr.set("1 + 2");
    std::string const exprText = saveTextByRef(expr);
    Tavik::VarExpr exprTarget;
    // Keeps "1 +" of the five characters. The target was never set and must still hold its default
    // "0".
    EXPECT_THROW(loadTextInto(exprText.substr(0, exprText.find("1 + 2") + 3), exprTarget),
                 boost::archive::archive_exception);
    EXPECT_EQ(exprTarget.get(), "0");
}

} // namespace

// Event names are kept for later events once their last copy ends: a copy a
// listener keeps holds its own name and kinds however many follow, and the
// names compare with literals by their whole text.
TEST(EventTest, KeptEventsKeepTheirNamesWhileLaterOnesAreAnnounced)
{
    Tavik::NameString item;
    Recorder recorder;
    recorder.watch(&item);
    std::vector<std::string> sent;
    for (int i = 0; i < 150; ++i) {
        // Names take turns: two fixed ones and, at every third place, a run of i letters x, so the
        // names kept have many lengths (2, 5, 8 and so on).
        sent.push_back(i % 3 == 0 ? "deleting" : i % 3 == 1 ? "objects_newItem" : std::string(i, 'x'));
        Tavik::announce(item, sent.back(), i);
        // Its name has 200 - i letters y, from 200 down to 51. If it were written over the name of
        // a recorded event, that event would show y's in the comparison below.
        Event const passing(std::string(200 - i, 'y'), -1, -1); // ends at once: its name is kept
    }
    ASSERT_EQ(recorder.events.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(recorder.events[i].name, sent[i]);
        EXPECT_EQ(recorder.events[i].index, static_cast<int>(i));
        // The kinds follow from the name alone and must still match it after the later events.
        EXPECT_EQ(recorder.events[i].kinds(), Tavik::EventKind::of(sent[i]));
    }
    EXPECT_EQ(recorder.events[0].kinds(), Tavik::EventKind::deleting);
    EXPECT_EQ(recorder.events[1].kinds(), Tavik::EventKind::objectsList);
    EXPECT_EQ(recorder.events[2].kinds(), Tavik::EventKind::other);

    Event const changed("changed", -1, -1);
    EXPECT_TRUE(changed.name == "changed");
    // A shorter text, a longer one and one of equal length with a single different character must
    // all be unequal; neither a common beginning nor the length is enough.
    EXPECT_FALSE(changed.name == "change");
    EXPECT_FALSE(changed.name == "changed_");
    EXPECT_TRUE(changed.name != "chang3d");
    EXPECT_TRUE("changed" == changed.name);
}
