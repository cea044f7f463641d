#ifndef TAVIK_ACTIONRUNNER_H
#define TAVIK_ACTIONRUNNER_H

namespace Tavik {

class ObjectInstance;
class ObjectRunner;

// A compiled object action, run against one object instance.
class ActionRunner
{
public:
    ActionRunner() = default;
    ActionRunner(ActionRunner const&) = default;
    ActionRunner& operator=(ActionRunner const&) = delete;
    virtual ~ActionRunner() = default;
    virtual void work(ObjectInstance* instance);
};

} // namespace Tavik

#endif
