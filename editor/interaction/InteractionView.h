/*
 * Turns the members of an Interaction into undoable edits. Each of the six lists is named once as
 * a ModelList over a member pointer, and its insert, cut, move and cancel-edit commands and its
 * ListSection are derived from that alias. The name goes another way: the Name traits feed
 * MemberEditor and the member edit command. EditorOf at the end leads generic code from the model
 * class to this panel and its validator. A further list would need the same set: alias, commands,
 * section pointer and getter.
 */
#ifndef TAVIK_INTERACTIONVIEW_H
#define TAVIK_INTERACTIONVIEW_H

// The panel of one interaction: tools Undo, Redo, Load, Export and Check
// (0 to 4), the name row, a notebook with the five definition lists and,
// below it, the interaction actions. Every change is one step of the panel's
// history, a Load too.

#include "editor/items/NameStringView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "editor/list/ListCommands.h"
#include "editor/list/ListSection.h"
#include "model/actions/ConditionalInteractionAction.h"
#include "model/actions/VarChangeInteractionAction.h"
#include "model/interaction/Interaction.h"

// A forward declaration is enough, as the class holds and returns just a pointer; includers don't
// pull in the notebook's header.
class wxAuiNotebook;

namespace Tavik {

class InteractionView : public EditorPanel<Interaction>
{
public:
    // Traits that tell the member templates which member to edit: MemberOf fixes the owner and
    // member types, "name" labels the member and of() reaches it from its owner. MemberEditor,
    // MemberEditCommand and MemberUndoManager all take this one struct, so the editor and its
    // commands can't disagree about the member.
    struct Name : MemberOf<Interaction, NameString>
    {
        static constexpr char const* name = "name";
        static NameString* of(Interaction* interaction) { return interaction->getName(); }
    };
    using EditNameCommand = MemberEditCommand<Name>;
    using NameUndoManager = MemberUndoManager<Name>;

    using GenericParams = ModelList<&Interaction::genericParams>;
    using TemporaryVars = ModelList<&Interaction::temporaryVars>;
    using CollisionLayerPorts = ModelList<&Interaction::collisionLayerPorts>;
    using Influences = ModelList<&Interaction::influences>;
    using PropertyPorts = ModelList<&Interaction::propertyPorts>;
    using InteractionActions = ModelList<&Interaction::interactionActions>;

    using InsertGenericParamsItemCommand = InsertItemCommand<GenericParams>;
    using CutGenericParamsItemCommand = CutItemCommand<GenericParams>;
    using MoveGenericParamsItemCommand = MoveItemCommand<GenericParams>;
    // The arguments are the command's name, the list and the class of the edited item. The list
    // aliases are distinct types because their member pointers differ, so a command for generic
    // parameters can't be passed where one for temporary variables is expected.
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditGenericParamsItemCommand, GenericParams, GenericParam);

    using InsertTemporaryVarsItemCommand = InsertItemCommand<TemporaryVars>;
    using CutTemporaryVarsItemCommand = CutItemCommand<TemporaryVars>;
    using MoveTemporaryVarsItemCommand = MoveItemCommand<TemporaryVars>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditTemporaryVarsItemCommand, TemporaryVars, TemporaryVar);

    using InsertCollisionLayerPortsItemCommand = InsertItemCommand<CollisionLayerPorts>;
    using CutCollisionLayerPortsItemCommand = CutItemCommand<CollisionLayerPorts>;
    using MoveCollisionLayerPortsItemCommand = MoveItemCommand<CollisionLayerPorts>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditCollisionLayerPortsItemCommand, CollisionLayerPorts,
                              CollisionLayerPort);

    using InsertInfluencesItemCommand = InsertItemCommand<Influences>;
    using CutInfluencesItemCommand = CutItemCommand<Influences>;
    using MoveInfluencesItemCommand = MoveItemCommand<Influences>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditInfluencesItemCommand, Influences, Influence);

    using InsertPropertyPortsItemCommand = InsertItemCommand<PropertyPorts>;
    using CutPropertyPortsItemCommand = CutItemCommand<PropertyPorts>;
    using MovePropertyPortsItemCommand = MoveItemCommand<PropertyPorts>;
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditPropertyPortsItemCommand, PropertyPorts, PropertyPort);

    using InsertInteractionActionsItemCommand = InsertItemCommand<InteractionActions>;
    using CutInteractionActionsItemCommand = CutItemCommand<InteractionActions>;
    using MoveInteractionActionsItemCommand = MoveItemCommand<InteractionActions>;
    // The cancel command is tied to the concrete item class. The other lists have one item class
    // and one such command; interaction actions come in two classes here, so the same list appears
    // in two commands. Another action class edited in this list would need its own line.
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditInteractionActionsVarChangeInteractionActionItemCommand,
                              InteractionActions, VarChangeInteractionAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditInteractionActionsConditionalInteractionActionItemCommand,
                              InteractionActions, ConditionalInteractionAction);

    // Takes the same four parameters, in the same order, as the other panels that edit a model, so
    // code that knows a panel only as EditorOf<...>::View can build it in the same way.
    InteractionView(wxWindow* parent, Interaction* model, UndoManagerBase<Interaction>* undoManager,
                    bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    // Tools 2, 3 and 4.
    void onLoad(wxCommandEvent& event);
    void onExport(wxCommandEvent& event);
    void onCheck(wxCommandEvent& event);

    // Reaches through the member editor, which holds the actual text panel.
    NameStringView* getNameEditor() const { return name.getEditor(); }
    wxAuiNotebook* getNotebook() const { return notebook; }
    // The section types differ from list to list, so returning the wrong section from one of these
    // getters doesn't compile.
    ListSection<GenericParams>* getGenericParamsSection() const { return genericParams; }
    ListSection<TemporaryVars>* getTemporaryVarsSection() const { return temporaryVars; }
    ListSection<CollisionLayerPorts>* getCollisionLayerPortsSection() const { return collisionLayerPorts; }
    ListSection<Influences>* getInfluencesSection() const { return influences; }
    ListSection<PropertyPorts>* getPropertyPortsSection() const { return propertyPorts; }
    ListSection<InteractionActions>* getInteractionActionsSection() const { return interactionActions; }

private:
    void refreshActionRows();

    // Held by value, unlike the notebook and the sections: the member editor is part of the panel
    // object and lives exactly as long as it does.
    MemberEditor<Name> name;
    // Not deleted by this class. wxWidgets destroys child windows together with their parent, so a
    // delete here would free the notebook twice.
    wxAuiNotebook* notebook = nullptr;
    // The section pointers start as null, so a section that has not been built can be told from
    // one that has.
    ListSection<GenericParams>* genericParams = nullptr;
    ListSection<TemporaryVars>* temporaryVars = nullptr;
    ListSection<CollisionLayerPorts>* collisionLayerPorts = nullptr;
    ListSection<Influences>* influences = nullptr;
    ListSection<PropertyPorts>* propertyPorts = nullptr;
    ListSection<InteractionActions>* interactionActions = nullptr;
};

// Confirming a dialog that holds the panel checks the interaction first.
using InteractionViewValidator = CheckValidator<Interaction>;

// For a list of interactions whose item dialogs show this panel.
template <> struct EditorOf<Interaction>
{
    using View = InteractionView;
    // Makes a new validator on each call. wxWindow keeps a clone of a validator it is given, so
    // the object returned here remains the caller's to delete.
    static wxValidator* validator(Interaction* interaction)
    {
        return new InteractionViewValidator(interaction);
    }
};

} // namespace Tavik

#endif
