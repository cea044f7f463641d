/*
 * Implements what the actions that assign an expression to a variable share, for objects and
 * interactions alike. Overloads on the owner's type supply the variables, the readable names and
 * the functions, so the template bodies need no case per kind. An action links itself to its
 * owner, target and expression, and handleNotification turns their events into its own. The stored
 * target may be outside the owner's list, so readers go through getVarReference, which looks it up
 * anew on each call.
 */
#include "model/actions/VarChangeOf.h"

#include "model/actions/VarChangeAction.h"
#include "model/archive/Archive.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/TemporaryVar.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"

#include "foundation/Exception.h"

namespace Tavik {

namespace {

// What differs between the two owners.
char const* varList(Object const*) { return "localVars"; }
char const* varList(Interaction const*) { return "temporaryVars"; }

My::List<LocalVar*> varsOf(Object const* object)
{
    My::List<LocalVar*> vals;
    for (unsigned int i = 0; i < object->getLocalVarsCount(); ++i)
        vals.add(object->getLocalVarsItem(i));
    return vals;
}

My::List<TemporaryVar*> varsOf(Interaction const* interaction)
{
    My::List<TemporaryVar*> vals;
    for (unsigned int i = 0; i < interaction->getTemporaryVarsCount(); ++i)
        vals.add(interaction->getTemporaryVarsItem(i));
    return vals;
}

My::List<std::string> scopeNames(Object const* object) { return objectScopeVarNames(object); }
My::List<std::string> scopeNames(Interaction const* interaction)
{
    return interactionScopeVarNames(interaction, true);
}

// Expressions of object actions get no extra functions; the empty list lets check() make the same
// call for both owners.
My::List<My::NumExpr::FuncDecl> scopeFuncs(Object const*) { return My::List<My::NumExpr::FuncDecl>(); }
My::List<My::NumExpr::FuncDecl> scopeFuncs(Interaction const*) { return interactionScopeFuncDecls(); }

// The owner is kept as a pointer to const, while linking needs a mutable Linkable.
template <class Owner> Linkable* asLink(Owner const* owner) { return const_cast<Owner*>(owner); }

} // namespace

template <class Base, class Owner, class Var>
VarChangeOf<Base, Owner, Var>::VarChangeOf(Owner const* owner)
    : fixedOwner(owner), varReference(nullptr), value(new VarExpr)
{
    this->linkTo(this);
    if (owner)
        this->linkTo(asLink(owner));
    this->linkTo(value.get());
}

template <class Base, class Owner, class Var>
VarChangeOf<Base, Owner, Var>::VarChangeOf(VarChangeOf const&) : Base(), fixedOwner(nullptr), varReference(nullptr)
{
}

template <class Base, class Owner, class Var> void VarChangeOf<Base, Owner, Var>::releaseVarChange()
{
    // The link is cut first so that the action does not hear its own value die. The value itself
    // goes last, so that listeners to "deleting" can still read it.
    this->breakLink(value.get());
    announce(*this, "deleting");
    value.clean();
}

template <class Base, class Owner, class Var> Var* VarChangeOf<Base, Owner, Var>::getVarReference() const
{
    // With no owner the list is empty, so the result is null whatever is stored.
    return getVarReferencePossibleVals().hasCopy(varReference) ? varReference : nullptr;
}

template <class Base, class Owner, class Var> void VarChangeOf<Base, Owner, Var>::setVarReference(Var* target)
{
    // The old link is broken before the new one is made: in the other order, setting the same
    // variable again would end without a link. Membership in the owner's list is not checked here.
    if (varReference)
        this->breakLink(varReference);
    if (target)
        this->linkTo(target);
    varReference = target;
    announce(*this, "varReference_changed");
    announce(*this, "changed");
}

template <class Base, class Owner, class Var>
My::List<Var*> VarChangeOf<Base, Owner, Var>::getVarReferencePossibleVals() const
{
    return fixedOwner ? varsOf(fixedOwner) : My::List<Var*>();
}

template <class Base, class Owner, class Var>
My::List<std::string> VarChangeOf<Base, Owner, Var>::getValuePossibleVarNames() const
{
    return scopeNames(fixedOwner);
}

template <class Base, class Owner, class Var>
My::List<My::NumExpr::FuncDecl> VarChangeOf<Base, Owner, Var>::valueFuncDecls() const
{
    return scopeFuncs(fixedOwner);
}

template <class Base, class Owner, class Var>
void VarChangeOf<Base, Owner, Var>::handleNotification(Linkable const* sender, Event event)
{
    Linkable const* target = varReference;
    // Only the pointer is compared, as the variable is already being destroyed. Clearing it comes
    // before any announcement below, so no listener can reach the dead variable through this
    // action.
    if (event.name == "deleting" && target && sender == target && sender != this)
        varReference = nullptr;
    if (fixedOwner && sender == static_cast<Linkable const*>(fixedOwner))
        announceSourceEvent(*this, varList(fixedOwner), "varReference", event);
    // Read again after each announcement, since a listener may have set another target meanwhile.
    target = varReference;
    if (event.name == "changed" && target && sender == target && getVarReference())
        announce(*this, "varReference_objectChanged");
    target = varReference;
    // The stored pointer stays the same when its variable leaves or re-enters the list, but
    // getVarReference switches between null and the variable, so listeners must hear of a change.
    if ((event.name == "cut" || event.name == "inserted") && target && sender == target) {
        announce(*this, "varReference_changed");
        announce(*this, "changed");
    }
    if (event.name == "changed" && sender == value.get()) {
        announce(*this, "value_changed");
        announce(*this, "changed");
    }
}

template <class Base, class Owner, class Var> void VarChangeOf<Base, Owner, Var>::check() const
{
    try {
        My::List<My::NumExpr::FuncDecl> const funcs = valueFuncDecls();
        // The expression is checked before the target, so when both are wrong the error about the
        // value is the one reported.
        value.get()->check(getValuePossibleVarNames(), funcs);
    } catch (My::Exception const& e) {
        throw My::Exception("<value>::" + e.what());
    }
    if (!getVarReference())
        throw My::Exception("<varReference>::Undefined value is not allowed!");
}

template <class Base, class Owner, class Var> std::string VarChangeOf<Base, Owner, Var>::represent() const
{
    Var const* var = getVarReference();
    // Without a current target, an expression "x + 1" is shown as "<None> = x + 1".
    return (var ? var->getName()->get() : std::string("<None>")) + " = " + value.get()->get();
}

template <class Base, class Owner, class Var>
void VarChangeOf<Base, Owner, Var>::copyVarChange(VarChangeOf const& other)
{
    fixedOwner = other.fixedOwner;
    // Takes the stored pointer, not getVarReference, so a target that is out of the list at the
    // moment is carried over too and counts again once it is back.
    setVarReference(other.varReference);
    this->linkTo(this);
    linkToOwner();
    value = other.value;
    this->linkTo(value.get());
    announceReconstructed(*this, "value");
}

template <class Base, class Owner, class Var> void VarChangeOf<Base, Owner, Var>::linkToOwner()
{
    if (fixedOwner)
        this->linkTo(asLink(fixedOwner));
}

// The member bodies are visible only in this file, and the header declares these two as extern.
// Another kind of owner needs a line in both places and its own overloads of the helpers above.
template class VarChangeOf<Action, Object, LocalVar>;
template class VarChangeOf<InteractionAction, Interaction, TemporaryVar>;

} // namespace Tavik
