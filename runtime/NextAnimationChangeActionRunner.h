#ifndef TAVIK_NEXTANIMATIONCHANGEACTIONRUNNER_H
#define TAVIK_NEXTANIMATIONCHANGEACTIONRUNNER_H

#include "runtime/ActionRunner.h"

namespace Tavik {

// Switches the instance to another animation, which starts with its first step
// after the object runner's next advance.
class NextAnimationChangeActionRunner : public ActionRunner
{
public:
    NextAnimationChangeActionRunner() = default;
    NextAnimationChangeActionRunner(NextAnimationChangeActionRunner const&) = default;
    ~NextAnimationChangeActionRunner() override = default;
    void work(ObjectInstance* instance) override;
    void work(ObjectInstance* instance, ObjectScope& scope) override;

    ObjectRunner* objectRunner = nullptr; // borrowed
    int animationIndex = -1;
};

} // namespace Tavik

#endif
