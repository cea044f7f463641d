/*
 * Holds one colour that callers read by passing a variable to the virtual work.
 */
#ifndef TAVIK_COLORRUNNER_H
#define TAVIK_COLORRUNNER_H

#include "foundation/Color.h"

namespace Tavik {

class ColorRunner
{
public:
    ColorRunner() = default;
    virtual ~ColorRunner() = default;
    virtual void work(My::Color* out) const;

    My::Color value;
};

} // namespace Tavik

#endif
