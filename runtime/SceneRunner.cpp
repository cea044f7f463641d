/*
 * Advances a scene in steps and describes the resulting frame. Influence ports carry data from one
 * step to the next: interactions and system influences add to them, and the reactions of the
 * following step consume them. start creates the instances and fills the ports for the first step,
 * so it must come before work. Within the interaction phase, pairs of connected instances are run
 * against each other, and pairs proven to add nothing may be left out. getCurrentOutput then turns
 * the live, created and destroyed instances into images, sounds and volumes.
 */
#include "runtime/SceneRunner.h"

#include "runtime/CollisionMaskRunner.h"
#include "runtime/ImageRunner.h"
#include "runtime/InteractionInstanceStarterRunner.h"
#include "runtime/InteractionRunner.h"
#include "runtime/ObjectInstanceStarterRunner.h"
#include "runtime/ObjectRunner.h"
#include "runtime/SoundRunner.h"
#include "runtime/SystemRunner.h"
#include "runtime/VarExprRunner.h"

#include <algorithm>
#include <cmath>

namespace Tavik {

namespace {

// Lists handed to the interaction runner must have exactly the port count.
template <class T> void setSize(My::List<T>& list, unsigned int size, T const& fill)
{
    while (list.getSize() < size)
        list.add(fill);
    while (list.getSize() > size)
        list.remove(list.getSize() - 1);
}

// The expression gets no scope, so it has to be a constant one. A missing expression counts as 0.
double evalConstant(My::Owner<VarExprRunner>& expression)
{
    double value = 0.0;
    if (expression.get())
        expression.get()->work(&value, nullptr, nullptr);
    return value;
}

} // namespace

SceneRunner::SceneRunner() = default;
SceneRunner::~SceneRunner() = default;

void SceneRunner::start()
{
    for (unsigned int i = 0; i < objectInstanceStarters.getSize(); ++i) {
        ObjectInstance* instance = nullptr;
        try {
            objectInstanceStarters[i].work(&instance);
        } catch (...) {
            // The starter may have handed out an instance before it threw. Adding it to the list
            // keeps it from leaking; null means there is nothing to keep.
            if (instance)
                objectInstances.addOwn(instance);
            throw;
        }
        objectInstances.addOwn(instance);
        createdObjectInstances.add(instance);
    }
    for (unsigned int i = 0; i < interactionInstanceStarters.getSize(); ++i) {
        InteractionInstance* instance = nullptr;
        try {
            interactionInstanceStarters[i].work(&instance);
        } catch (...) {
            if (instance)
                interactionInstances.addOwn(instance);
            throw;
        }
        interactionInstances.addOwn(instance);
    }
    if (system.get())
        system.get()->setupSystemInstance(&systemInstance);
    // The two influence phases run here without reactions, so that the first step's reactions find
    // ports that match the start position. No events have arrived yet, hence the empty input.
    doInteractions();
    SceneInput noInput;
    doSystemInfluences(&noInput);
}

// Reactions come first because they use the port values gathered at the end of the previous step
// or by start. The two later phases then fill the ports from the new positions for the next step.
void SceneRunner::work(SceneInput* input)
{
    doReactions();
    doInteractions();
    doSystemInfluences(input);
}

// Connections hold plain pointers to instances, so this must run before the instance is freed;
// otherwise the next interaction or system phase would follow a dangling pointer. Both lists are
// scanned to the end because an instance may have several connections.
void SceneRunner::disconnect(ObjectInstance* instance)
{
    for (unsigned int i = 0; i < interactionInstances.getSize(); ++i) {
        My::List<ObjectInInteractionConnection>& connections =
            interactionInstances[i].objectInInteractionConnections;
        // The index stays put after a removal, since the next connection has moved into the freed
        // place.
        for (unsigned int j = 0; j < connections.getSize();) {
            if (connections[j].objectInstance == instance)
                connections.remove(j);
            else
                ++j;
        }
    }
    My::List<ObjectInSystemConnection>& connections = systemInstance.objectInSystemConnections;
    for (unsigned int j = 0; j < connections.getSize();) {
        if (connections[j].objectInstance == instance)
            connections.remove(j);
        else
            ++j;
    }
}

void SceneRunner::doReactions()
{
    createdObjectInstances.clear();
    destroyedObjectInstances.clear();

    // The index advances past survivors only. When the instance at 1 of three is destroyed, the
    // former third one takes place 1 and still gets its reaction in this step.
    for (unsigned int i = 0; i < objectInstances.getSize();) {
        ObjectInstance& instance = objectInstances[i];
        instance.objectRunner->work(&instance);
        if (!instance.destroyed) {
            ++i;
            continue;
        }
        disconnect(&instance);
        // The instance changes owner here instead of being deleted, because getCurrentOutput still
        // has to report its id.
        ObjectInstance* gone = objectInstances.release(i);
        // Between release and addOwn no list owns the instance, so a failing addOwn must delete it
        // here.
        try {
            destroyedObjectInstances.addOwn(gone);
        } catch (...) {
            delete gone;
            throw;
        }
    }
}

// Evaluates the connection's property port mappings over the instance's properties and stores the
// results in the side's reused list. A port without a mapping gets 0. If an expression throws, the
// state is left as it was, so a later call computes the values again.
void SceneRunner::computePropertyPorts(ObjectInInteractionConnection& connection, PairSide& side)
{
    My::List<double>& values = *side.propertyPorts;
    My::List<VarExprRunner*>& mapping = connection.interactionPropertyPortValueMapping;
    My::List<double> const& properties = connection.objectInstance->properties;
    unsigned int const count = mapping.getSize();
    setSize(values, count, 0.0);
    bool loaded = false;
    for (unsigned int p = 0; p < count; ++p) {
        VarExprRunner* expression = mapping[p];
        if (!expression) {
            values[p] = 0.0;
            continue;
        }
        // The properties are copied into the scope at the first real mapping, so a connection
        // without mappings skips the copy.
        if (!loaded) {
            propertyScope.ensureSize(properties.getSize());
            propertyScope.assign(0, properties);
            loaded = true;
        }
        values[p] = propertyScope.eval(*expression);
    }
    side.role.propertyPortCount = count;
    // A random side keeps its state, which makes runPair call this again for its next pair.
    if (side.state == PairSide::unknown)
        side.state = PairSide::known;
}

// Flattens the non-null mappings of the connections into parallel arrays. If connection 0 maps two
// ports, connection 1 none and connection 2 one, influenceFirst becomes 0, 2, 2, 3, and connection
// 1 has the empty range from 2 to 2.
void SceneRunner::findInfluenceTargets(My::List<ObjectInInteractionConnection>& connections)
{
    // Port values are separate cells that stay put during the phase (the
    // registration checked the sizes), so adding through these pointers adds
    // to the instance, also when it has several connections.
    influenceFirst.assign(1, 0);
    influenceMappings.clear();
    influenceBound.clear();
    influenceTargets.clear();
    for (unsigned int c = 0; c < connections.getSize(); ++c) {
        My::List<VarExprRunner*>& mapping = connections[c].objectInfluencePortValueMapping;
        My::List<double>& ports = connections[c].objectInstance->influencePorts;
        for (unsigned int p = 0; p < mapping.getSize(); ++p)
            if (mapping[p]) {
                influenceMappings.push_back(mapping[p]);
                // A null entry here sends addInfluences to the general eval for this mapping.
                influenceBound.push_back(resultScope.bindsLike(*mapping[p]) ? &mapping[p]->numExpr : nullptr);
                influenceTargets.push_back(&ports[p]);
            }
        influenceFirst.push_back(static_cast<unsigned int>(influenceMappings.size()));
    }
}

// Turns one run's results into port changes. The mappings read the results by influence index, and
// the values are added rather than assigned, because other pairs, other interactions and the
// system contribute to the same ports.
void SceneRunner::addInfluences(unsigned int connection, std::vector<double> const& results)
{
    unsigned int const first = influenceFirst[connection];
    unsigned int const end = influenceFirst[connection + 1];
    if (first == end)
        return;
    unsigned int const count = static_cast<unsigned int>(results.size());
    resultScope.ensureSize(count);
    for (unsigned int r = 0; r < count; ++r)
        resultScope[r] = results[r];
    for (unsigned int i = first; i < end; ++i)
        *influenceTargets[i] += influenceBound[i] ? resultScope.evalBound(*influenceBound[i])
                                                  : resultScope.eval(*influenceMappings[i]);
}

// Searches an expression for rand once and remembers the answer by its address, as the same
// expressions come back in each step.
bool SceneRunner::drawsRandomly(VarExprRunner const* expression)
{
    auto const known = randomDraws.find(expression);
    if (known != randomDraws.end())
        return known->second;
    bool const draws = expression->numExpr.isFuncUsed("rand");
    randomDraws.emplace(expression, draws);
    return draws;
}

void SceneRunner::doInteractions()
{
    // One cache for the whole phase: positions and masks only change during
    // the reactions.
    collisionCache.clear();

    for (unsigned int ii = 0; ii < interactionInstances.getSize(); ++ii) {
        InteractionInstance& instance = interactionInstances[ii];
        My::List<ObjectInInteractionConnection>& connections = instance.objectInInteractionConnections;
        // A single connection has no partner, so there is no pair to run.
        if (connections.getSize() < 2)
            continue;
        InteractionRunner& interaction = *instance.interactionRunner;
        interaction.forgetLayout();
        std::size_t const influenceCount = interaction.influences.getSize();
        // The runs write through plain pointers into these arrays, so they need room for one value
        // per influence beforehand.
        resultsA.resize(influenceCount);
        resultsB.resize(influenceCount);

        // What the runs read of each connection does not change during the
        // phase: the masks behind its ports, numbered in the cache, are found
        // once; its property port values are computed at their first use, in
        // the order the pairs ask for them, and again for every pair only
        // when they draw random numbers.
        unsigned int const connectionCount = connections.getSize();
        unsigned int const portCount = interaction.collisionLayerPorts.getSize();
        while (connectionPropertyPorts.getSize() < connectionCount)
            connectionPropertyPorts.addOwn(new My::List<double>);
        while (connectionPortMasks.getSize() < connectionCount)
            connectionPortMasks.addOwn(new My::List<CollisionMaskRunner*>);
        // One row of portCount entries per connection, -1 where a port has no mask. With 3 ports,
        // port 1 of connection 2 is at index 2 * 3 + 1 = 7.
        connectionSides.assign(std::size_t(connectionCount) * portCount, -1);
        pairSides.resize(connectionCount);
        for (unsigned int c = 0; c < connectionCount; ++c) {
            ObjectInInteractionConnection& connection = connections[c];
            My::List<CollisionMaskRunner*>& masks = connectionPortMasks[c];
            setSize<CollisionMaskRunner*>(masks, portCount, nullptr);
            My::List<ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner>& mapping =
                connection.collisionLayerPortAssignationMapping;
            My::List<CollisionMaskRunner*>& instanceMasks = connection.objectInstance->collisionMasks;
            for (unsigned int p = 0; p < portCount; ++p) {
                // A port without an assignment, a negative layer and a layer beyond the instance's
                // masks all end up as a null mask with side number -1.
                int const layer = p < mapping.getSize() ? mapping[p].collisionLayerIndex : -1;
                CollisionMaskRunner* mask =
                    layer < 0 || static_cast<unsigned int>(layer) >= instanceMasks.getSize()
                        ? nullptr
                        : instanceMasks[static_cast<unsigned int>(layer)];
                masks[p] = mask;
                if (mask)
                    connectionSides[std::size_t(c) * portCount + p] =
                        collisionCache.getSideNumber({connection.objectInstance, mask});
            }
            My::List<VarExprRunner*>& propertyMapping = connection.interactionPropertyPortValueMapping;
            PairSide& side = pairSides[c];
            side.role.instance = connection.objectInstance;
            side.propertyPorts = &connectionPropertyPorts[c];
            // The role shares the list that computePropertyPorts fills in place, so values
            // computed later are visible without setting this pointer again.
            side.role.propertyPorts = side.propertyPorts;
            side.role.propertyPortCount = side.propertyPorts->getSize();
            side.role.collisionMasks = &masks;
            side.role.portCount = portCount;
            side.state = PairSide::unknown;
            // One mapping that calls rand is enough to make the whole side random, as the ports of
            // a side are computed together.
            for (unsigned int p = 0; p < propertyMapping.getSize(); ++p)
                if (propertyMapping[p] && drawsRandomly(propertyMapping[p]))
                    side.state = PairSide::random;
        }
        // These pointers lead into connectionSides, which must not be resized until the pairs of
        // this interaction are done.
        for (unsigned int c = 0; c < connectionCount; ++c)
            pairSides[c].role.sideNumbers = connectionSides.data() + std::size_t(c) * portCount;
        findInfluenceTargets(connections);

        // Runs one pair in both directions. Property ports are computed for j before k, and that
        // order decides which random numbers each side draws and which error comes first.
        auto runPair = [&](unsigned int j, unsigned int k) {
            PairSide& a = pairSides[j];
            PairSide& b = pairSides[k];
            if (a.state != PairSide::known)
                computePropertyPorts(connections[j], a);
            if (b.state != PairSide::known)
                computePropertyPorts(connections[k], b);
            // Each run's results go to the instance in the role "other".
            interaction.run(&instance, b.role, a.role, resultsA.data(), &collisionCache);
            interaction.run(&instance, a.role, b.role, resultsB.data(), &collisionCache);
            // Ports are changed after both runs have finished, so an error in either run adds
            // nothing for this pair.
            addInfluences(j, resultsA);
            addInfluences(k, resultsB);
        };
        // Both branches visit pairs by ascending j and then ascending partner. The short list thus
        // gives the same order of additions as the full loop, which for 4 connections runs 6
        // pairs.
        if (skipQuietPairs && findPairsToRun(instance, interaction, portCount)) {
            for (unsigned int j = 0; j < connectionCount; ++j)
                for (unsigned int p = pairFirst[j]; p < pairFirst[j + 1]; ++p)
                    runPair(j, pairPartners[p]);
        } else {
            for (unsigned int j = 0; j < connectionCount; ++j)
                for (unsigned int k = j + 1; k < connectionCount; ++k)
                    runPair(j, k);
        }
    }
}

// A pair whose masks are apart adds nothing when, with every collision test
// of an each port against an other port answering 0, its runs are sure to go
// without an error or a random draw and every influence port mapping gives
// exactly 0 (of either sign): adding a 0 to a port changes nothing, as ports
// start each phase at +0 and a sum can only come out -0 from -0 and -0. Such
// pairs are left out; the others run in the order of all pairs. The property
// port values are computed beforehand (they depend on no pair, and one that
// fails leaves it to the pairs to fail in their order).
bool SceneRunner::findPairsToRun(InteractionInstance& instance, InteractionRunner const& interaction,
                                 unsigned int portCount)
{
    My::List<ObjectInInteractionConnection>& connections = instance.objectInInteractionConnections;
    unsigned int const n = connections.getSize();
    // Leaving out a pair with a random side would also leave out its draws and shift the numbers
    // that later expressions get.
    for (unsigned int c = 0; c < n; ++c)
        if (pairSides[c].state == PairSide::random)
            return false;
    try {
        for (unsigned int c = 0; c < n; ++c)
            if (pairSides[c].state == PairSide::unknown)
                computePropertyPorts(connections[c], pairSides[c]);
    } catch (...) {
        // The side that failed is still unknown, so the full loop evaluates it again and the error
        // surfaces at the pair that needs it.
        return false;
    }

    // Every instance's property port values, in either role.
    unsigned int const propertyPortCount = pairSides[0].role.propertyPortCount;
    // One span per property port covers the values of all connections, which lets a single check
    // speak for each possible pair. Values 2, 5 and 3 of one port give the span from 2 to 5.
    propertySpans.assign(propertyPortCount, Span{});
    for (unsigned int c = 0; c < n; ++c) {
        My::List<double> const& values = *pairSides[c].propertyPorts;
        // Spans are joined port by port, so connections with differing port counts cannot share
        // them.
        if (pairSides[c].role.propertyPortCount != propertyPortCount || values.getSize() != propertyPortCount)
            return false;
        for (unsigned int p = 0; p < propertyPortCount; ++p) {
            double const v = values[p];
            if (!std::isfinite(v))
                return false;
            if (c == 0)
                propertySpans[p] = Span::of(v);
            else
                propertySpans[p].join(Span::of(v));
        }
    }
    // From here on the spans of the influence results with no collision are in resultSpans, where
    // the mappings read them in place of numbers.
    if (!interaction.quietInfluences(&instance, propertySpans, portCount, resultSpans))
        return false;
    SpanEval mapping;
    mapping.scope = resultSpans;
    for (std::size_t i = 0; i < influenceMappings.size(); ++i) {
        Span value;
        // A mapping that adds a constant 1 to a result of 0 would change a port even for pairs
        // that are apart, so one such mapping means running them all.
        if (!mapping.eval(*influenceMappings[i], value) || !value.isZero())
            return false;
    }

    // The scene-aligned box around each connection's placed masks; detect
    // answers no for boxes apart by more than its margin, which grows with
    // the masks' reach: the largest reach gives a margin wide enough for all.
    boxes.clear();
    double reach = 0;
    for (unsigned int c = 0; c < n; ++c) {
        // Stays false for a connection without a testable mask. It then gets no box and takes part
        // in no listed pair.
        bool any = false;
        Box box{0, 0, 0, 0, c};
        for (unsigned int p = 0; p < portCount; ++p) {
            long const side = connectionSides[std::size_t(c) * portCount + p];
            if (side < 0)
                continue;
            My::CollisionMask::Placement const& placed = collisionCache.getPlacement(side);
            if (!placed.testable)
                continue;
            // NaN bounds would break the ordering that the sort below relies on, and infinite ones
            // would make the distance tests meaningless.
            if (!(std::isfinite(placed.reach) && std::isfinite(placed.boxX0) && std::isfinite(placed.boxX1) &&
                  std::isfinite(placed.boxY0) && std::isfinite(placed.boxY1)))
                return false;
            reach = std::max(reach, placed.reach);
            // The first mask replaces the initial box instead of extending it; otherwise the box
            // would always stretch to the origin.
            if (!any)
                box = Box{placed.boxX0, placed.boxY0, placed.boxX1, placed.boxY1, c};
            else
                box = Box{std::min(box.x0, placed.boxX0), std::min(box.y0, placed.boxY0),
                          std::max(box.x1, placed.boxX1), std::max(box.y1, placed.boxY1), c};
            any = true;
        }
        if (any)
            boxes.push_back(box);
    }
    // A largest reach of 50 gives a margin of 0.000051.
    double const margin = 1e-6 * (1 + reach);
    // Sorted by left edge, the inner loop below can stop at the first box that starts beyond the
    // right edge of box a, because those after it start no further left.
    std::sort(boxes.begin(), boxes.end(), [](Box const& a, Box const& b) { return a.x0 < b.x0; });
    // Beyond a quarter of all pairs the plain loop does as well.
    std::size_t const limit = std::size_t(n) * (n - 1) / 8 + 16;
    std::size_t looked = 0;
    pairsToRun.clear();
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size() && !(boxes[b].x0 > boxes[a].x1 + margin); ++b) {
            // Counts the pairs that overlap in x, including those the y test then drops, since the
            // work spent looking is what the limit bounds.
            if (++looked > limit)
                return false;
            Box const& p = boxes[a];
            Box const& q = boxes[b];
            if (p.y0 > q.y1 + margin || q.y0 > p.y1 + margin)
                continue;
            // Boxes are in x order, not connection order, so the smaller connection number is put
            // first, as in the full loop.
            pairsToRun.emplace_back(std::min(p.connection, q.connection), std::max(p.connection, q.connection));
        }
    // Restores the order of the full loop. Floating-point sums depend on the order of additions,
    // and so does which error is met first.
    std::sort(pairsToRun.begin(), pairsToRun.end());
    // Counts go one place to the right and are then summed up. For 4 connections and the pairs
    // (0,2), (0,3) and (2,3), pairFirst ends as 0, 2, 2, 3, 3 and pairPartners as 2, 3, 3.
    pairFirst.assign(std::size_t(n) + 1, 0);
    pairPartners.resize(pairsToRun.size());
    for (std::size_t i = 0; i < pairsToRun.size(); ++i) {
        ++pairFirst[pairsToRun[i].first + 1];
        pairPartners[i] = pairsToRun[i].second;
    }
    for (unsigned int c = 0; c < n; ++c)
        pairFirst[c + 1] += pairFirst[c];
    return true;
}

