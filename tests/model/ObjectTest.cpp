// The object class: lists, icon references, check, compilation, object files
// and copies.
#include "ModelTestSupport.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/archive/TextInputArchive.h"
#include "model/core/VarExpr.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/AnimationStepCollisionMasksWrapper.h"
#include "model/media/CollisionLayer.h"
#include "model/media/CollisionMask.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "model/object/Property.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"
#include "runtime/ActionRunner.h"
#include "runtime/DestroyActionRunner.h"
#include "runtime/ObjectRunner.h"
#include "runtime/VarChangeActionRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <boost/serialization/tracking.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <memory>

using TavikTest::checkMessage;
using TavikTest::Names;
using TavikTest::Recorder;

namespace {

// The default texts of the seven display expressions, in the order in which Defaults lists the
// getters. The same order holds for the possible variable names, so index 6 is shapeSoundVolume in
// both places.
std::string const shapes[] = {"shapeX",        "shapeY",       "shapeXScale",     "shapeYScale",
                              "shapeRotation", "shapeOpacity", "shapeSoundVolume"};

// An object with every list filled, an icon, and actions that name its
// variable and its animations.
struct Rich
{
    // Items are created before whatever refers to them: the layer before the masks, the images and
    // the sound before the steps, the animations before the actions that name them. Positions
    // matter as much as names, since expectOwnReferences and several tests look items up by index.
    Rich()
    {
        object.getName()->set("ball");
        object.getGenericParamsNewItem()->getName()->set("g");
        speed = object.getLocalVarsNewItem();
        speed->getName()->set("speed");
        object.getInfluencePortsNewItem()->getName()->set("push");
        hull = object.getCollisionLayersNewItem();
        hull->getName()->set("hull");
        Tavik::Property* weight = object.getPropertiesNewItem();
        weight->getName()->set("weight");
        weight->getValue()->set("speed * 2");
        object.getDisplayX()->set("shapeX + speed");
        for (char const* name : {"a", "b", "c"}) {
            Tavik::Image* image = object.getImagesNewItem();
            image->getName()->set(name);
            image->renew(2, 1);
        }
        // The first new image, a, has already become the icon by default. Choosing c at index 2
        // lets a test tell a preserved icon from one that merely fell back to the default.
        object.setIconImageReference(object.getImagesItem(2));
        Tavik::Sound* bang = object.getSoundsNewItem();
        bang->getName()->set("bang");
        bang->readSamples(My::Blob("\x01\x02", 2), 1, 8000, 1);

        walk = object.getAnimationsNewItem();
        walk->getName()->set("walk");
        Tavik::AnimationStep* first = walk->getAnimationStepsNewItem();
        first->setImageReference(object.getImagesItem(1));
        first->setSoundReference(bang);
        My::CollisionMask pixels;
        pixels.set(0, 0, true);
        // The mask is 2 by 1 like the images, with the pixel at (0, 0) set. That pixel lets
        // expectOwnReferences recognise this mask after a load or a copy, where an empty one would
        // prove nothing.
        first->getCollisionMasks()->getCollisionLayerCollisionMaskMappingValue(hull)->set(pixels, 2, 1);
        Tavik::AnimationStep* second = walk->getAnimationStepsNewItem();
        // The two steps show the images in reverse, step 0 image 1 and step 1 image 0, so that an
        // image index mixed up with a step index shows.
        second->setImageReference(object.getImagesItem(0));
        // Replaces the default loop step, the first one, so that a loop step lost on the way and
        // set again by default would be noticed. It compiles to loopStepIndex 1.
        walk->setLoopStepReference(second);
        walk->getBeforeEachStepActionsNewVarChangeActionItem()->setVarReference(speed);
        walk->getAfterEachStepActionsNewDestroyActionItem();
        run = object.getAnimationsNewItem();
        run->getName()->set("run");
        run->getAnimationStepsNewItem();

        // The order of the four actions is fixed by their readers: 0 changes the animation, 1
        // changes the variable, 2 is the conditional and 3 destroys. Inserting one before them
        // would break the dynamic_casts in expectOwnReferences and in the compile test.
        object.getBeforeEachStepActionsNewNextAnimationChangeActionItem()->setAnimationReference(run);
        Tavik::VarChangeAction* change = object.getBeforeEachStepActionsNewVarChangeActionItem();
        change->setVarReference(speed);
        change->getValue()->set("speed + 1");
        object.getBeforeEachStepActionsNewConditionalActionItem()->getIfActionsNewDestroyActionItem();
        object.getBeforeEachStepActionsNewDestroyActionItem();
        object.getAfterEachStepActionsNewNextAnimationChangeActionItem()->setAnimationReference(walk);
        // Every step holds a mask for every layer, as after any edit.
        for (Tavik::Animation* animation : {walk, run})
            for (unsigned int i = 0; i < animation->getAnimationStepsCount(); ++i)
                animation->getAnimationStepsItem(i)
                    ->getCollisionMasks()
                    ->getCollisionLayerCollisionMaskMappingValue(hull);
    }

    Tavik::Object object;
    // These pointers are shortcuts to items that the object owns. They dangle as soon as a test
    // removes the item or loads a file into the object.
    Tavik::LocalVar* speed;
    Tavik::CollisionLayer* hull;
    Tavik::Animation* walk;
    Tavik::Animation* run;
};

// Checks that everything inside the object refers to the object itself.
void expectOwnReferences(Tavik::Object& object)
{
    // A failed ASSERT leaves just this helper, not the calling test, but it keeps the index
    // accesses below from running on lists of the wrong size.
    ASSERT_EQ(object.getImagesCount(), 3u);
    EXPECT_EQ(object.getIconImageReference(), object.getImagesItem(2));
    EXPECT_EQ(object.getLocalVarsItem(0u)->getObjectFixedReference(), &object);
    EXPECT_EQ(object.getPropertiesItem(0u)->getObjectFixedReference(), &object);
    ASSERT_EQ(object.getAnimationsCount(), 2u);
    Tavik::Animation* walk = object.getAnimationsItem(0u);
    Tavik::Animation* run = object.getAnimationsItem(1u);
    EXPECT_EQ(walk->getObjectFixedReference(), &object);
    ASSERT_EQ(walk->getAnimationStepsCount(), 2u);
    Tavik::AnimationStep* first = walk->getAnimationStepsItem(0);
    EXPECT_EQ(first->getAnimationFixedReference(), walk);
    // Addresses are compared rather than names. A copy whose step still pointed at the source's
    // image would show the same name, and only the address tells the two apart.
    EXPECT_EQ(first->getImageReference(), object.getImagesItem(1));
    EXPECT_EQ(first->getSoundReference(), object.getSoundsItem(0u));
    EXPECT_EQ(walk->getLoopStepReference(), walk->getAnimationStepsItem(1));
    Tavik::CollisionMask* mask = first->getCollisionMasks()->getCollisionLayerCollisionMaskMappingValue(
        object.getCollisionLayersItem(0u));
    EXPECT_TRUE(mask->get().isSet(0, 0));
    // The mask must lead back to the masks of its own step, which shows that the mapping was
    // rebuilt inside this object and not shared with the source.
    EXPECT_EQ(mask->getAnimationStepCollisionMasksWrapperFixedReference(), first->getCollisionMasks());
    auto* next = dynamic_cast<Tavik::NextAnimationChangeAction*>(object.getBeforeEachStepActionsItem(0));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getAnimationReference(), run);
    EXPECT_EQ(next->getObjectFixedReference(), &object);
    auto* change = dynamic_cast<Tavik::VarChangeAction*>(object.getBeforeEachStepActionsItem(1));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getVarReference(), object.getLocalVarsItem(0u));
    auto* back = dynamic_cast<Tavik::NextAnimationChangeAction*>(object.getAfterEachStepActionsItem(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getAnimationReference(), walk);
    auto* inner = dynamic_cast<Tavik::VarChangeAction*>(walk->getBeforeEachStepActionsItem(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getVarReference(), object.getLocalVarsItem(0u));
}

} // namespace

TEST(Object, Defaults)
{
    Tavik::Object object;
    EXPECT_EQ(object.represent(), "<unnamed>");
    EXPECT_EQ(object.getIconImageReference(), nullptr);
    EXPECT_EQ(object.getIconSoundReference(), nullptr);
    // The counts are unsigned, so their sum is zero when each of the ten lists is empty.
    EXPECT_EQ(object.getGenericParamsCount() + object.getLocalVarsCount() + object.getInfluencePortsCount() +
                  object.getCollisionLayersCount() + object.getPropertiesCount() +
                  object.getAnimationsCount() + object.getImagesCount() + object.getSoundsCount() +
                  object.getBeforeEachStepActionsCount() + object.getAfterEachStepActionsCount(),
              0u);
    // This array has to stay parallel to shapes, because the loop compares the two by index.
    Tavik::VarExpr const* expressions[] = {object.getDisplayX(),        object.getDisplayY(),
                                           object.getDisplayXScale(),   object.getDisplayYScale(),
                                           object.getDisplayRotation(), object.getDisplayOpacity(),
                                           object.getSoundVolume()};
    for (unsigned int i = 0; i < 7; ++i)
        EXPECT_EQ(expressions[i]->get(), shapes[i]);
    // The two built-in layers are separate members and not entries of the collision layer list,
    // whose count was just found to be zero.
    EXPECT_EQ(object.imageBoxCollisionLayer.get()->represent(), "<imageBox>");
    EXPECT_EQ(object.defaultCollisionLayer.get()->represent(), "<default>");
    My::List<std::string> names = object.getDisplayXPossibleVarNames();
    ASSERT_EQ(names.getSize(), 7u);
    EXPECT_EQ(names[6], "shapeSoundVolume");

    // The object's end is announced once, while its members still exist.
    auto* doomed = new Tavik::Object();
    // The image gives the destructor something to take down: a list item that is also the icon.
    // Neither its removal nor the loss of the icon may be announced after deleting.
    doomed->getImagesNewItem();
    Recorder r;
    r.watch(doomed);
    delete doomed;
    EXPECT_EQ(r.names, (Names{"deleting"}));
}

