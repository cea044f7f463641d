/*
 * Provides the name-only panel for influence ports and the validator that checks a port, both
 * reachable from the model class through EditorOf<InfluencePort>.
 */
#ifndef TAVIK_EDITOR_INFLUENCEPORTVIEW_H
#define TAVIK_EDITOR_INFLUENCEPORTVIEW_H

#include "editor/items/NameItemView.h"
#include "editor/kit/CheckValidator.h"
#include "model/interaction/InfluencePort.h"

namespace Tavik {

class InfluencePortView : public NameItemView<InfluencePort>
{
public:
    using NameItemView::NameItemView;
};

using InfluencePortViewValidator = CheckValidator<InfluencePort>;

template <> struct EditorOf<InfluencePort>
{
    using View = InfluencePortView;
    static wxValidator* validator(InfluencePort* port) { return new InfluencePortViewValidator(port); }
};

// The member bodies are compiled in the .cpp, not in each includer.
extern template class NameItemView<InfluencePort>;

} // namespace Tavik

#endif
