/*
 * Builds the panel that edits a whole object and keeps it in step with the model. The constructor
 * makes the windows first, then lays them out, and gives them all the same object and undo
 * history. Two tables, sections and rows, list the windows that lookups and model events go
 * through. An event is offered to the name editor, the icon choices, the list sections and the
 * value rows in that order, and stops at the first that takes it. Toolbar and choice events arrive
 * through the event table at the end.
 */
#include "editor/object/ObjectView.h"

#include "editor/actions/ActionEditors.h"
#include "editor/items/CollisionLayerView.h"
#include "editor/items/GenericParamView.h"
#include "editor/items/InfluencePortView.h"
#include "editor/items/LocalVarView.h"
#include "editor/items/PropertyView.h"
#include "editor/kit/Guard.h"
#include "editor/kit/LoadCommand.h"
#include "editor/kit/Prompts.h"
#include "editor/kit/TavikImages.h"
#include "editor/kit/Toolbar.h"
#include "editor/media/AnimationView.h"
#include "editor/media/ImageView.h"
#include "editor/media/SoundView.h"
#include "editor/object/ObjectFile.h"
#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/core/Action.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/media/Animation.h"
#include "model/media/CollisionLayer.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "model/object/LocalVar.h"
#include "model/object/Property.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"

#include <wx/aui/auibook.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <initializer_list>

namespace Tavik {

namespace {

// Each id ties a toolbar button to its entry in the event table. The constructor adds only the
// last three tools; undoTool and redoTool are just routed here, so 0 and 1 must stay the ids under
// which the toolbar sends undo and redo.
enum ToolId
{
    undoTool = 0,
    redoTool = 1,
    loadTool = 2,
    exportTool = 3,
    checkTool = 4
};

// The two choices are routed by the event table, while the others are handed to the value rows for
// their Edit buttons. Keep the numbers distinct within the panel, since handlers are found by id.
enum ControlId
{
    iconImageChoice = 5,
    iconSoundChoice = 6,
    displayXEdit = 37,
    displayYEdit = 38,
    displayXScaleEdit = 39,
    displayYScaleEdit = 40,
    displayRotationEdit = 41,
    displayOpacityEdit = 42,
    soundVolumeEdit = 43
};

// Every section and row is made in its final parent with an explicit size,
// which the sizers keep as its minimum.
int const fixed = wxEXPAND | wxFIXED_MINSIZE;

} // namespace

ObjectView::ObjectView(wxWindow* parent, Object* object, UndoManagerBase<Object>* undoManager,
                       bool withToolbar)
    : EditorPanel(parent, object, undoManager, withToolbar)
{
    // Without a model nothing is built: sections and rows stay empty, so getSection and
    // getValueRow answer null.
    if (!getModel())
        return;
    if (wxToolBar* toolbar = getToolbar()) {
        addTool(toolbar, loadTool, TavikImages::openImage, "Load");
        addTool(toolbar, exportTool, TavikImages::saveAsImage, "Export");
        addTool(toolbar, checkTool, TavikImages::checkImage, "Check");
    }
    // The order matters: buildLayout places windows that buildSections has made.
    buildSections();
    buildLayout();
    finishLayout();
}

ObjectView::~ObjectView()
{
    // The windows first: the name editor and the sections use the forwarding
    // history and the panel's own, which go after them.
    dismantle();
    // Both tables hold plain pointers to the panel's windows, so they are emptied once those are
    // dismantled.
    sections.clear();
    rows.clear();
}

void ObjectView::buildSections()
{
    Object* object = getModel();
    UndoManagerBase<Object>* history = getUndoManager();

    name.build(this, *this, object, history);
    // Made before the sections below because it is their parent.
    notebook =
        new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(650, 180), wxAUI_NB_SCROLL_BUTTONS);

