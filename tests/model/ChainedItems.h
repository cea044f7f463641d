#ifndef TAVIK_TESTS_CHAINEDITEMS_H
#define TAVIK_TESTS_CHAINEDITEMS_H

// Chains of items that name the next one, built through the model's own
// operations, for the tests of the depth limit of the readers. An item that a
// record names before the item's own record came is read on the spot, inside
// the naming record: each link of a chain goes deeper in the file.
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

// `count` animations of one object, each but the last with one step whose
// action goes on to the next animation: a sequence a user may well build.
// The last one loops back to the first.
inline void chainAnimations(Tavik::Object& object, unsigned int count)
{
    std::vector<Tavik::Animation*> chain;
    for (unsigned int i = 0; i < count; ++i) {
        chain.push_back(object.getAnimationsNewItem());
        chain.back()->getName()->set("a" + std::to_string(i));
    }
    for (unsigned int i = 0; i < count; ++i) {
        Tavik::AnimationStep* step = chain[i]->getAnimationStepsNewItem();
        step->getActionsNewNextAnimationChangeActionItem()->setAnimationReference(chain[(i + 1) % count]);
    }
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
        chain[i]->insertObjectInInteractionRegistrationsItem(0, chain[i + 1]->cutObjectInInteractionRegistrationsItem(0));
}

} // namespace TavikTest

#endif