TEST(Object, FirstImageBecomesTheIcon)
{
    Tavik::Object object;
    Recorder r;
    r.watch(&object);
    Tavik::Image* first = object.getImagesNewItem(0);
    // The icon reference hears of the new item in its source list before the list announces it.
    // The default icon is set afterwards and brings its own pair of events, which is why changed
    // appears twice.
    EXPECT_EQ(r.names, (Names{"iconImageReference_sourceNewItem", "images_newItem", "changed",
                              "iconImageReference_changed", "changed"}));
    EXPECT_EQ(object.getIconImageReference(), first);
    object.getImagesNewItem();
    EXPECT_EQ(object.getIconImageReference(), first);

    Tavik::Object other;
    // Inserting an existing image does not choose an icon, even into an empty list. The default
    // belongs to the creation of the first image through getImagesNewItem.
    other.insertImagesItem(0, new Tavik::Image());
    EXPECT_EQ(other.getIconImageReference(), nullptr);
    other.getImagesNewItem();
    // An icon cleared on purpose stays cleared: the image created next joins a list that already
    // has items and is not taken as the default. In the compiled runner a missing icon is index
    // -1.
    other.setIconImageReference(nullptr);
    other.getImagesNewItem();
    EXPECT_EQ(other.getIconImageReference(), nullptr);
    EXPECT_EQ(std::unique_ptr<Tavik::ObjectRunner>(other.compile())->iconImageIndex, -1);

    // Sounds follow the same rule as images: the first one created becomes the icon sound.
    Tavik::Sound* bang = object.getSoundsNewItem();
    EXPECT_EQ(object.getIconSoundReference(), bang);
}

TEST(Object, ListFamily)
{
    Tavik::Object object;
    // The names are chosen for the duplicates below. The variables are speed, speed_2 and x, while
    // x_2 is taken in another list, the generic parameters.
    Tavik::LocalVar* speed = object.getLocalVarsNewItem();
    speed->getName()->set("speed");
    object.getLocalVarsNewItem()->getName()->set("speed_2");
    object.getGenericParamsNewItem()->getName()->set("x_2");
    Tavik::LocalVar* x = object.getLocalVarsNewItem();
    x->getName()->set("x");
    Recorder r;
    r.watch(&object);
    // A duplicate goes directly behind its original and takes the first free number. Here speed_2
    // is in use, so the copy is speed_3 at index 1 and the list reads speed, speed_3, speed_2, x.
    Tavik::LocalVar* copy = object.duplicateLocalVarsItem(0);
    EXPECT_EQ(copy->getName()->get(), "speed_3");
    EXPECT_EQ(object.getLocalVarsItem(1), copy);
    EXPECT_EQ(copy->getObjectFixedReference(), &object);
    EXPECT_EQ(r.names, (Names{"localVars_newItem", "changed"}));
    EXPECT_EQ(r.events[0].index, 1);
    // Index 2 now holds speed_2. Its suffix is treated as part of the name, so the copy is
    // speed_2_2 and not the next free number after speed.
    EXPECT_EQ(object.duplicateLocalVarsItem(2)->getName()->get(), "speed_2_2");
    // Index 4 is x after the two insertions. The generic parameter x_2 does not block the name,
    // because free names are looked for in the item's own list; a clash across lists is left to
    // check.
    EXPECT_EQ(object.duplicateLocalVarsItem(4)->getName()->get(), "x_2");
    // The comma expression creates the sound before the duplicate is requested and yields 0 as the
    // index. The placeholder text of an unnamed item gets a number like an ordinary name.
    EXPECT_EQ(object.duplicateSoundsItem(0 + (object.getSoundsNewItem(), 0))->getName()->get(),
              "<unnamed>_2");

    EXPECT_EQ(object.getLocalVarsItem(std::string("speed")), speed);
    EXPECT_EQ(checkMessage([&] { object.getLocalVarsItem(std::string("nope")); }),
              "'nope' not found in 'localVars'!");
    EXPECT_EQ(checkMessage([&] { object.getImagesItem(std::string("speed")); }),
              "'speed' not found in 'images'!");

    r.clear();
    // The second index is the position after the move: speed goes from 0 to 2 and the two items it
    // passes shift forward. A move is one event and not a removal followed by an insertion.
    object.moveLocalVarsItem(0, 2);
    EXPECT_EQ(r.names, (Names{"localVars_movedItem", "changed"}));
    EXPECT_EQ(object.getLocalVarsItem(2), speed);
    r.clear();
    // Cutting hands the item to the caller still alive, and inserting gives it back to the list.
    // The watcher is attached after the cut, so it hears the insertion alone.
    Tavik::LocalVar* cut = object.cutLocalVarsItem(2);
    Recorder itemWatcher;
    itemWatcher.watch(cut);
    object.insertLocalVarsItem(2, cut);
    EXPECT_EQ(r.names, (Names{"localVars_removedItem", "changed", "localVars_newItem", "changed"}));
    EXPECT_EQ(itemWatcher.names, (Names{"inserted"}));
    r.clear();
    // The object hears the renaming of an item together with the item's current index, 2, and not
    // the index at which it was created.
    speed->getName()->set("fast");
    EXPECT_EQ(r.names, (Names{"localVars_changedItem", "changed"}));
    EXPECT_EQ(r.events[0].index, 2);
    r.clear();
    // Unlike a cut, this destroys the item, so speed and cut must not be used below.
    object.removeLocalVarsItem(2);
    EXPECT_EQ(r.names, (Names{"localVars_removedItem", "changed"}));

    Tavik::Action* destroy = object.getAfterEachStepActionsNewDestroyActionItem();
    r.clear();
    // Actions have no names to renumber, so the test is satisfied with a distinct object and the
    // usual pair of events.
    Tavik::Action* twin = object.duplicateAfterEachStepActionsItem(0);
    EXPECT_NE(twin, destroy);
    EXPECT_EQ(r.names, (Names{"afterEachStepActions_newItem", "changed"}));
}

TEST(Object, IconReferencesStayConsistent)
{
    Tavik::Object object;
    Tavik::Image* a = object.getImagesNewItem();
    Tavik::Image* b = object.getImagesNewItem();
    ASSERT_EQ(object.getIconImageReference(), a);

    // Replacing the icon keeps the membership link of the former icon.
    object.setIconImageReference(b);
    Recorder r;
    r.watch(&object);
    // The image a is no longer the icon but still belongs to the source list of the reference, so
    // the reference reports sourceChangedItem. There is no objectChanged, which is kept for the
    // image it points to.
    a->getName()->set("a");
    EXPECT_EQ(r.names, (Names{"iconImageReference_sourceChangedItem", "images_changedItem", "changed"}));
    r.clear();
    // The image b is both the icon and a list member, so its renaming arrives twice at the
    // reference, first as the object itself and then as an item of the source list.
    b->getName()->set("b");
    EXPECT_EQ(r.names, (Names{"iconImageReference_objectChanged", "iconImageReference_sourceChangedItem",
                              "images_changedItem", "changed"}));

    // A cut icon reads as none and comes back with its insertion.
    r.clear();
    // The cut is announced as a removal from the source list, without an
    // iconImageReference_changed event: the choice is remembered and merely reads as null while
    // the image is outside the list.
    Tavik::Image* cut = object.cutImagesItem(1);
    EXPECT_EQ(r.names, (Names{"iconImageReference_sourceRemovedItem", "images_removedItem", "changed"}));
    EXPECT_EQ(object.getIconImageReference(), nullptr);
    r.clear();
    // The image returns at index 0 instead of 1. The reference follows the item and not the
    // position, so the same image is the icon again and compiles to index 0.
    object.insertImagesItem(0, cut);
    EXPECT_EQ(r.names, (Names{"iconImageReference_sourceNewItem", "images_newItem", "changed"}));
    EXPECT_EQ(object.getIconImageReference(), b);
    EXPECT_EQ(std::unique_ptr<Tavik::ObjectRunner>(object.compile())->iconImageIndex, 0);

    // A cut icon that dies outside the list clears the reference.
    delete object.cutImagesItem(0);
    r.clear();
    // Setting null is announced even though the icon already read as null since the cut. The call
    // also runs after the image has been destroyed, so the reference must not touch it any more.
    object.setIconImageReference(nullptr);
    EXPECT_EQ(r.names, (Names{"iconImageReference_changed", "changed"}));

    // The icon default does not take an image that is merely stored.
    Tavik::Sound* s = object.getSoundsNewItem();
    // The sound became the icon by default when it was created. Removing it destroys it, and the
    // reference has to read as null afterwards.
    object.removeSoundsItem(0);
    EXPECT_EQ(object.getIconSoundReference(), nullptr);
    (void)s;
}

