/*
 * Declares an interaction action that nests others, including further conditionals, since both
 * branches hold the common base type.
 */
#ifndef TAVIK_CONDITIONALINTERACTIONACTIONRUNNER_H
#define TAVIK_CONDITIONALINTERACTIONACTIONRUNNER_H

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"
#include "runtime/InteractionActionRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

class InteractionRunner;

// Runs the if-actions when the condition is not 0, else the else-actions.
class ConditionalInteractionActionRunner : public InteractionActionRunner
{
public:
    ConditionalInteractionActionRunner() = default;
    ConditionalInteractionActionRunner(ConditionalInteractionActionRunner const&) = default;
    ~ConditionalInteractionActionRunner() override = default;

    using InteractionActionRunner::work;
    // Declaring this override alone would hide any other work overloads of the base, so the using
    // line above has to stay.
    void work(InteractionScope& scope) override;

    InteractionRunner* interactionRunner = nullptr;
    // Has to be set before work runs, which evaluates it without a check.
    My::Owner<VarExprRunner> condition;
    My::List<My::IPoly<InteractionActionRunner>> ifActions;
    // May be empty, in which case a condition of 0 does nothing.
    My::List<My::IPoly<InteractionActionRunner>> elseActions;
};

} // namespace Tavik

#endif
