#include "ModelTestSupport.h"

#include "model/Animation.h"
#include "model/ConditionalAction.h"
#include "model/DestroyAction.h"
#include "model/GenericParam.h"
#include "model/InfluencePort.h"
#include "model/LocalVar.h"
#include "model/NextAnimationChangeAction.h"
#include "model/Object.h"
#include "model/Property.h"
#include "model/VarChangeAction.h"
#include "runtime/ConditionalActionRunner.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/PropertyRunner.h"
#include "runtime/VarChangeActionRunner.h"

#include "foundation/Exception.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace TavikTest;

namespace {

std::string checkMessage(std::function<void()> const& f)
{
    try {
        f();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

Names toNames(My::List<std::string> const& l)
{
    Names n;
    for (unsigned int i = 0; i < l.getSize(); ++i)
        n.push_back(l[i]);
    return n;
}

Names const shapes = {"shapeX",        "shapeY",       "shapeXScale",     "shapeYScale",
                      "shapeRotation", "shapeOpacity", "shapeSoundVolume"};

Names with(Names a, Names const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// g; a, b; p: the object of the scope examples.
struct ScopeFixture : ::testing::Test
{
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
    Tavik::LocalVar* a;
    Tavik::LocalVar* b;
};

TEST_F(ScopeFixture, ScopesInOrder)
{
    EXPECT_EQ(toNames(a->getStartValuePossibleVarNames()), with(shapes, {"g"}));
    Tavik::Property property(&object);
    EXPECT_EQ(toNames(property.getValuePossibleVarNames()), with(shapes, {"g", "a", "b", "p"}));
    Tavik::VarChangeAction action(&object);
    EXPECT_EQ(toNames(action.getValuePossibleVarNames()), with(shapes, {"g", "a", "b", "p"}));
    Tavik::ConditionalAction conditional(&object);
    EXPECT_EQ(toNames(conditional.getConditionPossibleVarNames()), with(shapes, {"g", "a", "b", "p"}));
}

TEST_F(ScopeFixture, DISABLED_ChecksWithPaths)
{
    Tavik::LocalVar fresh(&object);
    EXPECT_EQ(checkMessage([&] { fresh.check(); }), "<name>::Invalid value '<unnamed>'!");
    EXPECT_EQ(checkMessage([&] { a->check(); }), "");
    a->getStartValue()->set("b");
    EXPECT_EQ(checkMessage([&] { a->check(); }), "<startValue>::Undefined var: 'b'!");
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
    action.getValue()->set("zzz");
    EXPECT_EQ(checkMessage([&] { action.check(); }), "<value>::Undefined var: 'zzz'!");

    Tavik::ConditionalAction conditional(&object);
    EXPECT_EQ(checkMessage([&] { conditional.check(); }), "");
    EXPECT_EQ(conditional.represent(), "if(0) ...");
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
    Tavik::Object other;
    Tavik::LocalVar target(&other);
    Recorder r;
    r.watch(&target);
    target = *b;
    EXPECT_EQ(r.names, (Names{"name_changed", "changed", "name_reconstructed", "name_changed", "changed",
                              "startValue_reconstructed", "startValue_changed", "changed"}));
    EXPECT_EQ(target.getObjectFixedReference(), &object);
    Tavik::LocalVar copy(target);
    EXPECT_EQ(r.names.size(), 8u);
    EXPECT_FALSE(copy.isLinkedTo(&r));
}

TEST_F(ScopeFixture, DISABLED_VariableRunnersBindByPosition)
{
    a->getStartValue()->set("shapeX + 10 * g");
    std::unique_ptr<Tavik::LocalVarRunner> lr(a->compile(nullptr));
    My::List<double> gp;
    gp.add(2);
    double v = 0;
    lr->work(1, 0, 0, 0, 0, 0, 0, &gp, &v);
    EXPECT_EQ(v, 21);
    Tavik::Property property(&object);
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
    action.setVarReference(b);
    action.setVarReference(b);
    EXPECT_EQ(r.names, (Names{"varReference_changed", "changed", "varReference_changed", "changed"}));
    EXPECT_EQ(action.represent(), "b = 0");
    std::unique_ptr<Tavik::VarChangeActionRunner> runner(action.compile(nullptr));
    EXPECT_EQ(runner->varIndex, 1);

    r.clear();
    b->getName()->set("bb");
    EXPECT_EQ(r.names, (Names{"varReference_sourceChangedItem", "varReference_objectChanged"}));
    EXPECT_EQ(r.events[0].index, 1);

    r.clear();
    object.moveLocalVarsItem(1, 0);
    EXPECT_EQ(r.names, (Names{"varReference_sourceMovedItem"}));
    EXPECT_EQ(r.events[0].index, 1);
    EXPECT_EQ(r.events[0].toIndex, 0);
    runner.reset(action.compile(nullptr));
    EXPECT_EQ(runner->varIndex, 0);

    r.clear();
    Tavik::LocalVar* cut = object.cutLocalVarsItem(0);
    EXPECT_EQ(r.names, (Names{"varReference_sourceRemovedItem", "varReference_changed", "changed"}));
    EXPECT_EQ(action.getVarReference(), nullptr);
    EXPECT_EQ(checkMessage([&] { action.check(); }), "<varReference>::Undefined value is not allowed!");
    r.clear();
    cut->getName()->set("stale");
    EXPECT_TRUE(r.names.empty());
    Tavik::VarChangeAction copy(action);
    EXPECT_EQ(copy.getVarReference(), nullptr);
    object.insertLocalVarsItem(1, cut);
    EXPECT_EQ(r.names, (Names{"varReference_sourceNewItem", "varReference_changed", "changed"}));
    EXPECT_EQ(action.getVarReference(), cut);
    EXPECT_EQ(copy.getVarReference(), cut);

    r.clear();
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
    auto next = std::make_unique<Tavik::NextAnimationChangeAction>(&object);
    next->setAnimationReference(second);
    EXPECT_EQ(next->represent(), "startAnimation(run)");
    std::unique_ptr<Tavik::NextAnimationChangeActionRunner> runner(next->compile(nullptr));
    EXPECT_EQ(runner->animationIndex, 1);
    object.moveAnimationsItem(1, 0);
    runner.reset(next->compile(nullptr));
    EXPECT_EQ(runner->animationIndex, 0);
    Recorder r;
    r.watch(next.get());
    next.reset();
    EXPECT_EQ(r.names, (Names{"deleting", "deleting"}));
}

TEST_F(ScopeFixture, ConditionalListsAnnounceAndRelay)
{
    Tavik::ConditionalAction conditional(&object);
    Recorder r;
    r.watch(&conditional);
    Tavik::ConditionalAction* inner = conditional.getIfActionsNewConditionalActionItem(0);
    Tavik::VarChangeAction* change = inner->getElseActionsNewVarChangeActionItem();
    EXPECT_EQ(change->getObjectFixedReference(), &object);
    r.clear();
    change->getValue()->set("1");
    EXPECT_EQ(r.names, (Names{"ifActions_changedItem", "changed"}));
    r.clear();
    Tavik::Action* dup = conditional.duplicateIfActionsItem(0);
    EXPECT_EQ(r.names, (Names{"ifActions_newItem", "changed"}));
    EXPECT_EQ(r.events[0].index, 1);
    EXPECT_EQ(conditional.getIfActionsItem(1), dup);
    EXPECT_NE(dup, inner);
    r.clear();
    My::IPoly<Tavik::Action>* cut = conditional.cutIfActionsItem(0);
    EXPECT_EQ(r.names, (Names{"ifActions_removedItem", "changed"}));
    change->getValue()->set("2");
    EXPECT_EQ(r.names.size(), 2u);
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
    conditional.getCondition()->set("g - 1");
    conditional.getIfActionsNewVarChangeActionItem()->setVarReference(b);
    static_cast<Tavik::VarChangeAction*>(conditional.getIfActionsItem(0))->getValue()->set("b + 1");
    conditional.getElseActionsNewDestroyActionItem();
    std::unique_ptr<Tavik::ConditionalActionRunner> runner(conditional.compile(nullptr));
    Tavik::ObjectInstance instance;
    instance.genericParams.add(1);
    instance.localVars.add(0);
    instance.localVars.add(5);
    instance.influencePorts.add(0);
    runner->work(&instance);
    EXPECT_TRUE(instance.destroyed);
    EXPECT_EQ(instance.localVars[1], 5);
    instance.genericParams[0] = 0.5;
    Tavik::ConditionalActionRunner copy(*runner);
    copy.work(&instance);
    EXPECT_EQ(instance.localVars[1], 6);
}

// An object with its variable, and a conditional action over it.
struct Saved
{
    Tavik::Object* object = nullptr;
    Tavik::ConditionalAction* action = nullptr;
    ~Saved()
    {
        delete action;
        delete object;
    }
};

template <class In> void loadPair(std::string const& data, Saved& saved)
{
    std::istringstream in(data);
    In ar(in);
    ar >> saved.object >> saved.action;
}

TEST_F(ScopeFixture, DISABLED_ConditionalRoundTripsWithTagsAndParents)
{
    auto* conditional = new Tavik::ConditionalAction(&object);
    std::unique_ptr<Tavik::ConditionalAction> guard(conditional);
    conditional->getCondition()->set("a");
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
    EXPECT_EQ(loaded.action->getObjectFixedReference(), loaded.object);
    ASSERT_EQ(loaded.action->getIfActionsCount(), 2u);
    auto* change = dynamic_cast<Tavik::VarChangeAction*>(loaded.action->getIfActionsItem(0));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getObjectFixedReference(), loaded.object);
    auto* nested = dynamic_cast<Tavik::ConditionalAction*>(loaded.action->getIfActionsItem(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getIfActionsCount(), 1u);
    EXPECT_NE(dynamic_cast<Tavik::DestroyAction*>(loaded.action->getElseActionsItem(0)), nullptr);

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
    std::string const text = saveTextByRef(source);

    Tavik::ConditionalAction target(&object);
    target.getIfActionsNewDestroyActionItem();
    target.getElseActionsNewDestroyActionItem();
    Recorder r;
    r.watch(&target);
    loadTextInto(text, target);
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
    EXPECT_EQ(r.events[5].index, 0);
    EXPECT_EQ(r.events[7].index, 1);
}

TEST_F(ScopeFixture, DamagedConditionalRecordsAreRefusedAndChangeNothing)
{
    Tavik::ConditionalAction source(&object);
    source.getIfActionsNewDestroyActionItem();
    std::string const good = saveTextByRef(source);
    // The record ends with the if-list "1 3 <destroy action>" and the else-list "0".
    std::size_t const ifCount = good.rfind(" 1 3 ");
    ASSERT_NE(ifCount, std::string::npos) << good;

    struct Case
    {
        std::string name;
        std::string text;
    };
    std::string badTag = good;
    badTag.replace(ifCount, 5, " 1 7 ");
    std::string negative = good;
    negative.replace(ifCount, 5, " -1 3 ");
    for (Case const& c : std::vector<Case>{{"tag", badTag}, {"count", negative}}) {
        Tavik::ConditionalAction target(&object);
        target.getCondition()->set("keep");
        Tavik::Action* kept = target.getElseActionsNewDestroyActionItem();
        EXPECT_THROW(loadTextInto(c.text, target), boost::archive::archive_exception) << c.name;
        EXPECT_EQ(target.getCondition()->get(), "keep") << c.name;
        ASSERT_EQ(target.getElseActionsCount(), 1u) << c.name;
        EXPECT_EQ(target.getElseActionsItem(0), kept) << c.name;
        EXPECT_EQ(target.getIfActionsCount(), 0u) << c.name;
    }

    Tavik::ConditionalAction orphan;
    Tavik::ConditionalAction target(&object);
    EXPECT_THROW(loadTextInto(saveTextByRef(orphan), target), boost::archive::archive_exception);
    EXPECT_EQ(target.getObjectFixedReference(), &object);
}

} // namespace
