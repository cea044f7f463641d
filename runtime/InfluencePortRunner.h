/*
 * Declares a port that carries nothing but an owned name, with a virtual work call that subclasses
 * can override.
 */
#ifndef TAVIK_INFLUENCEPORTRUNNER_H
#define TAVIK_INFLUENCEPORTRUNNER_H

#include "runtime/NameStringRunner.h"

#include "foundation/Owner.h"

namespace Tavik {

class InfluencePortRunner
{
public:
    InfluencePortRunner() = default;
    virtual ~InfluencePortRunner() = default;
    virtual void work() const;

    My::Owner<NameStringRunner> name;
};

} // namespace Tavik

#endif
