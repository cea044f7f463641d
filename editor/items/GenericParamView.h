/*
 * Describes a generic parameter to the name-and-value panel: the traits struct says which
 * expression is edited and how it is validated, and EditorOf registers the resulting panel and
 * validator.
 */
#ifndef TAVIK_EDITOR_GENERICPARAMVIEW_H
#define TAVIK_EDITOR_GENERICPARAMVIEW_H

#include "editor/items/NameValueItemView.h"
#include "editor/kit/CheckValidator.h"
#include "model/interaction/GenericParam.h"

namespace Tavik {

struct GenericParamDefaultValue : MemberOf<GenericParam, VarExpr>
{
    static constexpr char const* name = "defaultValue";
    static VarExpr* of(GenericParam* item) { return item->getDefaultValue(); }
    // The default value is checked with two empty lists, so it has no variable names or function
    // declarations to refer to. The parameter itself is not needed for that and stays unnamed.
    static wxValidator* validator(GenericParam&, VarExpr& value)
    {
        return new VarExprViewValidator(&value, {}, {});
    }
};

class GenericParamView : public NameValueItemView<GenericParam, GenericParamDefaultValue>
{
public:
    using NameValueItemView::NameValueItemView;
};

using GenericParamViewValidator = CheckValidator<GenericParam>;

template <> struct EditorOf<GenericParam>
{
    using View = GenericParamView;
    static wxValidator* validator(GenericParam* item) { return new GenericParamViewValidator(item); }
};

extern template class NameValueItemView<GenericParam, GenericParamDefaultValue>;

} // namespace Tavik

#endif
