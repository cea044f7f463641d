#ifndef TAVIK_VARCHANGEINTERACTIONACTIONRUNNER_H
#define TAVIK_VARCHANGEINTERACTIONACTIONRUNNER_H

#include "foundation/Owner.h"
#include "runtime/InteractionActionRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

class InteractionRunner;

// Assigns a new value to one temporary variable of the run.
class VarChangeInteractionActionRunner : public InteractionActionRunner
{
public:
    VarChangeInteractionActionRunner() = default;
    VarChangeInteractionActionRunner(VarChangeInteractionActionRunner const&) = default;
    ~VarChangeInteractionActionRunner() override = default;

    using InteractionActionRunner::work;
    void work(InteractionScope& scope) override;

    InteractionRunner* interactionRunner = nullptr;
    // Position among the interaction's temporary variables.
    int varReference = -1;
    My::Owner<VarExprRunner> value;
};

} // namespace Tavik

#endif
