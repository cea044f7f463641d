#ifndef TAVIK_EDITOR_OBJECTITEMEDITORS_H
#define TAVIK_EDITOR_OBJECTITEMEDITORS_H

// The panels and validators of the items that the object panel's item
// dialogs show (see editor/list/ItemDialog.h), for the kinds whose panel
// headers do not name them themselves.

#include "editor/kit/CollisionLayerView.h"
#include "editor/kit/GenericParamView.h"
#include "editor/kit/InfluencePortView.h"
#include "editor/kit/LocalVarView.h"
#include "editor/kit/PropertyView.h"
#include "editor/list/ItemDialog.h"
#include "editor/media/ImageView.h"
#include "editor/media/SoundView.h"

namespace Tavik {

template <> struct ItemEditor<GenericParam>
{
    using View = GenericParamView;
    using Validator = GenericParamViewValidator;
};

template <> struct ItemEditor<LocalVar>
{
    using View = LocalVarView;
    using Validator = LocalVarViewValidator;
};

template <> struct ItemEditor<InfluencePort>
{
    using View = InfluencePortView;
    using Validator = InfluencePortViewValidator;
};

template <> struct ItemEditor<CollisionLayer>
{
    using View = CollisionLayerView;
    using Validator = CollisionLayerViewValidator;
};

template <> struct ItemEditor<Property>
{
    using View = PropertyView;
    using Validator = PropertyViewValidator;
};

template <> struct ItemEditor<Image>
{
    using View = ImageView;
    using Validator = ImageViewValidator;
};

template <> struct ItemEditor<Sound>
{
    using View = SoundView;
    using Validator = SoundViewValidator;
};

} // namespace Tavik

#endif
