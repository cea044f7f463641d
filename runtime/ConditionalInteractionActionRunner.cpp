/*
 * Runs one of two interaction action lists over the caller's scope.
 */
#include "runtime/ConditionalInteractionActionRunner.h"

#include "runtime/InteractionScope.h"

namespace Tavik {

void ConditionalInteractionActionRunner::work(InteractionScope& scope)
{
    // Evaluated once, so actions in the branch cannot alter the choice; a negative or fractional
    // result also counts as true.
    My::List<My::IPoly<InteractionActionRunner>>& branch =
        scope.eval(*condition.get()) != 0.0 ? ifActions : elseActions;
    for (unsigned int i = 0; i < branch.getSize(); ++i)
        branch[i].get()->work(scope);
}

} // namespace Tavik
