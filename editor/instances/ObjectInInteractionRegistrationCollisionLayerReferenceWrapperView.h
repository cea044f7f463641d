#ifndef TAVIK_OBJECTININTERACTIONREGISTRATIONCOLLISIONLAYERREFERENCEWRAPPERVIEW_H
#define TAVIK_OBJECTININTERACTIONREGISTRATIONCOLLISIONLAYERREFERENCEWRAPPERVIEW_H

// The value that a registration gives one collision layer port of its
// interaction: the choice of one collision layer of the registered object
// ("<imageBox>", "<default>", then the object's own layers), or none. Every
// choice is one step of the panel's history.

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"
#include "model/media/CollisionLayer.h"
#include "model/scene/ObjectInInteractionRegistrationCollisionLayerReferenceWrapper.h"

class wxChoice;

namespace Tavik {

class ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView
    : public EditorPanel<ObjectInInteractionRegistrationCollisionLayerReferenceWrapper>
{
public:
    using Wrapper = ObjectInInteractionRegistrationCollisionLayerReferenceWrapper;

    TAVIK_MODEL_REFERENCE(CollisionLayerReference, Wrapper, CollisionLayerReference,
                          "collisionLayerReference");
    using ChangeCollisionLayerReferenceCommand = ChangeReferenceCommand<CollisionLayerReference>;

    ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView(wxWindow* parent, Wrapper* model,
                                                                      UndoManagerBase<Wrapper>* undoManager,
                                                                      bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    wxChoice* getCollisionLayerChoice() const { return layerChoice ? layerChoice->getChoice() : nullptr; }

private:
    ReferenceChoice<CollisionLayerReference>* layerChoice = nullptr;
};

using ObjectInInteractionRegistrationCollisionLayerReferenceWrapperViewValidator =
    CheckValidator<ObjectInInteractionRegistrationCollisionLayerReferenceWrapper>;

template <> struct EditorOf<ObjectInInteractionRegistrationCollisionLayerReferenceWrapper>
{
    using View = ObjectInInteractionRegistrationCollisionLayerReferenceWrapperView;
    static wxValidator* validator(ObjectInInteractionRegistrationCollisionLayerReferenceWrapper* wrapper)
    {
        return new ObjectInInteractionRegistrationCollisionLayerReferenceWrapperViewValidator(wrapper);
    }
};

} // namespace Tavik

#endif
