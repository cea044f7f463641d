/*
 * Computes what one object instance passes to another in a run: it lays out the inputs in scopes,
 * evaluates the temporaries' start values, runs the actions, then evaluates the influences. The
 * scopes are members reused between runs, so a runner serves one run at a time, and forgetLayout
 * must come first when instance data or the collision phase has changed. Expressions reach the
 * masks through the colliding functor, which each run refills and which answers from the shared
 * cache. quietInfluences follows the same order over spans and leaves the run's state alone.
 */
#include "runtime/InteractionRunner.h"

#include "runtime/CollisionCache.h"
#include "runtime/CollisionMaskRunner.h"
#include "runtime/ConditionalInteractionActionRunner.h"
#include "runtime/InteractionInstance.h"
#include "runtime/ObjectInstance.h"
#include "runtime/VarChangeInteractionActionRunner.h"

#include <typeinfo>

#include <vector>

namespace Tavik {

// The counts stay -1 and the side numbers null, so a functor built this way sizes its port ranges
// from the mask lists and asks the cache for side numbers on each call.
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
    // The bounds are open and one wider than the ids, to leave room for rounding: with 2 each
    // ports and 3 other ports the argument must lie between -4 and 3. NaN fails the comparisons
    // and is refused here too.
    if (!(arg > -otherCount - 1 && arg < eachCount + 1))
        invalidPortId();
    int const truncated = static_cast<int>(arg);
    // The cast drops the fraction towards zero, so negative fractions need one less to get the
    // whole number below. For -1.5 the cast gives -1, below becomes -2, the distance is 0.5 and
    // the tie takes -2; for 2.7 below is 2 and the id becomes 3.
    double const below = truncated > arg ? truncated - 1.0 : truncated;
    double const id = arg - below <= 0.5 ? below : below + 1;
    // Rounding can still reach 0 or step out of range: 0.4 gives 0 and, with two each ports, 2.6
    // gives 3. Both are refused.
    if (id < -otherCount || id > eachCount || id == 0.0)
        invalidPortId();
    return static_cast<int>(id);
}

// The usual argument is a port variable: a whole number in range.
inline int portId(double arg, int eachCount, int otherCount)
{
    // The range test comes before the cast, which keeps the conversion defined. Zero, fractions,
    // NaN and values out of range fall through to portIdOf, which rounds or throws.
    if (arg >= -otherCount && arg <= eachCount) {
        int const whole = static_cast<int>(arg);
        if (whole == arg && whole != 0)
            return whole;
    }
    return portIdOf(arg, eachCount, otherCount);
}

using Actions = My::List<My::IPoly<InteractionActionRunner>>;

// The actions of a run over spans: the temporaries' spans in `eval` become
// those of every value the actions may leave in them.
bool quietActions(Actions const& actions, SpanEval& eval, unsigned int temporaryOffset,
                  unsigned int temporaryCount, int depth)
{
    // Bounds the recursion: branches nested deeper than this make the answer false, which tells
    // the caller only that the run could not be followed.
    if (depth > 32)
        return false;
    for (unsigned int i = 0; i < actions.getSize(); ++i) {
        InteractionActionRunner const* action = actions[i].get();
        if (auto const* change = dynamic_cast<VarChangeInteractionActionRunner const*>(action)) {
            Span value;
            if (!change->value.get() || !eval.eval(*change->value.get(), value) || change->varReference < 0 ||
                static_cast<unsigned int>(change->varReference) >= temporaryCount)
                return false;
            // The new span replaces the old one instead of joining it, because on the path being
            // followed this assignment is sure to run. Later actions then see the new span, as
            // they would in a real run.
            eval.scope[temporaryOffset + static_cast<unsigned int>(change->varReference)] = value;
        } else if (auto const* branch = dynamic_cast<ConditionalInteractionActionRunner const*>(action)) {
            Span condition;
            if (!branch->condition.get() || !eval.eval(*branch->condition.get(), condition))
                return false;
            // A condition that can only be zero follows elseActions, and one that cannot be zero
            // follows ifActions. A span such as 0 to 1 allows both and goes on to the code below.
            if (condition.isZero() || !condition.holdsZero()) {
                if (!quietActions(condition.isZero() ? branch->elseActions : branch->ifActions, eval,
                                  temporaryOffset, temporaryCount, depth + 1))
                    return false;
                continue;
            }
            // Either branch may run: the temporaries may hold what either leaves.
            SpanEval other = eval;
            // The copy was taken before ifActions could change eval, so both branches start from
            // the same temporaries. If one leaves 2 in a temporary and the other 5, the joined
            // span has to cover both.
            if (!quietActions(branch->ifActions, eval, temporaryOffset, temporaryCount, depth + 1) ||
                !quietActions(branch->elseActions, other, temporaryOffset, temporaryCount, depth + 1))
                return false;
            for (unsigned int t = 0; t < temporaryCount; ++t)
                eval.scope[temporaryOffset + t].join(other.scope[temporaryOffset + t]);
        } else if (typeid(*action) != typeid(InteractionActionRunner)) {
            // An action of exactly the base type passes as doing nothing, since its work is empty.
            // The typeid test is needed because a dynamic_cast to the base would accept every
            // derived kind as well.
            return false; // a kind not followed here
        }
    }
    return true;
}

} // namespace

