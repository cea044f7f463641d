/*
 * Holds one boolean, false until set, that callers read through a virtual work.
 */
#ifndef TAVIK_BOOLEANRUNNER_H
#define TAVIK_BOOLEANRUNNER_H

namespace Tavik {

class BooleanRunner
{
public:
    BooleanRunner() = default;
    virtual ~BooleanRunner() = default;
    virtual void work(bool* out) const;

    bool value = false;
};

} // namespace Tavik

#endif
