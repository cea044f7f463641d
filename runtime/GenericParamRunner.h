#ifndef TAVIK_GENERICPARAMRUNNER_H
#define TAVIK_GENERICPARAMRUNNER_H

#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Owner.h"

namespace Tavik {

class GenericParamRunner
{
public:
    GenericParamRunner() = default;
    virtual ~GenericParamRunner() = default;
    // The default value sees no variables and no extra functions.
    virtual void work(double* result) const;

    My::Owner<NameStringRunner> name;
    My::Owner<VarExprRunner> defaultValue;
};

} // namespace Tavik

#endif
