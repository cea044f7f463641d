// Animations, their steps and the per-step collision masks, inside an object.
#include "ModelTestSupport.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/AnimationStepCollisionMasksWrapper.h"
#include "model/media/CollisionLayer.h"
#include "model/media/CollisionMask.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "model/object/Object.h"
#include "runtime/AnimationRunner.h"
#include "runtime/AnimationStepCollisionMasksWrapperRunner.h"
#include "runtime/AnimationStepRunner.h"
#include "runtime/CollisionMaskRunner.h"

#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <memory>

using TavikTest::checkMessage;
using TavikTest::Names;
using TavikTest::Recorder;

namespace {

// An object with one image, one sound, the layers hull (index 0) and skin (index 1) and one
// animation without steps. GoogleTest builds a new fixture for each test, so a test may remove or
// cut items freely. The indexes the tests expect count from this starting state.
struct AnimationFixture : ::testing::Test
{
    AnimationFixture()
    {
        object.getName()->set("ball");
        image = object.getImagesNewItem();
        image->getName()->set("pic");
        sound = object.getSoundsNewItem();
        sound->getName()->set("bang");
        hull = object.getCollisionLayersNewItem();
        hull->getName()->set("hull");
        skin = object.getCollisionLayersNewItem();
        skin->getName()->set("skin");
        animation = object.getAnimationsNewItem();
        // A valid name lets check() get past the name and on to the steps and actions.
        animation->getName()->set("walk");
    }

    // Compiles the animation as it stands now. The runner holds positions, not links to the steps,
    // so a test compiles again after each change whose effect on loopStepIndex it wants to see.
    // The caller owns the result.
    std::unique_ptr<Tavik::AnimationRunner> compile()
    {
        return std::unique_ptr<Tavik::AnimationRunner>(animation->compile(nullptr));
    }

    // Owns the items that the pointers below refer to. Such a pointer stays usable while its item
    // is in the object, or after a cut for as long as the test keeps the item.
    Tavik::Object object;
    Tavik::Image* image;
    Tavik::Sound* sound;
    Tavik::CollisionLayer* hull;
    Tavik::CollisionLayer* skin;
    Tavik::Animation* animation;
};

} // namespace

TEST_F(AnimationFixture, ChecksWithPaths)
{
    Tavik::Animation fresh(&object);
    EXPECT_EQ(fresh.represent(), "<unnamed>");
    // This animation has no steps either, yet the name is what gets reported: check() stops at the
    // first problem, and the name comes before the steps.
    EXPECT_EQ(checkMessage([&] { fresh.check(); }), "<name>::Invalid value '<unnamed>'!");
    EXPECT_EQ(checkMessage([&] { animation->check(); }), "Animation must have at least one step!");
    animation->getAnimationStepsNewItem();
    animation->getAnimationStepsNewItem();
    Tavik::AnimationStep* third = animation->getAnimationStepsNewItem();
    EXPECT_EQ(checkMessage([&] { animation->check(); }), "");
    Tavik::ConditionalAction* conditional = third->getActionsNewConditionalActionItem();
    conditional->getCondition()->set("shapeX");
    conditional->getElseActionsNewDestroyActionItem();
    conditional->getElseActionsNewVarChangeActionItem();
    // The path counts from 0 at each level: third step, its first action, second else action. The
    // destroy action at else index 0 passes, so the search goes on to the variable change, which
    // has no variable chosen.
    EXPECT_EQ(checkMessage([&] { animation->check(); }), "<animationSteps>[2]::<actions>[0]::<elseActions>[1]"
                                                         "::<varReference>::Undefined value is not allowed!");
    // The incomplete action in the third step is still there, so the new message also shows that
    // the actions before each step are checked ahead of the steps.
    animation->getBeforeEachStepActionsNewNextAnimationChangeActionItem();
    EXPECT_EQ(checkMessage([&] { animation->check(); }),
              "<beforeEachStepActions>[0]::<animationReference>::Undefined value is not allowed!");
}

