// Every model type that has a panel of its own gets its undo framework here,
// once, so that each instance is compiled whatever the panels use of it.
#include "editor/UndoManager.h"

#include "model/actions/ConditionalAction.h"
#include "model/actions/ConditionalInteractionAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/actions/VarChangeInteractionAction.h"
#include "model/core/Action.h"
#include "model/core/Boolean.h"
#include "model/core/Color.h"
#include "model/core/InteractionAction.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Influence.h"
#include "model/interaction/InfluencePort.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/PropertyPort.h"
#include "model/interaction/TemporaryVar.h"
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
#include "model/scene/GenericParamConfig.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInInteractionRegistrationCollisionLayerReferenceWrapper.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/ObjectInSystemRegistration.h"
#include "model/scene/Scene.h"
#include "model/scene/System.h"

// An explicit instantiation compiles all members of a class template, also those that nothing
// calls, so an error in one shows up here for each type. The base needs a line of its own, because
// instantiating UndoManager explicitly does not do the same for the members it inherits, such as
// undo, redo and recordDone. The macro stands outside the namespace and adds Tavik:: itself, so it
// takes the bare type name. It also ends in a semicolon, which is why its uses have none.
#define TAVIK_UNDO_FOR(Type)                                                                                 \
    template class Tavik::UndoManagerBase<Tavik::Type>;                                                      \
    template class Tavik::UndoManager<Tavik::Type>;

// This line, for instance, yields UndoManagerBase<Action> and UndoManager<Action>. A type may be
// listed only once in the whole program, since a second explicit instantiation with the same
// arguments is an error. A new type needs its header among the includes above and one line here;
// the order of the lines has no effect.
TAVIK_UNDO_FOR(Action)
TAVIK_UNDO_FOR(Animation)
TAVIK_UNDO_FOR(AnimationStep)
TAVIK_UNDO_FOR(AnimationStepCollisionMasksWrapper)
TAVIK_UNDO_FOR(Boolean)
TAVIK_UNDO_FOR(CollisionLayer)
TAVIK_UNDO_FOR(CollisionLayerPort)
TAVIK_UNDO_FOR(CollisionMask)
TAVIK_UNDO_FOR(Color)
TAVIK_UNDO_FOR(ConditionalAction)
TAVIK_UNDO_FOR(ConditionalInteractionAction)
TAVIK_UNDO_FOR(DestroyAction)
TAVIK_UNDO_FOR(GenericParam)
TAVIK_UNDO_FOR(GenericParamConfig)
TAVIK_UNDO_FOR(Image)
TAVIK_UNDO_FOR(Influence)
TAVIK_UNDO_FOR(InfluencePort)
TAVIK_UNDO_FOR(Interaction)
TAVIK_UNDO_FOR(InteractionAction)
TAVIK_UNDO_FOR(InteractionInstanceStarter)
TAVIK_UNDO_FOR(LocalVar)
TAVIK_UNDO_FOR(NameString)
TAVIK_UNDO_FOR(NextAnimationChangeAction)
TAVIK_UNDO_FOR(Object)
TAVIK_UNDO_FOR(ObjectInInteractionRegistration)
TAVIK_UNDO_FOR(ObjectInInteractionRegistrationCollisionLayerReferenceWrapper)
TAVIK_UNDO_FOR(ObjectInSystemRegistration)
TAVIK_UNDO_FOR(ObjectInstanceStarter)
TAVIK_UNDO_FOR(Property)
TAVIK_UNDO_FOR(PropertyPort)
TAVIK_UNDO_FOR(Scene)
TAVIK_UNDO_FOR(Sound)
TAVIK_UNDO_FOR(System)
TAVIK_UNDO_FOR(TemporaryVar)
TAVIK_UNDO_FOR(VarChangeAction)
TAVIK_UNDO_FOR(VarChangeInteractionAction)
TAVIK_UNDO_FOR(VarExpr)
