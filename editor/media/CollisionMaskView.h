#ifndef TAVIK_COLLISIONMASKVIEW_H
#define TAVIK_COLLISIONMASKVIEW_H

// The editor of the collision mask of one layer of an animation step: shows
// the mask as the collision test sees it, makes it from a picture file and a
// transparent colour or from the step's image, and sets its precisions.
// Every change replaces mask, picture size and precisions together.

#include "editor/kit/CheckValidator.h"
#include "editor/kit/EditorPanel.h"
#include "foundation/CollisionMask.h"
#include "model/media/CollisionMask.h"

class wxImageBox;
class wxScrollEvent;
class wxSlider;

namespace Tavik {

class CollisionMaskView : public EditorPanel<CollisionMask>
{
public:
    class EditDataCommand : public UMCommand<CollisionMask>
    {
    public:
        EditDataCommand(My::CollisionMask const& mask, int width, int height)
            : mask(mask), width(width), height(height)
        {}
        My::IPoly<UMCommand<CollisionMask>>* execute(CollisionMask* target) override;

        My::CollisionMask const& getMask() const { return mask; }

    private:
        My::CollisionMask mask;
        int width;
        int height;
    };

    CollisionMaskView(wxWindow* parent, CollisionMask* mask, UndoManagerBase<CollisionMask>* undoManager,
                      bool withToolbar);

    void handleNotification(Linkable const* sender, Event event) override;

    void onBrowseImage(wxCommandEvent& event);
    void onCopyStepImage(wxCommandEvent& event);
    void onChangeXPrecision(wxScrollEvent& event);
    void onChangeYPrecision(wxScrollEvent& event);

    wxImageBox* getImageBox() const { return imageBox; }
    wxSlider* getXPrecisionSlider() const { return xPrecisionSlider; }
    wxSlider* getYPrecisionSlider() const { return yPrecisionSlider; }

private:
    void recordMask(My::CollisionMask const& mask, int width, int height);

    wxImageBox* imageBox = nullptr;
    wxSlider* xPrecisionSlider = nullptr;
    wxSlider* yPrecisionSlider = nullptr;
};

using CollisionMaskViewValidator = CheckValidator<CollisionMask>;

template <> struct EditorOf<CollisionMask>
{
    using View = CollisionMaskView;
    static wxValidator* validator(CollisionMask* mask) { return new CollisionMaskViewValidator(mask); }
};

} // namespace Tavik

#endif
