#ifndef TAVIK_REFERENCECOMMAND_H
#define TAVIK_REFERENCECOMMAND_H

// The undo command of a reference member (the variable of a variable-change
// action, the animation of a next-animation-change action, a step's image...):
// every choice in a reference choice is one step of the panel's history.
//
//   class VarChangeActionView ... {
//       TAVIK_MODEL_REFERENCE(VarReference, VarChangeAction, VarReference, "varReference");
//       using ChangeVarReferenceCommand = ChangeReferenceCommand<VarReference>;
//   };
//
// TAVIK_MODEL_REFERENCE describes the member through the model's
// getVarReference, setVarReference and getVarReferencePossibleVals. The
// command keeps its target through a link: a target that dies while the
// command waits in a history is read as none, never as a dangling pointer.

#include "editor/UndoManager.h"
#include "model/core/Event.h"

#include "foundation/List.h"
#include "foundation/Poly.h"

#include <type_traits>
#include <utility>

namespace Tavik {

#define TAVIK_MODEL_REFERENCE(Name, ModelType, Stem, memberName)                                             \
    struct Name                                                                                              \
    {                                                                                                        \
        using Model = ModelType;                                                                             \
        using Target = std::remove_pointer_t<decltype(std::declval<Model const&>().get##Stem())>;            \
        static char const* member() { return memberName; }                                                   \
        template <class M> static Target* get(M const& m) { return m.get##Stem(); }                          \
        template <class M> static void set(M& m, Target* t) { m.set##Stem(t); }                              \
        template <class M> static My::List<Target*> possibleVals(M const& m)                                 \
        {                                                                                                    \
            return m.get##Stem##PossibleVals();                                                              \
        }                                                                                                    \
    }

// A pointer to a model item that turns null when the item announces
// "deleting".
template <class T> class TrackedTarget : public Linkable
{
public:
    explicit TrackedTarget(T* target) : target(target)
    {
        if (target)
            linkTo(target);
    }
    // The link base's copy links the copy to the same target.
    TrackedTarget(TrackedTarget const& other) : Linkable(other), target(other.target) {}
    TrackedTarget& operator=(TrackedTarget const&) = delete;

    T* get() const { return target; }

    void handleNotification(Linkable const* sender, Event event) override
    {
        // The link itself goes with the target's destructor: breaking it here
        // would make the target's announcement skip its next partner.
        if (event.name == "deleting" && target && sender == static_cast<Linkable const*>(target))
            target = nullptr;
    }

private:
    T* target;
};

template <class R> class ChangeReferenceCommand : public UMCommand<typename R::Model>
{
public:
    using Model = typename R::Model;
    using Target = typename R::Target;

    explicit ChangeReferenceCommand(Target* target) : target(target) {}

    My::IPoly<UMCommand<Model>>* execute(Model* model) override
    {
        Target* previous = R::get(*model);
        R::set(*model, target.get());
        return new My::Poly<UMCommand<Model>, ChangeReferenceCommand>(new ChangeReferenceCommand(previous));
    }

    Target* getTarget() const { return target.get(); }

private:
    TrackedTarget<Target> target;
};

} // namespace Tavik

#endif
