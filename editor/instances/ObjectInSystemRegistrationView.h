#ifndef TAVIK_OBJECTINSYSTEMREGISTRATIONVIEW_H
#define TAVIK_OBJECTINSYSTEMREGISTRATIONVIEW_H

// The panel of one registration of an object instance in the system: the
// choice of the object instance starter, then the mapping "Object <- System"
// that feeds each influence port of its object with an expression over the
// system's input names. Every change, the choice of the starter among them,
// is one step of the panel's history.

#include "editor/instances/MappingEditor.h"
#include "editor/items/VarExprView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"
#include "model/interaction/InfluencePort.h"
#include "model/scene/ObjectInSystemRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"

class wxChoice;

namespace Tavik {

class ObjectInSystemRegistrationView : public EditorPanel<ObjectInSystemRegistration>
{
public:
    TAVIK_MODEL_REFERENCE(ObjectInstanceStarterReference, ObjectInSystemRegistration,
                          ObjectInstanceStarterReference, "objectInstanceStarterReference");

    TAVIK_MODEL_EXPRESSION_MAPPING(ObjectInfluencePortValueMapping, ObjectInSystemRegistration,
                                   ObjectInfluencePortValueMapping, "objectInfluencePortValueMapping");

    ObjectInSystemRegistrationView(wxWindow* parent, ObjectInSystemRegistration* model,
                                   UndoManagerBase<ObjectInSystemRegistration>* undoManager,
                                   bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    wxChoice* getStarterChoice() const { return starterChoice ? starterChoice->getChoice() : nullptr; }
    MappingEditor<ObjectInfluencePortValueMapping>* getObjectInfluencePortValueMapping() const
    {
        return influences;
    }

private:
    bool built = false;
    ReferenceChoice<ObjectInstanceStarterReference>* starterChoice = nullptr;
    MappingEditor<ObjectInfluencePortValueMapping>* influences = nullptr;
};

using ObjectInSystemRegistrationViewValidator = CheckValidator<ObjectInSystemRegistration>;

template <> struct EditorOf<ObjectInSystemRegistration>
{
    using View = ObjectInSystemRegistrationView;
    static wxValidator* validator(ObjectInSystemRegistration* registration)
    {
        return new ObjectInSystemRegistrationViewValidator(registration);
    }
};

} // namespace Tavik

#endif
