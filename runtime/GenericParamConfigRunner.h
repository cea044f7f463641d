#ifndef TAVIK_GENERICPARAMCONFIGRUNNER_H
#define TAVIK_GENERICPARAMCONFIGRUNNER_H

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "runtime/BooleanRunner.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

// How an instance starter sets one generic parameter: its default value, or
// the configured value when defaultUsed is false.
class GenericParamRunner;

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

// Appends to `values` the value of every parameter of a starter's object or
// interaction: configuration i sets parameter i. A count that differs would
// bind values to the wrong names, and throws.
void addGenericParamValues(My::List<GenericParamConfigRunner>& configs,
                           My::List<GenericParamRunner> const& params, My::List<double>& values);

} // namespace Tavik

#endif
