#ifndef TAVIK_GENERICPARAMCONFIGRUNNER_H
#define TAVIK_GENERICPARAMCONFIGRUNNER_H

#include "foundation/Owner.h"
#include "runtime/BooleanRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

// How an instance starter sets one generic parameter: its default value, or
// the configured value when defaultUsed is false.
class GenericParamConfigRunner
{
public:
    GenericParamConfigRunner() = default;
    GenericParamConfigRunner(GenericParamConfigRunner const&) = default;
    GenericParamConfigRunner& operator=(GenericParamConfigRunner const&) = delete;
    virtual ~GenericParamConfigRunner() = default;
    virtual void work() {}

    My::Owner<BooleanRunner> defaultUsed;
    My::Owner<VarExprRunner> value;
};

} // namespace Tavik

#endif
