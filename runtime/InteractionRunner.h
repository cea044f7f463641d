#ifndef TAVIK_INTERACTIONRUNNER_H
#define TAVIK_INTERACTIONRUNNER_H

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"
#include "runtime/CollisionLayerPortRunner.h"
#include "runtime/GenericParamRunner.h"
#include "runtime/InfluenceRunner.h"
#include "runtime/InteractionActionRunner.h"
#include "runtime/InteractionScope.h"
#include "runtime/NameStringRunner.h"
#include "runtime/PropertyPortRunner.h"
#include "runtime/SpanEval.h"
#include "runtime/TemporaryVarRunner.h"

#include <vector>

namespace Tavik {

class CollisionCache;
class CollisionMaskRunner;
class InteractionInstance;
class ObjectInstance;

// A compiled interaction: the rule that two object instances of one
// interaction instance apply to each other, one run per role.
class InteractionRunner
{
public:
    // "colliding" of interaction expressions: whether the masks behind two
    // collision port ids of the run overlap, through the step's cache.
    class CollidingFunctor : public My::NumExpr::IFunctor
    {
    public:
        CollidingFunctor() = default;
        CollidingFunctor(ObjectInstance* each, My::List<CollisionMaskRunner*>* eachCollisionMasks,
                         ObjectInstance* other, My::List<CollisionMaskRunner*>* otherCollisionMasks,
                         CollisionCache* collisionCache);
        CollidingFunctor(CollidingFunctor const&) = default;
        CollidingFunctor& operator=(CollidingFunctor const&) = default;
        ~CollidingFunctor() = default;

        double operator()(double* args) override;
        // The cached or new result of the test of two numbered sides.
        bool answer(long a, long b);
        // Port counts of each and other; -1 reads them from the lists.
        int eachCount = -1;
        int otherCount = -1;

        ObjectInstance* each = nullptr;
        My::List<CollisionMaskRunner*>* eachCollisionMasks = nullptr;
        ObjectInstance* other = nullptr;
        My::List<CollisionMaskRunner*>* otherCollisionMasks = nullptr;
        CollisionCache* collisionCache = nullptr;
        // Optional: the cache's side number of each port (-1 for no mask),
        // found once per phase instead of once per call.
        long const* eachSideNumbers = nullptr;
        long const* otherSideNumbers = nullptr;
        // The last pair of numbered sides answered (smaller number first): the
        // second run of a pair asks for the same one. Valid for one phase.
        long lastLow = -1;
        long lastHigh = -1;
        bool lastAnswer = false;
    };

    InteractionRunner();
    InteractionRunner(InteractionRunner const&) = delete;
    InteractionRunner& operator=(InteractionRunner const&) = delete;
    virtual ~InteractionRunner();

    // One run with `each` and `other` in their roles: appends one value per
    // influence to influenceResults.
    virtual void work(InteractionInstance* instance, ObjectInstance* each,
                      My::List<double>* eachPropertyPorts, My::List<CollisionMaskRunner*>* eachCollisionMasks,
                      ObjectInstance* other, My::List<double>* otherPropertyPorts,
                      My::List<CollisionMaskRunner*>* otherCollisionMasks, My::List<double>* influenceResults,
                      CollisionCache* collisionCache);
    // One instance in one role of a run, with the sizes of its lists, so
    // that a run need not look into them.
    struct Role
    {
        ObjectInstance* instance = nullptr;
        My::List<double> const* propertyPorts = nullptr;
        unsigned int propertyPortCount = 0;
        My::List<CollisionMaskRunner*>* collisionMasks = nullptr;
        unsigned int portCount = 0;
        // The cache's side number of each port (-1 for no mask), or null.
        long const* sideNumbers = nullptr;
    };
    // The same run writing influence i to influenceResults[i]; the step's
    // inner loop, which allocates nothing once warmed up.
    void run(InteractionInstance* instance, Role const& each, Role const& other, double* influenceResults,
             CollisionCache* collisionCache);

    // The spans of what the influences of a run give when no collision test
    // of an each port against an other port holds, for any two instances of
    // `portCount` ports whose property port values lie within
    // `propertyPorts` (in either role). False when such a run is not sure to
    // go without an error or a random draw.
    bool quietInfluences(InteractionInstance const* instance, std::vector<Span> const& propertyPorts,
                         unsigned int portCount, std::vector<Span>& results) const;

    My::Owner<NameStringRunner> name;
    My::List<GenericParamRunner> genericParams;
    My::List<TemporaryVarRunner> temporaryVars;
    My::List<CollisionLayerPortRunner> collisionLayerPorts;
    My::List<InfluenceRunner> influences;
    My::List<PropertyPortRunner> propertyPorts;
    My::List<My::IPoly<InteractionActionRunner>> interactionActions;

    // Runs that follow with the same interaction instance and port counts
    // rewrite only what differs; this makes the next run lay out everything.
    // Also forgets the colliding function's last answer, which belongs to
    // the phase.
    void forgetLayout()
    {
        laidOutFor = nullptr;
        collidingFunctor.lastLow = collidingFunctor.lastHigh = -1;
    }

private:
    static void setIds(My::List<double>& ids, unsigned int count, double sign);

    // Scratch of one run, rewritten in place by every run.
    CollidingFunctor collidingFunctor;
    My::List<My::NumExpr::IFunctor*> functions;
    My::List<double> eachIds;
    My::List<double> otherIds;
    My::List<double> temporaryValues;
    InteractionScope startScope;
    InteractionScope runScope;
    InteractionInstance const* laidOutFor = nullptr;
    // Port and property port counts of each and other in the laid-out scopes.
    unsigned int laidOutIds[2] = {0, 0};
    unsigned int laidOutPropertyPorts[2] = {0, 0};
};

} // namespace Tavik

#endif