// The first step made by getAnimationStepsNewItem() takes the loop role, later ones leave it
// alone. The reference hears of the new item before the list reports it, and its own change is
// told after the list's events, when the step can already be found in the list.
TEST_F(AnimationFixture, FirstNewStepBecomesTheLoopStep)
{
    Recorder r;
    r.watch(animation);
    Tavik::AnimationStep* a = animation->getAnimationStepsNewItem();
    EXPECT_EQ(r.names, (Names{"loopStepReference_sourceNewItem", "animationSteps_newItem", "changed",
                              "loopStepReference_changed", "changed"}));
    EXPECT_EQ(r.events[0].index, 0);
    EXPECT_EQ(r.events[1].index, 0);
    EXPECT_EQ(animation->getLoopStepReference(), a);
    EXPECT_EQ(a->getAnimationFixedReference(), animation);
    r.clear();
    animation->getAnimationStepsNewItem();
    EXPECT_EQ(r.names, (Names{"loopStepReference_sourceNewItem", "animationSteps_newItem", "changed"}));
    EXPECT_EQ(animation->getLoopStepReference(), a);

    // An inserted step never becomes the loop step.
    Tavik::Animation other(&object);
    // The animation takes ownership of the inserted step. With no loop step chosen, the compiled
    // index is -1.
    other.insertAnimationStepsItem(0, new Tavik::AnimationStep(&other));
    std::unique_ptr<Tavik::AnimationRunner> runner(other.compile(nullptr));
    EXPECT_EQ(runner->loopStepIndex, -1);
}

// The loop step is tied to the step itself and not to its position, so its compiled index has to
// follow each edit of the list. The order of the steps runs from a b c over c a b and a b to a c
// b, and ends as a c.
TEST_F(AnimationFixture, LoopStepFollowsRemoveCutMoveAndInsert)
{
    Tavik::AnimationStep* a = animation->getAnimationStepsNewItem();
    Tavik::AnimationStep* b = animation->getAnimationStepsNewItem();
    Tavik::AnimationStep* c = animation->getAnimationStepsNewItem();
    animation->setLoopStepReference(c);
    Recorder r;
    r.watch(animation);
    // Moves c from 2 to 0, giving c a b. The reference still names c, so no
    // loopStepReference_changed is sent, although the compiled index goes from 2 to 0.
    animation->moveAnimationStepsItem(2, 0);
    EXPECT_EQ(r.names, (Names{"loopStepReference_sourceMovedItem", "animationSteps_movedItem", "changed"}));
    EXPECT_EQ(r.events[0].toIndex, 0);
    EXPECT_EQ(animation->getAnimationStepsItem(0), c);
    EXPECT_EQ(animation->getLoopStepReference(), c);
    EXPECT_EQ(compile()->loopStepIndex, 0);

    // Cut: reads as none, saved as none, and comes back with the step.
    r.clear();
    // The cut hands c to the test, which owns it until the insertion below gives it back. What
    // remains is a b.
    Tavik::AnimationStep* cut = animation->cutAnimationStepsItem(0);
    EXPECT_EQ(cut, c);
    // Both ways the loop step's change is told.
    EXPECT_EQ(r.names, (Names{"loopStepReference_sourceRemovedItem", "animationSteps_removedItem", "changed",
                              "loopStepReference_changed", "changed"}));
    EXPECT_EQ(animation->getLoopStepReference(), nullptr);
    EXPECT_EQ(compile()->loopStepIndex, -1);
    r.clear();
    // Between a and b, so c returns at index 1 and takes up its role again without a call to
    // setLoopStepReference().
    animation->insertAnimationStepsItem(1, cut);
    EXPECT_EQ(r.names, (Names{"loopStepReference_sourceNewItem", "animationSteps_newItem", "changed",
                              "loopStepReference_changed", "changed"}));
    EXPECT_EQ(animation->getLoopStepReference(), c);
    EXPECT_EQ(compile()->loopStepIndex, 1);

    // Changing the loop step leaves the old one in the list and linked.
    animation->setLoopStepReference(b);
    r.clear();
    // The new action inside a travels up to the animation, which reports the changed step and then
    // closes with changed. The name wanted is therefore the second to last; events before it are
    // left open.
    a->getActionsNewDestroyActionItem();
    ASSERT_GE(r.names.size(), 2u);
    EXPECT_EQ(r.names[r.names.size() - 2], "animationSteps_changedItem");

    // Removing the loop step clears it without its own event.
    r.clear();
    // The order is a c b here, so index 2 is b, the current loop step. Unlike the cut above, no
    // loopStepReference_changed follows, so a listener has to take the loss from the
    // sourceRemovedItem event.
    animation->removeAnimationStepsItem(2);
    EXPECT_EQ(r.names,
              (Names{"loopStepReference_sourceRemovedItem", "animationSteps_removedItem", "changed"}));
    EXPECT_EQ(animation->getLoopStepReference(), nullptr);
    EXPECT_EQ(compile()->loopStepIndex, -1);
}

