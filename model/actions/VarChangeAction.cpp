#include "model/actions/VarChangeAction.h"

#include "model/archive/Archive.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"

#include "foundation/Exception.h"

#include <boost/serialization/base_object.hpp>

#include <memory>

namespace Tavik {

My::List<std::string> objectScopeVarNames(Object const* object)
{
    My::List<std::string> names = shapeVarNames();
    for (unsigned int i = 0; i < object->getGenericParamsCount(); ++i)
        names.add(object->getGenericParamsItem(i)->getName()->get());
    for (unsigned int i = 0; i < object->getLocalVarsCount(); ++i)
        names.add(object->getLocalVarsItem(i)->getName()->get());
    for (unsigned int i = 0; i < object->getInfluencePortsCount(); ++i)
        names.add(object->getInfluencePortsItem(i)->getName()->get());
    return names;
}

namespace {

Linkable* asLink(Object const* object) { return const_cast<Object*>(object); }

} // namespace

VarChangeAction::VarChangeAction(Object const* object)
    : objectFixedReference(object), varReference(nullptr), value(new VarExpr)
{
    linkTo(this);
    if (object)
        linkTo(asLink(object));
    linkTo(value.get());
}

VarChangeAction::VarChangeAction(VarChangeAction const& other)
    : Action(), objectFixedReference(nullptr), varReference(nullptr)
{
    copy(other);
}

VarChangeAction& VarChangeAction::operator=(VarChangeAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

VarChangeAction::~VarChangeAction()
{
    breakLink(value.get());
    announce(*this, "deleting");
    value.clean();
}

LocalVar* VarChangeAction::getVarReference() const
{
    return getVarReferencePossibleVals().hasCopy(varReference) ? varReference : nullptr;
}

void VarChangeAction::setVarReference(LocalVar* target)
{
    if (varReference)
        breakLink(varReference);
    if (target)
        linkTo(target);
    varReference = target;
    announce(*this, "varReference_changed");
    announce(*this, "changed");
}

My::List<LocalVar*> VarChangeAction::getVarReferencePossibleVals() const
{
    My::List<LocalVar*> vals;
    if (objectFixedReference)
        for (unsigned int i = 0; i < objectFixedReference->getLocalVarsCount(); ++i)
            vals.add(objectFixedReference->getLocalVarsItem(i));
    return vals;
}

My::List<std::string> VarChangeAction::getValuePossibleVarNames() const
{
    return objectScopeVarNames(objectFixedReference);
}

void VarChangeAction::handleNotification(Linkable const* sender, Event event)
{
    Linkable const* target = varReference;
    if (event.name == "deleting" && target && sender == target && sender != this)
        varReference = nullptr;
    if (objectFixedReference && sender == static_cast<Linkable const*>(objectFixedReference)) {
        announceSourceEvent(*this, "localVars", "varReference", event);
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

void VarChangeAction::check() const
{
    try {
        value.get()->check(getValuePossibleVarNames(), My::List<My::NumExpr::FuncDecl>());
    } catch (My::Exception const& e) {
        throw My::Exception("<value>::" + e.what());
    }
    if (!getVarReference())
        throw My::Exception("<varReference>::Undefined value is not allowed!");
}

std::string VarChangeAction::represent() const
{
    LocalVar const* var = getVarReference();
    return (var ? var->getName()->get() : std::string("<None>")) + " = " + value.get()->get();
}

VarChangeActionRunner* VarChangeAction::compile(ObjectRunner* objectRunner) const
{
    auto runner = std::make_unique<VarChangeActionRunner>();
    runner->objectRunner = objectRunner;
    runner->varIndex = static_cast<int>(getVarReferencePossibleVals().findFirst(varReference));
    runner->value.set(value.get()->compile(getValuePossibleVarNames(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

void VarChangeAction::copy(VarChangeAction const& other)
{
    objectFixedReference = other.objectFixedReference;
    setVarReference(other.varReference);
    linkTo(this);
    if (objectFixedReference)
        linkTo(asLink(objectFixedReference));
    value = other.value;
    linkTo(value.get());
    announceReconstructed(*this, "value");
}

void VarChangeAction::linkToObject()
{
    if (objectFixedReference)
        linkTo(asLink(objectFixedReference));
}

template <class Archive> void VarChangeAction::save(Archive& ar, unsigned int) const
{
    ar << boost::serialization::base_object<Action>(*this);
    Object const* object = objectFixedReference;
    LocalVar const* var = getVarReference();
    VarExpr const* v = value.get();
    ar << object << var << v;
}

template <class Archive> void VarChangeAction::load(Archive& ar, unsigned int)
{
    try {
        ar >> boost::serialization::base_object<Action>(*this);
        // Everything is read and validated before anything is replaced.
        Object* object = readFixedParent<Object>(ar, "objectFixedReference");
        LocalVar* var = readReference<LocalVar>(ar, "varReference");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "value");
        objectFixedReference = object;
        setVarReference(var);
        replaceOwned(*this, value, std::move(newValue));
        announceReconstructed(*this, "value");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(VarChangeAction)

} // namespace Tavik
