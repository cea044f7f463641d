/*
 * Names the name-only panel for collision layer ports and registers it, with its validator, under
 * EditorOf. The panel adds no behaviour to NameItemView and just inherits its constructors.
 */
#ifndef TAVIK_EDITOR_COLLISIONLAYERPORTVIEW_H
#define TAVIK_EDITOR_COLLISIONLAYERPORTVIEW_H

#include "editor/items/NameItemView.h"
#include "editor/kit/CheckValidator.h"
#include "model/interaction/CollisionLayerPort.h"

namespace Tavik {

class CollisionLayerPortView : public NameItemView<CollisionLayerPort>
{
public:
    using NameItemView::NameItemView;
};

using CollisionLayerPortViewValidator = CheckValidator<CollisionLayerPort>;

template <> struct EditorOf<CollisionLayerPort>
{
    using View = CollisionLayerPortView;
    static wxValidator* validator(CollisionLayerPort* item)
    {
        return new CollisionLayerPortViewValidator(item);
    }
};

// Stops includers from instantiating the template themselves; the matching definition is in the
// .cpp.
extern template class NameItemView<CollisionLayerPort>;

} // namespace Tavik

#endif