// Cut steps belong to the caller and may live longer than the animation they came from. Their link
// back must then read as null, and calls that would go through the animation must cope with that.
TEST_F(AnimationFixture, ACutStepOutlivesItsAnimation)
{
    Tavik::Animation* doomed = object.getAnimationsNewItem();
    doomed->getAnimationStepsNewItem();
    doomed->getAnimationStepsNewItem();
    // The first step made holds the loop role, so this pair covers a cut loop step and a cut
    // ordinary one. Index 0 is used twice because the second step moves up after the first cut.
    std::unique_ptr<Tavik::AnimationStep> loop(doomed->cutAnimationStepsItem(0));
    std::unique_ptr<Tavik::AnimationStep> plain(doomed->cutAnimationStepsItem(0));
    // Index 1 is the doomed animation; index 0 is the one the fixture made.
    object.removeAnimationsItem(1);
    // The steps forgot their animation instead of keeping a dangling one.
    EXPECT_EQ(loop->getAnimationFixedReference(), nullptr);
    EXPECT_EQ(plain->getAnimationFixedReference(), nullptr);
    // A step without an animation has no position and shows 0. The literal is split because a hex
    // escape takes all the hex digits that follow, so a 0 written directly after B0 would become
    // part of it.
    EXPECT_EQ(loop->represent(), std::string("step n\xB0") + "0");
    // The result is of no interest here: the call has to get through without an animation to ask
    // for layers.
    plain->getCollisionMasks()->getCollisionLayerCollisionMaskMappingKeys();
    EXPECT_EQ(plain->getImageReference(), nullptr);

    // A cut loop step destroyed outside the list clears the loop step.
    Tavik::AnimationStep* a = animation->getAnimationStepsNewItem();
    animation->getAnimationStepsNewItem();
    ASSERT_EQ(animation->getLoopStepReference(), a);
    // A cut loop step is remembered so that it can return to its role. Deleting it must end that
    // memory, or the step inserted next could be taken for it.
    delete animation->cutAnimationStepsItem(0);
    // A step inserted afterwards does not inherit the role.
    animation->insertAnimationStepsItem(0, new Tavik::AnimationStep(animation));
    EXPECT_EQ(animation->getLoopStepReference(), nullptr);
    EXPECT_EQ(compile()->loopStepIndex, -1);
    Recorder r;
    r.watch(animation);
    // The reference is null already, yet setting it is announced all the same.
    animation->setLoopStepReference(nullptr);
    EXPECT_EQ(r.names, (Names{"loopStepReference_changed", "changed"}));
}