    // Each offer pairs a command type with the model method that supplies a new item. A section
    // with one offer handles a single kind of item; the action sections further down make four
    // offers each.
    genericParams = new ListSection<GenericParams>(notebook, object, history);
    genericParams->offer<CancelEditGenericParamsItemCommand>(&Object::getGenericParamsNewItem);
    localVars = new ListSection<LocalVars>(notebook, object, history);
    localVars->offer<CancelEditLocalVarsItemCommand>(&Object::getLocalVarsNewItem);
    influencePorts = new ListSection<InfluencePorts>(notebook, object, history);
    influencePorts->offer<CancelEditInfluencePortsItemCommand>(&Object::getInfluencePortsNewItem);
    collisionLayers = new ListSection<CollisionLayers>(notebook, object, history);
    collisionLayers->offer<CancelEditCollisionLayersItemCommand>(&Object::getCollisionLayersNewItem);
    properties = new ListSection<Properties>(notebook, object, history);
    properties->offer<CancelEditPropertiesItemCommand>(&Object::getPropertiesNewItem);

    auto* displayPage = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    // The toolkit moves the Tab key through siblings in order of creation, so making X before Y
    // and then the scales leads it across the two columns, not down one and then the other.
    displayX = new ExpressionRow<DisplayX>(displayPage, displayXEdit, object, history);
    displayY = new ExpressionRow<DisplayY>(displayPage, displayYEdit, object, history);
    displayXScale = new ExpressionRow<DisplayXScale>(displayPage, displayXScaleEdit, object, history);
    displayYScale = new ExpressionRow<DisplayYScale>(displayPage, displayYScaleEdit, object, history);
    displayRotation = new ExpressionRow<DisplayRotation>(displayPage, displayRotationEdit, object, history);
    displayOpacity = new ExpressionRow<DisplayOpacity>(displayPage, displayOpacityEdit, object, history);
    soundVolume = new ExpressionRow<SoundVolume>(displayPage, soundVolumeEdit, object, history);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    // The left column has four rows and the right three, matched in pairs: X beside Y, X scale
    // beside Y scale, rotation beside opacity. The sound volume is left alone at the bottom.
    for (wxWindow* row :
         std::initializer_list<wxWindow*>{displayX, displayXScale, displayRotation, soundVolume})
        left->Add(row, 0, fixed | wxALL, 3);
    for (wxWindow* row : std::initializer_list<wxWindow*>{displayY, displayYScale, displayOpacity})
        right->Add(row, 0, fixed | wxALL, 3);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 1, fixed | wxALL, 3);
    columns->Add(right, 1, fixed | wxALL, 3);
    // The page owns its sizer from here on, and with it the two nested columns.
    displayPage->SetSizer(columns, true);

    images = new ListSection<Images>(notebook, object, history);
    images->offer<CancelEditImagesItemCommand>(&Object::getImagesNewItem);
    sounds = new ListSection<Sounds>(notebook, object, history);
    sounds->offer<CancelEditSoundsItemCommand>(&Object::getSoundsNewItem);

    // These calls set the order of the tabs, not the order of creation: properties is made fifth
    // but becomes the third tab. The false asks for no selection, so the first page added stays in
    // front.
    notebook->AddPage(genericParams, "GenericParams", false);
    notebook->AddPage(localVars, "Vars", false);
    notebook->AddPage(properties, "Properties", false);
    notebook->AddPage(displayPage, "DisplayVars", false);
    notebook->AddPage(influencePorts, "InfluencePorts", false);
    notebook->AddPage(collisionLayers, "CollisionLayers", false);
    notebook->AddPage(images, "Images", false);
    notebook->AddPage(sounds, "Sounds", false);

    // The parent is the panel itself, not the notebook, so this list and the action lists stay
    // visible whichever tab is open.
    animations = new ListSection<Animations>(this, object, history);
    animations->offer<CancelEditAnimationsItemCommand>(&Object::getAnimationsNewItem);

    beforeEachStepActions = new ListSection<BeforeEachStepActions>(this, object, history);
    afterEachStepActions = new ListSection<AfterEachStepActions>(this, object, history);
    // The kinds in the order the prompt offers them.
    beforeEachStepActions->setKindPrompt("Action type:");
    // Both action sections offer the same four kinds in the same order. A new kind of action needs
    // an offer in each of them.
    beforeEachStepActions->offer<CancelEditBeforeEachStepActionsVarChangeActionItemCommand>(
        &Object::getBeforeEachStepActionsNewVarChangeActionItem);
    beforeEachStepActions->offer<CancelEditBeforeEachStepActionsNextAnimationChangeActionItemCommand>(
        &Object::getBeforeEachStepActionsNewNextAnimationChangeActionItem);
    beforeEachStepActions->offer<CancelEditBeforeEachStepActionsConditionalActionItemCommand>(
        &Object::getBeforeEachStepActionsNewConditionalActionItem);
    beforeEachStepActions->offer<CancelEditBeforeEachStepActionsDestroyActionItemCommand>(
        &Object::getBeforeEachStepActionsNewDestroyActionItem);
    afterEachStepActions->setKindPrompt("Action type:");
    afterEachStepActions->offer<CancelEditAfterEachStepActionsVarChangeActionItemCommand>(
        &Object::getAfterEachStepActionsNewVarChangeActionItem);
    afterEachStepActions->offer<CancelEditAfterEachStepActionsNextAnimationChangeActionItemCommand>(
        &Object::getAfterEachStepActionsNewNextAnimationChangeActionItem);
    afterEachStepActions->offer<CancelEditAfterEachStepActionsConditionalActionItemCommand>(
        &Object::getAfterEachStepActionsNewConditionalActionItem);
    afterEachStepActions->offer<CancelEditAfterEachStepActionsDestroyActionItemCommand>(
        &Object::getAfterEachStepActionsNewDestroyActionItem);

    // A pick in either choice reaches the panel through EVT_CHOICE and its id, and the handler
    // then calls onChoice().
    iconImage =
        new ReferenceChoice<IconImageReference>(this, "image", iconImageChoice, object, history, false);
    iconSound =
        new ReferenceChoice<IconSoundReference>(this, "sound", iconSoundChoice, object, history, false);

    // A section missing from this table would not be filled, found by getSection or told of model
    // events. The order here is also the order in which sections are asked about an event.
    sections = {genericParams,         localVars,  influencePorts,       collisionLayers, properties,
                beforeEachStepActions, animations, afterEachStepActions, images,          sounds};
    // The rows need no fill(): each showed its value when it was constructed.
    rows = {displayX, displayY, displayXScale, displayYScale, displayRotation, displayOpacity, soundVolume};
    for (ListSectionBase* section : sections)
        section->fill();
}

