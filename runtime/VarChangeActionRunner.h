#ifndef TAVIK_VARCHANGEACTIONRUNNER_H
#define TAVIK_VARCHANGEACTIONRUNNER_H

#include "runtime/ActionRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Owner.h"

namespace Tavik {

// Stores the value of an expression over the object scope in one local variable.
class VarChangeActionRunner : public ActionRunner
{
public:
    VarChangeActionRunner() = default;
    VarChangeActionRunner(VarChangeActionRunner const&) = default;
    ~VarChangeActionRunner() override = default;
    void work(ObjectInstance* instance) override;
    void work(ObjectInstance* instance, ObjectScope& scope) override;

    ObjectRunner* objectRunner = nullptr; // borrowed
    int varIndex = -1;
    My::Owner<VarExprRunner> value;
};

} // namespace Tavik

#endif