// Works without the fixture because the object must be destroyed in the middle of the test, while
// its animation lives on. The step gets an image and the object a layer first, so that there are
// links to lose.
TEST(Animation, ACutAnimationOutlivesItsObject)
{
    auto* object = new Tavik::Object();
    Tavik::Animation* animation = object->getAnimationsNewItem();
    Tavik::AnimationStep* step = animation->getAnimationStepsNewItem();
    object->getCollisionLayersNewItem();
    step->setImageReference(object->getImagesNewItem());
    std::unique_ptr<Tavik::Animation> held(object->cutAnimationsItem(0));
    Recorder r;
    r.watch(object);
    // release() gives ownership back to the object. If the unique_ptr kept it, the animation would
    // be deleted twice.
    object->insertAnimationsItem(0, held.release());
    EXPECT_EQ(r.names, (Names{"animations_newItem", "changed"}));
    // Taken out again, so that deleting the object does not delete the animation with it.
    held.reset(object->cutAnimationsItem(0));
    delete object;
    EXPECT_EQ(held->getObjectFixedReference(), nullptr);
    // Both the image and the layers were reached through the object. With it gone the reference
    // reads as null, the mapping has no keys and the step compiles with image index -1.
    EXPECT_EQ(step->getImageReference(), nullptr);
    EXPECT_EQ(step->getCollisionMasks()->getCollisionLayerCollisionMaskMappingKeys().getSize(), 0u);
    EXPECT_EQ(std::unique_ptr<Tavik::AnimationStepRunner>(step->compile(nullptr))->imageIndex, -1);
}

TEST_F(AnimationFixture, DuplicateCopyAndRepresent)
{
    Tavik::AnimationStep* a = animation->getAnimationStepsNewItem();
    Tavik::AnimationStep* b = animation->getAnimationStepsNewItem();
    animation->getAnimationStepsNewItem();
    animation->setLoopStepReference(b);
    b->setImageReference(image);
    Recorder r;
    r.watch(animation);
    // The copy goes directly behind its original, so b stays at 1, the copy lands at 2 and the
    // third step moves to 3. The loop role stays with b, while the copied image reference points
    // to the same image as before.
    Tavik::AnimationStep* copy = animation->duplicateAnimationStepsItem(1);
    EXPECT_EQ(animation->getAnimationStepsItem(2), copy);
    EXPECT_EQ(r.names.back(), "changed");
    EXPECT_EQ(r.names[r.names.size() - 2], "animationSteps_newItem");
    EXPECT_EQ(r.events[r.names.size() - 2].index, 2);
    EXPECT_EQ(animation->getLoopStepReference(), b);
    EXPECT_EQ(copy->getImageReference(), image);
    EXPECT_EQ(copy->getAnimationFixedReference(), animation);
    // The masks wrapper must point to the copy that owns it; a pointer taken over from the
    // original would lead to the wrong step.
    EXPECT_EQ(copy->getCollisionMasks()->getAnimationStepFixedReference(), copy);

    std::string const degree = std::string("step n") + '\xB0';
    EXPECT_EQ(a->represent(), degree + "1");
    // Steps are numbered from 1 in the text, so index 3 shows as 4.
    EXPECT_EQ(animation->getAnimationStepsItem(3)->represent(), degree + "4");
    // Six characters of text, one byte for the degree sign and one digit make 8. In UTF-8 the sign
    // would take two bytes and the size would be 9.
    EXPECT_EQ(a->represent().size(), 8u);

    animation->getBeforeEachStepActionsNewDestroyActionItem();
    r.clear();
    Tavik::Action* twin = animation->duplicateBeforeEachStepActionsItem(0);
    EXPECT_EQ(r.names, (Names{"beforeEachStepActions_newItem", "changed"}));
    EXPECT_EQ(r.events[0].index, 1);
    // The duplicate has to keep the concrete type although it is handed back as a plain Action
    // pointer.
    EXPECT_NE(dynamic_cast<Tavik::DestroyAction*>(twin), nullptr);

    Tavik::Animation duplicate(*animation);
    ASSERT_EQ(duplicate.getAnimationStepsCount(), 4u);
    // The loop step is carried over by position: b is at index 1, so the copy refers to its own
    // step 1 and not to b.
    EXPECT_EQ(duplicate.getLoopStepReference(), duplicate.getAnimationStepsItem(1));
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(duplicate.getAnimationStepsItem(i)->getAnimationFixedReference(), &duplicate);
        EXPECT_NE(duplicate.getAnimationStepsItem(i), animation->getAnimationStepsItem(i));
    }
    EXPECT_EQ(duplicate.getBeforeEachStepActionsCount(), 2u);
    animation->setLoopStepReference(nullptr);
    Tavik::Animation noLoop(&object);
    // Assigning four steps must not give the loop role to the first, as making a new step in an
    // empty animation would.
    noLoop = *animation;
    EXPECT_EQ(noLoop.getLoopStepReference(), nullptr);
}

