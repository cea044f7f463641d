/*
 * Keeps a name and a start expression together and checks the expression against the names and
 * functions its owner offers. The owner type picks the scope at compile time through overloaded
 * helpers, and the scope is gathered anew on each request, so it follows changes in the owner.
 * Changes of either part arrive over links and are announced again as the variable's own.
 */
#include "model/core/StartValueVarOf.h"

#include "model/archive/Archive.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"

#include "foundation/Exception.h"

namespace Tavik {

namespace {

// The scopes differ: an object's start value sees the shape values and the
// generic parameters; a temporary variable's sees the interaction's scope
// without its temporary variables.
My::List<std::string> startValueNames(Object const* object)
{
    // Shape names come first, then the generic parameters in their order. The object must not be
    // null.
    My::List<std::string> names = shapeVarNames();
    for (unsigned int i = 0; i < object->getGenericParamsCount(); ++i)
        names.add(object->getGenericParamsItem(i)->getName()->get());
    return names;
}

My::List<std::string> startValueNames(Interaction const* interaction)
{
    return interactionScopeVarNames(interaction, false);
}

// An object's start value gets no extra functions, an interaction's gets those of its scope.
My::List<My::NumExpr::FuncDecl> startValueFuncs(Object const*) { return My::List<My::NumExpr::FuncDecl>(); }
My::List<My::NumExpr::FuncDecl> startValueFuncs(Interaction const*) { return interactionScopeFuncDecls(); }

} // namespace

template <class Owner>
StartValueVarOf<Owner>::StartValueVarOf(Owner const* owner)
    : fixedOwner(owner), name(new NameString), startValue(new VarExpr)
{
    linkTo(name.get());
    linkTo(startValue.get());
}

// Leaves the owner null and both parts empty, so copyVar must run before anything reads them.
template <class Owner> StartValueVarOf<Owner>::StartValueVarOf(StartValueVarOf const&) : Linkable(), fixedOwner(nullptr)
{
}

template <class Owner> void StartValueVarOf<Owner>::releaseVar()
{
    // Both links go before "deleting" and both parts after it: listeners can still read name and
    // start value, and the variable does not hear its parts end.
    breakLink(name.get());
    breakLink(startValue.get());
    announce(*this, "deleting");
    startValue.clean();
    name.clean();
}

template <class Owner> void StartValueVarOf<Owner>::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    // The sender tells the parts apart; either one leads to its own event and then a plain
    // "changed".
    if (sender == startValue.get()) {
        announce(*this, "startValue_changed");
        announce(*this, "changed");
    }
}

template <class Owner> My::List<std::string> StartValueVarOf<Owner>::getStartValuePossibleVarNames() const
{
    return startValueNames(fixedOwner);
}

template <class Owner> My::List<My::NumExpr::FuncDecl> StartValueVarOf<Owner>::startValueFuncDecls() const
{
    return startValueFuncs(fixedOwner);
}

template <class Owner> void StartValueVarOf<Owner>::check() const
{
    try {
        // The name is checked first, so when both parts are bad the error names "<name>" and the
        // expression is not looked at.
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    try {
        My::List<My::NumExpr::FuncDecl> const funcs = startValueFuncDecls();
        startValue.get()->check(getStartValuePossibleVarNames(), funcs);
    } catch (My::Exception const& e) {
        throw My::Exception("<startValue>::" + e.what());
    }
}

template <class Owner> std::string StartValueVarOf<Owner>::represent() const
{
    // A variable "speed" starting at 3 reads "speed (start: 3)".
    return name.get()->get() + " (start: " + startValue.get()->get() + ")";
}

template <class Owner> void StartValueVarOf<Owner>::copyVar(StartValueVarOf const& other)
{
    // The copy takes over the source's owner too, and so resolves its start value in the same
    // scope.
    fixedOwner = other.fixedOwner;
    name = other.name;
    linkTo(name.get());
    // Sent before the start value is replaced, so a listener to this event still finds the
    // previous one, or none in a fresh copy.
    announceReconstructed(*this, "name");
    startValue = other.startValue;
    linkTo(startValue.get());
    announceReconstructed(*this, "startValue");
}

// These match the extern declarations in the header. Another owner type needs both lines and its
// own overloads of startValueNames and startValueFuncs.
template class StartValueVarOf<Object>;
template class StartValueVarOf<Interaction>;

} // namespace Tavik