// Positive ids pick ports of each and negative ones ports of other, both counted from one: 1 is
// index 0 of each, -2 is index 1 of other. Both arguments may name ports of the same instance.
double InteractionRunner::CollidingFunctor::operator()(double* args)
{
    // A null list counts as no ports. If both sides have none, every id is refused, because 0 is
    // not a port id.
    int const n = eachCount >= 0       ? eachCount
                  : eachCollisionMasks ? static_cast<int>(eachCollisionMasks->getSize())
                                       : 0;
    int const m = otherCount >= 0       ? otherCount
                  : otherCollisionMasks ? static_cast<int>(otherCollisionMasks->getSize())
                                        : 0;
    int const idA = portId(args[0], n, m);
    int const idB = portId(args[1], n, m);
    long a = -1;
    long b = -1;
    if (eachSideNumbers && otherSideNumbers) {
        // Numbered sides: a pair tested before is answered without looking at
        // the masks; a port without a mask has no number.
        a = idA > 0 ? eachSideNumbers[idA - 1] : otherSideNumbers[-idA - 1];
        b = idB > 0 ? eachSideNumbers[idB - 1] : otherSideNumbers[-idB - 1];
        if (a < 0 || b < 0)
            return 0.0;
        // Ordering the numbers makes the test symmetric: sides 7 and 3 are remembered as low 3,
        // high 7, whichever argument came first.
        long const low = a < b ? a : b;
        long const high = a < b ? b : a;
        if (low == lastLow && high == lastHigh)
            return lastAnswer ? 1.0 : 0.0;
        lastLow = low;
        lastHigh = high;
        lastAnswer = answer(a, b);
        return lastAnswer ? 1.0 : 0.0;
    }
    CollisionCache::Side sides[2];
    int const portIds[2] = {idA, idB};
    for (int i = 0; i < 2; ++i) {
        int const id = portIds[i];
        sides[i] =
            id > 0 ? CollisionCache::Side{each, (*eachCollisionMasks)[static_cast<unsigned int>(id - 1)]}
                   : CollisionCache::Side{other, (*otherCollisionMasks)[static_cast<unsigned int>(-id - 1)]};
        // A port without a mask collides with nothing, and returning here means that no side
        // number is requested for a null mask.
        if (!sides[i].mask)
            return 0.0;
    }
    a = collisionCache->getSideNumber(sides[0]);
    b = collisionCache->getSideNumber(sides[1]);
    return answer(a, b) ? 1.0 : 0.0;
}

// The entry from locate goes back to store, so a new pair is looked up once. The mask test runs
// only when the cache has no answer yet.
bool InteractionRunner::CollidingFunctor::answer(long a, long b)
{
    CollisionCache::Entry const entry = collisionCache->locate(a, b);
    if (entry.known)
        return entry.colliding;
    // Each side was placed once, when it got its number.
    bool const colliding =
        My::CollisionMask::detect(collisionCache->getPlacement(a), collisionCache->getPlacement(b));
    collisionCache->store(entry, colliding);
    return colliding;
}

