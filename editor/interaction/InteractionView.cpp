/*
 * Builds the interaction panel: file and check tools, the name, a notebook of five lists and the
 * list of actions below it, with one undo history for them. Model notifications go to the name
 * first, then to each list until one accepts. A change in the temporary variables also refreshes
 * the action rows. The tool handlers work on the current model and do nothing unless the panel has
 * both a model and a toolbar.
 */
#include "editor/interaction/InteractionView.h"

#include "editor/actions/ConditionalInteractionActionView.h"
#include "editor/actions/VarChangeInteractionActionView.h"
#include "editor/interaction/InteractionFile.h"
#include "editor/items/CollisionLayerPortView.h"
#include "editor/items/GenericParamView.h"
#include "editor/items/InfluenceView.h"
#include "editor/items/PropertyPortView.h"
#include "editor/items/TemporaryVarView.h"
#include "editor/kit/Guard.h"
#include "editor/kit/LoadCommand.h"
#include "editor/kit/ModelText.h"
#include "editor/kit/Prompts.h"
#include "editor/kit/TavikImages.h"
#include "editor/kit/Toolbar.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"

#include <wx/aui/auibook.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace Tavik {

InteractionView::InteractionView(wxWindow* parent, Interaction* model,
                                 UndoManagerBase<Interaction>* undoManager, bool withToolbar)
    : EditorPanel(parent, model, undoManager, withToolbar)
{
    // Bound even without the tools, so that a stray id stops here.
    Bind(wxEVT_TOOL, &InteractionView::onLoad, this, 2);
    Bind(wxEVT_TOOL, &InteractionView::onExport, this, 3);
    Bind(wxEVT_TOOL, &InteractionView::onCheck, this, 4);
    if (!model)
        return;
    // The ids 2, 3 and 4 must match the bindings above.
    if (wxToolBar* toolbar = getToolbar()) {
        addTool(toolbar, 2, TavikImages::openImage, "Load");
        addTool(toolbar, 3, TavikImages::saveAsImage, "Export");
        addTool(toolbar, 4, TavikImages::checkImage, "Check");
    }
    addRow(name.build(this, *this, model, getUndoManager()), 0, wxFIXED_MINSIZE | wxALL, 3);

    // The notebook gets a panel of its own whose sizer supplies the border of 3, so the outer row
    // is added with border 0.
    auto* holder = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(500, 250),
                               wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    notebook =
        new wxAuiNotebook(holder, wxID_ANY, wxDefaultPosition, wxSize(600, 200), wxAUI_NB_SCROLL_BUTTONS);
    auto* holderSizer = new wxBoxSizer(wxVERTICAL);
    holderSizer->Add(notebook, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    holderSizer->Layout();
    holder->SetSizer(holderSizer, true);

    UndoManagerBase<Interaction>* history = getUndoManager();
    // A notebook page must be a child of the notebook, hence this parent for five of the six
    // lists.
    genericParams = new ListSection<GenericParams>(notebook, model, history);
    genericParams->offer<CancelEditGenericParamsItemCommand>(&Interaction::getGenericParamsNewItem);
    temporaryVars = new ListSection<TemporaryVars>(notebook, model, history);
    temporaryVars->offer<CancelEditTemporaryVarsItemCommand>(&Interaction::getTemporaryVarsNewItem);
    collisionLayerPorts = new ListSection<CollisionLayerPorts>(notebook, model, history);
    collisionLayerPorts->offer<CancelEditCollisionLayerPortsItemCommand>(
        &Interaction::getCollisionLayerPortsNewItem);
    influences = new ListSection<Influences>(notebook, model, history);
    influences->offer<CancelEditInfluencesItemCommand>(&Interaction::getInfluencesNewItem);
    propertyPorts = new ListSection<PropertyPorts>(notebook, model, history);
    propertyPorts->offer<CancelEditPropertyPortsItemCommand>(&Interaction::getPropertyPortsNewItem);
    // A child of the panel itself, since this list sits below the notebook and not on a page.
    interactionActions = new ListSection<InteractionActions>(this, model, history);
    // This list has two kinds of item on offer where the others have one, so it alone sets a text
    // for asking the kind.
    interactionActions->setKindPrompt("InteractionAction type:");
    interactionActions->offer<CancelEditInteractionActionsVarChangeInteractionActionItemCommand>(
        &Interaction::getInteractionActionsNewVarChangeInteractionActionItem);
    interactionActions->offer<CancelEditInteractionActionsConditionalInteractionActionItemCommand>(
        &Interaction::getInteractionActionsNewConditionalInteractionActionItem);

    // Filling waits until each list has received its offers.
    ListSectionBase* const sections[] = {genericParams, temporaryVars, collisionLayerPorts,
                                         influences,    propertyPorts, interactionActions};
    for (ListSectionBase* section : sections)
        section->fill();

    // The pages do not follow the order of creation: PropertyPorts is made fifth but shown third.
    notebook->AddPage(genericParams, "GenericParams", false);
    notebook->AddPage(temporaryVars, "TemporaryVars", false);
    notebook->AddPage(propertyPorts, "PropertyPorts", false);
    notebook->AddPage(collisionLayerPorts, "CollisionLayerPorts", false);
    notebook->AddPage(influences, "Influences", false);
    addRow(holder, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 0);
    addRow(interactionActions, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, 3);
    finishLayout();
}

void InteractionView::handleNotification(Linkable const* sender, Event event)
{
    if (!getModel() || sender != getModel())
        return;
    if (name.follow(sender, event))
        return;
    // Rebuilt for each event, so it holds the pointers as they are now, including the null ones
    // during construction.
    ListSectionBase* const sections[] = {genericParams, temporaryVars, collisionLayerPorts,
                                         influences,    propertyPorts, interactionActions};
    for (ListSectionBase* section : sections) {
        if (!section || !section->handleListEvent(event)) // null while being built
            continue;
        // A variable-change row names its variable, whose rename or removal
        // the action does not announce.
        if (section == temporaryVars && interactionActions)
            refreshActionRows();
        return;
    }
}

// Compares each shown row with the text its action gives now and, where they differ, hands the
// list a change event as if the model had sent it. If only row 2 of five names a renamed variable,
// one event with index 2 goes out and the other rows stay untouched.
void InteractionView::refreshActionRows()
{
    // Relies on the caller having tested interactionActions for null.
    wxListBox* rows = interactionActions->getList();
    // The smaller count keeps both lookups in range: with 3 rows and 4 actions, only indexes 0 to
    // 2 are compared.
    unsigned int const count = std::min(rows->GetCount(), getModel()->getInteractionActionsCount());
    for (unsigned int i = 0; i < count; ++i)
        if (rows->GetString(i) != shownText(getModel()->getInteractionActionsItem(i)->represent()))
            interactionActions->handleListEvent(
                Event("interactionActions_changedItem", static_cast<int>(i), -1));
}

void InteractionView::onLoad(wxCommandEvent&)
{
    // The ids are bound even without a toolbar, so each tool handler has to refuse by itself.
    if (!getModel() || !getToolbar())
        return;
    // One step of the history; in a scene panel's dialog its undo gives the
    // scene back what the load reset.
    loadInteractionFile(*getModel(), *getUndoManager(), enclosingModel<Scene>(this), this);
}

void InteractionView::onExport(wxCommandEvent&)
{
    if (getModel() && getToolbar())
        exportInteractionFile(*getModel(), this);
}

void InteractionView::onCheck(wxCommandEvent&)
{
    if (!getModel() || !getToolbar())
        return;
    Interaction* interaction = getModel();
    // The message is reached only when neither check throws; an exception leaves the lambda before
    // it and is left to guarded().
    guarded(nullptr, [interaction] {
        interaction->check();
        checkWritable(*interaction);
        showMessage("No error detected!", "Message", wxOK);
    });
}

} // namespace Tavik