// Adds what the system makes of the input to the ports of the connected instances. The values are
// computed once and shared by the connections; a null input is passed on as null event lists.
void SceneRunner::doSystemInfluences(SceneInput* input)
{
    if (!system.get())
        return;
    double values[SystemRunner::inputValueCount];
    system.get()->computeInputValues(input ? &input->mouseEvents : nullptr,
                                     input ? &input->keyboardEvents : nullptr, values);

    My::List<ObjectInSystemConnection>& connections = systemInstance.objectInSystemConnections;
    if (connections.getSize() == 0)
        return;
    systemScope.ensureSize(SystemRunner::inputValueCount);
    for (unsigned int i = 0; i < SystemRunner::inputValueCount; ++i)
        systemScope[i] = values[i];
    for (unsigned int c = 0; c < connections.getSize(); ++c) {
        ObjectInSystemConnection& connection = connections[c];
        My::List<VarExprRunner*>& mapping = connection.objectInfluencePortValueMapping;
        My::List<double>& ports = connection.objectInstance->influencePorts;
        // A port without a mapping keeps its value. The others are added to, since the
        // interactions have already left their influences there.
        for (unsigned int p = 0; p < mapping.getSize(); ++p)
            if (mapping[p])
                ports[p] += systemScope.eval(*mapping[p]);
    }
}