// The list holds the address of this object's own member, so run can refill the functor without
// touching the list. A copied runner would point into its source, which is why copying has to stay
// deleted.
InteractionRunner::InteractionRunner() { functions.add(&collidingFunctor); }

InteractionRunner::~InteractionRunner() = default;

void InteractionRunner::setIds(My::List<double>& ids, unsigned int count, double sign)
{
    // Equal size means equal contents, because each list is filled only here and with one fixed
    // sign: 1 for eachIds, -1 for otherIds. A count of 3 gives 1, 2, 3 or -1, -2, -3. Calling it
    // with another sign on the same list would keep the old ids.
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
    // Results wait in a local buffer until run returns, so a run that throws appends nothing to
    // influenceResults.
    std::vector<double> results(influences.getSize());
    // The instance's shape or parameters may have changed since the last call, and so may the
    // collision cache, so neither the layout nor the last answer is reused.
    forgetLayout();
    auto role = [](ObjectInstance* instance, My::List<double>* propertyPorts,
                   My::List<CollisionMaskRunner*>* masks) {
        Role r;
        r.instance = instance;
        r.propertyPorts = propertyPorts;
        r.propertyPortCount = propertyPorts ? propertyPorts->getSize() : 0;
        r.collisionMasks = masks;
        r.portCount = masks ? masks->getSize() : 0;
        return r;
    };
    run(instance, role(each, eachPropertyPorts, eachCollisionMasks),
        role(other, otherPropertyPorts, otherCollisionMasks), results.data(), collisionCache);
    for (double value : results)
        influenceResults->add(value);
}

void InteractionRunner::run(InteractionInstance* instance, Role const& each, Role const& other,
                            double* influenceResults, CollisionCache* collisionCache)
{
    // The functor must be complete before any expression is evaluated, since start values, actions
    // and influences can all call it through the functions list.
    collidingFunctor.each = each.instance;
    collidingFunctor.eachCollisionMasks = each.collisionMasks;
    collidingFunctor.eachCount = static_cast<int>(each.portCount);
    collidingFunctor.other = other.instance;
    collidingFunctor.otherCollisionMasks = other.collisionMasks;
    collidingFunctor.otherCount = static_cast<int>(other.portCount);
    collidingFunctor.collisionCache = collisionCache;
    collidingFunctor.eachSideNumbers = each.sideNumbers;
    collidingFunctor.otherSideNumbers = other.sideNumbers;

    unsigned int const temporaryCount = temporaryVars.getSize();
    // Shape, parameters and port ids stay the same from run to run of one
    // interaction instance: only the temporaries and property ports change.
    if (laidOutFor == instance && laidOutIds[0] == each.portCount && laidOutIds[1] == other.portCount &&
        laidOutPropertyPorts[0] == each.propertyPortCount &&
        laidOutPropertyPorts[1] == other.propertyPortCount && temporaryValues.getSize() == temporaryCount) {
        // The bitwise or is nonzero as soon as one role has property ports, as in 3 | 0, so a run
        // without them skips the rewrite.
        if (each.propertyPortCount | other.propertyPortCount) {
            // Without temporaries the start scope is neither loaded below nor read, so there is
            // nothing to rewrite in it.
            if (temporaryCount != 0)
                startScope.setPropertyPorts(each.propertyPorts, other.propertyPorts);
            runScope.setPropertyPorts(each.propertyPorts, other.propertyPorts);
        }
    } else {
        // Cleared first and set again only after both scopes are loaded: if a step in between
        // throws, the next run lays out everything instead of trusting half a layout.
        laidOutFor = nullptr;
        setIds(eachIds, each.portCount, 1.0);
        setIds(otherIds, other.portCount, -1.0);
        while (temporaryValues.getSize() < temporaryCount)
            temporaryValues.add(0.0);
        while (temporaryValues.getSize() > temporaryCount)
            temporaryValues.remove(temporaryValues.getSize() - 1);
        // Start values see no temporary variable.
        if (temporaryCount != 0)
            startScope.load(instance->shapeX, instance->shapeY, &instance->genericParams, &functions, nullptr,
                            each.propertyPorts, &eachIds, other.propertyPorts, &otherIds);
        runScope.load(instance->shapeX, instance->shapeY, &instance->genericParams, &functions,
                      &temporaryValues, each.propertyPorts, &eachIds, other.propertyPorts, &otherIds);
        laidOutFor = instance;
        laidOutIds[0] = each.portCount;
        laidOutIds[1] = other.portCount;
        laidOutPropertyPorts[0] = each.propertyPortCount;
        laidOutPropertyPorts[1] = other.propertyPortCount;
    }
    // Every run starts from the start values, whatever the last one's
    // actions assigned.
    for (unsigned int i = 0; i < temporaryCount; ++i) {
        temporaryVars[i].work(startScope, &temporaryValues[i]);
        // The value is copied into the run scope because the actions assign there. The start scope
        // stays without it, so the start value of temporary 1 cannot depend on temporary 0.
        runScope.setTemporaryVar(i, temporaryValues[i]);
    }
    // Actions run in list order and before the influences, which therefore read the temporaries as
    // the last action left them.
    for (unsigned int i = 0; i < interactionActions.getSize(); ++i)
        interactionActions[i].get()->work(runScope);
    for (unsigned int i = 0; i < influences.getSize(); ++i)
        influences[i].work(runScope, &influenceResults[i]);
}

