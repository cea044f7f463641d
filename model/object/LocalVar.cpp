/*
 * Compiles and archives a variable that has an owning object, a name and a start value. Copying
 * and releasing rest on the base class, whose members this code uses directly. The archive record
 * is owner, name, start value, and load replaces nothing until all three were read.
 */
#include "model/object/LocalVar.h"

#include "model/archive/Archive.h"
#include "model/object/Object.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

#include <memory>

namespace Tavik {

LocalVar::LocalVar(Object const* object) : StartValueVarOf(object) {}

LocalVar::LocalVar(LocalVar const& other) : StartValueVarOf(other) { copy(other); }

LocalVar& LocalVar::operator=(LocalVar const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// Called in this body, where the object is still a LocalVar; by the time a base destructor runs,
// virtual calls no longer reach this class.
LocalVar::~LocalVar() { releaseVar(); }

LocalVarRunner* LocalVar::compile(ObjectRunner* objectRunner) const
{
    auto runner = std::make_unique<LocalVarRunner>();
    runner->objectRunner = objectRunner;
    runner->name.set(name.get()->compile());
    // The start value may use the variable names the base allows, but it is given an empty list of
    // function declarations.
    runner->startValue.set(
        startValue.get()->compile(getStartValuePossibleVarNames(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

template <class Archive> void LocalVar::save(Archive& ar, unsigned int) const
{
    Object const* object = fixedOwner;
    NameString const* n = name.get();
    VarExpr const* v = startValue.get();
    writePointer(ar, object);
    writePointer(ar, n);
    writePointer(ar, v);
}

template <class Archive> void LocalVar::load(Archive& ar, unsigned int)
{
    try {
        // Everything is read and validated before anything is replaced.
        Object* object = readFixedParent<Object>(ar, "objectFixedReference");
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "startValue");
        // Nothing is left to read from here on, so a damaged record cannot pair a new owner with
        // an old name.
        fixedOwner = object;
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
        replaceOwned(*this, startValue, std::move(newValue));
        announceReconstructed(*this, "startValue");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(LocalVar)

} // namespace Tavik