TEST(Object, ChecksInTheirOrder)
{
    // One row of the table: build damages a default object and message is the complete text that
    // check must report. An empty message means that the check passes.
    struct Case
    {
        std::string what;
        std::function<void(Tavik::Object&)> build;
        std::string message;
    };
    // A default object fails on its own name, so the rows that aim at a later check call this
    // first. A row that leaves it out does so to show what happens before or at the name check.
    auto named = [](Tavik::Object& o) { o.getName()->set("ball"); };
    std::vector<Case> const cases = {
        {"default name", [](Tavik::Object&) {}, "<name>::Invalid value '<unnamed>'!"},
        {"valid", named, ""},
        {"combined rule before the name",
         [](Tavik::Object& o) {
             // The object is still unnamed here, which would be an error too. The duplicate is
             // reported instead, so the rule across the three lists runs before the name is looked
             // at.
             o.getGenericParamsNewItem()->getName()->set("size");
             o.getGenericParamsNewItem()->getName()->set("size");
         },
         "duplicate names not allowed in ['genericParams', 'localVars', 'influencePorts']: "
         "<genericParams>::['size'] and <genericParams>::['size']"},
        {"first clash in visiting order",
         [&](Tavik::Object& o) {
             // The three lists are read as one sequence: a, b, then b, then a. The second b comes
             // before the second a, so b is reported although a was entered first.
             named(o);
             o.getGenericParamsNewItem()->getName()->set("a");
             o.getGenericParamsNewItem()->getName()->set("b");
             o.getLocalVarsNewItem()->getName()->set("b");
             o.getInfluencePortsNewItem()->getName()->set("a");
         },
         "duplicate names not allowed in ['genericParams', 'localVars', 'influencePorts']: "
         "<genericParams>::['b'] and <localVars>::['b']"},
        {"stored name in the prefix",
         [&](Tavik::Object& o) {
             // The prefix quotes the name as it is stored, even when that very name is what the
             // check rejects.
             named(o);
             o.getGenericParamsNewItem()->getName()->set("1x");
         },
         "<genericParams>['1x']::<name>::Invalid value '1x'!"},
        {"layer clash before layer names",
         [&](Tavik::Object& o) {
             // Two errors compete: 1x is not a valid name and hull occurs twice. The conflict is
             // reported although the bad name stands first, so the list is compared as a whole
             // before its items are checked one by one.
             named(o);
             for (char const* n : {"1x", "hull", "hull"})
                 o.getCollisionLayersNewItem()->getName()->set(n);
         },
         "Identification conflict in <collisionLayers>: 'hull' and 'hull'!"},
        {"property before images",
         [&](Tavik::Object& o) {
             // The property has a blank value and the images share a name. The message names the
             // property, which pins the order of the two lists.
             named(o);
             Tavik::Property* p = o.getPropertiesNewItem();
             p->getName()->set("weight");
             p->getValue()->set("  ");
             o.getImagesNewItem()->getName()->set("bang");
             o.getImagesNewItem()->getName()->set("bang");
         },
         "<properties>['weight']::<value>::Empty value forbidden!"},
        {"shape names are not reserved",
         [&](Tavik::Object& o) {
             // The port is accepted under this name. The error appears later, when displayX is
             // checked against a variable list that contains shapeX twice, once as the shape value
             // and once as the port.
             named(o);
             o.getInfluencePortsNewItem()->getName()->set("shapeX");
         },
         "<displayX>::Duplicate var names forbidden: 'shapeX'!"},
        {"empty display expression",
         [&](Tavik::Object& o) {
             // An expression made of spaces counts as empty, as it does for the property value
             // above.
             named(o);
             o.getDisplayOpacity()->set(" ");
         },
         "<displayOpacity>::Empty value forbidden!"},
        {"action path",
         [&](Tavik::Object& o) {
             // The two destroy actions are valid, so the check reaches the third one. Actions
             // carry no name, and the path gives the index [2] where other lists give a quoted
             // name.
             named(o);
             o.getAfterEachStepActionsNewDestroyActionItem();
             o.getAfterEachStepActionsNewDestroyActionItem();
             o.getAfterEachStepActionsNewNextAnimationChangeActionItem();
         },
         "<afterEachStepActions>[2]::<animationReference>::Undefined value is not allowed!"},
        {"animation without steps",
         [&](Tavik::Object& o) {
             // An animation is created without steps, so this is the state directly after
             // getAnimationsNewItem and has to be completed before the object passes.
             named(o);
             o.getAnimationsNewItem()->getName()->set("walk");
         },
         "<animations>['walk']::Animation must have at least one step!"},
        {"sounds",
         [&](Tavik::Object& o) {
             // An image and a sound may share the name bang; the conflict is between the two
             // sounds. The message names that list alone, which shows that images and sounds are
             // compared separately.
             named(o);
             o.getImagesNewItem()->getName()->set("bang");
             o.getSoundsNewItem()->getName()->set("bang");
             o.getSoundsNewItem()->getName()->set("bang");
         },
         "Identification conflict in <sounds>: 'bang' and 'bang'!"},
        {"case matters",
         [&](Tavik::Object& o) {
             named(o);
             o.getLocalVarsNewItem()->getName()->set("Size");
             o.getLocalVarsNewItem()->getName()->set("size");
         },
         ""},
    };
    // Each row gets its own object, so the damage of one row cannot reach the next.
    for (Case const& c : cases) {
        Tavik::Object object;
        c.build(object);
        EXPECT_EQ(checkMessage([&] { object.check(); }), c.message) << c.what;
    }
    // The other tests rely on this fixture being valid with its lists filled, so that is checked
    // here along with the failing cases.
    Rich rich;
    EXPECT_EQ(checkMessage([&] { rich.object.check(); }), "");
}

TEST(Object, CompilesInOrderAndAnnouncesNothing)
{
    Rich rich;
    Recorder r;
    // Watching starts after the fixture is complete, so the recorder would hear just what compile
    // itself announces. Compiling must read the object without changing it.
    r.watch(&rich.object);
    std::unique_ptr<Tavik::ObjectRunner> runner(rich.object.compile());
    EXPECT_TRUE(r.names.empty());
    EXPECT_EQ(runner->name.get()->value, "ball");
    EXPECT_EQ(runner->iconImageIndex, 2);
    EXPECT_EQ(runner->iconSoundIndex, 0);
    EXPECT_EQ(runner->localVars.getSize(), 1u);
    EXPECT_EQ(runner->collisionLayers.getSize(), 1u);
    EXPECT_EQ(runner->images.getSize(), 3u);
    ASSERT_EQ(runner->animations.getSize(), 2u);
    // The compiled animations point back to the runner that contains them, so the pointer must
    // name the final runner and not a temporary one.
    EXPECT_EQ(runner->animations[0].objectRunner, runner.get());
    EXPECT_EQ(runner->animations[0].loopStepIndex, 1);
    EXPECT_EQ(runner->animations[0].animationSteps[0].imageIndex, 1);
    EXPECT_EQ(runner->animations[0].animationSteps[0].collisionMasks.get()->masks.getSize(), 1u);
    ASSERT_EQ(runner->beforeEachStepActions.getSize(), 4u);
    EXPECT_NE(dynamic_cast<Tavik::DestroyActionRunner*>(runner->beforeEachStepActions[3].get()), nullptr);
    // The values stand in the order of the variables: seven shape values, then the generic
    // parameter g = 5, the local variable speed = 2 and the port push = 0. The expression shapeX +
    // speed gives 1 + 2 = 3; reading g by mistake would give 6 and reading push would give 1.
    double x = 0;
    My::List<double> values;
    for (double v : {1.0, 0.0, 1.0, 1.0, 0.0, 1.0, 1.0, 5.0, 2.0, 0.0})
        values.add(v);
    runner->displayX.get()->work(&x, &values, nullptr);
    EXPECT_EQ(x, 3.0);

    // The icon index follows moves and cuts.
    rich.object.moveImagesItem(2, 0);
    EXPECT_EQ(std::unique_ptr<Tavik::ObjectRunner>(rich.object.compile())->iconImageIndex, 0);
    // The unique_ptr takes over the cut image. It is still alive when the object is compiled, so
    // the -1 comes from its absence in the list and not from its destruction.
    std::unique_ptr<Tavik::Image> cut(rich.object.cutImagesItem(0));
    EXPECT_EQ(std::unique_ptr<Tavik::ObjectRunner>(rich.object.compile())->iconImageIndex, -1);
}

TEST(Object, ObjectFileRoundTrips)
{
    Rich rich;
    // The saved text serves as the measure for the whole test. Comparing the texts of two objects
    // covers fields that expectOwnReferences does not look at.
    std::string const text = TavikTest::saveTextByRef(rich.object);

    // Into a default object.
    Tavik::Object fresh;
    Recorder r;
    r.watch(&fresh);
    TavikTest::loadTextInto(text, fresh);
    expectOwnReferences(fresh);
    EXPECT_EQ(TavikTest::saveTextByRef(fresh), text);
    // These expectations fix what a watcher may rely on during a load in place: the icon reference
    // is announced twice, the default collision layer comes last among the members, and a final
    // changed closes the sequence.
    EXPECT_EQ(std::count(r.names.begin(), r.names.end(), "iconImageReference_changed"), 2);
    EXPECT_EQ(r.names.back(), "changed");
    EXPECT_EQ(r.names[r.names.size() - 2], "defaultCollisionLayer_changed");

    // Into a populated object: old items go from the front.
    Rich target;
    Recorder t;
    t.watch(&target.object);
    TavikTest::loadTextInto(text, target.object);
    expectOwnReferences(target.object);
    EXPECT_EQ(TavikTest::saveTextByRef(target.object), text);
    // Finds the first removal that the target announces and reads its index from the event at the
    // same position. A load that emptied the list from its end would be caught as soon as a list
    // holds more than one item.
    auto const removed = std::find(t.names.begin(), t.names.end(), "genericParams_removedItem");
    ASSERT_NE(removed, t.names.end());
    EXPECT_EQ(t.events[static_cast<std::size_t>(removed - t.names.begin())].index, 0);

    // Through a pointer, and through the binary archive.
    std::unique_ptr<Tavik::Object> loaded(
        TavikTest::loadText<Tavik::Object>(TavikTest::saveText(&rich.object)));
    // The pointer load creates the object itself, so the back references must name this new
    // address and not a temporary object used while reading.
    expectOwnReferences(*loaded);
    std::unique_ptr<Tavik::Object> binary(
        TavikTest::loadBinary<Tavik::Object>(TavikTest::saveBinary(&rich.object)));
    expectOwnReferences(*binary);
    EXPECT_EQ(TavikTest::saveTextByRef(*binary), text);

    // A cut icon is saved as none.
    std::unique_ptr<Tavik::Image> cut(rich.object.cutImagesItem(2));
    Tavik::Object noIcon;
    TavikTest::loadTextInto(TavikTest::saveTextByRef(rich.object), noIcon);
    EXPECT_EQ(noIcon.getIconImageReference(), nullptr);
}

