/*
 * Checks the items an object holds, such as its variables, properties and actions: their scopes
 * and error messages, the events they announce, the runners they compile to, and their archives.
 * ScopeFixture supplies a small object for the editing and running tests, and gtest builds it anew
 * for each of them, so edits do not carry over. Behaviour supplies a fuller object that the
 * archive tests save, load again and hand to expectBehaviourOf. The tests of damaged input alter
 * or shorten saved text and require an archive exception. Positions matter throughout: list order
 * decides event indexes, compiled indexes and token offsets.
 */
#include "ModelTestSupport.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/media/Animation.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "model/object/Property.h"
#include "runtime/ConditionalActionRunner.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/PropertyRunner.h"
#include "runtime/VarChangeActionRunner.h"

#include "foundation/Exception.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace TavikTest;

namespace {

// Inside this unnamed namespace the function hides the template of the same name in TavikTest, so
// the tests below call this one. An empty result means that no My::Exception was thrown; an
// exception of another type passes through and fails the test.
std::string checkMessage(std::function<void()> const& f)
{
    try {
        f();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

// Copies the list into a vector, in list order, so that it can be compared with the expected names
// by ==.
Names toNames(My::List<std::string> const& l)
{
    Names n;
    for (unsigned int i = 0; i < l.getSize(); ++i)
        n.push_back(l[i]);
    return n;
}

// The built-in names that lead the possible names in the scope tests. Their order counts, as
// vectors are compared position by position.
Names const shapes = {"shapeX",        "shapeY",       "shapeXScale",     "shapeYScale",
                      "shapeRotation", "shapeOpacity", "shapeSoundVolume"};

// Takes the first list by value, so appending to it leaves shapes unchanged for the next call.
Names with(Names a, Names const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// g; a, b; p: the object of the scope examples.
struct ScopeFixture : ::testing::Test
{
    // The indexes given here fix the layout the tests rely on: g is generic parameter 0, a and b
    // are local variables 0 and 1, and p is influence port 0.
    ScopeFixture()
    {
        object.getGenericParamsNewItem(0)->getName()->set("g");
        a = object.getLocalVarsNewItem(0);
        a->getName()->set("a");
        b = object.getLocalVarsNewItem(1);
        b->getName()->set("b");
        object.getInfluencePortsNewItem(0)->getName()->set("p");
    }
    Tavik::Object object;
    // Both point to items inside object's list and are not owned here. Moving an item in the list
    // keeps the pointer valid, as the tests of moving and reinserting b rely on.
    Tavik::LocalVar* a;
    Tavik::LocalVar* b;
};

TEST_F(ScopeFixture, ScopesInOrder)
{
    // A start value may name the shape values and generic parameters, but no local variable, not
    // even its own, and no influence port. The property and the two actions below see all four
    // groups, in the order shapes, g, a and b, p.
    EXPECT_EQ(toNames(a->getStartValuePossibleVarNames()), with(shapes, {"g"}));
    Tavik::Property property(&object);
    EXPECT_EQ(toNames(property.getValuePossibleVarNames()), with(shapes, {"g", "a", "b", "p"}));
    Tavik::VarChangeAction action(&object);
    EXPECT_EQ(toNames(action.getValuePossibleVarNames()), with(shapes, {"g", "a", "b", "p"}));
    Tavik::ConditionalAction conditional(&object);
    EXPECT_EQ(toNames(conditional.getConditionPossibleVarNames()), with(shapes, {"g", "a", "b", "p"}));
}

TEST_F(ScopeFixture, ChecksWithPaths)
{
    // A new variable carries the placeholder name <unnamed>, which check() rejects until a real
    // name is set. The message puts the field's path before the fault.
    Tavik::LocalVar fresh(&object);
    EXPECT_EQ(checkMessage([&] { fresh.check(); }), "<name>::Invalid value '<unnamed>'!");
    EXPECT_EQ(checkMessage([&] { a->check(); }), "");
    // b exists in the object, yet it is undefined here because local variables are outside the
    // scope of a start value. The same name is accepted in the property's value further down.
    a->getStartValue()->set("b");
    EXPECT_EQ(checkMessage([&] { a->check(); }), "<startValue>::Undefined var: 'b'!");
    // A value made of blanks alone is reported as empty, like the empty string given to the
    // property below.
    a->getStartValue()->set("  ");
    EXPECT_EQ(checkMessage([&] { a->check(); }), "<startValue>::Empty value forbidden!");
    Tavik::Property property(&object);
    property.getName()->set("q");
    property.getValue()->set("b + p");
    EXPECT_EQ(checkMessage([&] { property.check(); }), "");
    property.getValue()->set("");
    EXPECT_EQ(checkMessage([&] { property.check(); }), "<value>::Empty value forbidden!");
    EXPECT_EQ(fresh.represent(), "<unnamed> (start: 0)");
    EXPECT_EQ(property.represent(), "q = ");

    Tavik::VarChangeAction action(&object);
    EXPECT_EQ(action.represent(), "<None> = 0");
    EXPECT_EQ(checkMessage([&] { action.check(); }), "<varReference>::Undefined value is not allowed!");
    // The variable reference is still unset, so the action now has two faults. Getting the message
    // about the value shows that the value is checked before the reference.
    action.getValue()->set("zzz");
    EXPECT_EQ(checkMessage([&] { action.check(); }), "<value>::Undefined var: 'zzz'!");

    Tavik::ConditionalAction conditional(&object);
    EXPECT_EQ(checkMessage([&] { conditional.check(); }), "");
    EXPECT_EQ(conditional.represent(), "if(0) ...");
    // Builds a fault two levels down: inner is item 0 of the if-list, and its else-list holds a
    // destroy action at 0 and the faulty conditional action at 1. The expected message spells out
    // that path, one part for each level, with the index in brackets.
    Tavik::ConditionalAction* inner = conditional.getIfActionsNewConditionalActionItem();
    inner->getElseActionsNewDestroyActionItem();
    inner->getElseActionsNewConditionalActionItem()->getCondition()->set("colliding(1,2)");
    EXPECT_EQ(checkMessage([&] { conditional.check(); }),
              "<ifActions>[0]::<elseActions>[1]::<condition>::Undefined function: 'colliding'!");
    Tavik::NextAnimationChangeAction next(&object);
    EXPECT_EQ(next.represent(), "startAnimation(<None>)");
    EXPECT_EQ(checkMessage([&] { next.check(); }), "<animationReference>::Undefined value is not allowed!");
}

TEST_F(ScopeFixture, AssignmentAnnouncesEightEventsAndTakesTheObject)
{
    // The target starts under a different object than b, so that the assignment has a parent to
    // replace.
    Tavik::Object other;
    Tavik::LocalVar target(&other);
    Recorder r;
    r.watch(&target);
    // The first five events come from the name and the last three from the start value; each
    // change of a part is followed by the variable's own "changed". The parent changes too, but no
    // event tells of it.
    target = *b;
    EXPECT_EQ(r.names, (Names{"name_changed", "changed", "name_reconstructed", "name_changed", "changed",
                              "startValue_reconstructed", "startValue_changed", "changed"}));
    EXPECT_EQ(target.getObjectFixedReference(), &object);
    // Copy construction takes the values and leaves the links behind: the recorder stays linked to
    // target alone, and its count stays at eight.
    Tavik::LocalVar copy(target);
    EXPECT_EQ(r.names.size(), 8u);
    EXPECT_FALSE(copy.isLinkedTo(&r));
}

TEST_F(ScopeFixture, VariableRunnersBindByPosition)
{
    // With shapeX passed as 1 and g read from position 0 of gp as 2, the result is 1 + 10 * 2 =
    // 21. The runner gets no names, just values, so gp must follow the order of the object's
    // generic parameters.
    a->getStartValue()->set("shapeX + 10 * g");
    std::unique_ptr<Tavik::LocalVarRunner> lr(a->compile(nullptr));
    My::List<double> gp;
    gp.add(2);
    double v = 0;
    lr->work(1, 0, 0, 0, 0, 0, 0, &gp, &v);
    EXPECT_EQ(v, 21);
    Tavik::Property property(&object);
    // b is local variable 1 and p is influence port 0, so the runner computes 7 - 3 = 4. The 0
    // added first to lv fills the place of a; without it b would be read from the wrong position.
    property.getValue()->set("b - p");
    std::unique_ptr<Tavik::PropertyRunner> pr(property.compile(nullptr));
    My::List<double> lv, ip;
    lv.add(0);
    lv.add(7);
    ip.add(3);
    pr->work(0, 0, 0, 0, 0, 0, 0, &gp, &lv, &ip, &v);
    EXPECT_EQ(v, 4);
}

TEST_F(ScopeFixture, ReferenceFollowsItsTarget)
{
    Tavik::VarChangeAction action(&object);
    Recorder r;
    r.watch(&action);
    // Setting the same variable twice announces the change twice: the setter does not compare the
    // new reference with the old one.
    action.setVarReference(b);
    action.setVarReference(b);
    EXPECT_EQ(r.names, (Names{"varReference_changed", "changed", "varReference_changed", "changed"}));
    EXPECT_EQ(action.represent(), "b = 0");
    std::unique_ptr<Tavik::VarChangeActionRunner> runner(action.compile(nullptr));
    EXPECT_EQ(runner->varIndex, 1);

    r.clear();
    // Renaming the variable reaches the action through its reference, but without a plain
    // "changed", since the action still refers to the same item. The event's index, 1, is b's
    // place in the object's list.
    b->getName()->set("bb");
    EXPECT_EQ(r.names, (Names{"varReference_sourceChangedItem", "varReference_objectChanged"}));
    EXPECT_EQ(r.events[0].index, 1);

    r.clear();
    // A move is announced with the old place in index and the new one in toIndex. The reference
    // itself stays set, so no "varReference_changed" follows.
    object.moveLocalVarsItem(1, 0);
    EXPECT_EQ(r.names, (Names{"varReference_sourceMovedItem"}));
    EXPECT_EQ(r.events[0].index, 1);
    EXPECT_EQ(r.events[0].toIndex, 0);
    // The variable's position is fixed into the runner at compile time, so the action is compiled
    // again after the move: varIndex was 1 and is now 0.
    runner.reset(action.compile(nullptr));
    EXPECT_EQ(runner->varIndex, 0);

    r.clear();
    // Cutting takes the variable out of the object without destroying it, and the test holds it
    // until it is inserted again. The reference reads as null meanwhile, and check() reports it as
    // it would one that was not set.
    Tavik::LocalVar* cut = object.cutLocalVarsItem(0);
    EXPECT_EQ(r.names, (Names{"varReference_sourceRemovedItem", "varReference_changed", "changed"}));
    EXPECT_EQ(action.getVarReference(), nullptr);
    EXPECT_EQ(checkMessage([&] { action.check(); }), "<varReference>::Undefined value is not allowed!");
    r.clear();
    // A cut variable no longer reports to the action, so this renaming goes unheard.
    cut->getName()->set("stale");
    EXPECT_TRUE(r.names.empty());
    // The copy is made while the reference reads as null. It still takes over the tie to the cut
    // variable, as the insertion below shows.
    Tavik::VarChangeAction copy(action);
    EXPECT_EQ(copy.getVarReference(), nullptr);
    // Reinsertion restores the reference in both the action and its copy, although the variable
    // has a new name and a new place, 1 instead of 0. The match therefore rests on neither name
    // nor position.
    object.insertLocalVarsItem(1, cut);
    EXPECT_EQ(r.names, (Names{"varReference_sourceNewItem", "varReference_changed", "changed"}));
    EXPECT_EQ(action.getVarReference(), cut);
    EXPECT_EQ(copy.getVarReference(), cut);

    r.clear();
    // Unlike cutting, removing announces just the removal: "varReference_changed" and "changed" do
    // not follow, although the reference becomes null here too. A listener that waits for
    // "changed" alone misses this case.
    object.removeLocalVarsItem(1);
    EXPECT_EQ(r.names, (Names{"varReference_sourceRemovedItem"}));
    EXPECT_EQ(action.getVarReference(), nullptr);
    EXPECT_EQ(copy.getVarReference(), nullptr);
}

TEST_F(ScopeFixture, AnimationReferenceAndDoubleDeleting)
{
    Tavik::Animation* first = object.getAnimationsNewItem(0);
    Tavik::Animation* second = object.getAnimationsNewItem(1);
    second->getName()->set("run");
    (void)first;
    // Held by pointer so that the test can destroy it while the recorder is still linked and
    // alive.
    auto next = std::make_unique<Tavik::NextAnimationChangeAction>(&object);
    next->setAnimationReference(second);
    EXPECT_EQ(next->represent(), "startAnimation(run)");
    std::unique_ptr<Tavik::NextAnimationChangeActionRunner> runner(next->compile(nullptr));
    EXPECT_EQ(runner->animationIndex, 1);
    // Only the runner compiled after the move sees the new position; the animation goes from 1 to
    // 0, and the action needs no new reference.
    object.moveAnimationsItem(1, 0);
    runner.reset(next->compile(nullptr));
    EXPECT_EQ(runner->animationIndex, 0);
    Recorder r;
    r.watch(next.get());
    next.reset();
    // One destruction sends "deleting" twice, so a listener must bear hearing it again for an item
    // it has already let go.
    EXPECT_EQ(r.names, (Names{"deleting", "deleting"}));
}

TEST_F(ScopeFixture, ConditionalListsAnnounceAndRelay)
{
    Tavik::ConditionalAction conditional(&object);
    Recorder r;
    r.watch(&conditional);
    Tavik::ConditionalAction* inner = conditional.getIfActionsNewConditionalActionItem(0);
    // The change sits two levels below the watched action: in the else-list of the conditional
    // action in the if-list. It still gets the same object as parent, handed down through both.
    Tavik::VarChangeAction* change = inner->getElseActionsNewVarChangeActionItem();
    EXPECT_EQ(change->getObjectFixedReference(), &object);
    r.clear();
    // An edit deep inside arrives at the top as a change of the direct child, followed by the
    // action's own "changed". The listener learns which list was affected, not which inner field.
    change->getValue()->set("1");
    EXPECT_EQ(r.names, (Names{"ifActions_changedItem", "changed"}));
    r.clear();
    // The duplicate goes right behind its original, so the item at 0 yields a new one at 1. It is
    // a separate item, with the original left in place.
    Tavik::Action* dup = conditional.duplicateIfActionsItem(0);
    EXPECT_EQ(r.names, (Names{"ifActions_newItem", "changed"}));
    EXPECT_EQ(r.events[0].index, 1);
    EXPECT_EQ(conditional.getIfActionsItem(1), dup);
    EXPECT_NE(dup, inner);
    r.clear();
    // Ownership of the item passes to the test until the insertion below. While it is out of the
    // list its edits are not relayed, so the count of events stays at two.
    My::IPoly<Tavik::Action>* cut = conditional.cutIfActionsItem(0);
    EXPECT_EQ(r.names, (Names{"ifActions_removedItem", "changed"}));
    change->getValue()->set("2");
    EXPECT_EQ(r.names.size(), 2u);
    // Inserting puts back the very same item, not a copy, which is why inner is still valid, and
    // relaying starts again.
    conditional.insertIfActionsItem(0, cut);
    EXPECT_EQ(conditional.getIfActionsItem(0), inner);
    change->getValue()->set("3");
    EXPECT_EQ(r.names.back(), "changed");
    r.clear();
    conditional.removeIfActionsItem(0);
    EXPECT_EQ(r.names, (Names{"ifActions_removedItem", "changed"}));
}

TEST_F(ScopeFixture, ConditionalRunnerChoosesABranch)
{
    Tavik::ConditionalAction conditional(&object);
    // A condition of 0 selects the else-list: with g = 1 it gives 0 and the destroy action runs.
    // With g = 0.5 it gives -0.5, and the if-list runs although the value is negative.
    conditional.getCondition()->set("g - 1");
    conditional.getIfActionsNewVarChangeActionItem()->setVarReference(b);
    // The cast is sound because the line above has just created item 0 as a variable change.
    static_cast<Tavik::VarChangeAction*>(conditional.getIfActionsItem(0))->getValue()->set("b + 1");
    conditional.getElseActionsNewDestroyActionItem();
    std::unique_ptr<Tavik::ConditionalActionRunner> runner(conditional.compile(nullptr));
    Tavik::ObjectInstance instance;
    // The lists must be filled in the order and number of the object's own items: g, then a and b,
    // then p. The compiled actions find their values by these positions.
    instance.genericParams.add(1);
    instance.localVars.add(0);
    instance.localVars.add(5);
    instance.influencePorts.add(0);
    runner->work(&instance);
    EXPECT_TRUE(instance.destroyed);
    EXPECT_EQ(instance.localVars[1], 5);
    // The second run uses a copy of the runner, which must work without being compiled again. It
    // takes the if-branch and raises b from 5 to 6; destroyed is already true from the first run,
    // so it is not tested again.
    instance.genericParams[0] = 0.5;
    Tavik::ConditionalActionRunner copy(*runner);
    copy.work(&instance);
    EXPECT_EQ(instance.localVars[1], 6);
}

// An object with its variable, and a conditional action over it.
struct Saved
{
    // Both start as null, so destroying a Saved that nothing was loaded into does no harm.
    Tavik::Object* object = nullptr;
    Tavik::ConditionalAction* action = nullptr;
    ~Saved()
    {
        // The action goes first because it refers to the object as its parent.
        delete action;
        delete object;
    }
};

// Reads in the order of writing, object first. The action's parent is then found as an item
// already read, so it becomes the loaded object and not a second one.
template <class In> void loadPair(std::string const& data, Saved& saved)
{
    std::istringstream in(data);
    In ar(in);
    ar >> saved.object >> saved.action;
}

TEST_F(ScopeFixture, ConditionalRoundTripsWithTagsAndParents)
{
    auto* conditional = new Tavik::ConditionalAction(&object);
    std::unique_ptr<Tavik::ConditionalAction> guard(conditional);
    conditional->getCondition()->set("a");
    // The if-list gets a variable change and then a conditional action that holds another one; the
    // else-list gets a destroy action. The loaded lists must give back these kinds in the same
    // order.
    conditional->getIfActionsNewVarChangeActionItem()->setVarReference(b);
    Tavik::ConditionalAction* inner = conditional->getIfActionsNewConditionalActionItem();
    inner->getIfActionsNewConditionalActionItem()->getCondition()->set("g");
    conditional->getElseActionsNewDestroyActionItem();

    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        Tavik::Object const* o = &object;
        Tavik::ConditionalAction const* c = conditional;
        ar << o << c;
    }
    std::string const text = out.str();
    Saved loaded;
    loadPair<boost::archive::text_iarchive>(text, loaded);
    // The parent must be the loaded object at the top and inside the lists, not the fixture's
    // object from which the text was saved.
    EXPECT_EQ(loaded.action->getObjectFixedReference(), loaded.object);
    ASSERT_EQ(loaded.action->getIfActionsCount(), 2u);
    // The lists hold base pointers, so dynamic_cast shows whether the kind was restored as saved.
    auto* change = dynamic_cast<Tavik::VarChangeAction*>(loaded.action->getIfActionsItem(0));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getObjectFixedReference(), loaded.object);
    auto* nested = dynamic_cast<Tavik::ConditionalAction*>(loaded.action->getIfActionsItem(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getIfActionsCount(), 1u);
    EXPECT_NE(dynamic_cast<Tavik::DestroyAction*>(loaded.action->getElseActionsItem(0)), nullptr);

    // Saving the loaded pair in the same order must give the same text. This also covers parts
    // that the checks above do not look at, such as the variable reference and the innermost
    // condition.
    std::ostringstream again;
    {
        boost::archive::text_oarchive ar(again);
        Tavik::Object const* o = loaded.object;
        Tavik::ConditionalAction const* c = loaded.action;
        ar << o << c;
    }
    EXPECT_EQ(again.str(), text);
}

TEST_F(ScopeFixture, LoadIntoAHoldingConditionalReplacesInOrder)
{
    Tavik::ConditionalAction source(&object);
    source.getIfActionsNewDestroyActionItem();
    source.getIfActionsNewDestroyActionItem();
    std::string const text = saveTextAfterParent<Tavik::Object>(&object, source);

    // Declared before target so that it is destroyed after it: once loaded, target refers to this
    // object as its parent.
    std::unique_ptr<Tavik::Object> parent;
    Tavik::ConditionalAction target(&object);
    // One item in each list before the load shows what happens to old content: the if-list is
    // refilled with two items, the else-list ends up empty.
    target.getIfActionsNewDestroyActionItem();
    target.getElseActionsNewDestroyActionItem();
    Recorder r;
    r.watch(&target);
    loadTextAfterParent(text, parent, target);
    EXPECT_EQ(target.getObjectFixedReference(), parent.get());
    // The parts are replaced in the order condition, if-list, else-list. In a list the old items
    // are removed before new ones are added, and each step is followed by "changed".
    Names expected = {"condition_reconstructed",
                      "condition_changed",
                      "changed",
                      "ifActions_removedItem",
                      "changed",
                      "ifActions_newItem",
                      "changed",
                      "ifActions_newItem",
                      "changed",
                      "elseActions_removedItem",
                      "changed"};
    EXPECT_EQ(r.names, expected);
    // Entries 5 and 7 are the two insertions; their indexes 0 and 1 show that the new items are
    // appended in the order of the archive.
    EXPECT_EQ(r.events[5].index, 0);
    EXPECT_EQ(r.events[7].index, 1);
}

TEST_F(ScopeFixture, DamagedConditionalRecordsAreRefusedAndChangeNothing)
{
    Tavik::ConditionalAction source(&object);
    source.getIfActionsNewDestroyActionItem();
    std::string const good = saveTextAfterParent<Tavik::Object>(&object, source);
    // The record ends with the if-list "1 3 <destroy action>" and the else-list "0".
    std::size_t const ifCount = good.rfind(" 1 3 ");
    // The last match is taken, since the same characters could also occur earlier in the text.
    // Without a match the replacements below would have no valid position.
    ASSERT_NE(ifCount, std::string::npos) << good;

    struct Case
    {
        std::string name;
        std::string text;
    };
    std::string badTag = good;
    // Replaces the tag of a destroy action, 3, by one that stands for no action kind. The negative
    // count below is the other way to spoil the start of a list.
    badTag.replace(ifCount, 5, " 1 7 ");
    std::string negative = good;
    negative.replace(ifCount, 5, " -1 3 ");
    for (Case const& c : std::vector<Case>{{"tag", badTag}, {"count", negative}}) {
        std::unique_ptr<Tavik::Object> parent;
        Tavik::ConditionalAction target(&object);
        // The condition precedes the damaged list in the record, so keeping "keep" shows that
        // values already read are not applied when a later part fails.
        target.getCondition()->set("keep");
        Tavik::Action* kept = target.getElseActionsNewDestroyActionItem();
        EXPECT_THROW(loadTextAfterParent(c.text, parent, target), boost::archive::archive_exception)
            << c.name;
        EXPECT_EQ(target.getObjectFixedReference(), &object) << c.name;
        EXPECT_EQ(target.getCondition()->get(), "keep") << c.name;
        ASSERT_EQ(target.getElseActionsCount(), 1u) << c.name;
        EXPECT_EQ(target.getElseActionsItem(0), kept) << c.name;
        EXPECT_EQ(target.getIfActionsCount(), 0u) << c.name;
    }

    // An action built without an object is saved without a parent. Loading it is refused, and the
    // target keeps the parent it has.
    Tavik::ConditionalAction orphan;
    Tavik::ConditionalAction target(&object);
    EXPECT_THROW(loadTextInto(saveTextByRef(orphan), target), boost::archive::archive_exception);
    EXPECT_EQ(target.getObjectFixedReference(), &object);
}

// An object whose lists hold every item of this layer, and every action kind in
// its action lists, nested in conditional actions. The variable change and the
// animation change inside the first action name items that the object's
// record holds before and after them.
struct Behaviour
{
    // The formulas contain no blanks on purpose of the token tests: archiveTokens splits at white
    // space, so a formula such as "speed+1" stays one token that tokenAt can find.
    Behaviour()
    {
        object.getName()->set("ball");
        Tavik::GenericParam* g = object.getGenericParamsNewItem(0);
        g->getName()->set("g");
        g->getDefaultValue()->set("2*pi");
        speed = object.getLocalVarsNewItem(0);
        speed->getName()->set("speed");
        speed->getStartValue()->set("g+1");
        object.getInfluencePortsNewItem(0)->getName()->set("push");
        Tavik::Property* weight = object.getPropertiesNewItem(0);
        weight->getName()->set("weight");
        weight->getValue()->set("speed*push");
        walk = object.getAnimationsNewItem(0);
        walk->getName()->set("walk");

        Tavik::ConditionalAction* outer = object.getBeforeEachStepActionsNewConditionalActionItem();
        outer->getCondition()->set("speed-1");
        Tavik::VarChangeAction* change = outer->getIfActionsNewVarChangeActionItem();
        change->setVarReference(speed);
        change->getValue()->set("speed+1");
        Tavik::ConditionalAction* inner = outer->getIfActionsNewConditionalActionItem();
        inner->getCondition()->set("g-2");
        inner->getIfActionsNewDestroyActionItem();
        outer->getElseActionsNewNextAnimationChangeActionItem()->setAnimationReference(walk);
        object.getBeforeEachStepActionsNewVarChangeActionItem()->setVarReference(speed);
        object.getAfterEachStepActionsNewNextAnimationChangeActionItem()->setAnimationReference(walk);
        object.getAfterEachStepActionsNewDestroyActionItem();
    }

    Tavik::Object object;
    // Both point into object's lists. After a load in place they may no longer match the lists, so
    // expectBehaviourOf fetches the items from the object it is given.
    Tavik::LocalVar* speed;
    Tavik::Animation* walk;
};

// Records a failure and returns null for another kind. The callers test the result once more and
// stop there, because ASSERT macros work only in functions that return void, which this one does
// not.
template <class T> T* as(Tavik::Action* action)
{
    T* kind = dynamic_cast<T*>(action);
    EXPECT_NE(kind, nullptr);
    return kind;
}

// Everything loaded refers to the loaded object and its own items.
void expectBehaviourOf(Tavik::Object& o)
{
    // A failed ASSERT leaves just this function, not the test that called it. The counts are
    // asserted before items are fetched by index.
    ASSERT_EQ(o.getLocalVarsCount(), 1u);
    ASSERT_EQ(o.getAnimationsCount(), 1u);
    Tavik::LocalVar* speed = o.getLocalVarsItem(0);
    Tavik::Animation* walk = o.getAnimationsItem(0);
    EXPECT_EQ(o.getGenericParamsItem(0)->getDefaultValue()->get(), "2*pi");
    EXPECT_EQ(speed->getObjectFixedReference(), &o);
    EXPECT_EQ(speed->represent(), "speed (start: g+1)");
    EXPECT_EQ(o.getPropertiesItem(0)->getObjectFixedReference(), &o);
    EXPECT_EQ(o.getPropertiesItem(0)->represent(), "weight = speed*push");
    EXPECT_EQ(o.getInfluencePortsItem(0)->represent(), "push");

    ASSERT_EQ(o.getBeforeEachStepActionsCount(), 2u);
    auto* outer = as<Tavik::ConditionalAction>(o.getBeforeEachStepActionsItem(0));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->getObjectFixedReference(), &o);
    EXPECT_EQ(outer->represent(), "if(speed-1) ...");
    ASSERT_EQ(outer->getIfActionsCount(), 2u);
    ASSERT_EQ(outer->getElseActionsCount(), 1u);
    auto* change = as<Tavik::VarChangeAction>(outer->getIfActionsItem(0));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getObjectFixedReference(), &o);
    // Compares addresses, not names: the reference must lead to the variable in the loaded
    // object's own list.
    EXPECT_EQ(change->getVarReference(), speed);
    EXPECT_EQ(change->represent(), "speed = speed+1");
    auto* inner = as<Tavik::ConditionalAction>(outer->getIfActionsItem(1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getObjectFixedReference(), &o);
    EXPECT_EQ(inner->represent(), "if(g-2) ...");
    ASSERT_EQ(inner->getIfActionsCount(), 1u);
    auto* destroy = as<Tavik::DestroyAction>(inner->getIfActionsItem(0));
    ASSERT_NE(destroy, nullptr);
    EXPECT_EQ(destroy->getObjectFixedReference(), &o);
    auto* next = as<Tavik::NextAnimationChangeAction>(outer->getElseActionsItem(0));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getObjectFixedReference(), &o);
    EXPECT_EQ(next->getAnimationReference(), walk);
    auto* plain = as<Tavik::VarChangeAction>(o.getBeforeEachStepActionsItem(1));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getVarReference(), speed);
    ASSERT_EQ(o.getAfterEachStepActionsCount(), 2u);
    auto* back = as<Tavik::NextAnimationChangeAction>(o.getAfterEachStepActionsItem(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getAnimationReference(), walk);
    EXPECT_NE(as<Tavik::DestroyAction>(o.getAfterEachStepActionsItem(1)), nullptr);
}

// Gives the position of the first match, or tokens.size() when there is none. Callers therefore
// compare the result with the size before they index from it.
std::size_t tokenAt(std::vector<std::string> const& tokens, std::string const& anchor)
{
    return static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), anchor) - tokens.begin());
}