TEST_F(AnimationFixture, StepReferencesFollowTheObject)
{
    Tavik::AnimationStep* step = animation->getAnimationStepsNewItem();
    // References compile to positions in the object's lists, and -1 stands for none.
    std::unique_ptr<Tavik::AnimationStepRunner> runner(step->compile(nullptr));
    EXPECT_EQ(runner->imageIndex, -1);
    EXPECT_EQ(runner->soundIndex, -1);
    EXPECT_EQ(runner->actions.getSize(), 0u);

    // The image made by the fixture has index 0, so this one gets index 1.
    Tavik::Image* second = object.getImagesNewItem();
    step->setImageReference(second);
    step->setSoundReference(sound);
    runner.reset(step->compile(nullptr));
    EXPECT_EQ(runner->imageIndex, 1);
    EXPECT_EQ(runner->soundIndex, 0);

    Recorder r;
    r.watch(step);
    second->getName()->set("other");
    // A rename alters the image but not the step's choice, so neither imageReference_changed nor
    // changed is sent.
    EXPECT_EQ(r.names, (Names{"imageReference_sourceChangedItem", "imageReference_objectChanged"}));
    r.clear();
    // A cut image reads as null but is not forgotten: inserting the same image again restores the
    // reference, here at index 0 instead of 1. The compiled index follows the new position.
    std::unique_ptr<Tavik::Image> cut(object.cutImagesItem(1));
    EXPECT_EQ(r.names, (Names{"imageReference_sourceRemovedItem", "imageReference_changed", "changed"}));
    EXPECT_EQ(step->getImageReference(), nullptr);
    EXPECT_EQ(std::unique_ptr<Tavik::AnimationStepRunner>(step->compile(nullptr))->imageIndex, -1);
    r.clear();
    object.insertImagesItem(0, cut.release());
    EXPECT_EQ(r.names, (Names{"imageReference_sourceNewItem", "imageReference_changed", "changed"}));
    EXPECT_EQ(step->getImageReference(), second);
    EXPECT_EQ(std::unique_ptr<Tavik::AnimationStepRunner>(step->compile(nullptr))->imageIndex, 0);

    r.clear();
    // Removal is final, and as with a removed loop step the step sends just the source event, with
    // no changed after it.
    object.removeSoundsItem(0);
    EXPECT_EQ(step->getSoundReference(), nullptr);
    EXPECT_EQ(r.names, (Names{"soundReference_sourceRemovedItem"}));
}

