#ifndef TAVIK_CONDITIONALACTIONRUNNER_H
#define TAVIK_CONDITIONALACTIONRUNNER_H

#include "runtime/ActionRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

namespace Tavik {

// Runs one of two action lists, chosen by a condition over the object scope.
class ConditionalActionRunner : public ActionRunner
{
public:
    ConditionalActionRunner() = default;
    ConditionalActionRunner(ConditionalActionRunner const&) = default;
    ~ConditionalActionRunner() override = default;
    void work(ObjectInstance* instance) override;
    void work(ObjectInstance* instance, ObjectScope& scope) override;

    ObjectRunner* objectRunner = nullptr; // borrowed
    My::Owner<VarExprRunner> condition;
    My::List<My::IPoly<ActionRunner>> ifActions;
    My::List<My::IPoly<ActionRunner>> elseActions;
};

} // namespace Tavik

#endif
