/*
 * Describes a temporary variable's start expression to the shared name-and-value panel, and
 * registers the resulting view and its validator through EditorOf.
 */
#ifndef TAVIK_EDITOR_TEMPORARYVARVIEW_H
#define TAVIK_EDITOR_TEMPORARYVARVIEW_H

#include "editor/items/NameValueItemView.h"
#include "editor/kit/CheckValidator.h"
#include "model/interaction/TemporaryVar.h"

namespace Tavik {

struct TemporaryVarStartValue : MemberOf<TemporaryVar, VarExpr>
{
    static constexpr char const* name = "startValue";
    static VarExpr* of(TemporaryVar* item) { return item->getStartValue(); }
    static wxValidator* validator(TemporaryVar& item, VarExpr& value)
    {
        // Names and function declarations both come from the item when the validator is made. The
        // validator holds its own lists, which serve the assist menu as well as the check on
        // confirming.
        return new VarExprViewValidator(&value, item.getStartValuePossibleVarNames(),
                                        item.getStartValuePossibleFuncDecls());
    }
};

class TemporaryVarView : public NameValueItemView<TemporaryVar, TemporaryVarStartValue>
{
public:
    using NameValueItemView::NameValueItemView;
};

using TemporaryVarViewValidator = CheckValidator<TemporaryVar>;

template <> struct EditorOf<TemporaryVar>
{
    using View = TemporaryVarView;
    static wxValidator* validator(TemporaryVar* item) { return new TemporaryVarViewValidator(item); }
};

extern template class NameValueItemView<TemporaryVar, TemporaryVarStartValue>;

} // namespace Tavik

#endif
