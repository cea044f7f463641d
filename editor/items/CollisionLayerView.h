/*
 * Makes the name-only panel available for collision layers, with the validator that checks a
 * layer, and lets templates find both through EditorOf<CollisionLayer>.
 */
#ifndef TAVIK_EDITOR_COLLISIONLAYERVIEW_H
#define TAVIK_EDITOR_COLLISIONLAYERVIEW_H

#include "editor/items/NameItemView.h"
#include "editor/kit/CheckValidator.h"
#include "model/media/CollisionLayer.h"

namespace Tavik {

class CollisionLayerView : public NameItemView<CollisionLayer>
{
public:
    using NameItemView::NameItemView;
};

using CollisionLayerViewValidator = CheckValidator<CollisionLayer>;

template <> struct EditorOf<CollisionLayer>
{
    using View = CollisionLayerView;
    static wxValidator* validator(CollisionLayer* layer) { return new CollisionLayerViewValidator(layer); }
};

// Pairs with the instantiation in the .cpp; removing that one leaves the constructor undefined at
// link time.
extern template class NameItemView<CollisionLayer>;

} // namespace Tavik

#endif
