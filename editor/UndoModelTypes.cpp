// Every model type that has a panel of its own gets its undo framework here,
// once, so that each instance is compiled whatever the panels use of it.
#include "editor/UndoManager.h"

#include "model/Action.h"
#include "model/Animation.h"
#include "model/AnimationStep.h"
#include "model/AnimationStepCollisionMasksWrapper.h"
#include "model/Boolean.h"
#include "model/CollisionLayer.h"
#include "model/CollisionLayerPort.h"
#include "model/CollisionMask.h"
#include "model/Color.h"
#include "model/ConditionalAction.h"
#include "model/ConditionalInteractionAction.h"
#include "model/DestroyAction.h"
#include "model/GenericParam.h"
#include "model/GenericParamConfig.h"
#include "model/Image.h"
#include "model/Influence.h"
#include "model/InfluencePort.h"
#include "model/Interaction.h"
#include "model/InteractionAction.h"
#include "model/InteractionInstanceStarter.h"
#include "model/LocalVar.h"
#include "model/NameString.h"
#include "model/NextAnimationChangeAction.h"
#include "model/Object.h"
#include "model/ObjectInInteractionRegistration.h"
#include "model/ObjectInInteractionRegistrationCollisionLayerReferenceWrapper.h"
#include "model/ObjectInSystemRegistration.h"
#include "model/ObjectInstanceStarter.h"
#include "model/Property.h"
#include "model/PropertyPort.h"
#include "model/Scene.h"
#include "model/Sound.h"
#include "model/System.h"
#include "model/TemporaryVar.h"
#include "model/VarChangeAction.h"
#include "model/VarChangeInteractionAction.h"
#include "model/VarExpr.h"

#define TAVIK_UNDO_FOR(Type)                                                                                 \
    template class Tavik::UndoManagerBase<Tavik::Type>;                                                      \
    template class Tavik::UndoManager<Tavik::Type>;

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