TEST(BehaviourRecords, ObjectArchivesSaveLoadAndSaveAgainIdentically)
{
    Behaviour source;
    std::string const text = saveText(&source.object);

    std::unique_ptr<Tavik::Object> loaded(loadText<Tavik::Object>(text));
    expectBehaviourOf(*loaded);
    EXPECT_EQ(saveText(loaded.get()), text);

    // The binary archive must repeat itself byte for byte, and an object loaded from it must also
    // give the same text as the original. The two formats thus keep the same content.
    std::string const bytes = saveBinary(&source.object);
    std::unique_ptr<Tavik::Object> binary(loadBinary<Tavik::Object>(bytes));
    expectBehaviourOf(*binary);
    EXPECT_EQ(saveBinary(binary.get()), bytes);
    EXPECT_EQ(saveText(binary.get()), text);

    // In place, over items of the same kinds.
    Behaviour target;
    // An archive written from a reference is read into a reference; one written through a pointer
    // has a different layout. The final comparison saves through a pointer because text was made
    // that way.
    loadTextInto(saveTextByRef(source.object), target.object);
    expectBehaviourOf(target.object);
    EXPECT_EQ(saveText(&target.object), text);
}

TEST(BehaviourRecords, KindTagsDependOnTheList)
{
    Behaviour source;
    std::vector<std::string> const t = archiveTokens(saveText(&source.object));
    // The object's list: its count follows the last display expression.
    std::size_t const list = tokenAt(t, "shapeSoundVolume");
    ASSERT_LT(list + 2, t.size());
    EXPECT_EQ(t[list + 1], "2");
    // The same kind has different tags in different lists: a conditional action is 2 here but 0
    // inside a branch, where 2 means an animation change. A tag can be read only with its list in
    // mind.
    EXPECT_EQ(t[list + 2], "2") << "conditional action in an object's list";
    // A branch's count and first tag follow its condition.
    std::size_t const outer = tokenAt(t, "speed-1");
    ASSERT_LT(outer + 2, t.size());
    EXPECT_EQ(t[outer + 1], "2");
    EXPECT_EQ(t[outer + 2], "1") << "variable change in a branch";
    std::size_t const inner = tokenAt(t, "g-2");
    // Counted from "g-2": count at +1, tag at +2, the destroy action's six tokens at +3 to +8, the
    // inner else count at +9, then the outer else count and its first tag at +10 and +11.
    ASSERT_LT(inner + 11, t.size());
    EXPECT_EQ(t[inner + 1], "1");
    EXPECT_EQ(t[inner + 2], "3") << "destroy action in a branch";
    // The destroy action's record (class, tracking, version, object, parent),
    // the inner else count, then the outer else list.
    EXPECT_EQ(t[inner + 9], "0");
    EXPECT_EQ(t[inner + 10], "1");
    EXPECT_EQ(t[inner + 11], "2") << "animation change in a branch";
    // The conditional action inside a branch has the tag 0: the token before
    // its record's class is the tag, after the variable change's record.
    std::size_t const value = tokenAt(t, "speed+1");
    ASSERT_LT(value + 1, t.size());
    EXPECT_EQ(t[value + 1], "0") << "conditional action in a branch";
}

