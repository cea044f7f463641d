#ifndef TAVIK_TESTS_CHAINEDITEMS_H
#define TAVIK_TESTS_CHAINEDITEMS_H

// Chains of items that name the next one, built through the model's own
// operations, for the tests of the depth limit of the readers. An item that a
// record names before the item's own record came is read on the spot, inside
// the naming record: each link of a chain goes deeper in the file.
#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/interaction/Influence.h"
#include "model/interaction/Interaction.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"

#include <boost/archive/archive_exception.hpp>

#include <string>
#include <vector>

namespace TavikTest {

// `count` interactions, each but the last holding an influence made by the
// next one and moved over (cut and inserted): its parent stays the next one.
inline std::vector<Tavik::Interaction*> chainInteractions(Tavik::Scene& scene, unsigned int count)
{
    std::vector<Tavik::Interaction*> chain;
    for (unsigned int i = 0; i < count; ++i) {
        chain.push_back(scene.getInteractionsNewItem());
        chain.back()->getName()->set("i" + std::to_string(i));
        if (i != 0)
            chain.back()->getInfluencesNewItem()->getName()->set("hit");
    }
    for (unsigned int i = 0; i + 1 < count; ++i)
        chain[i]->insertInfluencesItem(0, chain[i + 1]->cutInfluencesItem(0));
    return chain;
}

// `count` objects, each but the last holding a Destroy action made by the
// next one and moved over.
inline std::vector<Tavik::Object*> chainObjects(Tavik::Scene& scene, unsigned int count)
{
    std::vector<Tavik::Object*> chain;
    for (unsigned int i = 0; i < count; ++i) {
        chain.push_back(scene.getObjectsNewItem());
        chain.back()->getName()->set("o" + std::to_string(i));
        if (i != 0)
            chain.back()->getBeforeEachStepActionsNewDestroyActionItem();
    }
    for (unsigned int i = 0; i + 1 < count; ++i)
        chain[i]->insertBeforeEachStepActionsItem(0, chain[i + 1]->cutBeforeEachStepActionsItem(0));
    return chain;
}

// Where an animation's action that goes on to the next animation sits.
enum class AnimationLink
{
    Step,            // in the actions of its one step
    BeforeEachStep,  // in its before-each-step actions
    AfterEachStep,   // in its after-each-step actions
    ConditionalTree, // at the bottom of a tree of conditional actions in its step
};

// How deep the tree of an AnimationLink::ConditionalTree link goes: deeper
// than half the limit of one tree, so that two trees counted as one would
// pass it.
constexpr unsigned int linkTreeDepth = 60;

// `count` animations of one object, each going on to the next from where
// `link` says: a sequence a user may well build. The last one loops back to
// the first.
inline void chainAnimations(Tavik::Object& object, unsigned int count,
                            AnimationLink link = AnimationLink::Step)
{
    std::vector<Tavik::Animation*> chain;
    for (unsigned int i = 0; i < count; ++i) {
        chain.push_back(object.getAnimationsNewItem());
        chain.back()->getName()->set("a" + std::to_string(i));
    }
    for (unsigned int i = 0; i < count; ++i) {
        Tavik::Animation* animation = chain[i];
        Tavik::AnimationStep* step = animation->getAnimationStepsNewItem();
        Tavik::NextAnimationChangeAction* next = nullptr;
        switch (link) {
        case AnimationLink::Step:
            next = step->getActionsNewNextAnimationChangeActionItem();
            break;
        case AnimationLink::BeforeEachStep:
            next = animation->getBeforeEachStepActionsNewNextAnimationChangeActionItem();
            break;
        case AnimationLink::AfterEachStep:
            next = animation->getAfterEachStepActionsNewNextAnimationChangeActionItem();
            break;
        case AnimationLink::ConditionalTree: {
            Tavik::ConditionalAction* level = step->getActionsNewConditionalActionItem();
            level->getCondition()->set("1");
            for (unsigned int d = 1; d < linkTreeDepth; ++d) {
                level = level->getIfActionsNewConditionalActionItem();
                level->getCondition()->set("1");
            }
            next = level->getIfActionsNewNextAnimationChangeActionItem();
            break;
        }
        }
        next->setAnimationReference(chain[(i + 1) % count]);
    }
}

// The most links of a sequence linked as `link` says whose scene a writer
// takes within `depth` levels: the levels grow by the same number per link,
// so two short sequences tell it.
inline unsigned int linksWithin(AnimationLink link, unsigned int depth)
{
    auto const deepest = [link](unsigned int links) {
        Tavik::Scene scene;
        chainAnimations(*scene.getObjectsNewItem(), links, link);
        unsigned int low = 0, high = 1000; // refused at `low`, written within `high`
        while (high - low > 1) {
            unsigned int const middle = (low + high) / 2;
            bool written = true;
            try {
                Tavik::writeSceneText(scene, Tavik::WriteLimits{Tavik::maxModelFileSize, middle});
            } catch (boost::archive::archive_exception const&) {
                written = false;
            }
            (written ? high : low) = middle;
        }
        return high;
    };
    unsigned int const two = deepest(2), three = deepest(3);
    return 2 + (depth - two) / (three - two);
}

inline unsigned int treeLinksWithin(unsigned int depth)
{
    return linksWithin(AnimationLink::ConditionalTree, depth);
}

// `count` interaction instance starters, each but the last holding a
// registration made by the next one and moved over.
inline void chainStarters(Tavik::Scene& scene, unsigned int count)
{
    Tavik::Interaction* interaction = scene.getInteractionsNewItem();
    interaction->getName()->set("meet");
    std::vector<Tavik::InteractionInstanceStarter*> chain;
    for (unsigned int i = 0; i < count; ++i) {
        chain.push_back(scene.getInteractionInstanceStartersNewItem());
        chain.back()->getName()->set("s" + std::to_string(i));
        chain.back()->setInteractionReference(interaction);
        if (i != 0)
            chain.back()->getObjectInInteractionRegistrationsNewItem();
    }
    for (unsigned int i = 0; i + 1 < count; ++i)
        chain[i]->insertObjectInInteractionRegistrationsItem(
            0, chain[i + 1]->cutObjectInInteractionRegistrationsItem(0));
}

} // namespace TavikTest

#endif
