#ifndef TAVIK_EDITOR_OBJECTVIEW_H
#define TAVIK_EDITOR_OBJECTVIEW_H

// The panel of one object class: its name, its generic parameters, local
// variables, properties, influence ports, collision layers, images and sounds
// in a notebook with its seven display values, its animations and its two
// step action lists below, and its icon image and icon sound at the foot.
// The toolbar adds Load, Export and Check to Undo and Redo. Every edit is one
// step of the panel's history, a whole item or value dialog included, and so
// is a load.
//
// Control ids: tools 0 to 4, the icon choices 5 and 6 and the display values'
// Edit buttons 37 to 43; the list sections and the value rows bind their own
// buttons.

#include "editor/items/NameStringView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "editor/list/ExpressionRow.h"
#include "editor/list/ListCommands.h"
#include "editor/list/ListSection.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"
#include "model/actions/ConditionalAction.h"
#include "model/actions/DestroyAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/media/Animation.h"
#include "model/media/CollisionLayer.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "model/object/Property.h"

#include <string>
#include <vector>

class wxAuiNotebook;

namespace Tavik {

class ObjectView : public EditorPanel<Object>
{
public:
    // The ten lists and their commands.
    using GenericParams = ModelList<&Object::genericParams>;
    using LocalVars = ModelList<&Object::localVars>;
    using InfluencePorts = ModelList<&Object::influencePorts>;
    using CollisionLayers = ModelList<&Object::collisionLayers>;
    using Properties = ModelList<&Object::properties>;
    using BeforeEachStepActions = ModelList<&Object::beforeEachStepActions>;
    using Animations = ModelList<&Object::animations>;
    using AfterEachStepActions = ModelList<&Object::afterEachStepActions>;
    using Images = ModelList<&Object::images>;
    using Sounds = ModelList<&Object::sounds>;

    using InsertGenericParamsItemCommand = InsertItemCommand<GenericParams>;
    using CutGenericParamsItemCommand = CutItemCommand<GenericParams>;
    using MoveGenericParamsItemCommand = MoveItemCommand<GenericParams>;
    using InsertLocalVarsItemCommand = InsertItemCommand<LocalVars>;
    using CutLocalVarsItemCommand = CutItemCommand<LocalVars>;
    using MoveLocalVarsItemCommand = MoveItemCommand<LocalVars>;
    using InsertInfluencePortsItemCommand = InsertItemCommand<InfluencePorts>;
    using CutInfluencePortsItemCommand = CutItemCommand<InfluencePorts>;
    using MoveInfluencePortsItemCommand = MoveItemCommand<InfluencePorts>;
    using InsertCollisionLayersItemCommand = InsertItemCommand<CollisionLayers>;
    using CutCollisionLayersItemCommand = CutItemCommand<CollisionLayers>;
    using MoveCollisionLayersItemCommand = MoveItemCommand<CollisionLayers>;
    using InsertPropertiesItemCommand = InsertItemCommand<Properties>;
    using CutPropertiesItemCommand = CutItemCommand<Properties>;
    using MovePropertiesItemCommand = MoveItemCommand<Properties>;
    using InsertBeforeEachStepActionsItemCommand = InsertItemCommand<BeforeEachStepActions>;
    using CutBeforeEachStepActionsItemCommand = CutItemCommand<BeforeEachStepActions>;
    using MoveBeforeEachStepActionsItemCommand = MoveItemCommand<BeforeEachStepActions>;
    using InsertAnimationsItemCommand = InsertItemCommand<Animations>;
    using CutAnimationsItemCommand = CutItemCommand<Animations>;
    using MoveAnimationsItemCommand = MoveItemCommand<Animations>;
    using InsertAfterEachStepActionsItemCommand = InsertItemCommand<AfterEachStepActions>;
    using CutAfterEachStepActionsItemCommand = CutItemCommand<AfterEachStepActions>;
    using MoveAfterEachStepActionsItemCommand = MoveItemCommand<AfterEachStepActions>;
    using InsertImagesItemCommand = InsertItemCommand<Images>;
    using CutImagesItemCommand = CutItemCommand<Images>;
    using MoveImagesItemCommand = MoveItemCommand<Images>;
    using InsertSoundsItemCommand = InsertItemCommand<Sounds>;
    using CutSoundsItemCommand = CutItemCommand<Sounds>;
    using MoveSoundsItemCommand = MoveItemCommand<Sounds>;

