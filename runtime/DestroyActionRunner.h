#ifndef TAVIK_DESTROYACTIONRUNNER_H
#define TAVIK_DESTROYACTIONRUNNER_H

#include "runtime/ActionRunner.h"

namespace Tavik {

// Marks the instance that runs it; the scene runner removes it after its reaction.
class DestroyActionRunner : public ActionRunner
{
public:
    DestroyActionRunner() = default;
    DestroyActionRunner(DestroyActionRunner const&) = default;
    ~DestroyActionRunner() override = default;
    void work(ObjectInstance* instance) override;
    void work(ObjectInstance* instance, ObjectScope& scope) override;

    ObjectRunner* objectRunner = nullptr; // borrowed
};

} // namespace Tavik

#endif
