#ifndef TAVIK_OBJECTININTERACTIONREGISTRATIONVIEW_H
#define TAVIK_OBJECTININTERACTIONREGISTRATIONVIEW_H

// The panel of one registration of an object instance in an interaction
// instance: the choice of the object instance starter, then three mappings
// edited key by key: the object's influence ports fed from the interaction's
// influences, the interaction's property ports fed from the object's
// properties, and the collision layer of the object that takes part through
// each collision layer port of the interaction. Every change, the choice of
// the starter and of a layer among them, is one step of the panel's history.

#include "editor/instances/MappingEditor.h"
#include "editor/instances/ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView.h"
#include "editor/items/VarExprView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/InfluencePort.h"
#include "model/interaction/PropertyPort.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"

class wxChoice;

namespace Tavik {

class ObjectInInteractionRegistrationView : public EditorPanel<ObjectInInteractionRegistration>
{
public:
    TAVIK_MODEL_REFERENCE(ObjectInstanceStarterReference, ObjectInInteractionRegistration,
                          ObjectInstanceStarterReference, "objectInstanceStarterReference");
    using ChangeObjectInstanceStarterReferenceCommand =
        ChangeReferenceCommand<ObjectInstanceStarterReference>;

    TAVIK_MODEL_EXPRESSION_MAPPING(ObjectInfluencePortValueMapping, ObjectInInteractionRegistration,
                                   ObjectInfluencePortValueMapping, "objectInfluencePortValueMapping");
    TAVIK_MODEL_EXPRESSION_MAPPING(InteractionPropertyPortValueMapping, ObjectInInteractionRegistration,
                                   InteractionPropertyPortValueMapping,
                                   "interactionPropertyPortValueMapping");
    TAVIK_MODEL_MAPPING(CollisionLayerPortAssignationMapping, ObjectInInteractionRegistration,
                        CollisionLayerPortAssignationMapping, "collisionLayerPortAssignationMapping",
                        ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView);
    using ObjectInfluencePortValueMappingValueUndoManager =
        MappingValueUndoManager<ObjectInfluencePortValueMapping>;

    ObjectInInteractionRegistrationView(wxWindow* parent, ObjectInInteractionRegistration* model,
                                        UndoManagerBase<ObjectInInteractionRegistration>* undoManager,
                                        bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    wxChoice* getStarterChoice() const { return starterChoice ? starterChoice->getChoice() : nullptr; }
    MappingEditor<ObjectInfluencePortValueMapping>* getObjectInfluencePortValueMapping() const
    {
        return influences;
    }
    MappingEditor<InteractionPropertyPortValueMapping>* getInteractionPropertyPortValueMapping() const
    {
        return properties;
    }
    MappingEditor<CollisionLayerPortAssignationMapping>* getCollisionLayerPortAssignationMapping() const
    {
        return layers;
    }

private:
    bool built = false;
    ReferenceChoice<ObjectInstanceStarterReference>* starterChoice = nullptr;
    MappingEditor<ObjectInfluencePortValueMapping>* influences = nullptr;
    MappingEditor<InteractionPropertyPortValueMapping>* properties = nullptr;
    MappingEditor<CollisionLayerPortAssignationMapping>* layers = nullptr;
};

using ObjectInInteractionRegistrationViewValidator = CheckValidator<ObjectInInteractionRegistration>;

template <> struct EditorOf<ObjectInInteractionRegistration>
{
    using View = ObjectInInteractionRegistrationView;
    static wxValidator* validator(ObjectInInteractionRegistration* registration)
    {
        return new ObjectInInteractionRegistrationViewValidator(registration);
    }
};

} // namespace Tavik

#endif