TEST(Object, CopiesAreDeepAndIndependent)
{
    Rich rich;
    // The copy is made before any edit of the source, and equal texts show that it is complete.
    // The removals at the end of the test then show that it shares nothing.
    Tavik::Object copy(rich.object);
    expectOwnReferences(copy);
    EXPECT_EQ(TavikTest::saveTextByRef(copy), TavikTest::saveTextByRef(rich.object));

    Tavik::Object assigned;
    Recorder r;
    r.watch(&assigned);
    assigned = rich.object;
    expectOwnReferences(assigned);
    r.clear();
    // Self-assignment must be recognised before the old items are dropped, since they are also the
    // items to be copied. The absence of events shows that nothing was taken apart.
    assigned = assigned;
    EXPECT_TRUE(r.names.empty());

    // No link is left between source and copy.
    Recorder c;
    c.watch(&copy);
    // The edits touch the icon, the object's name, an image used by a step, an animation that an
    // action names and the variable that two actions name. Any link left from the copy would make
    // the recorder hear one of them.
    rich.object.getImagesItem(2)->getName()->set("x");
    rich.object.getName()->set("renamed");
    rich.object.removeImagesItem(0);
    rich.object.removeAnimationsItem(0);
    rich.object.removeLocalVarsItem(0);
    EXPECT_TRUE(c.names.empty());
    EXPECT_EQ(copy.getName()->get(), "ball");
    EXPECT_EQ(copy.getImagesItem(2)->getName()->get(), "c");
    // Repeats the full comparison now that the source's items are destroyed, so a pointer into the
    // source would be found here even if it had announced nothing.
    expectOwnReferences(copy);
}

namespace {

// The fakes point at each other in a circle: the object holds the animation, which holds the step,
// which holds the masks. The declarations allow pointers, while the serialize bodies that look
// inside FakeObject have to follow its definition.
struct FakeObject;
struct FakeAnimation;
struct FakeStep;

// Writes what the collision masks of a step write.
struct FakeMasks
{
    template <class Archive> void serialize(Archive& ar, unsigned int);

    // Set by FakeStep::serialize just before it writes the masks. They are not valid earlier.
    FakeObject* object = nullptr;
    FakeStep* step = nullptr;
};

// Writes what a step's save writes, each entry chosen by the test.
struct FakeStep
{
    template <class Archive> void serialize(Archive& ar, unsigned int);

    // Both pointers are set by FakeObject::serialize, so a step can be written only as part of an
    // object.
    FakeObject* object = nullptr;
    FakeAnimation* animation = nullptr;
    FakeMasks masks;
};

// Writes what a local variable's save writes, with the parent given.
struct FakeLocalVar
{
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        // The name and the value are written through pointers and not as plain members, because
        // that produces different records in the archive and the reader expects pointers here.
        Tavik::NameString* n = &name;
        Tavik::VarExpr* v = &value;
        ar << parent << n << v;
    }

    FakeObject* parent = nullptr;
    Tavik::NameString name;
    Tavik::VarExpr value;
};

// Writes what an animation's save writes: one step, no actions, no loop step.
struct FakeAnimation
{
    template <class Archive> void serialize(Archive& ar, unsigned int);

    FakeObject* object = nullptr;
    Tavik::NameString name;
    FakeStep step;
};

// Writes what an object's save writes, with one entry damaged.
struct FakeObject
{
    // The order of the entries matters: withAnimation tests the range from ValidStep to
    // RepeatedMaskKey. A new kind of damage that needs the animation has to be placed inside that
    // range, any other outside it.
    enum Damage
    {
        None,
        NullName,
        NegativeCount,
        BadTag,
        SharedExpression,
        NullLayer,
        ForeignIcon,
        SharedImage,
        // An animation with one step whose masks have one key: no damage.
        ValidStep,
        // A step that names an image or a sound outside the object's lists.
        StrayStepImage,
        StrayStepSound,
        // A step whose animation is not the one around it, or no animation.
        StepOfAnotherAnimation,
        StepOfTheObject,
        // Mask keys that are not the object's layers, or a key twice.
        NullMaskKey,
        StrayMaskKey,
        RepeatedMaskKey,
        // A local variable whose parent is an object written for it alone.
        LocalVarOfAnotherObject
    };
    Damage damage = None;
    Tavik::NameString name;
    // Serves three kinds of damage: an icon that is in no list, a step picture that is in no list,
    // and one image listed twice.
    Tavik::Image image;
    Tavik::Sound sound;
    Tavik::VarExpr expressions[7];
    // The one layer written into the collision layer list, and therefore the valid key for a mask.
    // strayLayer is its counterpart, which no list receives.
    Tavik::CollisionLayer hull;
    Tavik::CollisionLayer strayLayer;
    // The two built-in layers at the end of the file: the image box layer and the default layer.
    Tavik::CollisionLayer layers[2];
    FakeAnimation animation;
    // Is in no animation list. It reaches the file just through the step that wrongly names it as
    // its parent.
    FakeAnimation otherAnimation;
    FakeLocalVar localVar;
    // Held as a member and not as a local of serialize, so that the object lives as long as the
    // one that refers to it. It keeps the damage None, so its own serialize creates no further
    // object.
    std::unique_ptr<FakeObject> otherObject;

    bool withAnimation() const { return damage >= ValidStep && damage <= RepeatedMaskKey; }

    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        // The links are set on each save, when the object is at its final address. They must be
        // complete before the first write, because the nested serialize functions read the damage
        // through them.
        animation.object = this;
        animation.step.object = this;
        animation.step.animation = &animation;
        otherAnimation.object = this;
        otherAnimation.step.object = this;
        otherAnimation.step.animation = &otherAnimation;

        Tavik::NameString* n = damage == NullName ? nullptr : &name;
        Tavik::Image* icon = damage == ForeignIcon ? &image : nullptr;
        Tavik::Sound* noSound = nullptr;
        ar << n << icon << noSound;
        // Five lists follow each other as a count and then the items. Position 1 is the local
        // variables and position 3 the collision layers; the others stay empty, except that
        // NegativeCount writes -1 at position 2.
        for (int i = 0; i < 5; ++i) {
            int count = damage == NegativeCount && i == 2 ? -1 : 0;
            // The collision layers: one layer, the keys of the step's masks.
            if (i == 3 && withAnimation())
                count = 1;
            if (i == 1 && damage == LocalVarOfAnotherObject)
                count = 1;
            ar << count;
            if (i == 1 && count == 1) {
                // The parent is written in full inside the variable's record, since the archive
                // has not met it before. The variable then belongs to an object that is not the
                // one being loaded.
                otherObject = std::make_unique<FakeObject>();
                localVar.parent = otherObject.get();
                FakeLocalVar* var = &localVar;
                ar << var;
            }
            if (i == 3 && count == 1) {
                Tavik::CollisionLayer* layer = &hull;
                ar << layer;
            }
        }
        for (int i = 0; i < 7; ++i) {
            // With SharedExpression, position 3 repeats the pointer of position 0. The archive
            // then writes a reference to the known object, so a reader that simply adopted it
            // would give one expression two owners.
            Tavik::VarExpr* e = &expressions[damage == SharedExpression && i == 3 ? 0 : i];
            ar << e;
        }
        int const zero = 0;
        int const one = 1;
        if (damage == BadTag) {
            // Announces one action with a kind number and no content behind it. The reader has to
            // refuse at the number itself.
            int const tag = 9;
            ar << one << tag;
        } else {
            ar << zero;
        }
        if (withAnimation()) {
            FakeAnimation* a = &animation;
            ar << one << a;
        } else {
            ar << zero;
        }
        ar << zero;
        // Two entries with the same address: the second is stored as a reference to the first.
        // Taken at face value, the list would own the same image twice and delete it twice.
        int const images = damage == SharedImage ? 2 : 0;
        ar << images;
        for (int i = 0; i < images; ++i) {
            Tavik::Image* same = &image;
            ar << same;
        }
        ar << zero;
        Tavik::CollisionLayer* first = &layers[0];
        Tavik::CollisionLayer* second = damage == NullLayer ? nullptr : &layers[1];
        ar << first << second;
    }
};

// The entries are the parent, the name, a count of zero actions, a count of one with the step,
// another zero for the actions after a step, and the loop step. Their order must match the
// reader's, because a text archive holds no field names.
template <class Archive> void FakeAnimation::serialize(Archive& ar, unsigned int)
{
    Tavik::NameString* n = &name;
    FakeStep* s = &step;
    FakeStep* noLoop = nullptr;
    int const zero = 0;
    int const one = 1;
    ar << object << n << zero << one << s << zero << noLoop;
}

template <class Archive> void FakeStep::serialize(Archive& ar, unsigned int)
{
    FakeObject::Damage const damage = object->damage;
    // Writing the other animation leads to its own step, which reaches this branch again. The
    // recursion ends because the archive already knows that animation and writes just its number.
    if (damage == FakeObject::StepOfAnotherAnimation) {
        FakeAnimation* other = &object->otherAnimation;
        ar << other;
    } else if (damage == FakeObject::StepOfTheObject) {
        // The object is already known to the archive, so this becomes a number that names an item
        // of the wrong kind where an animation is expected.
        ar << object;
    } else {
        ar << animation;
    }
    Tavik::Image* image = damage == FakeObject::StrayStepImage ? &object->image : nullptr;
    Tavik::Sound* sound = damage == FakeObject::StrayStepSound ? &object->sound : nullptr;
    ar << image << sound;
    FakeMasks* m = &masks;
    // Must precede the write of m, since FakeMasks::serialize reads the damage through object and
    // writes step as its first entry.
    masks.object = object;
    masks.step = this;
    ar << m;
    int const zero = 0;
    ar << zero;
}