void ObjectView::buildLayout()
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(name.getField(), 0, wxALL | wxFIXED_MINSIZE, 3);
    // The notebook and the animations have proportion 1 and share the height that the other rows
    // leave: of 600 pixels each gets 300, unless its minimum is larger. The action lists and the
    // icon choices keep their own height.
    content->Add(notebook, 1, fixed | wxALL, 3);
    content->Add(animations, 1, fixed | wxALL, 3);
    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    // Equal proportions in a horizontal sizer give the two action lists half the width each.
    actions->Add(beforeEachStepActions, 1, fixed, 0);
    actions->Add(afterEachStepActions, 1, fixed, 0);
    content->Add(actions, 0, fixed, 0);
    content->Add(iconImage, 0, wxALL | wxFIXED_MINSIZE, 3);
    content->Add(iconSound, 0, wxALL | wxFIXED_MINSIZE, 3);
    addRow(content, 1, fixed, 0);
}

// Finds a section by the name of the model member it shows; null when no section has that name.
// The window remains the panel's, so the caller must not delete it.
ListSectionBase* ObjectView::getSection(std::string const& member) const
{
    for (ListSectionBase* section : sections)
        if (section->getMember() == member)
            return section;
    return nullptr;
}

// The counterpart of getSection for the expression rows, with null for an unknown name.
ExpressionRowBase* ObjectView::getValueRow(std::string const& member) const
{
    for (ExpressionRowBase* row : rows)
        if (row->getMember() == member)
            return row;
    return nullptr;
}

