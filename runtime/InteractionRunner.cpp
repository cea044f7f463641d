#include "runtime/InteractionRunner.h"

#include "runtime/CollisionCache.h"
#include "runtime/CollisionMaskRunner.h"
#include "runtime/InteractionInstance.h"
#include "runtime/ObjectInstance.h"

#include <vector>

namespace Tavik {

InteractionRunner::CollidingFunctor::CollidingFunctor(ObjectInstance* each,
                                                      My::List<CollisionMaskRunner*>* eachCollisionMasks,
                                                      ObjectInstance* other,
                                                      My::List<CollisionMaskRunner*>* otherCollisionMasks,
                                                      CollisionCache* collisionCache)
    : each(each), eachCollisionMasks(eachCollisionMasks), other(other),
      otherCollisionMasks(otherCollisionMasks), collisionCache(collisionCache)
{}

namespace {

[[noreturn]] void invalidPortId()
{
    throw My::NumExpr::Exception(
        6, "Invalid collision port id given as a parameter to the colliding function!", -1);
}

// The port an argument names: the nearest whole number, ties to the lower one,
// from -otherCount to eachCount without 0. The range is checked on the double
// first: converting a value beyond the integer range would be undefined.
int portIdOf(double arg, double eachCount, double otherCount)
{
    if (!(arg > -otherCount - 1 && arg < eachCount + 1))
        invalidPortId();
    int const truncated = static_cast<int>(arg);
    double const below = truncated > arg ? truncated - 1.0 : truncated;
    double const id = arg - below <= 0.5 ? below : below + 1;
    if (id < -otherCount || id > eachCount || id == 0.0)
        invalidPortId();
    return static_cast<int>(id);
}

} // namespace

double InteractionRunner::CollidingFunctor::operator()(double* args)
{
    double const n = eachCollisionMasks ? eachCollisionMasks->getSize() : 0;
    double const m = otherCollisionMasks ? otherCollisionMasks->getSize() : 0;
    int const idA = portIdOf(args[0], n, m);
    int const idB = portIdOf(args[1], n, m);
    long a = -1;
    long b = -1;
    if (eachSideNumbers && otherSideNumbers) {
        // Numbered sides: a pair tested before is answered without looking at
        // the masks; a port without a mask has no number.
        a = idA > 0 ? eachSideNumbers[idA - 1] : otherSideNumbers[-idA - 1];
        b = idB > 0 ? eachSideNumbers[idB - 1] : otherSideNumbers[-idB - 1];
        if (a < 0 || b < 0)
            return 0.0;
    } else {
        CollisionCache::Side sides[2];
        int const portIds[2] = {idA, idB};
        for (int i = 0; i < 2; ++i) {
            int const id = portIds[i];
            sides[i] =
                id > 0
                    ? CollisionCache::Side{each, (*eachCollisionMasks)[static_cast<unsigned int>(id - 1)]}
                    : CollisionCache::Side{other, (*otherCollisionMasks)[static_cast<unsigned int>(-id - 1)]};
            if (!sides[i].mask)
                return 0.0;
        }
        a = collisionCache->getSideNumber(sides[0]);
        b = collisionCache->getSideNumber(sides[1]);
    }
    CollisionCache::Entry const entry = collisionCache->locate(a, b);
    if (entry.known)
        return entry.colliding ? 1.0 : 0.0;
    // Each side was placed once, when it got its number.
    bool const colliding =
        My::CollisionMask::detect(collisionCache->getPlacement(a), collisionCache->getPlacement(b));
    collisionCache->store(entry, colliding);
    return colliding ? 1.0 : 0.0;
}

InteractionRunner::InteractionRunner() { functions.add(&collidingFunctor); }

InteractionRunner::~InteractionRunner() = default;

void InteractionRunner::setIds(My::List<double>& ids, unsigned int count, double sign)
{
    if (ids.getSize() == count)
        return;
    while (ids.getSize() < count)
        ids.add(0.0);
    while (ids.getSize() > count)
        ids.remove(ids.getSize() - 1);
    for (unsigned int i = 0; i < count; ++i)
        ids[i] = sign * (i + 1);
}

void InteractionRunner::work(InteractionInstance* instance, ObjectInstance* each,
                             My::List<double>* eachPropertyPorts,
                             My::List<CollisionMaskRunner*>* eachCollisionMasks, ObjectInstance* other,
                             My::List<double>* otherPropertyPorts,
                             My::List<CollisionMaskRunner*>* otherCollisionMasks,
                             My::List<double>* influenceResults, CollisionCache* collisionCache)
{
    std::vector<double> results(influences.getSize());
    forgetLayout();
    run(instance, each, eachPropertyPorts, eachCollisionMasks, other, otherPropertyPorts, otherCollisionMasks,
        results.data(), collisionCache);
    for (double value : results)
        influenceResults->add(value);
}

void InteractionRunner::run(InteractionInstance* instance, ObjectInstance* each,
                            My::List<double> const* eachPropertyPorts,
                            My::List<CollisionMaskRunner*>* eachCollisionMasks, ObjectInstance* other,
                            My::List<double> const* otherPropertyPorts,
                            My::List<CollisionMaskRunner*>* otherCollisionMasks, double* influenceResults,
                            CollisionCache* collisionCache, long const* eachSideNumbers,
                            long const* otherSideNumbers)
{
    collidingFunctor.each = each;
    collidingFunctor.eachCollisionMasks = eachCollisionMasks;
    collidingFunctor.other = other;
    collidingFunctor.otherCollisionMasks = otherCollisionMasks;
    collidingFunctor.collisionCache = collisionCache;
    collidingFunctor.eachSideNumbers = eachSideNumbers;
    collidingFunctor.otherSideNumbers = otherSideNumbers;
    setIds(eachIds, eachCollisionMasks ? eachCollisionMasks->getSize() : 0, 1.0);
    setIds(otherIds, otherCollisionMasks ? otherCollisionMasks->getSize() : 0, -1.0);

    unsigned int const temporaryCount = temporaryVars.getSize();
    while (temporaryValues.getSize() < temporaryCount)
        temporaryValues.add(0.0);
    while (temporaryValues.getSize() > temporaryCount)
        temporaryValues.remove(temporaryValues.getSize() - 1);
    // Shape, parameters and port ids stay the same from run to run of one
    // interaction instance: only the temporaries and property ports change.
    bool const sameLayout =
        laidOutFor == instance && laidOutIds[0] == eachIds.getSize() && laidOutIds[1] == otherIds.getSize() &&
        (temporaryCount == 0 || startScope.reload(nullptr, eachPropertyPorts, otherPropertyPorts));
    laidOutFor = nullptr;
    // Start values see no temporary variable.
    if (temporaryCount != 0 && !sameLayout)
        startScope.load(instance->shapeX, instance->shapeY, &instance->genericParams, &functions, nullptr,
                        eachPropertyPorts, &eachIds, otherPropertyPorts, &otherIds);
    for (unsigned int i = 0; i < temporaryCount; ++i)
        temporaryVars[i].work(startScope, &temporaryValues[i]);

    if (!sameLayout || !runScope.reload(&temporaryValues, eachPropertyPorts, otherPropertyPorts))
        runScope.load(instance->shapeX, instance->shapeY, &instance->genericParams, &functions,
                      &temporaryValues, eachPropertyPorts, &eachIds, otherPropertyPorts, &otherIds);
    laidOutFor = instance;
    laidOutIds[0] = eachIds.getSize();
    laidOutIds[1] = otherIds.getSize();
    for (unsigned int i = 0; i < interactionActions.getSize(); ++i)
        interactionActions[i].get()->work(runScope);
    for (unsigned int i = 0; i < influences.getSize(); ++i)
        influences[i].work(runScope, &influenceResults[i]);
}

} // namespace Tavik
