#include "model/actions/VarChangeInteractionAction.h"

#include "model/archive/Archive.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/TemporaryVar.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <boost/serialization/base_object.hpp>

#include <memory>

namespace Tavik {

namespace {

Linkable* asLink(Interaction const* interaction) { return const_cast<Interaction*>(interaction); }

} // namespace

VarChangeInteractionAction::VarChangeInteractionAction(Interaction const* interaction)
    : interactionFixedReference(interaction), varReference(nullptr), value(new VarExpr)
{
    linkTo(this);
    if (interaction)
        linkTo(asLink(interaction));
    linkTo(value.get());
}

VarChangeInteractionAction::VarChangeInteractionAction(VarChangeInteractionAction const& other)
    : InteractionAction(), interactionFixedReference(nullptr), varReference(nullptr)
{
    copy(other);
}

VarChangeInteractionAction& VarChangeInteractionAction::operator=(VarChangeInteractionAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

VarChangeInteractionAction::~VarChangeInteractionAction()
{
    breakLink(value.get());
    announce(*this, "deleting");
    value.clean();
}

TemporaryVar* VarChangeInteractionAction::getVarReference() const
{
    return getVarReferencePossibleVals().hasCopy(varReference) ? varReference : nullptr;
}

void VarChangeInteractionAction::setVarReference(TemporaryVar* target)
{
    if (varReference)
        breakLink(varReference);
    if (target)
        linkTo(target);
    varReference = target;
    announce(*this, "varReference_changed");
    announce(*this, "changed");
}

My::List<TemporaryVar*> VarChangeInteractionAction::getVarReferencePossibleVals() const
{
    My::List<TemporaryVar*> vals;
    if (interactionFixedReference)
        for (unsigned int i = 0; i < interactionFixedReference->getTemporaryVarsCount(); ++i)
            vals.add(interactionFixedReference->getTemporaryVarsItem(i));
    return vals;
}

My::List<std::string> VarChangeInteractionAction::getValuePossibleVarNames() const
{
    return interactionScopeVarNames(interactionFixedReference, true);
}

My::List<My::NumExpr::FuncDecl> VarChangeInteractionAction::getValuePossibleFuncDecls() const
{
    return interactionScopeFuncDecls();
}

void VarChangeInteractionAction::handleNotification(Linkable const* sender, Event event)
{
    Linkable const* target = varReference;
    if (event.name == "deleting" && target && sender == target && sender != this)
        varReference = nullptr;
    if (interactionFixedReference && sender == static_cast<Linkable const*>(interactionFixedReference)) {
        announceSourceEvent(*this, "temporaryVars", "varReference", event);
    }
    target = varReference;
    if (event.name == "changed" && target && sender == target && getVarReference())
        announce(*this, "varReference_objectChanged");
    target = varReference;
    if ((event.name == "cut" || event.name == "inserted") && target && sender == target) {
        announce(*this, "varReference_changed");
        announce(*this, "changed");
    }
    if (event.name == "changed" && sender == value.get()) {
        announce(*this, "value_changed");
        announce(*this, "changed");
    }
}

void VarChangeInteractionAction::check() const
{
    try {
        My::List<My::NumExpr::FuncDecl> const funcs = getValuePossibleFuncDecls();
        value.get()->check(getValuePossibleVarNames(), funcs);
    } catch (My::Exception const& e) {
        throw My::Exception("<value>::" + e.what());
    }
    if (!getVarReference())
        throw My::Exception("<varReference>::Undefined value is not allowed!");
}

std::string VarChangeInteractionAction::represent() const
{
    TemporaryVar const* var = getVarReference();
    return (var ? var->getName()->get() : std::string("<None>")) + " = " + value.get()->get();
}

VarChangeInteractionActionRunner*
VarChangeInteractionAction::compile(InteractionRunner* interactionRunner) const
{
    auto runner = std::make_unique<VarChangeInteractionActionRunner>();
    runner->interactionRunner = interactionRunner;
    runner->varReference = static_cast<int>(getVarReferencePossibleVals().findFirst(varReference));
    My::List<My::NumExpr::FuncDecl> const funcs = getValuePossibleFuncDecls();
    runner->value.set(value.get()->compile(getValuePossibleVarNames(), funcs));
    return runner.release();
}

void VarChangeInteractionAction::copy(VarChangeInteractionAction const& other)
{
    interactionFixedReference = other.interactionFixedReference;
    setVarReference(other.varReference);
    linkTo(this);
    if (interactionFixedReference)
        linkTo(asLink(interactionFixedReference));
    value = other.value;
    linkTo(value.get());
    announceReconstructed(*this, "value");
}

template <class Archive> void VarChangeInteractionAction::save(Archive& ar, unsigned int) const
{
    ar << boost::serialization::base_object<InteractionAction>(*this);
    Interaction const* interaction = interactionFixedReference;
    TemporaryVar const* var = getVarReference();
    VarExpr const* v = value.get();
    ar << interaction << var << v;
}

template <class Archive> void VarChangeInteractionAction::load(Archive& ar, unsigned int)
{
    try {
        ar >> boost::serialization::base_object<InteractionAction>(*this);
        // Everything is read and validated before anything is replaced.
        Interaction* interaction = readInteractionParent(ar, "interactionFixedReference");
        TemporaryVar* var = nullptr;
        ar >> var;
        requireClass(var, "varReference");
        // A saved target always sits in its interaction's list, which the
        // record holds before the actions; any other target would be owned by
        // no one (the archive frees it when the load fails).
        if (var && ar.template get_helper<ArchiveAdoptions>().adopted.count(var) == 0)
            throwArchiveError("Unowned item in 'varReference'!");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "value");
        interactionFixedReference = interaction;
        setVarReference(var);
        replaceOwned(*this, value, std::move(newValue));
        announceReconstructed(*this, "value");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(VarChangeInteractionAction)

} // namespace Tavik