void ObjectView::handleNotification(Linkable const* sender, Event event)
{
    if (!getModel() || sender != getModel())
        return;
    // A name event concerns no other part of the panel, so it ends here.
    if (name.follow(sender, event))
        return;
    for (ReferenceChoiceBase* choice : std::initializer_list<ReferenceChoiceBase*>{iconImage, iconSound}) {
        // A choice that does not know the event passes it on to the next one, and after both to
        // the sections.
        if (!choice || !choice->handleReferenceEvent(event))
            continue;
        // An entry inserted, removed or moved leaves the choice's selection
        // to the toolkit: it is set again from the model, so that the choice
        // never shows another picture than the icon.
        std::string const member = event.name.substr(0, event.name.find('_'));
        // For "x_sourceNewItem" the member is "x" and the suffix "_sourceNewItem", so the choice
        // is then sent "x_changed". An event without an underscore gives an empty suffix, which
        // matches none of the three.
        std::string const suffix = event.name.substr(member.size());
        if (suffix == "_sourceNewItem" || suffix == "_sourceRemovedItem" || suffix == "_sourceMovedItem")
            choice->handleReferenceEvent(Event(member + "_changed", -1, -1));
        return;
    }
    for (ListSectionBase* section : sections) {
        // When the variables or the animations take an event, every action row is refreshed as
        // well: a list of three actions gets "_changedItem" for 0, 1 and 2. These events go
        // straight to the sections and not through the model, so they do not come back to this
        // method.
        if (!section->handleListEvent(event))
            continue;
        // An action's row names the variable or the animation it refers to,
        // which tells the action of no rename and of no removal.
        if (section == localVars || section == animations)
            for (ListSectionBase* actions :
                 std::initializer_list<ListSectionBase*>{beforeEachStepActions, afterEachStepActions})
                for (unsigned int i = 0; i < actions->getList()->GetCount(); ++i)
                    actions->handleListEvent(
                        Event(actions->getMember() + "_changedItem", static_cast<int>(i), -1));
        return;
    }
    // The rows come last; an event that none of them follows is dropped.
    for (ExpressionRowBase* row : rows)
        if (row->follow(event))
            return;
}

void ObjectView::onIconImageReferenceEdit(wxCommandEvent&)
{
    // The choice exists only when the panel was built with a model, hence the test.
    if (iconImage)
        guarded(this, [this] { iconImage->onChoice(); });
}

void ObjectView::onIconSoundReferenceEdit(wxCommandEvent&)
{
    if (iconSound)
        guarded(this, [this] { iconSound->onChoice(); });
}

void ObjectView::onLoad(wxCommandEvent&)
{
    // One step of the history; in a scene panel's dialog its undo gives the
    // scene back what the load reset.
    if (Object* object = getModel())
        loadObjectFile(*object, *getUndoManager(), enclosingModel<Scene>(this), this);
}

void ObjectView::onExport(wxCommandEvent&)
{
    // The object is passed on as const and the history not at all, so an export adds no undo step.
    if (Object* object = getModel())
        exportObjectFile(*object, this);
}

void ObjectView::onCheck(wxCommandEvent&)
{
    Object* object = getModel();
    if (!object)
        return;
    try {
        // Both checks report by throwing, so the first error ends the run and is the only one
        // shown. The object's own check comes first, and checkWritable runs only once it has
        // passed.
        object->check();
        checkWritable(*object);
    } catch (My::Exception const& e) {
        showError(e.what(), nullptr);
        return;
    } catch (std::exception const& e) {
        showError(std::string(e.what()), nullptr);
        return;
    }
    // Reached only when neither check threw, as both handlers return.
    showMessage("No error detected!", "Message", wxOK, nullptr);
}

// The list sections and the value rows bind their own buttons.
// clang-format off
wxBEGIN_EVENT_TABLE(ObjectView, wxPanel)
    EVT_TOOL(undoTool, ObjectView::onUndo)
    EVT_TOOL(redoTool, ObjectView::onRedo)
    EVT_TOOL(loadTool, ObjectView::onLoad)
    EVT_TOOL(exportTool, ObjectView::onExport)
    EVT_TOOL(checkTool, ObjectView::onCheck)
    EVT_CHOICE(iconImageChoice, ObjectView::onIconImageReferenceEdit)
    EVT_CHOICE(iconSoundChoice, ObjectView::onIconSoundReferenceEdit)
wxEND_EVENT_TABLE()

// clang-format on

} // namespace Tavik
