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
#include "runtime/TemporaryVarRunner.h"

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

        ObjectInstance* each = nullptr;
        My::List<CollisionMaskRunner*>* eachCollisionMasks = nullptr;
        ObjectInstance* other = nullptr;
        My::List<CollisionMaskRunner*>* otherCollisionMasks = nullptr;
        CollisionCache* collisionCache = nullptr;
        // Optional: the cache's side number of each port (-1 for no mask),
        // found once per phase instead of once per call.
        long const* eachSideNumbers = nullptr;
        long const* otherSideNumbers = nullptr;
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
    // The same run writing influence i to influenceResults[i]; the step's
    // inner loop, which allocates nothing once warmed up.
    void run(InteractionInstance* instance, ObjectInstance* each, My::List<double> const* eachPropertyPorts,
             My::List<CollisionMaskRunner*>* eachCollisionMasks, ObjectInstance* other,
             My::List<double> const* otherPropertyPorts, My::List<CollisionMaskRunner*>* otherCollisionMasks,
             double* influenceResults, CollisionCache* collisionCache, long const* eachSideNumbers = nullptr,
             long const* otherSideNumbers = nullptr);

    My::Owner<NameStringRunner> name;
    My::List<GenericParamRunner> genericParams;
    My::List<TemporaryVarRunner> temporaryVars;
    My::List<CollisionLayerPortRunner> collisionLayerPorts;
    My::List<InfluenceRunner> influences;
    My::List<PropertyPortRunner> propertyPorts;
    My::List<My::IPoly<InteractionActionRunner>> interactionActions;

    // Runs that follow with the same interaction instance and port counts
    // rewrite only what differs; this makes the next run lay out everything.
    void forgetLayout() { laidOutFor = nullptr; }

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
    unsigned int laidOutIds[2] = {0, 0};
};

} // namespace Tavik

#endif
