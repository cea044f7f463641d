/*
 * Limits how deep conditional actions nest by counting the conditional panels among a window's
 * parents.
 */
#include "editor/actions/ConditionalView.h"

#include "model/archive/ActionNesting.h"

#include "foundation/Exception.h"

#include <wx/window.h>

namespace Tavik {

void refuseDeeperNesting(wxWindow const* panel)
{
    unsigned int depth = 0;
    for (wxWindow const* window = panel; window; window = window->GetParent())
        if (dynamic_cast<ConditionalPanel const*>(window))
            ++depth;
    // The panel itself counts: with a limit of 3, a third-level panel refuses a fourth.
    if (depth >= maxActionNesting)
        throw My::Exception(actionsNestedTooDeeply());
}

} // namespace Tavik
