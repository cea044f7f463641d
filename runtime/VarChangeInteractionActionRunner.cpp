#include "runtime/VarChangeInteractionActionRunner.h"

#include "foundation/Exception.h"
#include "runtime/InteractionScope.h"

namespace Tavik {

void VarChangeInteractionActionRunner::work(InteractionScope& scope)
{
    double const newValue = scope.eval(*value.get());
    // A checked scene always names a variable; a damaged one must not write
    // outside the run's temporaries.
    if (varReference < 0 || static_cast<unsigned int>(varReference) >= scope.getTemporaryVarsCount())
        throw My::Exception("Invalid temporary variable reference!");
    scope.setTemporaryVar(static_cast<unsigned int>(varReference), newValue);
}

} // namespace Tavik
