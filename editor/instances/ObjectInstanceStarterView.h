/*
 * Declares the panel of a starter together with the descriptions of the model parts it edits. Each
 * description is a type that a generic editor takes as its template argument: Name goes to a
 * MemberEditor, the reference to a ReferenceChoice, the mapping to a MappingEditor and the shapes
 * to ExpressionRows. The EditorOf specialization at the end ties the model type to this view and
 * its validator, so that generic code can open the panel.
 */
#ifndef TAVIK_OBJECTINSTANCESTARTERVIEW_H
#define TAVIK_OBJECTINSTANCESTARTERVIEW_H

// The panel of one object instance starter: the choice of its object, its
// name, the value of each generic parameter of that object, and the seven
// constant expressions that place and show the instance when the scene
// starts, each edited in its own dialog. Every change, the choice of the
// object among them, is one step of the panel's history.

#include "editor/instances/MappingEditor.h"
#include "editor/items/GenericParamConfigView.h"
#include "editor/items/NameStringView.h"
#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/kit/MemberEditor.h"
#include "editor/list/ExpressionRow.h"
#include "editor/list/ReferenceChoice.h"
#include "editor/list/ReferenceCommand.h"
#include "model/interaction/GenericParam.h"
#include "model/object/Object.h"
#include "model/scene/ObjectInstanceStarter.h"

#include <array>

class wxChoice;

namespace Tavik {

class ObjectInstanceStarterView : public EditorPanel<ObjectInstanceStarter>
{
public:
    // of() asks the starter again at each call, so a name object that the model has replaced since
    // is not held on to.
    struct Name : MemberOf<ObjectInstanceStarter, NameString>
    {
        static constexpr char const* name = "name";
        static NameString* of(ObjectInstanceStarter* starter) { return starter->getName(); }
    };

    TAVIK_MODEL_REFERENCE(ObjectReference, ObjectInstanceStarter, ObjectReference, "objectReference");
    using ChangeObjectReferenceCommand = ChangeReferenceCommand<ObjectReference>;

    TAVIK_MODEL_MAPPING(GenericParamConfigMapping, ObjectInstanceStarter, GenericParamConfigMapping,
                        "genericParamConfigMapping", GenericParamConfigView);
    using GenericParamConfigMappingEditor = MappingEditor<GenericParamConfigMapping>;
    using EditGenericParamConfigMappingValueCommand = MappingValueCommand<GenericParamConfigMapping>;
    using GenericParamConfigMappingValueUndoManager = MappingValueUndoManager<GenericParamConfigMapping>;

    // The seven descriptions stand in the order of the rows. One more expression needs a
    // description here, a row in the constructor and a larger array.
    TAVIK_MODEL_EXPRESSION(ShapeX, ObjectInstanceStarter, ShapeX, "shapeX");
    TAVIK_MODEL_EXPRESSION(ShapeY, ObjectInstanceStarter, ShapeY, "shapeY");
    TAVIK_MODEL_EXPRESSION(ShapeXScale, ObjectInstanceStarter, ShapeXScale, "shapeXScale");
    TAVIK_MODEL_EXPRESSION(ShapeYScale, ObjectInstanceStarter, ShapeYScale, "shapeYScale");
    TAVIK_MODEL_EXPRESSION(ShapeRotation, ObjectInstanceStarter, ShapeRotation, "shapeRotation");
    TAVIK_MODEL_EXPRESSION(ShapeOpacity, ObjectInstanceStarter, ShapeOpacity, "shapeOpacity");
    TAVIK_MODEL_EXPRESSION(ShapeSoundVolume, ObjectInstanceStarter, ShapeSoundVolume, "shapeSoundVolume");
    using CancelEditShapeXCommand = CancelEditMemberCommand<ShapeX>;

    ObjectInstanceStarterView(wxWindow* parent, ObjectInstanceStarter* model,
                              UndoManagerBase<ObjectInstanceStarter>* undoManager, bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    // Null for a panel without a model, so callers must test the result.
    wxChoice* getObjectChoice() const { return objectChoice ? objectChoice->getChoice() : nullptr; }
    NameStringView* getNameEditor() const { return name.getEditor(); }
    GenericParamConfigMappingEditor* getGenericParamConfigMapping() const { return mapping; }
    // shapeX, shapeY, shapeXScale, shapeYScale, shapeRotation, shapeOpacity, shapeSoundVolume.
    std::array<ExpressionRowBase*, 7> const& getShapeRows() const { return shapes; }

private:
    // Stays false without a model and during construction, which lets the handler test one flag
    // instead of each child pointer.
    bool built = false;
    ReferenceChoice<ObjectReference>* objectChoice = nullptr;
    MemberEditor<Name> name;
    GenericParamConfigMappingEditor* mapping = nullptr;
    // The braces set the pointers to null. The elements have the base type because each row is an
    // ExpressionRow of a different description and so a different class.
    std::array<ExpressionRowBase*, 7> shapes{};
};

using ObjectInstanceStarterViewValidator = CheckValidator<ObjectInstanceStarter>;

// Must be visible before EditorOf is first instantiated for a starter. ValueDialog, for example,
// finds its panel class through EditorOf<K>::View.
template <> struct EditorOf<ObjectInstanceStarter>
{
    using View = ObjectInstanceStarterView;
    // Makes a new validator at each call and keeps no hold on it, so the caller has to own it.
    static wxValidator* validator(ObjectInstanceStarter* starter)
    {
        return new ObjectInstanceStarterViewValidator(starter);
    }
};

} // namespace Tavik

#endif