// A file cut short anywhere is refused with an archive error; an object loaded
// in place stays as it was, and nothing built for the failed load is left
// behind (the leak checker watches).
TEST(BehaviourRecords, EveryCutIsRefused)
{
    Behaviour source;
    // The two ways of saving give different layouts, so both are cut: one for loading a new
    // object, one for loading into an existing one.
    std::vector<std::string> const pointerTokens = archiveTokens(saveText(&source.object));
    std::vector<std::string> const placeTokens = archiveTokens(saveTextByRef(source.object));
    Behaviour target;
    std::string const before = saveTextByRef(target.object);
    // The archive header takes up the first three tokens, so starting at 3 keeps it whole and puts
    // the cuts into the record itself. The full count is left out, since that text is complete and
    // loads.
    for (std::size_t count = 3; count < pointerTokens.size(); ++count) {
        // Stays null when the load throws, as expected. If a cut were accepted, the delete below
        // would free the object, so that a failed check does not leak as well.
        Tavik::Object* loaded = nullptr;
        EXPECT_THROW(loaded = loadText<Tavik::Object>(firstTokens(pointerTokens, count)),
                     boost::archive::archive_exception)
            << "cut after " << count << " tokens";
        delete loaded;
    }
    for (std::size_t count = 3; count < placeTokens.size(); ++count) {
        EXPECT_THROW(loadTextInto(firstTokens(placeTokens, count), target.object),
                     boost::archive::archive_exception)
            << "cut after " << count << " tokens";
    }
    // The same target went through all the failed loads, so one comparison at the end covers them
    // together.
    EXPECT_EQ(saveTextByRef(target.object), before);
    expectBehaviourOf(target.object);
}

