/*
 * Describes an influence to the name-and-value panel, with its other received value as the
 * expression to edit. The traits also supply the scope in which that expression is checked, and
 * EditorOf makes panel and validator available to templates.
 */
#ifndef TAVIK_EDITOR_INFLUENCEVIEW_H
#define TAVIK_EDITOR_INFLUENCEVIEW_H

#include "editor/items/NameValueItemView.h"
#include "editor/kit/CheckValidator.h"
#include "model/interaction/Influence.h"

namespace Tavik {

struct InfluenceOtherReceivedValue : MemberOf<Influence, VarExpr>
{
    static constexpr char const* name = "otherReceivedValue";
    static VarExpr* of(Influence* item) { return item->getOtherReceivedValue(); }
    // The influence itself says which variable names and function declarations the expression may
    // use. They are asked for when the validator is made, so the item must be a live one at that
    // point.
    static wxValidator* validator(Influence& item, VarExpr& value)
    {
        return new VarExprViewValidator(&value, item.getOtherReceivedValuePossibleVarNames(),
                                        item.getOtherReceivedValuePossibleFuncDecls());
    }
};

class InfluenceView : public NameValueItemView<Influence, InfluenceOtherReceivedValue>
{
public:
    using NameValueItemView::NameValueItemView;
};

using InfluenceViewValidator = CheckValidator<Influence>;

template <> struct EditorOf<Influence>
{
    using View = InfluenceView;
    static wxValidator* validator(Influence* item) { return new InfluenceViewValidator(item); }
};

extern template class NameValueItemView<Influence, InfluenceOtherReceivedValue>;

} // namespace Tavik

#endif