    TAVIK_CANCEL_EDIT_COMMAND(CancelEditGenericParamsItemCommand, GenericParams, GenericParam);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditLocalVarsItemCommand, LocalVars, LocalVar);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditInfluencePortsItemCommand, InfluencePorts, InfluencePort);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditCollisionLayersItemCommand, CollisionLayers, CollisionLayer);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditPropertiesItemCommand, Properties, Property);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditAnimationsItemCommand, Animations, Animation);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditImagesItemCommand, Images, Image);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditSoundsItemCommand, Sounds, Sound);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditBeforeEachStepActionsVarChangeActionItemCommand,
                              BeforeEachStepActions, VarChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditBeforeEachStepActionsNextAnimationChangeActionItemCommand,
                              BeforeEachStepActions, NextAnimationChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditBeforeEachStepActionsConditionalActionItemCommand,
                              BeforeEachStepActions, ConditionalAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditBeforeEachStepActionsDestroyActionItemCommand, BeforeEachStepActions,
                              DestroyAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditAfterEachStepActionsVarChangeActionItemCommand, AfterEachStepActions,
                              VarChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditAfterEachStepActionsNextAnimationChangeActionItemCommand,
                              AfterEachStepActions, NextAnimationChangeAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditAfterEachStepActionsConditionalActionItemCommand,
                              AfterEachStepActions, ConditionalAction);
    TAVIK_CANCEL_EDIT_COMMAND(CancelEditAfterEachStepActionsDestroyActionItemCommand, AfterEachStepActions,
                              DestroyAction);

    // The seven display values and their commands.
    TAVIK_MODEL_EXPRESSION_IN_SCOPE(DisplayX, Object, DisplayX, "displayX");
    TAVIK_MODEL_EXPRESSION_IN_SCOPE(DisplayY, Object, DisplayY, "displayY");
    TAVIK_MODEL_EXPRESSION_IN_SCOPE(DisplayXScale, Object, DisplayXScale, "displayXScale");
    TAVIK_MODEL_EXPRESSION_IN_SCOPE(DisplayYScale, Object, DisplayYScale, "displayYScale");
    TAVIK_MODEL_EXPRESSION_IN_SCOPE(DisplayRotation, Object, DisplayRotation, "displayRotation");
    TAVIK_MODEL_EXPRESSION_IN_SCOPE(DisplayOpacity, Object, DisplayOpacity, "displayOpacity");
    TAVIK_MODEL_EXPRESSION_IN_SCOPE(SoundVolume, Object, SoundVolume, "soundVolume");
    using CancelEditDisplayXCommand = CancelEditMemberCommand<DisplayX>;
    using CancelEditDisplayYCommand = CancelEditMemberCommand<DisplayY>;
    using CancelEditDisplayXScaleCommand = CancelEditMemberCommand<DisplayXScale>;
    using CancelEditDisplayYScaleCommand = CancelEditMemberCommand<DisplayYScale>;
    using CancelEditDisplayRotationCommand = CancelEditMemberCommand<DisplayRotation>;
    using CancelEditDisplayOpacityCommand = CancelEditMemberCommand<DisplayOpacity>;
    using CancelEditSoundVolumeCommand = CancelEditMemberCommand<SoundVolume>;

    // The icons and their commands.
    TAVIK_MODEL_REFERENCE(IconImageReference, Object, IconImageReference, "iconImageReference");
    TAVIK_MODEL_REFERENCE(IconSoundReference, Object, IconSoundReference, "iconSoundReference");
    using ChangeIconImageReferenceCommand = ChangeReferenceCommand<IconImageReference>;
    using ChangeIconSoundReferenceCommand = ChangeReferenceCommand<IconSoundReference>;

    // The name, edited in place: its steps land on the panel's history.
    struct Name : MemberOf<Object, NameString>
    {
        static constexpr char const* name = "name";
        static NameString* of(Object* object) { return object->getName(); }
    };
    using EditNameCommand = MemberEditCommand<Name>;
    using NameUndoManager = MemberUndoManager<Name>;

    // A null object gives an empty panel; a null undo manager a history of
    // the panel's own.
    ObjectView(wxWindow* parent, Object* object, UndoManagerBase<Object>* undoManager, bool withToolbar);
    ~ObjectView() override;

    void handleNotification(Linkable const* sender, Event event) override;

    // Tools (Undo and Redo are the panel base's).
    void onLoad(wxCommandEvent& event);
    void onExport(wxCommandEvent& event);
    void onCheck(wxCommandEvent& event);

    void onIconImageReferenceEdit(wxCommandEvent& event);
    void onIconSoundReferenceEdit(wxCommandEvent& event);

    NameStringView* getNameEditor() const { return name.getEditor(); }
    wxAuiNotebook* getNotebook() const { return notebook; }
    ReferenceChoiceBase* getIconImageChoice() const { return iconImage; }
    ReferenceChoiceBase* getIconSoundChoice() const { return iconSound; }
    // The section of a list member ("genericParams" ...), or null.
    ListSectionBase* getSection(std::string const& member) const;
    // The row of a display value ("displayX" ...), or null.
    ExpressionRowBase* getValueRow(std::string const& member) const;

private:
    void buildSections();
    void buildLayout();

    MemberEditor<Name> name;
    wxAuiNotebook* notebook = nullptr;
    ReferenceChoice<IconImageReference>* iconImage = nullptr;
    ReferenceChoice<IconSoundReference>* iconSound = nullptr;
    ListSection<GenericParams>* genericParams = nullptr;
    ListSection<LocalVars>* localVars = nullptr;
    ListSection<InfluencePorts>* influencePorts = nullptr;
    ListSection<CollisionLayers>* collisionLayers = nullptr;
    ListSection<Properties>* properties = nullptr;
    ListSection<BeforeEachStepActions>* beforeEachStepActions = nullptr;
    ListSection<Animations>* animations = nullptr;
    ListSection<AfterEachStepActions>* afterEachStepActions = nullptr;
    ListSection<Images>* images = nullptr;
    ListSection<Sounds>* sounds = nullptr;
    ExpressionRow<DisplayX>* displayX = nullptr;
    ExpressionRow<DisplayY>* displayY = nullptr;
    ExpressionRow<DisplayXScale>* displayXScale = nullptr;
    ExpressionRow<DisplayYScale>* displayYScale = nullptr;
    ExpressionRow<DisplayRotation>* displayRotation = nullptr;
    ExpressionRow<DisplayOpacity>* displayOpacity = nullptr;
    ExpressionRow<SoundVolume>* soundVolume = nullptr;
    // In the order of the model's lists and values, for the notices.
    std::vector<ListSectionBase*> sections;
    std::vector<ExpressionRowBase*> rows;

    wxDECLARE_EVENT_TABLE();
};

// What the scene panel's dialogs set on the panel: Ok is refused while the
// object fails its check.
using ObjectViewValidator = CheckValidator<Object>;

template <> struct EditorOf<Object>
{
    using View = ObjectView;
    static wxValidator* validator(Object* object) { return new ObjectViewValidator(object); }
};

} // namespace Tavik

#endif
