/*
 * Collects the variable names visible to an object's expressions and implements the object kind of
 * the variable-change action. The action pairs a reference to a local variable with a value
 * expression; its runner gets the variable's index and the compiled expression. Saving and loading
 * treat object, variable and value as one record, and the remaining behaviour comes from a shared
 * base.
 */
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

// Needs a non-null object. Names are added group by group and are not filtered for duplicates:
// with parameter p, local variable v and port r, the result is the shape names followed by p, v,
// r. The object's conditional actions use this list for both check and compile.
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

VarChangeAction::VarChangeAction(Object const* object) : VarChangeOf(object) {}

VarChangeAction::VarChangeAction(VarChangeAction const& other) : VarChangeOf(other) { copy(other); }

VarChangeAction& VarChangeAction::operator=(VarChangeAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// Released from here, while the object is still a full VarChangeAction, and not from the base
// destructor.
VarChangeAction::~VarChangeAction() { releaseVarChange(); }

VarChangeActionRunner* VarChangeAction::compile(ObjectRunner* objectRunner) const
{
    auto runner = std::make_unique<VarChangeActionRunner>();
    runner->objectRunner = objectRunner;
    // The runner stores where the variable stands among the possible values, so the index fits
    // only the variable order at compile time.
    runner->varIndex = static_cast<int>(getVarReferencePossibleVals().findFirst(varReference));
    // Value expressions of an object may use its variables but no functions, hence the empty
    // declaration list.
    runner->value.set(value.get()->compile(getValuePossibleVarNames(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

template <class Archive> void VarChangeAction::save(Archive& ar, unsigned int) const
{
    ar << boost::serialization::base_object<Action>(*this);
    Object const* object = fixedOwner;
    // Taken through the getter and not from the member directly, so the record holds what the
    // action reports as its variable.
    LocalVar const* var = getVarReference();
    VarExpr const* v = value.get();
    writePointer(ar, object);
    writePointer(ar, var);
    writePointer(ar, v);
}

template <class Archive> void VarChangeAction::load(Archive& ar, unsigned int)
{
    try {
        ar >> boost::serialization::base_object<Action>(*this);
        // Everything is read and validated before anything is replaced.
        Object* object = readFixedParent<Object>(ar, "objectFixedReference");
        LocalVar* var = readReference<LocalVar>(ar, "varReference");
        // The unique_ptr owns the new expression until replaceOwned takes it, so an exception in
        // between does not leak it.
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "value");
        fixedOwner = object;
        setVarReference(var);
        replaceOwned(*this, value, std::move(newValue));
        // Comes last, when owner, variable and value all stem from the new record, so listeners do
        // not see a mixture of old and new.
        announceReconstructed(*this, "value");
    } catch (...) {
        // Gives archive-built actions their cleanup before the original exception continues to the
        // caller.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(VarChangeAction)

} // namespace Tavik
