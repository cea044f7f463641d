/*
 * Describes a property's expression member to the shared name-and-value panel, and registers the
 * resulting view and its validator through EditorOf.
 */
#ifndef TAVIK_EDITOR_PROPERTYVIEW_H
#define TAVIK_EDITOR_PROPERTYVIEW_H

#include "editor/items/NameValueItemView.h"
#include "editor/kit/CheckValidator.h"
#include "model/object/Property.h"

namespace Tavik {

struct PropertyValue : MemberOf<Property, VarExpr>
{
    static constexpr char const* name = "value";
    static VarExpr* of(Property* item) { return item->getValue(); }
    static wxValidator* validator(Property& item, VarExpr& value)
    {
        // Only variable names are in scope: the empty function list means the "ids..." choice
        // shows names and no function templates, and the check gets no extra functions either.
        return new VarExprViewValidator(&value, item.getValuePossibleVarNames(), {});
    }
};

class PropertyView : public NameValueItemView<Property, PropertyValue>
{
public:
    using NameValueItemView::NameValueItemView;
};

using PropertyViewValidator = CheckValidator<Property>;

template <> struct EditorOf<Property>
{
    using View = PropertyView;
    static wxValidator* validator(Property* item) { return new PropertyViewValidator(item); }
};

extern template class NameValueItemView<Property, PropertyValue>;

} // namespace Tavik

#endif
