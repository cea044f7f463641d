#ifndef TAVIK_TESTS_DEEPACTIONS_H
#define TAVIK_TESTS_DEEPACTIONS_H

// Conditional actions nested as deep as asked, built by code, for the tests of
// the nesting limit in the model, the player and the editor; and a way to run
// a test's work on a smaller stack than the program's.
#include "model/actions/ConditionalAction.h"
#include "model/actions/ConditionalInteractionAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/actions/VarChangeInteractionAction.h"
#include "model/interaction/Influence.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/TemporaryVar.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"
#include "tests/foundation/RunOnStack.h"

#include <boost/archive/archive_exception.hpp>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace TavikTest {

// Limits past every writer's, for making the files that readers must refuse.
inline Tavik::WriteLimits const pastEveryLimit{Tavik::maxModelFileSize, 1000000, 1000000};

// The failure of `read`, or "" when it read.
inline std::string readFailure(std::function<void()> const& read)
{
    try {
        read();
    } catch (boost::archive::archive_exception const& e) {
        return e.what();
    }
    return "";
}

// A chain of `depth` conditional actions in the object's before-each-step
// actions, "1" taking the if branch and "0" the else branch in turn, each
// holding the next one; the deepest adds 1 to the local variable "v". Each
// step of an instance then adds 1 to v through every level.
inline void nestConditionalActions(Tavik::Object& object, unsigned int depth)
{
    Tavik::LocalVar* v = object.getLocalVarsNewItem();
    v->getName()->set("v");
    Tavik::ConditionalAction* level = object.getBeforeEachStepActionsNewConditionalActionItem();
    for (unsigned int i = 1; i <= depth; ++i) {
        bool const ifBranch = i % 2 == 1;
        level->getCondition()->set(ifBranch ? "1" : "0");
        if (i == depth) {
            Tavik::VarChangeAction* change = ifBranch ? level->getIfActionsNewVarChangeActionItem()
                                                      : level->getElseActionsNewVarChangeActionItem();
            change->setVarReference(v);
            change->getValue()->set("v + 1");
        } else {
            level = ifBranch ? level->getIfActionsNewConditionalActionItem()
                             : level->getElseActionsNewConditionalActionItem();
        }
    }
}

// The same in the interaction's actions: the deepest sets the temporary
// variable "t" to 7, which the influence "hit" gives to the other object.
inline void nestConditionalInteractionActions(Tavik::Interaction& interaction, unsigned int depth)
{
    Tavik::TemporaryVar* t = interaction.getTemporaryVarsNewItem();
    t->getName()->set("t");
    Tavik::Influence* hit = interaction.getInfluencesNewItem();
    hit->getName()->set("hit");
    hit->getOtherReceivedValue()->set("t");
    Tavik::ConditionalInteractionAction* level =
        interaction.getInteractionActionsNewConditionalInteractionActionItem();
    for (unsigned int i = 1; i <= depth; ++i) {
        bool const ifBranch = i % 2 == 1;
        level->getCondition()->set(ifBranch ? "1" : "0");
        if (i == depth) {
            Tavik::VarChangeInteractionAction* change =
                ifBranch ? level->getIfActionsNewVarChangeInteractionActionItem()
                         : level->getElseActionsNewVarChangeInteractionActionItem();
            change->setVarReference(t);
            change->getValue()->set("7");
        } else {
            level = ifBranch ? level->getIfActionsNewConditionalInteractionActionItem()
                             : level->getElseActionsNewConditionalInteractionActionItem();
        }
    }
}

// A scene whose object "deep", started once, holds a chain of `depth`
// conditional actions, beside an interaction holding one as deep.
inline void fillDeepScene(Tavik::Scene& scene, unsigned int depth)
{
    Tavik::Object* deep = scene.getObjectsNewItem();
    deep->getName()->set("deep");
    nestConditionalActions(*deep, depth);
    Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
    starter->getName()->set("deep1");
    starter->setObjectReference(deep);
    Tavik::Interaction* interaction = scene.getInteractionsNewItem();
    interaction->getName()->set("deepInteraction");
    nestConditionalInteractionActions(*interaction, depth);
}

} // namespace TavikTest

#endif
