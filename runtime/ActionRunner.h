#ifndef TAVIK_ACTIONRUNNER_H
#define TAVIK_ACTIONRUNNER_H

namespace Tavik {

class ObjectInstance;
class ObjectRunner;
class ObjectScope;

// A compiled object action, run against one object instance.
class ActionRunner
{
public:
    ActionRunner() = default;
    ActionRunner(ActionRunner const&) = default;
    ActionRunner& operator=(ActionRunner const&) = delete;
    virtual ~ActionRunner() = default;
    virtual void work(ObjectInstance* instance);
    // The same over the instance's loaded object scope, which the action keeps
    // in step with what it changes. By default it runs work() and reloads.
    virtual void work(ObjectInstance* instance, ObjectScope& scope);
};

} // namespace Tavik

#endif
