/*
 * Connects a system's input names to the influence ports of a registered object instance. The
 * shared base holds the system, the starter reference and the port values; this class supplies the
 * names that the expressions may use, and the checking, compiling and archiving. Checking and
 * compiling work on the same keys and the same scope, so an expression is judged by the names it
 * is later compiled with.
 */
#include "model/scene/ObjectInSystemRegistration.h"

#include "model/archive/ValueMappingArchive.h"
#include "model/interaction/InfluencePort.h"
#include "model/object/Object.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/System.h"
#include "model/scene/SystemInputNames.h"
#include "runtime/ObjectInSystemRegistrationRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

namespace {

// The input names, the same for every system mapping, declared once for all.
My::NumExpr const& systemScope()
{
    // Built on the first call and kept until the program ends, so checks and compilations share
    // one declaration instead of building it per expression. The list of functions is empty: the
    // scope adds variable names alone.
    static std::shared_ptr<My::NumExpr const> const scope =
        VarExpr::declareScope(systemInputNames(), My::List<My::NumExpr::FuncDecl>());
    return *scope;
}

VarExpr* makeExpr() { return new VarExpr; }

} // namespace

ObjectInSystemRegistration::ObjectInSystemRegistration(System const* system) : ObjectRegistrationOf(system)
{
    linkConstructionPartners();
}

ObjectInSystemRegistration::ObjectInSystemRegistration(ObjectInSystemRegistration const& other)
    : ObjectRegistrationOf(other)
{
    copy(other);
}

ObjectInSystemRegistration& ObjectInSystemRegistration::operator=(ObjectInSystemRegistration const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

ObjectInSystemRegistration::~ObjectInSystemRegistration()
{
    // Values are unlinked before the end is announced and cleared after it, so they still exist
    // while listeners react.
    unlinkValues();
    announceEnd();
    clearValues();
}

My::List<std::string> ObjectInSystemRegistration::getObjectInfluencePortValueMappingPossibleVarNames() const
{
    return systemInputNames();
}

// Expressions are checked before the starter reference, so when both are wrong the expression
// error is the one reported.
void ObjectInSystemRegistration::check() const
{
    objectInfluencePortValueMapping.check(
        getObjectInfluencePortValueMappingKeys(), [&](VarExpr const& expr) { expr.check(systemScope()); },
        makeExpr);
    checkStarterReference();
}

// The starter is passed on as an index, not as a pointer to the model. Until release() the
// unique_ptr frees the half-built runner if an expression fails to compile; afterwards the caller
// holds it.
ObjectInSystemRegistrationRunner* ObjectInSystemRegistration::compile(SystemRunner* systemRunner) const
{
    auto runner = std::make_unique<ObjectInSystemRegistrationRunner>();
    runner->systemRunner = systemRunner;
    runner->objectInstanceStarterIndex = starterIndex();
    objectInfluencePortValueMapping.compile(
        getObjectInfluencePortValueMappingKeys(), runner->objectInfluencePortValueMapping,
        [&](VarExpr const& expr) { return expr.compile(systemScope()); }, makeExpr);
    return runner.release();
}

// System, starter, mapping: load() relies on exactly this order.
template <class Archive> void ObjectInSystemRegistration::save(Archive& ar, unsigned int) const
{
    System const* system = holderFixedReference;
    ObjectInstanceStarter const* referenced = getObjectInstanceStarterReference();
    writePointer(ar, system);
    writePointer(ar, referenced);
    saveMapping(ar, objectInfluencePortValueMapping, getObjectInfluencePortValueMappingKeys());
}

template <class Archive> void ObjectInSystemRegistration::load(Archive& ar, unsigned int)
{
    try {
        // The system comes first: the starter's choices are reached through it.
        holderFixedReference = readFixedParent<System>(ar, "systemFixedReference");
        ObjectInstanceStarter* referenced =
            readReference<ObjectInstanceStarter>(ar, "objectInstanceStarterReference");
        requireOwnedTarget(ar, referenced, "objectInstanceStarterReference");
        // Has to come before the mapping is announced below, because the influence port keys
        // depend on the object of this starter.
        setObjectInstanceStarterReference(referenced);
        auto pairs = readMapping<InfluencePort, VarExpr>(ar, "objectInfluencePortValueMapping");
        objectInfluencePortValueMapping.adopt(*this, pairs);
        objectInfluencePortValueMapping.announceChangedValues(*this,
                                                              getObjectInfluencePortValueMappingKeys());
    } catch (...) {
        // After this call the registration may no longer exist, so the handler touches no member
        // and just passes the error on.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(ObjectInSystemRegistration)

} // namespace Tavik
