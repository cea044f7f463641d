#ifndef TAVIK_ANIMATIONSTEPCOLLISIONMASKSWRAPPERVIEW_H
#define TAVIK_ANIMATIONSTEPCOLLISIONMASKSWRAPPERVIEW_H

// The collision masks of one animation step: the object's collision layers
// listed by name, and beside them the mask editor of the selected layer.
// Every layer's edits land on this panel's one history, each as a step on
// the whole mapping that finds its mask again through the layer.

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "editor/list/ItemDialog.h"
#include "editor/list/ReferenceCommand.h"
#include "model/media/AnimationStepCollisionMasksWrapper.h"
#include "model/media/CollisionLayer.h"
#include "model/media/CollisionMask.h"

#include <memory>
#include <vector>

class wxBoxSizer;
class wxListBox;
class wxPanel;

namespace Tavik {

class CollisionMaskView;

class AnimationStepCollisionMasksWrapperView : public EditorPanel<AnimationStepCollisionMasksWrapper>
{
public:
    // The mask of one layer, reached through the layer (not its position):
    // a layer that is no longer a key, or was deleted, is refused by the model.
    struct LayerMask : MemberOf<AnimationStepCollisionMasksWrapper, CollisionMask>
    {
        static constexpr char const* name = "collisionLayerCollisionMaskMapping";

        explicit LayerMask(CollisionLayer* layer = nullptr) : layer(layer) {}
        CollisionMask* of(AnimationStepCollisionMasksWrapper* wrapper) const
        {
            return wrapper->getCollisionLayerCollisionMaskMappingValue(layer.get());
        }
        CollisionLayer* getLayer() const { return layer.get(); }

    private:
        TrackedTarget<CollisionLayer> layer;
    };

    using CollisionLayerCollisionMaskMappingValueUndoManager = MemberUndoManager<LayerMask>;

    AnimationStepCollisionMasksWrapperView(wxWindow* parent, AnimationStepCollisionMasksWrapper* model,
                                           UndoManagerBase<AnimationStepCollisionMasksWrapper>* undoManager,
                                           bool withToolbar);
    ~AnimationStepCollisionMasksWrapperView() override;

    void handleNotification(Linkable const* sender, Event event) override;
    void onCollisionLayerCollisionMaskMappingSelect(wxCommandEvent& event);

    wxListBox* getList() const { return list; }
    // The editor of row i, and the one shown (null when none is).
    CollisionMaskView* getRowEditor(unsigned int row) const;
    CollisionMaskView* getShownEditor() const { return shownEditor; }

private:
    struct Row
    {
        CollisionMaskView* editor = nullptr;
        std::unique_ptr<CollisionLayerCollisionMaskMappingValueUndoManager> undoManager;
    };

    void showSelected();
    void hideShown();
    // The editor window first, then the history that it borrowed.
    static void discard(Row& row);
    void relabel();

    wxListBox* list = nullptr;
    wxPanel* maskPanel = nullptr;
    wxBoxSizer* maskSizer = nullptr;
    CollisionMaskView* shownEditor = nullptr;
    std::vector<Row> rows;
};

using AnimationStepCollisionMasksWrapperViewValidator = CheckValidator<AnimationStepCollisionMasksWrapper>;

template <> struct EditorOf<AnimationStepCollisionMasksWrapper>
{
    using View = AnimationStepCollisionMasksWrapperView;
    static wxValidator* validator(AnimationStepCollisionMasksWrapper* masks)
    {
        return new AnimationStepCollisionMasksWrapperViewValidator(masks);
    }
};

} // namespace Tavik

#endif