TEST_F(AnimationFixture, StepActionList)
{
    Tavik::AnimationStep* step = animation->getAnimationStepsNewItem();
    Recorder r;
    r.watch(step);
    Tavik::VarChangeAction* change = step->getActionsNewVarChangeActionItem();
    EXPECT_EQ(r.names, (Names{"actions_newItem", "changed"}));
    EXPECT_EQ(change->getObjectFixedReference(), &object);
    step->getActionsNewDestroyActionItem();
    step->getActionsNewConditionalActionItem();
    r.clear();
    // The copy of the destroy action goes to index 2 and pushes the conditional action from 2 to
    // 3, which the last lines of this test rely on.
    Tavik::Action* copy = step->duplicateActionsItem(1);
    EXPECT_EQ(step->getActionsCount(), 4u);
    EXPECT_EQ(step->getActionsItem(2), copy);
    EXPECT_EQ(r.events[0].index, 2);
    r.clear();
    // A move onto its own place is still reported.
    step->moveActionsItem(1, 1);
    EXPECT_EQ(r.names, (Names{"actions_movedItem", "changed"}));
    r.clear();
    // The cut returns the holder of the action, not the action itself. Inserting that holder gives
    // back the same VarChangeAction, so pointers to it stay valid.
    My::IPoly<Tavik::Action>* held = step->cutActionsItem(0);
    step->insertActionsItem(0, held);
    EXPECT_EQ(r.names, (Names{"actions_removedItem", "changed", "actions_newItem", "changed"}));
    EXPECT_EQ(step->getActionsItem(0), change);
    r.clear();
    // The cast relies on index 3 being the conditional action. Editing its condition is reported
    // by the step as a change of the item at that index.
    static_cast<Tavik::ConditionalAction*>(step->getActionsItem(3))->getCondition()->set("1");
    EXPECT_EQ(r.names, (Names{"actions_changedItem", "changed"}));
    EXPECT_EQ(r.events[0].index, 3);
}

TEST_F(AnimationFixture, CollisionMasksPerLayer)
{
    Tavik::AnimationStep* step = animation->getAnimationStepsNewItem();
    Tavik::AnimationStepCollisionMasksWrapper* masks = step->getCollisionMasks();
    My::List<Tavik::CollisionLayer*> keys = masks->getCollisionLayerCollisionMaskMappingKeys();
    ASSERT_EQ(keys.getSize(), 2u);
    EXPECT_EQ(keys[0], hull);
    // The image box layer belongs to the object but is not in its list of layers, so it is no key.
    EXPECT_EQ(checkMessage([&] {
                  masks->getCollisionLayerCollisionMaskMappingValue(object.imageBoxCollisionLayer.get());
              }),
              "Invalid 'collisionLayerCollisionMaskMapping' key!");
    // Without an animation there is no object to supply layers: the key list is empty and even
    // hull is refused.
    Tavik::AnimationStep loose(nullptr);
    EXPECT_EQ(loose.getCollisionMasks()->getCollisionLayerCollisionMaskMappingKeys().getSize(), 0u);
    EXPECT_EQ(
        checkMessage([&] { loose.getCollisionMasks()->getCollisionLayerCollisionMaskMappingValue(hull); }),
        "Invalid 'collisionLayerCollisionMaskMapping' key!");

    Tavik::CollisionMask* skinMask = masks->getCollisionLayerCollisionMaskMappingValue(skin);
    // Asking twice must give the same mask, otherwise the pixels set below could end up in one
    // that is not compiled.
    EXPECT_EQ(masks->getCollisionLayerCollisionMaskMappingValue(skin), skinMask);
    My::CollisionMask pixels;
    pixels.set(1, 1, true);
    skinMask->set(pixels, 4, 3);

    // A moved layer keeps its mask.
    object.moveCollisionLayersItem(1, 0);
    // The masks are compiled in the order of the layers. Skin moved from 1 to 0, so its width of 4
    // and its pixel must turn up at index 0.
    std::unique_ptr<Tavik::AnimationStepRunner> runner(step->compile(nullptr));
    Tavik::AnimationStepCollisionMasksWrapperRunner* wrapperRunner = runner->collisionMasks.get();
    ASSERT_EQ(wrapperRunner->masks.getSize(), 2u);
    EXPECT_EQ(wrapperRunner->masks[0].width, 4);
    EXPECT_TRUE(wrapperRunner->masks[0].mask.isSet(1, 1));
    EXPECT_EQ(wrapperRunner->masks[0].wrapperRunner, wrapperRunner);

    // A new layer compiles to an empty mask without making a pair.
    Tavik::CollisionLayer* fresh = object.getCollisionLayersNewItem();
    // Counted before compiling, so that the comparison below would show a pair added by compile().
    unsigned int const pairs = masks->getStoredPairCount();
    runner.reset(step->compile(nullptr));
    ASSERT_EQ(runner->collisionMasks.get()->masks.getSize(), 3u);
    Tavik::CollisionMaskRunner const& empty = runner->collisionMasks.get()->masks[2];
    EXPECT_TRUE(empty.mask.isEmpty());
    EXPECT_EQ(empty.width, 0);
    EXPECT_DOUBLE_EQ(empty.mask.getXPrecision(), 0.1);
    EXPECT_EQ(masks->getStoredPairCount(), pairs);
    EXPECT_EQ(checkMessage([&] { step->check(); }), "");
    (void)fresh;

    // A change of a mask reaches the step.
    Recorder r;
    r.watch(step);
    Recorder w;
    w.watch(masks);
    masks->getCollisionLayerCollisionMaskMappingValue(fresh)->set(pixels, 1, 1);
    EXPECT_EQ(w.names, (Names{"collisionLayerCollisionMaskMapping_changedValue", "changed"}));
    // The layers are now skin, hull, fresh, so the event carries index 2.
    EXPECT_EQ(w.events[0].index, 2);
    EXPECT_EQ(r.names, (Names{"collisionMasks_changed", "changed"}));

    // A cut layer that dies outside the list takes its pair with it.
    unsigned int const before = masks->getStoredPairCount();
    // Index 0 is skin since the move above. The cut layer is deleted at once, so its pair has to
    // go although the layer is no longer in the list.
    delete object.cutCollisionLayersItem(0);
    EXPECT_EQ(masks->getStoredPairCount(), before - 1);
    // So does a layer that is removed.
    object.removeCollisionLayersItem(0);
    EXPECT_EQ(masks->getStoredPairCount(), before - 2);
    runner.reset(step->compile(nullptr));
    EXPECT_EQ(runner->collisionMasks.get()->masks.getSize(), 1u);
}