SceneOutput SceneRunner::getCurrentOutput()
{
    SceneOutput output;
    output.width = evalConstant(width);
    output.height = evalConstant(height);
    output.x = evalConstant(x);
    output.y = evalConstant(y);

    // Destroyed instances stay in their list until the next reactions, so their ids can still be
    // read here.
    for (unsigned int i = 0; i < destroyedObjectInstances.getSize(); ++i)
        output.destroyedInstances.add(getInstanceId(&destroyedObjectInstances[i]));
    for (unsigned int i = 0; i < createdObjectInstances.getSize(); ++i)
        output.createdInstances.add(getInstanceId(createdObjectInstances[i]));

    // Global indices: an object's images (sounds) follow those of the objects
    // before it.
    std::vector<int> imageOffsets(objects.getSize());
    std::vector<int> soundOffsets(objects.getSize());
    int images = 0;
    int sounds = 0;
    // Objects with 3, 0 and 2 images get the offsets 0, 3 and 3, so image 1 of the third object
    // has the global index 4.
    for (unsigned int o = 0; o < objects.getSize(); ++o) {
        imageOffsets[o] = images;
        soundOffsets[o] = sounds;
        images += static_cast<int>(objects[o].images.getSize());
        sounds += static_cast<int>(objects[o].sounds.getSize());
    }

    ObjectRunner const* lastObject = nullptr;
    unsigned int lastIndex = 0;
    for (unsigned int i = 0; i < objectInstances.getSize(); ++i) {
        ObjectInstance& instance = objectInstances[i];
        InstanceId const id = getInstanceId(&instance);
        // The object is looked up again only when it differs from that of the previous instance,
        // which saves a search for runs of instances of one object.
        if (instance.objectRunner != lastObject) {
            lastObject = instance.objectRunner;
            lastIndex = objects.findIndex(lastObject);
        }
        bool const known = lastIndex != My::List<ObjectRunner>::notFound;
        // A negative or too large index shows no image. The instance still gets its volume entry
        // below.
        if (known && instance.currentImage >= 0 &&
            static_cast<unsigned int>(instance.currentImage) < lastObject->images.getSize()) {
            ImageDisplay* display = new ImageDisplay;
            display->x = instance.displayX;
            display->y = instance.displayY;
            display->xScale = instance.displayXScale;
            display->yScale = instance.displayYScale;
            display->rotation = instance.displayRotation;
            display->opacity = instance.displayOpacity;
            display->image = imageOffsets[lastIndex] + instance.currentImage;
            output.imageDisplays.addOwn(display);
        }
        if (known && instance.currentSound >= 0 &&
            static_cast<unsigned int>(instance.currentSound) < lastObject->sounds.getSize()) {
            SoundPlay play;
            play.instance = id;
            play.sound = soundOffsets[lastIndex] + instance.currentSound;
            output.soundPlays.add(play);
        }
        VolumeChange change;
        change.instance = id;
        change.volume = instance.soundVolume;
        output.volumeChanges.add(change);
    }
    return output;
}

// Walks objects and images in the order getCurrentOutput uses for its offsets; changing one
// without the other would make displays name the wrong image.
My::List<ImageRunner*> SceneRunner::getAllImageRunners() const
{
    My::List<ImageRunner*> all;
    for (unsigned int o = 0; o < objects.getSize(); ++o)
        for (unsigned int i = 0; i < objects[o].images.getSize(); ++i)
            all.add(&objects[o].images[i]);
    return all;
}

// Must match the sound offsets of getCurrentOutput in the same way, as SoundPlay refers to sounds
// by position in this list.
My::List<SoundRunner*> SceneRunner::getAllSoundRunners() const
{
    My::List<SoundRunner*> all;
    for (unsigned int o = 0; o < objects.getSize(); ++o)
        for (unsigned int i = 0; i < objects[o].sounds.getSize(); ++i)
            all.add(&objects[o].sounds[i]);
    return all;
}

} // namespace Tavik
