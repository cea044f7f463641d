#ifndef TAVIK_SCENERUNNER_H
#define TAVIK_SCENERUNNER_H

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "runtime/CollisionCache.h"
#include "runtime/ExprScope.h"
#include "runtime/InteractionInstance.h"
#include "runtime/InteractionRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/SceneInput.h"
#include "runtime/SceneOutput.h"
#include "runtime/SystemInstance.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Tavik {

class CollisionMaskRunner;
class ImageRunner;
class InteractionInstanceStarterRunner;
class ObjectInstanceStarterRunner;
class ObjectRunner;
class SoundRunner;
class SystemRunner;
class VarExprRunner;

// A compiled scene: owns every runner and every live instance and advances the
// scene one step at a time. Scene compilation fills the fields.
class SceneRunner
{
public:
    SceneRunner();
    SceneRunner(SceneRunner const&) = delete;
    SceneRunner& operator=(SceneRunner const&) = delete;
    // Instances and connections go before the runners they point to.
    virtual ~SceneRunner();

    // The births of scene compilation, once, on a filled runner: the object
    // instances in starter order, the interaction instances with their
    // connections, the system connections, then the interactions and system
    // influences of the start position. On an error the instances made so far
    // stay owned here.
    void start();

    // One step: reactions, interactions, system influences. The input is read,
    // not kept. An expression error leaves the step with the error.
    virtual void work(SceneInput* input);

    void doReactions();
    void doInteractions();
    void doSystemInfluences(SceneInput* input);

    // The description of the current frame; changes nothing in the scene.
    SceneOutput getCurrentOutput();

    // Borrowed image (sound) runners of every object runner, object after
    // object: the position in this list is the global image (sound) index.
    My::List<ImageRunner*> getAllImageRunners() const;
    My::List<SoundRunner*> getAllSoundRunners() const;

    // Number of pairwise mask tests made since the scene runner was built.
    unsigned long getCollisionTestCount() const { return collisionCache.getStoreCount(); }

    // Whether the interaction phase leaves out the pairs whose runs are known
    // to add nothing (see findPairsToRun); off, every pair is run.
    bool skipQuietPairs = true;

    My::Owner<VarExprRunner> framesPerSecond;
    My::Owner<VarExprRunner> width;
    My::Owner<VarExprRunner> height;
    My::Owner<VarExprRunner> x;
    My::Owner<VarExprRunner> y;
    My::List<ObjectRunner> objects;
    My::List<InteractionRunner> interactions;
    My::List<ObjectInstanceStarterRunner> objectInstanceStarters;
    My::List<InteractionInstanceStarterRunner> interactionInstanceStarters;
    My::Owner<SystemRunner> system;
    My::List<ObjectInstance> objectInstances;
    // Destroyed in the last step; freed at the start of the next one.
    My::List<ObjectInstance> destroyedObjectInstances;
    // Not owning; non-empty only between compilation and the first step.
    My::List<ObjectInstance*> createdObjectInstances;
    My::List<InteractionInstance> interactionInstances;
    SystemInstance systemInstance;

private:
    void disconnect(ObjectInstance* instance);
    // What a pair's runs read of one connection during a phase.
    struct PairSide
    {
        // Property port values: not computed yet, computed, or drawn anew for
        // every pair.
        enum State
        {
            unknown,
            known,
            random
        };
        InteractionRunner::Role role;
        My::List<double>* propertyPorts;
        State state;
    };

    void computePropertyPorts(ObjectInInteractionConnection& connection, PairSide& side);
    // Whether the expression calls rand, so that two evaluations may differ.
    bool drawsRandomly(VarExprRunner const* expression);
    void findInfluenceTargets(My::List<ObjectInInteractionConnection>& connections);
    void addInfluences(unsigned int connection, std::vector<double> const& results);
    // The pairs of the interaction instance that must be run, as partner
    // lists (partners from pairFirst[j] to pairFirst[j + 1] of connection j,
    // all after j, in order); false when every pair must be.
    bool findPairsToRun(InteractionInstance& instance, InteractionRunner const& interaction,
                        unsigned int portCount);

    // Reused from step to step so that a warmed-up step allocates nothing.
    CollisionCache collisionCache;
    ExprScope propertyScope;
    ExprScope resultScope;
    ExprScope systemScope;
    // Per connection of the interaction instance at hand, found once per
    // phase (properties, positions and masks only change in the reactions):
    // the property port values, the port masks and their side numbers in the
    // collision cache. The lists of lists only grow.
    My::List<My::List<double>> connectionPropertyPorts;
    My::List<My::List<CollisionMaskRunner*>> connectionPortMasks;
    std::vector<long> connectionSides;
    // Per connection, from influenceFirst[c] to influenceFirst[c + 1]: the
    // influence port mapping and the instance's port values it adds to.
    std::vector<unsigned int> influenceFirst;
    std::vector<VarExprRunner*> influenceMappings;
    // The mapping's own expression where it binds like the result scope.
    std::vector<My::NumExpr const*> influenceBound;
    std::vector<double*> influenceTargets;
    std::vector<PairSide> pairSides;
    // Expressions that call rand; runners live as long as the scene runner.
    std::unordered_map<VarExprRunner const*, bool> randomDraws;
    std::vector<double> resultsA;
    std::vector<double> resultsB;
    // Scratch of findPairsToRun.
    std::vector<Span> propertySpans;
    std::vector<Span> resultSpans;
    struct Box
    {
        double x0, y0, x1, y1;
        unsigned int connection;
    };
    std::vector<Box> boxes;
    std::vector<std::pair<unsigned int, unsigned int>> pairsToRun;
    std::vector<unsigned int> pairFirst;
    std::vector<unsigned int> pairPartners;
};

} // namespace Tavik

#endif
