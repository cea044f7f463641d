/*
 * Describes a port by an owned name; work is virtual, so a derived class can give it an effect.
 */
#ifndef TAVIK_PROPERTYPORTRUNNER_H
#define TAVIK_PROPERTYPORTRUNNER_H

#include "runtime/NameStringRunner.h"

#include "foundation/Owner.h"

namespace Tavik {

class PropertyPortRunner
{
public:
    PropertyPortRunner() = default;
    virtual ~PropertyPortRunner() = default;
    virtual void work() const;

    My::Owner<NameStringRunner> name;
};

} // namespace Tavik

#endif