bool InteractionRunner::quietInfluences(InteractionInstance const* instance,
                                        std::vector<Span> const& propertyPorts, unsigned int portCount,
                                        std::vector<Span>& results) const
{
    // Laid out as the run's scopes are: shape, parameters, temporaries (not
    // in the start scope), then each's and other's property ports and port ids.
    auto layout = [&](SpanEval& eval, unsigned int temporaryCount) {
        eval.colliding = 0;
        eval.eachPortCount = eval.otherPortCount = static_cast<int>(portCount);
        eval.scope.clear();
        eval.scope.push_back(Span::of(instance->shapeX));
        eval.scope.push_back(Span::of(instance->shapeY));
        for (unsigned int i = 0; i < instance->genericParams.getSize(); ++i)
            eval.scope.push_back(Span::of(instance->genericParams[i]));
        // These places only keep the later positions right until the start values are written into
        // them.
        eval.scope.resize(eval.scope.size() + temporaryCount);
        // The same property port spans go in once per role. With one property port P and two
        // collision ports this appends P, 1, 2, P, -1, -2.
        for (double sign : {1.0, -1.0}) {
            eval.scope.insert(eval.scope.end(), propertyPorts.begin(), propertyPorts.end());
            for (unsigned int p = 1; p <= portCount; ++p)
                eval.scope.push_back(Span::of(sign * p));
        }
    };
    unsigned int const temporaryCount = temporaryVars.getSize();
    SpanEval start;
    layout(start, 0);
    SpanEval eval;
    layout(eval, temporaryCount);
    // The 2 stands for shapeX and shapeY, which precede the parameters: with 3 parameters the
    // first temporary is at position 5. It has to follow any change to the layout above.
    unsigned int const temporaryOffset = 2 + instance->genericParams.getSize();
    for (unsigned int i = 0; i < temporaryCount; ++i) {
        VarExprRunner const* value = temporaryVars[i].startValue.get();
        // Evaluated over the layout without temporaries but written into the one with them, as run
        // does with its two scopes.
        if (!value || !start.eval(*value, eval.scope[temporaryOffset + i]))
            return false;
    }
    if (!quietActions(interactionActions, eval, temporaryOffset, temporaryCount, 0))
        return false;
    results.resize(influences.getSize());
    for (unsigned int i = 0; i < influences.getSize(); ++i) {
        VarExprRunner const* value = influences[i].otherReceivedValue.get();
        // A failure here leaves the earlier results filled in, so the spans count only when the
        // method returns true.
        if (!value || !eval.eval(*value, results[i]))
            return false;
    }
    return true;
}

} // namespace Tavik
