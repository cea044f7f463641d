/*
 * Gives PropertyPort a panel that edits its name, and registers through EditorOf the view and
 * validator that belong to it.
 */
#ifndef TAVIK_EDITOR_PROPERTYPORTVIEW_H
#define TAVIK_EDITOR_PROPERTYPORTVIEW_H

#include "editor/items/NameItemView.h"
#include "editor/kit/CheckValidator.h"
#include "model/interaction/PropertyPort.h"

namespace Tavik {

class PropertyPortView : public NameItemView<PropertyPort>
{
public:
    using NameItemView::NameItemView;
};

using PropertyPortViewValidator = CheckValidator<PropertyPort>;

template <> struct EditorOf<PropertyPort>
{
    using View = PropertyPortView;
    // The validator keeps the bare pointer, so the port must outlive it.
    static wxValidator* validator(PropertyPort* item) { return new PropertyPortViewValidator(item); }
};

extern template class NameItemView<PropertyPort>;

} // namespace Tavik

#endif
