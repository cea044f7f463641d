#include "model/object/LocalVar.h"

#include "model/archive/Archive.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/InfluencePort.h"
#include "model/object/Object.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

LocalVar::LocalVar(Object const* object)
    : objectFixedReference(object), name(new NameString), startValue(new VarExpr)
{
    linkTo(name.get());
    linkTo(startValue.get());
}

LocalVar::LocalVar(LocalVar const& other) : Linkable(), objectFixedReference(nullptr) { copy(other); }

LocalVar& LocalVar::operator=(LocalVar const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

LocalVar::~LocalVar()
{
    breakLink(name.get());
    breakLink(startValue.get());
    announce(*this, "deleting");
    startValue.clean();
    name.clean();
}

void LocalVar::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    if (sender == startValue.get()) {
        announce(*this, "startValue_changed");
        announce(*this, "changed");
    }
}

My::List<std::string> LocalVar::getStartValuePossibleVarNames() const
{
    My::List<std::string> names = shapeVarNames();
    Object const* object = objectFixedReference;
    for (unsigned int i = 0; i < object->getGenericParamsCount(); ++i)
        names.add(object->getGenericParamsItem(i)->getName()->get());
    return names;
}

void LocalVar::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    try {
        startValue.get()->check(getStartValuePossibleVarNames(), My::List<My::NumExpr::FuncDecl>());
    } catch (My::Exception const& e) {
        throw My::Exception("<startValue>::" + e.what());
    }
}

LocalVarRunner* LocalVar::compile(ObjectRunner* objectRunner) const
{
    auto runner = std::make_unique<LocalVarRunner>();
    runner->objectRunner = objectRunner;
    runner->name.set(name.get()->compile());
    runner->startValue.set(
        startValue.get()->compile(getStartValuePossibleVarNames(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

std::string LocalVar::represent() const
{
    return name.get()->get() + " (start: " + startValue.get()->get() + ")";
}

void LocalVar::copy(LocalVar const& other)
{
    objectFixedReference = other.objectFixedReference;
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    startValue = other.startValue;
    linkTo(startValue.get());
    announceReconstructed(*this, "startValue");
}

template <class Archive> void LocalVar::save(Archive& ar, unsigned int) const
{
    Object const* object = objectFixedReference;
    NameString const* n = name.get();
    VarExpr const* v = startValue.get();
    ar << object << n << v;
}

template <class Archive> void LocalVar::load(Archive& ar, unsigned int)
{
    try {
        // Everything is read and validated before anything is replaced.
        Object* object = readFixedParent<Object>(ar, "objectFixedReference");
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "startValue");
        objectFixedReference = object;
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