// The step, then one key and no mask item.
template <class Archive> void FakeMasks::serialize(Archive& ar, unsigned int)
{
    FakeObject::Damage const damage = object->damage;
    // The valid key is the layer that the object lists. The damaged cases replace it with null or
    // with a layer outside the list, or keep it and write it twice.
    Tavik::CollisionLayer* key = &object->hull;
    if (damage == FakeObject::NullMaskKey)
        key = nullptr;
    if (damage == FakeObject::StrayMaskKey)
        key = &object->strayLayer;
    int const keys = damage == FakeObject::RepeatedMaskKey ? 2 : 1;
    Tavik::CollisionMask* noMask = nullptr;
    ar << step << keys;
    for (int i = 0; i < keys; ++i)
        ar << key << noMask;
}

} // namespace

// Tracking makes the archive write each address once and a number for each repetition, which the
// circular pointers need to end at all. With track_always it also covers the object at the top,
// which is saved by reference. The macro specialises a Boost template, so it stands outside the
// unnamed namespace and ahead of the first save.
BOOST_CLASS_TRACKING(FakeLocalVar, boost::serialization::track_always)
BOOST_CLASS_TRACKING(FakeMasks, boost::serialization::track_always)
BOOST_CLASS_TRACKING(FakeStep, boost::serialization::track_always)
BOOST_CLASS_TRACKING(FakeAnimation, boost::serialization::track_always)
BOOST_CLASS_TRACKING(FakeObject, boost::serialization::track_always)

TEST(Object, DamagedObjectFilesChangeNothing)
{
    // The undamaged fake has to load first. Otherwise the refusals below could come from a fake
    // that no longer matches the real format and would prove nothing.
    FakeObject sound;
    Tavik::Object check;
    TavikTest::loadTextInto(TavikTest::saveTextByRef(sound), check);
    EXPECT_EQ(check.getName()->get(), "<unnamed>");
    // Shows that the built-in layers come from the file: the fake's layers are unnamed, and the
    // object's own <imageBox> has been replaced.
    EXPECT_EQ(check.imageBoxCollisionLayer.get()->represent(), "<unnamed>");
    FakeObject valid;
    valid.damage = FakeObject::ValidStep;
    TavikTest::loadTextInto(TavikTest::saveTextByRef(valid), check);
    ASSERT_EQ(check.getAnimationsCount(), 1u);
    Tavik::AnimationStep* step = check.getAnimationsItem(0u)->getAnimationStepsItem(0);
    EXPECT_EQ(step->getAnimationFixedReference(), check.getAnimationsItem(0u));
    // A key with a null mask still counts as a stored pair, so the null mask in the fakes is not
    // what gets the mask cases refused.
    EXPECT_EQ(step->getCollisionMasks()->getStoredPairCount(), 1u);

    for (auto damage :
         {FakeObject::NullName, FakeObject::NegativeCount, FakeObject::BadTag, FakeObject::SharedExpression,
          FakeObject::NullLayer, FakeObject::ForeignIcon, FakeObject::SharedImage, FakeObject::StrayStepImage,
          FakeObject::StrayStepSound, FakeObject::StepOfAnotherAnimation, FakeObject::StepOfTheObject,
          FakeObject::NullMaskKey, FakeObject::StrayMaskKey, FakeObject::RepeatedMaskKey,
          FakeObject::LocalVarOfAnotherObject}) {
        FakeObject fake;
        fake.damage = damage;
        for (bool binary : {false, true}) {
            // A filled target is used, and a new one for each format, so that a load that clears
            // or replaces anything before it finds the damage is visible in the saved text.
            Rich rich;
            std::string const before = TavikTest::saveTextByRef(rich.object);
            if (binary) {
                std::ostringstream out;
                {
                    // The inner block ends the output archive before the buffer is read, so
                    // whatever it still has to write is in the string.
                    boost::archive::binary_oarchive ar(out);
                    ar << static_cast<FakeObject const&>(fake);
                }
                std::istringstream in(out.str());
                boost::archive::binary_iarchive ar(in);
                EXPECT_THROW(ar >> rich.object, boost::archive::archive_exception) << damage;
            } else {
                EXPECT_THROW(TavikTest::loadTextInto(TavikTest::saveTextByRef(fake), rich.object),
                             boost::archive::archive_exception)
                    << damage;
            }
            // Equal text shows that no content changed. The call after it adds what the text
            // cannot show: that the references still name this object's own items.
            EXPECT_EQ(TavikTest::saveTextByRef(rich.object), before) << damage;
            expectOwnReferences(rich.object);
        }
    }
}

namespace {

// Where each whitespace-separated token of a text archive ends.
std::vector<std::size_t> tokenEnds(std::string const& text)
{
    // Each entry is the position behind the last character of a token. For the text "22 ab" the
    // result is 2 and 5, so substr(0, ends[k]) keeps the tokens 0 to k whole.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i])) &&
            (i + 1 == text.size() || std::isspace(static_cast<unsigned char>(text[i + 1]))))
            ends.push_back(i + 1);
    return ends;
}

// Reads an object file in place as the file loaders read: lengths bounded,
// class numbers checked.
void loadObjectText(std::string const& text, Tavik::Object& target)
{
    std::istringstream stream(text, std::ios::in | std::ios::binary);
    // The bound is put on the stream before the archive is built on it. The size of the text is
    // the limit, so a damaged length cannot ask for far more memory than the file could fill.
    Tavik::boundArchiveLengths(stream, text.size());
    Tavik::TextInputArchive ar(stream);
    ar >> target;
}

// Loads a damaged text into a default object. A refused text must leave the
// object as it was; an accepted one must save and load again.
void expectCleanLoad(std::string const& text, std::string const& what)
{
    // Built once for the thousands of calls from the replacement test. It is the text of a default
    // object, the state in which each target starts.
    static std::string const untouched = TavikTest::saveTextByRef(Tavik::Object());
    Tavik::Object target;
    try {
        loadObjectText(text, target);
    } catch (boost::archive::archive_exception const&) {
        // Archive exceptions are the one accepted kind of refusal. Anything else, such as a failed
        // allocation, leaves this function and fails the test.
        EXPECT_EQ(TavikTest::saveTextByRef(target), untouched) << what;
        return;
    }
    // A damaged file may be accepted when the new number is also valid. The result must then be
    // consistent enough to be written and read again, which a doubly owned or foreign item would
    // upset.
    Tavik::Object again;
    EXPECT_NO_THROW(TavikTest::loadTextInto(TavikTest::saveTextByRef(target), again)) << what;
}

} // namespace

// A file cut after any token leaks nothing of what was read (sanitizers).
TEST(Object, EveryCutOfAnObjectFileFailsCleanly)
{
    Rich rich;
    std::string const text = TavikTest::saveTextByRef(rich.object);
    std::vector<std::size_t> const ends = tokenEnds(text);
    // Guards against a test that passes by doing nothing: if the text or the token search came out
    // nearly empty, the loop would have little to cut.
    ASSERT_GT(ends.size(), 100u);
    // The last token is left out because a cut behind it gives the complete file. The first round
    // keeps a single token, so cuts inside the archive header are covered as well.
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        Tavik::Object target;
        EXPECT_THROW(loadObjectText(text.substr(0, ends[k]), target), boost::archive::archive_exception)
            << "cut after token " << k;
    }

    std::string const bytes = TavikTest::saveBinary(&rich.object);
    // The binary format has no tokens, so it is cut at each byte, from the empty input to one byte
    // short of the whole. The unique_ptr frees the object in case a cut input is accepted after
    // all.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(
            std::unique_ptr<Tavik::Object>(TavikTest::loadBinary<Tavik::Object>(bytes.substr(0, size))),
            boost::archive::archive_exception)
            << "cut after byte " << size;
}

// Every number of the file replaced in turn: counts, tags, class and object
// numbers. Whatever an object number names, no item is used as another kind,
// adopted twice or left without owner (sanitizers).
TEST(Object, EveryNumberOfAnObjectFileReplacedFailsCleanly)
{
    Rich rich;
    std::string const text = TavikTest::saveTextByRef(rich.object);
    std::vector<std::size_t> const ends = tokenEnds(text);
    std::size_t start = 0;
    for (std::size_t end : ends) {
        // start still stands at the end of the previous token, so the separators are skipped
        // first. The token is then text[start, end), and a replacement of another length is
        // harmless because the text is put together from the parts around it.
        while (std::isspace(static_cast<unsigned char>(text[start])))
            ++start;
        std::string const token = text.substr(start, end - start);
        // A token counts as a number when it consists of digits and minus signs. Names and
        // expressions with letters are left alone, while digits inside a stored text are replaced
        // too, which the load has to bear equally.
        bool const number = token.find_first_not_of("-0123456789") == std::string::npos;
        // The header stays: its damage is the archive library's own.
        if (number && start > 30)
            for (char const* value :
                 {"-2", "-1", "0", "1", "2", "3", "5", "7", "12", "30", "999999999999999"})
                if (token != value)
                    expectCleanLoad(text.substr(0, start) + value + text.substr(end),
                                    "token at " + std::to_string(start) + " replaced by " + value);
        start = end;
    }
}