TEST_F(AnimationFixture, ANewStepsMasksFollowTheObjectsLayers)
{
    // A step made by its animation knows its object from the start, as a
    // copied or loaded one does: its masks relay the object's layer changes.
    Tavik::AnimationStep* step = animation->getAnimationStepsNewItem();
    Recorder w;
    w.watch(step->getCollisionMasks());
    skin->getName()->set("hide");
    object.getCollisionLayersNewItem(0)->getName()->set("aura");
    object.moveCollisionLayersItem(0, 2);
    object.removeCollisionLayersItem(1);
    std::vector<std::pair<std::string, int>> relayed;
    // The masks may send other events too, so just the names starting with the keys prefix are
    // kept. rfind with position 0 tests for a match at the very start.
    for (Tavik::Event const& e : w.events)
        if (e.name.rfind("collisionLayerCollisionMaskMappingKeys_", 0) == 0)
            relayed.push_back({e.name, e.index});
    // The layers start as hull, skin. Renaming skin reports 1; the new layer reports 0, and again
    // 0 when it is named. Moving it from 0 to 2 reports the index it left and gives hull, skin,
    // aura, so the removal at 1 takes skin.
    EXPECT_EQ(relayed, (std::vector<std::pair<std::string, int>>{
                           {"collisionLayerCollisionMaskMappingKeys_sourceChangedItem", 1},
                           {"collisionLayerCollisionMaskMappingKeys_sourceNewItem", 0},
                           {"collisionLayerCollisionMaskMappingKeys_sourceChangedItem", 0},
                           {"collisionLayerCollisionMaskMappingKeys_sourceMovedItem", 0},
                           {"collisionLayerCollisionMaskMappingKeys_sourceRemovedItem", 1}}));
}
