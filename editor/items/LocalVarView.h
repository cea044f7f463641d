/*
 * Describes a local variable to the name-and-value panel, with its start value as the expression
 * to edit, and registers the panel and the validator of the whole variable under
 * EditorOf<LocalVar>.
 */
#ifndef TAVIK_EDITOR_LOCALVARVIEW_H
#define TAVIK_EDITOR_LOCALVARVIEW_H

#include "editor/items/NameValueItemView.h"
#include "editor/kit/CheckValidator.h"
#include "model/object/LocalVar.h"

namespace Tavik {

struct LocalVarStartValue : MemberOf<LocalVar, VarExpr>
{
    static constexpr char const* name = "startValue";
    static VarExpr* of(LocalVar* item) { return item->getStartValue(); }
    // The start value may use the variable names that the item lists, but the empty last argument
    // offers it no function declarations.
    static wxValidator* validator(LocalVar& item, VarExpr& value)
    {
        return new VarExprViewValidator(&value, item.getStartValuePossibleVarNames(), {});
    }
};

class LocalVarView : public NameValueItemView<LocalVar, LocalVarStartValue>
{
public:
    using NameValueItemView::NameValueItemView;
};

using LocalVarViewValidator = CheckValidator<LocalVar>;

template <> struct EditorOf<LocalVar>
{
    using View = LocalVarView;
    static wxValidator* validator(LocalVar* item) { return new LocalVarViewValidator(item); }
};

extern template class NameValueItemView<LocalVar, LocalVarStartValue>;

} // namespace Tavik

#endif
