/*
 * Implements a named expression that belongs to an object class. Events from the name and the
 * value arrive in handleNotification and go out again under the property's own event names.
 * Checking and compiling use the same list of variable names, gathered from the object on each
 * call. Copying and loading share one sequence for each member: replace it, link to it, then
 * announce it.
 */
#include "model/object/Property.h"

#include "model/archive/Archive.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "runtime/NameStringRunner.h"
#include "runtime/PropertyRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

// Both members exist from the start, and the links are what brings their "changed" events to
// handleNotification.
Property::Property(Object const* object)
    : objectFixedReference(object), name(new NameString), value(new VarExpr)
{
    linkTo(name.get());
    linkTo(value.get());
}

// Starts with empty owners and no object, and lets copy fill in everything. Linkable is
// default-constructed, so the links of the other property are not taken over.
Property::Property(Property const& other) : Linkable(), objectFixedReference(nullptr) { copy(other); }

Property& Property::operator=(Property const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// The links go first, so that freeing the members sends nothing back here. The end is announced
// while name and value still exist, because a listener may read them.
Property::~Property()
{
    breakLink(name.get());
    breakLink(value.get());
    announce(*this, "deleting");
    value.clean();
    name.clean();
}

// One change gives two events, the specific one first: an edited name leads to "name_changed" and
// then "changed". Events with other names are dropped.
void Property::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    if (sender == value.get()) {
        announce(*this, "value_changed");
        announce(*this, "changed");
    }
}

// Needs a property with an object, since the pointer is read directly. The order is shape names,
// parameters, local variables, ports: 2 parameters, 1 variable and 1 port add 4 names behind the
// shape names.
My::List<std::string> Property::getValuePossibleVarNames() const
{
    My::List<std::string> names = shapeVarNames();
    Object const* object = objectFixedReference;
    for (unsigned int i = 0; i < object->getGenericParamsCount(); ++i)
        names.add(object->getGenericParamsItem(i)->getName()->get());
    for (unsigned int i = 0; i < object->getLocalVarsCount(); ++i)
        names.add(object->getLocalVarsItem(i)->getName()->get());
    for (unsigned int i = 0; i < object->getInfluencePortsCount(); ++i)
        names.add(object->getInfluencePortsItem(i)->getName()->get());
    return names;
}

// The prefix tells which member failed, and nested checks build up a path. A failing name ends the
// check before the value is looked at.
void Property::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    try {
        value.get()->check(getValuePossibleVarNames(), My::List<My::NumExpr::FuncDecl>());
    } catch (My::Exception const& e) {
        throw My::Exception("<value>::" + e.what());
    }
}

PropertyRunner* Property::compile(ObjectRunner* objectRunner) const
{
    // The unique_ptr frees the half-built runner if compiling the name or the value throws. On
    // success release() passes ownership to the caller.
    auto runner = std::make_unique<PropertyRunner>();
    runner->objectRunner = objectRunner;
    runner->name.set(name.get()->compile());
    runner->value.set(value.get()->compile(getValuePossibleVarNames(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

std::string Property::represent() const { return name.get()->get() + " = " + value.get()->get(); }

// The copy refers to the same object as the original. Linking comes after each assignment, because
// in a copy construction the owner was empty until then.
void Property::copy(Property const& other)
{
    objectFixedReference = other.objectFixedReference;
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    value = other.value;
    linkTo(value.get());
    announceReconstructed(*this, "value");
}

// The order object, name, value is the stored format: load reads in the same order, so change both
// together.
template <class Archive> void Property::save(Archive& ar, unsigned int) const
{
    Object const* object = objectFixedReference;
    NameString const* n = name.get();
    VarExpr const* v = value.get();
    writePointer(ar, object);
    writePointer(ar, n);
    writePointer(ar, v);
}

template <class Archive> void Property::load(Archive& ar, unsigned int)
{
    try {
        // Everything is read and validated before anything is replaced.
        Object* object = readFixedParent<Object>(ar, "objectFixedReference");
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "value");
        objectFixedReference = object;
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
        replaceOwned(*this, value, std::move(newValue));
        announceReconstructed(*this, "value");
    } catch (...) {
        // Nothing after this call may touch a member, as the property itself may be gone; the
        // rethrow does not need it.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

// The bodies of save and load are in this .cpp, so they have to be instantiated here for other
// files to link.
TAVIK_ARCHIVE_INSTANTIATE(Property)

} // namespace Tavik
