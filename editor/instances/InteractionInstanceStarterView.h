#ifndef TAVIK_INTERACTIONINSTANCESTARTERVIEW_H
#define TAVIK_INTERACTIONINSTANCESTARTERVIEW_H

// The panel of one interaction instance starter: the choice of its
// interaction, its name, the value of each generic parameter of that
// interaction, the object instances registered in it (each edited in a dialog
// of its own), and the two expressions that place it in the scene diagram.
// Every change, the choice of the interaction among them, is one step of the
// panel's history.

#include "editor/instances/MappingEditor.h"
#include "editor/instances/ObjectInInteractionRegistrationView.h"
#include "editor/items/GenericParamConfigView.h"
#include "editor/items/NameStringView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "editor/list/ExpressionRow.h"
#include "editor/list/ListCommands.h"
#include "editor/list/ListSection.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Interaction.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"

#include <array>
#include <functional>

class wxChoice;

namespace Tavik {

class InteractionInstanceStarterView : public EditorPanel<InteractionInstanceStarter>
{
public:
    struct Name : MemberOf<InteractionInstanceStarter, NameString>
    {
        static constexpr char const* name = "name";
        static NameString* of(InteractionInstanceStarter* starter) { return starter->getName(); }
    };

    TAVIK_MODEL_REFERENCE(InteractionReference, InteractionInstanceStarter, InteractionReference,
                          "interactionReference");

    TAVIK_MODEL_MAPPING(GenericParamConfigMapping, InteractionInstanceStarter, GenericParamConfigMapping,
                        "genericParamConfigMapping", GenericParamConfigView);
    using GenericParamConfigMappingEditor = MappingEditor<GenericParamConfigMapping>;

    using ObjectInInteractionRegistrations =
        ModelList<&InteractionInstanceStarter::objectInInteractionRegistrations>;
    using InsertObjectInInteractionRegistrationsItemCommand =
        InsertItemCommand<ObjectInInteractionRegistrations>;
    using CutObjectInInteractionRegistrationsItemCommand = CutItemCommand<ObjectInInteractionRegistrations>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditObjectInInteractionRegistrationsItemCommand,
                              ObjectInInteractionRegistrations, ObjectInInteractionRegistration);

    TAVIK_MODEL_EXPRESSION(ShapeX, InteractionInstanceStarter, ShapeX, "shapeX");
    TAVIK_MODEL_EXPRESSION(ShapeY, InteractionInstanceStarter, ShapeY, "shapeY");

    InteractionInstanceStarterView(wxWindow* parent, InteractionInstanceStarter* model,
                                   UndoManagerBase<InteractionInstanceStarter>* undoManager,
                                   bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    // The dialog "New <ObjectInInteractionRegistration> item" on a registration
    // of `object` appended to `starter`, as the scene diagram opens it when an
    // object instance starter is connected to an interaction instance
    // starter. Answers the new registration's index when Ok ended the dialog
    // (the caller records its step, a Cut of that index); otherwise the
    // registration is removed again and the answer is -1. A failure is thrown
    // once the registration is removed again: the caller's handler shows it.
    // A caller may run the dialog its own way: `runDialog` answers whether
    // Ok ended it.
    using RunDialog = std::function<bool(wxString const& title, ObjectInInteractionRegistration* item)>;
    static int newObjectInInteractionRegistration(wxWindow* parent, InteractionInstanceStarter* starter,
                                                  ObjectInstanceStarter* object,
                                                  RunDialog const& runDialog = nullptr);

    wxChoice* getInteractionChoice() const
    {
        return interactionChoice ? interactionChoice->getChoice() : nullptr;
    }
    NameStringView* getNameEditor() const { return name.getEditor(); }
    GenericParamConfigMappingEditor* getGenericParamConfigMapping() const { return mapping; }
    ListSection<ObjectInInteractionRegistrations>* getObjectInInteractionRegistrations() const
    {
        return registrations;
    }
    // shapeX, shapeY.
    std::array<ExpressionRowBase*, 2> const& getShapeRows() const { return shapes; }

private:
    bool built = false;
    ReferenceChoice<InteractionReference>* interactionChoice = nullptr;
    MemberEditor<Name> name;
    GenericParamConfigMappingEditor* mapping = nullptr;
    ListSection<ObjectInInteractionRegistrations>* registrations = nullptr;
    std::array<ExpressionRowBase*, 2> shapes{};
};

using InteractionInstanceStarterViewValidator = CheckValidator<InteractionInstanceStarter>;

template <> struct EditorOf<InteractionInstanceStarter>
{
    using View = InteractionInstanceStarterView;
    static wxValidator* validator(InteractionInstanceStarter* starter)
    {
        return new InteractionInstanceStarterViewValidator(starter);
    }
};

} // namespace Tavik

#endif
