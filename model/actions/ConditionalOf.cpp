/*
 * Holds the behaviour common to both conditional kinds: setup, teardown, change forwarding,
 * validation and the one-line text. Small overloads chosen by owner or list type supply the scope
 * and the item checks, so the template bodies need no branching on the kind. Changes travel
 * upwards: an edit to the condition or to a branch item arrives in handleNotification and is
 * announced again in the action's own name.
 */
#include "model/actions/ConditionalOf.h"

#include "model/actions/VarChangeAction.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"

#include "foundation/Exception.h"

namespace Tavik {

namespace {

// What differs between the two owners.
My::List<std::string> scopeNames(Object const* object) { return objectScopeVarNames(object); }
My::List<std::string> scopeNames(Interaction const* interaction)
{
    return interactionScopeVarNames(interaction, true);
}

// An object's condition has no functions to call, hence the empty list; the unused parameter only
// selects the overload.
My::List<My::NumExpr::FuncDecl> scopeFuncs(Object const*) { return My::List<My::NumExpr::FuncDecl>(); }
My::List<My::NumExpr::FuncDecl> scopeFuncs(Interaction const*) { return interactionScopeFuncDecls(); }

// The list's member name goes along with the items, so the checker knows which branch it is
// looking at.
void checkItems(ActionItemList const& list) { checkActionItems(list.items(), list.member()); }
void checkItems(InteractionActionItemList const& list)
{
    checkInteractionActionItems(list.items(), list.member());
}

} // namespace

// A new action always has a condition object, so later code can use condition.get() without a null
// test.
template <class Base, class Owner, class Actions>
ConditionalOf<Base, Owner, Actions>::ConditionalOf(Owner const* owner)
    : fixedOwner(owner), condition(new VarExpr)
{
    this->linkTo(condition.get());
}

// Deliberately links nothing and takes nothing from the source; the derived class must call copy
// afterwards to get a usable action.
template <class Base, class Owner, class Actions>
ConditionalOf<Base, Owner, Actions>::ConditionalOf(ConditionalOf const&) : Base(), fixedOwner(nullptr)
{}

template <class Base, class Owner, class Actions>
ConditionalOf<Base, Owner, Actions>::~ConditionalOf() = default;

// The order matters. Links go first, then "deleting" is announced while condition and items still
// exist, so a listener can still read them. Only then are the branches and the condition
// destroyed.
template <class Base, class Owner, class Actions>
void ConditionalOf<Base, Owner, Actions>::releaseConditional()
{
    this->breakLink(condition.get());
    ifActions.breakLinks();
    elseActions.breakLinks();
    announce(*this, "deleting");
    elseActions.items().clear();
    ifActions.items().clear();
    condition.clean();
}

template <class Base, class Owner, class Actions>
My::List<std::string> ConditionalOf<Base, Owner, Actions>::getConditionPossibleVarNames() const
{
    return scopeNames(fixedOwner);
}

template <class Base, class Owner, class Actions>
My::List<My::NumExpr::FuncDecl> ConditionalOf<Base, Owner, Actions>::conditionFuncs() const
{
    return scopeFuncs(fixedOwner);
}

template <class Base, class Owner, class Actions>
void ConditionalOf<Base, Owner, Actions>::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    // The specific event serves listeners interested in the condition; the general "changed" is
    // what an enclosing conditional's handler reacts to, so an edit deep in a nest can climb level
    // by level.
    if (sender == condition.get()) {
        announce(*this, "condition_changed");
        announce(*this, "changed");
    }
    // The sender does not say which branch it belongs to, so both lists are asked.
    ifActions.reannounceChange(sender);
    elseActions.reannounceChange(sender);
}

template <class Base, class Owner, class Actions> void ConditionalOf<Base, Owner, Actions>::check() const
{
    try {
        My::List<My::NumExpr::FuncDecl> const funcs = conditionFuncs();
        condition.get()->check(getConditionPossibleVarNames(), funcs);
    } catch (My::Exception const& e) {
        // Prefixes the place of the error: a message "X" from the condition becomes
        // "<condition>::X".
        throw My::Exception("<condition>::" + e.what());
    }
    checkItems(ifActions);
    checkItems(elseActions);
}

// Only the condition is shown: the text a > 0 gives "if(a > 0) ...", whatever the branches hold.
template <class Base, class Owner, class Actions>
std::string ConditionalOf<Base, Owner, Actions>::represent() const
{
    return "if(" + condition.get()->get() + ") ...";
}

// The header declares these two instantiations extern, so they must be provided here. Another kind
// needs a line in both places, plus its own scope and checkItems overloads.
template class ConditionalOf<Action, Object, ActionItemList>;
template class ConditionalOf<InteractionAction, Interaction, InteractionActionItemList>;

} // namespace Tavik