// An object file with the header of older files (archive version 3): a named
// object with a layer, an icon picture with one transparent pixel, a sound and
// one animation whose step shows both and has a mask on the layer.
TEST(Object, ObjectFileWithTheOlderHeaderLoads)
{
    std::ifstream file(std::string(TAVIK_SOURCE_DIR) + "/tests/model/fixtures/small-object.tvo",
                       std::ios::binary);
    // The extra parentheses around the first iterator keep the compiler from reading the line as
    // the declaration of a function.
    std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The 28 characters cover the length 22, the signature with that many letters, and the version
    // 3. A fixture that cannot be opened gives an empty text and stops here with a clear failure.
    ASSERT_EQ(text.substr(0, 28), "22 serialization::archive 3 ");

    // The same file must give the same object whether the target was empty or full. The counts of
    // one further down show that the old items of the filled target are gone.
    for (bool populated : {false, true}) {
        Rich target;
        Tavik::Object fresh;
        Tavik::Object& object = populated ? target.object : fresh;
        loadObjectText(text, object);

        EXPECT_EQ(object.getName()->get(), "ball");
        ASSERT_EQ(object.getCollisionLayersCount(), 1u);
        Tavik::CollisionLayer* hull = object.getCollisionLayersItem(0u);
        EXPECT_EQ(hull->represent(), "hull");
        ASSERT_EQ(object.getImagesCount(), 1u);
        Tavik::Image* pic = object.getImagesItem(0u);
        EXPECT_EQ(object.getIconImageReference(), pic);
        EXPECT_EQ(pic->getWidth(), 2u);
        EXPECT_EQ(pic->getHeight(), 1u);
        std::unique_ptr<unsigned char[]> rgba(pic->createRGBAData());
        // Each pixel takes four bytes, so byte 3 is the alpha of the left pixel, which is
        // transparent. Bytes 4 and 7 are the red and the alpha of the right one: 200, and 255 for
        // opaque.
        EXPECT_EQ(rgba[3], 0);
        EXPECT_EQ(rgba[4], 200);
        EXPECT_EQ(rgba[7], 255);
        ASSERT_EQ(object.getSoundsCount(), 1u);
        Tavik::Sound* bang = object.getSoundsItem(0u);
        EXPECT_EQ(bang->getSampleRate(), 8000);
        ASSERT_EQ(bang->getSamplesBlob().getSize(), 4u);
        EXPECT_EQ(bang->getSamplesBlob().getData()[3], 0xb0);
        ASSERT_EQ(object.getAnimationsCount(), 1u);
        Tavik::Animation* still = object.getAnimationsItem(0u);
        EXPECT_EQ(still->represent(), "still");
        EXPECT_EQ(still->getObjectFixedReference(), &object);
        ASSERT_EQ(still->getAnimationStepsCount(), 1u);
        Tavik::AnimationStep* step = still->getAnimationStepsItem(0);
        EXPECT_EQ(still->getLoopStepReference(), step);
        EXPECT_EQ(step->getImageReference(), pic);
        EXPECT_EQ(step->getSoundReference(), bang);
        Tavik::CollisionMask* mask =
            step->getCollisionMasks()->getCollisionLayerCollisionMaskMappingValue(hull);
        // The mask covers the right pixel, the opaque one, and not the left. A mask read with its
        // columns reversed would fail both lines.
        EXPECT_TRUE(mask->get().isSet(1, 0));
        EXPECT_FALSE(mask->get().isSet(0, 0));
        EXPECT_EQ(mask->getAnimationStepCollisionMasksWrapperFixedReference(), step->getCollisionMasks());
        EXPECT_NO_THROW(object.check());

        // Saved again, it is the same file but for the library's own version.
        std::vector<std::string> saved = TavikTest::archiveTokens(TavikTest::saveTextByRef(object));
        std::vector<std::string> expected = TavikTest::archiveTokens(text);
        ASSERT_GT(saved.size(), 2u);
        // Token 2 is the archive version, which the library writes according to its own release.
        // Taking it from the fixture leaves the comparison strict for all other tokens.
        saved[2] = expected[2];
        EXPECT_EQ(saved, expected);
    }
}