// Replaces the tokens [from, from + count) by one token.
std::string withTokens(std::vector<std::string> tokens, std::size_t from, std::size_t count,
                       std::string const& token)
{
    // The caller's tokens stay as they are, since the vector is passed by value. The range must
    // lie within the tokens: with from 11 and count 3, tokens 11 to 13 go and the new one takes
    // place 11.
    tokens.erase(tokens.begin() + static_cast<long>(from), tokens.begin() + static_cast<long>(from + count));
    tokens.insert(tokens.begin() + static_cast<long>(from), token);
    return firstTokens(tokens, tokens.size());
}

// A damaged archive can name one tracked item in two owning places, or an
// action inside its own list. Each is refused; nothing is freed twice.
TEST(BehaviourRecords, TrackedItemsAreOwnedOnce)
{
    Tavik::Object object;
    Tavik::ConditionalAction twoDestroys(&object);
    twoDestroys.getCondition()->set("twice");
    twoDestroys.getIfActionsNewDestroyActionItem();
    twoDestroys.getIfActionsNewDestroyActionItem();
    Tavik::ConditionalAction nested(&object);
    nested.getCondition()->set("outer");
    nested.getIfActionsNewConditionalActionItem()->getCondition()->set("inner");

    // Condition, if count 2, tag 3, the first destroy action (class, tracking,
    // version, object id, parent class, parent id), tag 3, the second one
    // (class, object id, parent); the second becomes a reference to the first.
    std::vector<std::string> t = archiveTokens(saveTextAfterParent<Tavik::Object>(&object, twoDestroys));
    std::size_t at = tokenAt(t, "twice");
    ASSERT_LT(at + 12, t.size());
    ASSERT_EQ(t[at + 2], "3");
    ASSERT_EQ(t[at + 9], "3");
    // Token at + 6 is the first destroy action's object id. The second one's id and two parent
    // tokens, at + 11 to at + 13, give way to that id, because a repeated id stands alone with no
    // content after it.
    std::string const sharedAction = withTokens(t, at + 11, 3, t[at + 6]);

    // The outer action's object id comes before its base record, its parent
    // and its condition's class, id and length; the inner conditional action
    // (object id, parent, condition, two counts) becomes a reference to it.
    t = archiveTokens(saveTextAfterParent<Tavik::Object>(&object, nested));
    at = tokenAt(t, "outer");
    ASSERT_LT(at + 12, t.size());
    ASSERT_EQ(t[at + 2], "0");
    ASSERT_EQ(t[at + 10], "inner");
    // The inner record runs from its object id at + 4 to its second count at + 12, nine tokens in
    // all. The outer action's id, at - 8, replaces them, so the outer action would hold itself.
    std::string const selfOwned = withTokens(t, at + 4, 9, t[at - 8]);

    for (auto const& c : {std::make_pair("shared action", sharedAction), std::make_pair("self", selfOwned)}) {
        std::unique_ptr<Tavik::Object> parent;
        Tavik::ConditionalAction target(&object);
        target.getCondition()->set("kept");
        EXPECT_THROW(loadTextAfterParent(c.second, parent, target), boost::archive::archive_exception)
            << c.first;
        EXPECT_EQ(target.getCondition()->get(), "kept") << c.first;
        EXPECT_EQ(target.getIfActionsCount(), 0u) << c.first;
    }

    // Two local variables; the second one's name becomes the first one's.
    Tavik::LocalVar first(&object);
    first.getName()->set("first");
    Tavik::LocalVar second(&object);
    second.getName()->set("second");
    // Both variables follow their parent in one archive, so their names are tracked together and
    // the second can be made to refer to the first.
    std::ostringstream out;
    {
        boost::archive::text_oarchive ar(out);
        Tavik::Object const* o = &object;
        ar << o << first << second;
    }
    t = archiveTokens(out.str());
    std::size_t const firstName = tokenAt(t, "first");
    std::size_t const secondName = tokenAt(t, "second");
    ASSERT_LT(secondName, t.size());
    // A name is stored as object id, length and text, so the id is two tokens before the text. The
    // second name's three tokens are replaced by the first name's id.
    std::string const sharedName = withTokens(t, secondName - 2, 3, t[firstName - 2]);
    std::istringstream in(sharedName);
    boost::archive::text_iarchive ar(in);
    Tavik::Object* read = nullptr;
    ar >> read;
    // The object must be taken from the archive before parent owns it: the read of b fails on
    // purpose, and the archive would otherwise free the object as well.
    claimRoot(ar, read);
    std::unique_ptr<Tavik::Object> parent(read);
    Tavik::LocalVar a;
    Tavik::LocalVar b;
    ar >> a;
    // The first variable loads normally and now owns the name. The second is refused because it
    // claims the same one, and it keeps the placeholder it was built with.
    EXPECT_EQ(a.getName()->get(), "first");
    EXPECT_THROW(ar >> b, boost::archive::archive_exception);
    EXPECT_EQ(b.getName()->get(), "<unnamed>");
}

} // namespace