// An object file whose next-animation-change action holds the only record of
// an animation: the animations list that should own it is empty. Loaded as it
// was, the animation would belong to nobody (a leak) while the load succeeded.
TEST(Object, AnAnimationThatOnlyAnActionNamesIsRefused)
{
    std::ifstream file(std::string(TAVIK_SOURCE_DIR) + "/tests/model/fixtures/animation-outside-its-list.tvo",
                       std::ios::binary);
    std::string const damaged((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The same file with the list holding the animation, as the object saved it.
    std::string const emptyList = " 8 12 0 0 0 0 10 1 0";
    // The text is searched for instead of being addressed by position, and a fixture without it
    // stops the test here, before substr would be called with npos.
    std::size_t const at = damaged.find(emptyList);
    ASSERT_NE(at, std::string::npos);
    // Just the first zero after " 8 12 " is replaced, by "1 7 10": a count of one and the entry
    // for the animation. The rest of the file stays as it is.
    std::string const intact =
        damaged.substr(0, at) + " 8 12 1 7 10 0 0 0 10 1 0" + damaged.substr(at + emptyList.size());

    Tavik::Object good;
    // The repaired text has to load, with the action and the list naming the same animation. This
    // ties the refusal below to the empty list and not to some other defect of the fixture.
    loadObjectText(intact, good);
    ASSERT_EQ(good.getAnimationsCount(), 1u);
    auto* next = dynamic_cast<Tavik::NextAnimationChangeAction*>(good.getBeforeEachStepActionsItem(0));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getAnimationReference(), good.getAnimationsItem(0u));

    for (bool populated : {false, true}) {
        Rich rich;
        Tavik::Object fresh;
        Tavik::Object& target = populated ? rich.object : fresh;
        std::string const before = TavikTest::saveTextByRef(target);
        // A try block is used because the message counts too: it must name the reference that was
        // at fault. ADD_FAILURE does not end the test, so the comparison after it still runs if
        // the load succeeds.
        try {
            loadObjectText(damaged, target);
            ADD_FAILURE() << "loaded";
        } catch (boost::archive::archive_exception const& e) {
            EXPECT_STREQ(e.what(), "Invalid 'animationReference'!");
        }
        EXPECT_EQ(TavikTest::saveTextByRef(target), before);
    }
}

// Mask pairs that a load or a copy made are linked to their layer like edited
// ones: a layer that goes, removed or cut and destroyed, takes its pairs with
// it, and the source of a copy keeps its own.
TEST(Object, MaskPairsOfLoadedAndCopiedObjectsFollowTheirLayer)
{
    // make returns a new object that the caller owns; the loop below puts it into a unique_ptr at
    // once.
    struct Way
    {
        char const* what;
        std::function<Tavik::Object*(Tavik::Object const&)> make;
    };
    std::vector<Way> const ways = {
        {"text",
         [](Tavik::Object const& o) { return TavikTest::loadText<Tavik::Object>(TavikTest::saveText(&o)); }},
        {"binary",
         [](Tavik::Object const& o) {
             return TavikTest::loadBinary<Tavik::Object>(TavikTest::saveBinary(&o));
         }},
        {"copy", [](Tavik::Object const& o) { return new Tavik::Object(o); }},
        {"assignment",
         [](Tavik::Object const& o) {
             auto* object = new Tavik::Object();
             *object = o;
             return object;
         }},
    };
    // Collects one number for each step, in the order of the animations. For the fixture that is
    // two steps of walk and one of run, with one layer each: 1, 1, 1.
    auto storedPairs = [](Tavik::Object const& object) {
        std::vector<unsigned int> pairs;
        for (unsigned int a = 0; a < object.getAnimationsCount(); ++a) {
            Tavik::Animation const* animation = object.getAnimationsItem(a);
            for (unsigned int s = 0; s < animation->getAnimationStepsCount(); ++s)
                pairs.push_back(
                    animation->getAnimationStepsItem(s)->getCollisionMasks()->getStoredPairCount());
        }
        return pairs;
    };
    Rich rich;
    std::vector<unsigned int> const full = storedPairs(rich.object);
    ASSERT_EQ(full, (std::vector<unsigned int>{1, 1, 1}));
    for (Way const& way : ways)
        for (bool cut : {false, true}) {
            SCOPED_TRACE(std::string(way.what) + (cut ? ", layer cut and destroyed" : ", layer removed"));
            std::unique_ptr<Tavik::Object> object(way.make(rich.object));
            // The pairs must be there before the layer goes, or the zeros below would also appear
            // for a load that lost the masks.
            ASSERT_EQ(storedPairs(*object), full);
            if (cut)
                delete object->cutCollisionLayersItem(0);
            else
                object->removeCollisionLayersItem(0);
            EXPECT_EQ(storedPairs(*object), (std::vector<unsigned int>{0, 0, 0}));
            std::unique_ptr<Tavik::ObjectRunner> runner(object->compile());
            // The compiled masks shrink with the layer list, so their positions keep matching the
            // layers that remain.
            EXPECT_EQ(runner->animations[0].animationSteps[0].collisionMasks.get()->masks.getSize(), 0u);
            Tavik::Object again;
            TavikTest::loadTextInto(TavikTest::saveTextByRef(*object), again);
            EXPECT_EQ(storedPairs(again), (std::vector<unsigned int>{0, 0, 0}));
            // Deleting the layer of the new object must not reach the source. This would fail if a
            // copied pair were still linked to the source's layer.
            EXPECT_EQ(storedPairs(rich.object), full);
        }
}

// The items deep inside an object: what the editor's step, mask and action
// views of it hear.
struct Listeners
{
    // Requires an object built like fillListened does it: a conditional action with an inner
    // action first in the list, and an animation with a step that has an action. The order of the
    // items gives the indices of the result: step, masks, step action, animation action, inner
    // action.
    explicit Listeners(Tavik::Object& object)
    {
        Tavik::Animation* animation = object.getAnimationsItem(0u);
        Tavik::AnimationStep* step = animation->getAnimationStepsItem(0);
        auto* conditional = dynamic_cast<Tavik::ConditionalAction*>(object.getBeforeEachStepActionsItem(0));
        Tavik::Linkable* const items[] = {step, step->getCollisionMasks(), step->getActionsItem(0),
                                          animation->getBeforeEachStepActionsItem(0),
                                          conditional->getIfActionsItem(0)};
        for (std::size_t i = 0; i < 5; ++i)
            recorders[i].watch(items[i]);
    }

    // What each item announced, positions included.
    std::vector<Names> heard() const
    {
        std::vector<Names> all;
        for (Recorder const& r : recorders) {
            Names names;
            // The indices go into the text, for example name(1,-1) for a new item at 1 and
            // name(0,1) for a move. Two sequences are then equal only if the positions agree as
            // well.
            for (Tavik::Event const& e : r.events)
                names.push_back(e.name + "(" + std::to_string(e.index) + "," + std::to_string(e.toIndex) +
                                ")");
            all.push_back(names);
        }
        return all;
    }

    Recorder recorders[5];
};

// The same edits of the object's lists, with the items above listening.
std::vector<Names> heardOnEdits(Tavik::Object& object)
{
    // The listeners are created before the first edit and end before the object does. The edits
    // change the object, so comparable results need the same starting state for each call.
    Listeners listeners(object);
    object.getImagesNewItem();
    object.moveCollisionLayersItem(0, 1);
    object.getLocalVarsNewItem();
    object.getSoundsNewItem();
    object.getAnimationsNewItem();
    return listeners.heard();
}

// One item in each list that gets a new one, so that the new item is announced at index 1, and two
// layers, because the move from 0 to 1 needs both. The conditional action comes first, where
// Listeners expects it.
void fillListened(Tavik::Object& object)
{
    object.getImagesNewItem()->getName()->set("a");
    object.getSoundsNewItem()->getName()->set("s");
    object.getLocalVarsNewItem()->getName()->set("v");
    object.getCollisionLayersNewItem()->getName()->set("l1");
    object.getCollisionLayersNewItem()->getName()->set("l2");
    object.getBeforeEachStepActionsNewConditionalActionItem()->getIfActionsNewVarChangeActionItem();
    Tavik::Animation* animation = object.getAnimationsNewItem();
    animation->getName()->set("walk");
    animation->getBeforeEachStepActionsNewNextAnimationChangeActionItem();
    animation->getAnimationStepsNewItem()->getActionsNewVarChangeActionItem();
}

// A step, its masks and the actions of a step, of an animation and inside a
// conditional action hear their object's lists alike, whether they were made
// in place, loaded from a file (alone or inside a scene) or copied.
TEST(Object, LoadedAndCopiedItemsHearTheirObjectLikeFreshOnes)
{
    Tavik::Object made;
    fillListened(made);
    // Both texts are taken before heardOnEdits changes the object. One is saved by reference for
    // loading in place, the other through a pointer for a load that creates the object.
    std::string const text = TavikTest::saveTextByRef(made);
    std::string const built = TavikTest::saveText(&made);
    std::vector<Names> const fresh = heardOnEdits(made);
    ASSERT_EQ(fresh.size(), 5u);
    auto heardIn = [](Names const& names, std::string const& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // The later comparisons just ask for equality with fresh, which would hold if no item heard
    // anything. These lines make sure that each of the five listeners receives the event it is
    // there for.
    EXPECT_TRUE(heardIn(fresh[0], "imageReference_sourceNewItem(1,-1)"));
    EXPECT_TRUE(heardIn(fresh[0], "soundReference_sourceNewItem(1,-1)"));
    EXPECT_TRUE(heardIn(fresh[1], "collisionLayerCollisionMaskMappingKeys_sourceMovedItem(0,1)"));
    EXPECT_TRUE(heardIn(fresh[2], "varReference_sourceNewItem(1,-1)"));
    EXPECT_TRUE(heardIn(fresh[3], "animationReference_sourceNewItem(1,-1)"));
    EXPECT_TRUE(heardIn(fresh[4], "varReference_sourceNewItem(1,-1)"));

    struct Way
    {
        char const* what;
        // The object is passed to a callback and not returned, because its owner differs from way
        // to way: a local variable, a unique_ptr or a scene. The callback runs while that owner
        // still exists.
        std::function<void(std::function<void(Tavik::Object&)> const&)> withObject;
    };
    std::vector<Way> const ways = {
        {"object file",
         [&](auto const& use) {
             std::unique_ptr<Tavik::Object> object(TavikTest::loadText<Tavik::Object>(built));
             use(*object);
         }},
        {"object file loaded in place",
         [&](auto const& use) {
             Tavik::Object object;
             // The target already has items of the same shape, so the load has to replace them.
             // Links left to the old lists would show as missing or additional events.
             fillListened(object);
             TavikTest::loadTextInto(text, object);
             use(object);
         }},
        {"binary",
         [&](auto const& use) {
             std::unique_ptr<Tavik::Object> object(
                 TavikTest::loadBinary<Tavik::Object>(TavikTest::saveBinary(&made)));
             use(*object);
         }},
        {"scene file",
         [&](auto const& use) {
             Tavik::Scene scene;
             *scene.getObjectsNewItem() = made;
             Tavik::Scene loaded;
             Tavik::readSceneText(Tavik::writeSceneText(scene), loaded);
             use(*loaded.getObjectsItem(0u));
         }},
        {"copy",
         [&](auto const& use) {
             Tavik::Object object(made);
             use(object);
         }},
        {"duplicate in a scene",
         [&](auto const& use) {
             Tavik::Scene scene;
             *scene.getObjectsNewItem() = made;
             use(*scene.duplicateObjectsItem(0));
         }},
    };
    // The edits above changed the source: every way starts from the saved one.
    Tavik::Object source;
    TavikTest::loadTextInto(text, source);
    // The assignment restores made in place, which matters because the ways captured it by
    // reference. Each way then edits its own object and leaves made as it is for the next.
    made = source;
    for (Way const& way : ways) {
        SCOPED_TRACE(way.what);
        way.withObject([&](Tavik::Object& object) { EXPECT_EQ(heardOnEdits(object), fresh); });
    }
}

// Items that the source holds outside its lists (a cut icon, a cut step
// picture or sound) are never named by a copy: the copy neither hears them
// nor keeps a pointer that would dangle once they die.
TEST(Object, ACopyNamesNothingThatTheSourceHoldsOutsideItsLists)
{
    Rich rich;
    // The cuts go from the back to the front, so that index 1 still means b after c has left. c is
    // the icon and b the picture of the first step, and the unique_ptrs keep both alive.
    std::unique_ptr<Tavik::Image> icon(rich.object.cutImagesItem(2));
    std::unique_ptr<Tavik::Image> stepImage(rich.object.cutImagesItem(1));
    std::unique_ptr<Tavik::Sound> sound(rich.object.cutSoundsItem(0));
    // The copies are made while the cut items still exist. This is the delicate case, since the
    // source still remembers them although they are in none of its lists.
    Tavik::Object copy(rich.object);
    Tavik::Object assigned;
    assigned = rich.object;
    for (Tavik::Object* object : {&copy, &assigned}) {
        EXPECT_EQ(object->getIconImageReference(), nullptr);
        EXPECT_EQ(object->getIconSoundReference(), nullptr);
        Tavik::AnimationStep* first = object->getAnimationsItem(0u)->getAnimationStepsItem(0);
        EXPECT_EQ(first->getImageReference(), nullptr);
        EXPECT_EQ(first->getSoundReference(), nullptr);
        Recorder r;
        r.watch(object);
        r.watch(first);
        // The cut items are alive and announce their new names. Silence in the copy and in its
        // step shows that no link to them was taken over, which a reference that merely reads as
        // null would not prove.
        icon->getName()->set("renamed");
        stepImage->getName()->set("renamed");
        sound->getName()->set("renamed");
        EXPECT_TRUE(r.names.empty());
    }
    icon.reset();
    stepImage.reset();
    sound.reset();
    for (Tavik::Object* object : {&copy, &assigned}) {
        // Setting a reference releases what it held before. After the items are destroyed, a
        // hidden pointer would be used here and the sanitizers would report it.
        object->setIconImageReference(nullptr);
        object->setIconSoundReference(nullptr);
        std::unique_ptr<Tavik::ObjectRunner> runner(object->compile());
        EXPECT_EQ(runner->iconImageIndex, -1);
        EXPECT_EQ(runner->animations[0].animationSteps[0].imageIndex, -1);
        Tavik::Object again;
        TavikTest::loadTextInto(TavikTest::saveTextByRef(*object), again);
        EXPECT_EQ(again.getIconImageReference(), nullptr);
    }

    // Items cut and destroyed before the copy leave nothing to follow.
    Rich emptied;
    // The indices again run downwards within the image list. The items die before any copy is
    // made, so the source's own references have to be clear of them by then.
    delete emptied.object.cutImagesItem(2);
    delete emptied.object.cutImagesItem(1);
    delete emptied.object.cutSoundsItem(0);
    delete emptied.object.cutAnimationsItem(1);
    delete emptied.object.cutLocalVarsItem(0);
    Tavik::Object late(emptied.object);
    // The same object is built by copying and then assigned to, so the second operation also has
    // to replace items that came from the first.
    late = emptied.object;
    EXPECT_EQ(late.getIconImageReference(), nullptr);
    EXPECT_EQ(late.getAnimationsItem(0u)->getAnimationStepsItem(0)->getImageReference(), nullptr);
    EXPECT_EQ(TavikTest::saveTextByRef(late), TavikTest::saveTextByRef(emptied.object));

    // The same for what actions name: a cut animation and a cut variable.
    Rich named;
    // The cut animation is the one that action 0 changes to, and speed is the variable that action
    // 1 changes. Both stay alive for the first part of the check.
    std::unique_ptr<Tavik::Animation> run(named.object.cutAnimationsItem(1));
    std::unique_ptr<Tavik::LocalVar> speed(named.object.cutLocalVarsItem(0));
    Tavik::Object actionsCopy(named.object);
    auto* next = dynamic_cast<Tavik::NextAnimationChangeAction*>(actionsCopy.getBeforeEachStepActionsItem(0));
    auto* change = dynamic_cast<Tavik::VarChangeAction*>(actionsCopy.getBeforeEachStepActionsItem(1));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(next->getAnimationReference(), nullptr);
    EXPECT_EQ(change->getVarReference(), nullptr);
    Recorder r;
    r.watch(next);
    r.watch(change);
    run->getName()->set("renamed");
    speed->getName()->set("renamed");
    EXPECT_TRUE(r.names.empty());
    run.reset();
    speed.reset();
    // As above for the icons: releasing the references after their former targets are gone would
    // expose a pointer that was kept.
    next->setAnimationReference(nullptr);
    change->setVarReference(nullptr);
    Tavik::Object again;
    TavikTest::loadTextInto(TavikTest::saveTextByRef(actionsCopy), again);
    // Just walk is left. The animation that was cut did not get into the file by way of the action
    // that had named it.
    EXPECT_EQ(again.getAnimationsCount(), 1u);
}

namespace {

// The ten operations of one item list, for the table below.
template <class T> struct ItemList
{
    char const* member;
    std::function<T*(Tavik::Object&, unsigned int)> newItem;
    std::function<T*(Tavik::Object&, unsigned int)> duplicate;
    std::function<void(Tavik::Object&, unsigned int, unsigned int)> move;
    // cut gives the item to the caller and insert takes it back, while remove destroys it. The raw
    // pointers in the table follow the same rule as the methods behind them.
    std::function<T*(Tavik::Object&, unsigned int)> cut;
    std::function<void(Tavik::Object&, unsigned int, T*)> insert;
    std::function<void(Tavik::Object&, unsigned int)> remove;
    std::function<unsigned int(Tavik::Object const&)> count;
    std::function<T*(Tavik::Object const&, unsigned int)> item;
    std::function<T*(Tavik::Object const&, std::string const&)> named;
};

// Type and Stem are separate parameters because the plural is not regular, as in Property and
// Properties. Stem is pasted into the method names, and the lambdas choose between the overloads
// of the item getter by their parameter types.
#define TAVIK_ITEM_LIST(Type, Stem, member)                                                                  \
    ItemList<Tavik::Type>                                                                                    \
    {                                                                                                        \
        member, [](Tavik::Object& o, unsigned int i) { return o.get##Stem##NewItem(i); },                    \
            [](Tavik::Object& o, unsigned int i) { return o.duplicate##Stem##Item(i); },                     \
            [](Tavik::Object& o, unsigned int f, unsigned int t) { o.move##Stem##Item(f, t); },              \
            [](Tavik::Object& o, unsigned int i) { return o.cut##Stem##Item(i); },                           \
            [](Tavik::Object& o, unsigned int i, Tavik::Type* item) { o.insert##Stem##Item(i, item); },      \
            [](Tavik::Object& o, unsigned int i) { o.remove##Stem##Item(i); },                               \
            [](Tavik::Object const& o) { return o.get##Stem##Count(); },                                     \
            [](Tavik::Object const& o, unsigned int i) { return o.get##Stem##Item(i); },                     \
            [](Tavik::Object const& o, std::string const& n) { return o.get##Stem##Item(n); }                \
    }

// The list's own events, with their indices; icon and item events left out.
std::vector<std::string> listEvents(Recorder const& r, std::string const& member)
{
    std::vector<std::string> out;
    // rfind with position 0 tests whether the name starts with the prefix. The underscore belongs
    // to it, so a member whose name merely begins alike does not match, and the prefix is cut off
    // to make the lists comparable.
    for (Tavik::Event const& e : r.events)
        if (e.name.rfind(member + "_", 0) == 0 && e.name != member + "_changedItem")
            out.push_back(e.name.substr(member.size() + 1) + "(" + std::to_string(e.index) + "," +
                          std::to_string(e.toIndex) + ")");
    return out;
}

template <class T> void exerciseItemList(ItemList<T> const& list)
{
    SCOPED_TRACE(list.member);
    using Events = std::vector<std::string>;
    Tavik::Object object;
    Recorder r;
    r.watch(&object);
    // The third item is created at index 0 and pushes the others back, so the order is c, a, b.
    // The events give the index at the time of creation.
    T* a = list.newItem(object, 0);
    T* b = list.newItem(object, 1);
    T* c = list.newItem(object, 0);
    EXPECT_EQ(listEvents(r, list.member), (Events{"newItem(0,-1)", "newItem(1,-1)", "newItem(0,-1)"}));
    a->getName()->set("a");
    b->getName()->set("b");
    c->getName()->set("c");

    r.clear();
    // Index 1 is a, and its copy a_2 goes behind it: c, a, a_2, b. The move from 0 to 2 then gives
    // a, a_2, c, b, the order that is compared next.
    T* copy = list.duplicate(object, 1);
    EXPECT_EQ(copy->getName()->get(), "a_2");
    EXPECT_EQ(list.item(object, 2), copy);
    EXPECT_EQ(listEvents(r, list.member), (Events{"newItem(2,-1)"}));

    r.clear();
    list.move(object, 0, 2);
    EXPECT_EQ(listEvents(r, list.member), (Events{"movedItem(0,2)"}));
    std::vector<T*> order;
    for (unsigned int i = 0; i < list.count(object); ++i)
        order.push_back(list.item(object, i));
    EXPECT_EQ(order, (std::vector<T*>{a, copy, c, b}));

    r.clear();
    Recorder itemWatcher;
    // Attached before the cut, so the item itself reports both cut and inserted. The list
    // describes the same two steps as removedItem and newItem.
    itemWatcher.watch(c);
    T* cut = list.cut(object, 2);
    EXPECT_EQ(cut, c);
    list.insert(object, 2, cut);
    EXPECT_EQ(listEvents(r, list.member), (Events{"removedItem(2,-1)", "newItem(2,-1)"}));
    EXPECT_EQ(itemWatcher.names, (Names{"cut", "inserted"}));

    r.clear();
    // Index 3 is b, which is destroyed here. What remains is a, a_2 and c.
    list.remove(object, 3);
    EXPECT_EQ(listEvents(r, list.member), (Events{"removedItem(3,-1)"}));
    EXPECT_EQ(list.count(object), 3u);
    EXPECT_EQ(list.named(object, "a_2"), copy);
    EXPECT_EQ(checkMessage([&] { list.named(object, "speed"); }),
              std::string("'speed' not found in '") + list.member + "'!");
}

} // namespace

// The same ten operations on all eight item lists, with each list's own events
// and messages; then the shared operations of the two step action lists.
TEST(Object, EveryListHasTheListFamily)
{
    // The member name is used in the event prefix and in the lookup message alike, so a method
    // wired to the wrong list fails on at least one of them.
    exerciseItemList(TAVIK_ITEM_LIST(GenericParam, GenericParams, "genericParams"));
    exerciseItemList(TAVIK_ITEM_LIST(LocalVar, LocalVars, "localVars"));
    exerciseItemList(TAVIK_ITEM_LIST(InfluencePort, InfluencePorts, "influencePorts"));
    exerciseItemList(TAVIK_ITEM_LIST(CollisionLayer, CollisionLayers, "collisionLayers"));
    exerciseItemList(TAVIK_ITEM_LIST(Property, Properties, "properties"));
    exerciseItemList(TAVIK_ITEM_LIST(Animation, Animations, "animations"));
    exerciseItemList(TAVIK_ITEM_LIST(Image, Images, "images"));
    exerciseItemList(TAVIK_ITEM_LIST(Sound, Sounds, "sounds"));

    for (bool before : {true, false}) {
        std::string const member = before ? "beforeEachStepActions" : "afterEachStepActions";
        SCOPED_TRACE(member);
        using Events = std::vector<std::string>;
        Tavik::Object object;
        // The lambdas hide which of the two lists is meant, so the steps below are the same for
        // both. The return type is written out to give the plain Action pointer that the
        // comparisons use.
        auto newDestroy = [&](unsigned int i) -> Tavik::Action* {
            return before ? object.getBeforeEachStepActionsNewDestroyActionItem(i)
                          : object.getAfterEachStepActionsNewDestroyActionItem(i);
        };
        auto item = [&](unsigned int i) {
            return before ? object.getBeforeEachStepActionsItem(i) : object.getAfterEachStepActionsItem(i);
        };
        Recorder r;
        r.watch(&object);
        // Both are created at index 0, so the order is b, a. The copy of index 1 goes to the end,
        // b, a, copy, and the move from 0 to 2 gives a, copy, b.
        Tavik::Action* a = newDestroy(0);
        Tavik::Action* b = newDestroy(0);
        Tavik::Action* copy = before ? object.duplicateBeforeEachStepActionsItem(1)
                                     : object.duplicateAfterEachStepActionsItem(1);
        EXPECT_NE(dynamic_cast<Tavik::DestroyAction*>(copy), nullptr);
        before ? object.moveBeforeEachStepActionsItem(0, 2) : object.moveAfterEachStepActionsItem(0, 2);
        EXPECT_EQ(item(0), a);
        EXPECT_EQ(item(1), copy);
        EXPECT_EQ(item(2), b);
        // For actions, cut returns the holder and not the action, and insert wants that same
        // holder back. The action inside keeps its address, as the next check shows.
        My::IPoly<Tavik::Action>* held =
            before ? object.cutBeforeEachStepActionsItem(1) : object.cutAfterEachStepActionsItem(1);
        before ? object.insertBeforeEachStepActionsItem(1, held)
               : object.insertAfterEachStepActionsItem(1, held);
        EXPECT_EQ(item(1), copy);
        // Removes a and leaves copy and b. The event list at the end then covers the whole
        // sequence, from the two creations to this removal.
        before ? object.removeBeforeEachStepActionsItem(0) : object.removeAfterEachStepActionsItem(0);
        EXPECT_EQ(before ? object.getBeforeEachStepActionsCount() : object.getAfterEachStepActionsCount(),
                  2u);
        EXPECT_EQ(listEvents(r, member),
                  (Events{"newItem(0,-1)", "newItem(0,-1)", "newItem(2,-1)", "movedItem(0,2)",
                          "removedItem(1,-1)", "newItem(1,-1)", "removedItem(0,-1)"}));
    }
}
