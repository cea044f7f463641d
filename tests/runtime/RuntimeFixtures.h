/*
 * Builds small runner trees for the engine tests out of expression texts and plain numbers.
 * Helpers that make a runner return a raw owning pointer, which the caller passes on to an addOwn
 * or set of the parent or keeps in a smart pointer; back pointers to objects, scenes and starters
 * own nothing. The two builders first collect texts and compile them in build(), when all names of
 * the scope are known. A scene has to be filled in order: objects and interactions go in before
 * their starters, because the starter helpers look up the parameter count in the scene.
 */
#ifndef TAVIK_TESTS_RUNTIMEFIXTURES_H
#define TAVIK_TESTS_RUNTIMEFIXTURES_H

// Runner trees built by hand, the way the model's compile operations build
// them, so that the engine is tested without the model.

#include "foundation/NumExpr.h"
#include "runtime/ActionRunner.h"
#include "runtime/AnimationRunner.h"
#include "runtime/BooleanRunner.h"
#include "runtime/CollisionLayerRunner.h"
#include "runtime/ConditionalActionRunner.h"
#include "runtime/DestroyActionRunner.h"
#include "runtime/GenericParamConfigRunner.h"
#include "runtime/GenericParamRunner.h"
#include "runtime/ImageRunner.h"
#include "runtime/InfluencePortRunner.h"
#include "runtime/InteractionInstanceStarterRunner.h"
#include "runtime/InteractionRunner.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/NextAnimationChangeActionRunner.h"
#include "runtime/ObjectInInteractionRegistrationRunner.h"
#include "runtime/ObjectInSystemRegistrationRunner.h"
#include "runtime/ObjectInstanceStarterRunner.h"
#include "runtime/ObjectRunner.h"
#include "runtime/PropertyRunner.h"
#include "runtime/SceneRunner.h"
#include "runtime/SoundRunner.h"
#include "runtime/SystemRunner.h"
#include "runtime/VarChangeActionRunner.h"
#include "runtime/VarExprRunner.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TavikTest {

using Names = std::vector<std::string>;

// An expression compiled over the built-ins, then `names`, then `functions`.
inline Tavik::VarExprRunner* expr(std::string const& text, Names const& names = {},
                                  std::vector<std::pair<std::string, unsigned int>> const& functions = {})
{
    // Held by a smart pointer until the end, so that the runner is freed if one of the definitions
    // throws on a bad text.
    std::unique_ptr<Tavik::VarExprRunner> runner(new Tavik::VarExprRunner);
    runner->numExpr.defineVars(My::NumExpr::getStdVarDecls());
    // The order of definition fixes the position of each variable, so the callers must list their
    // names in the order of the scope they stand for. They come before defineExpr, since the text
    // refers to them.
    for (std::string const& name : names)
        runner->numExpr.defineVar(My::NumExpr::VarDecl(name));
    runner->numExpr.defineFuncs(My::NumExpr::getStdFuncDecls());
    for (auto const& f : functions)
        runner->numExpr.defineFunc(My::NumExpr::FuncDecl(f.first, f.second));
    runner->numExpr.defineExpr(text);
    runner->useBuiltIns();
    return runner.release();
}

inline Tavik::NameStringRunner* nameRunner(std::string const& text)
{
    Tavik::NameStringRunner* name = new Tavik::NameStringRunner;
    name->value = text;
    return name;
}

inline void setExpr(My::Owner<Tavik::VarExprRunner>& holder, std::string const& text, Names const& names = {})
{
    // Emptying the holder first lets the same call fill a fresh holder or replace the expression
    // of one already filled.
    holder.clean();
    holder.set(expr(text, names));
}

// D is deduced from the pointer, so the wrapper is made for the concrete action class while the
// list knows only the interface. The list takes over the wrapper and with it the action.
template <class D> void addAction(My::List<My::IPoly<Tavik::ActionRunner>>& list, D* action)
{
    list.addOwn(new My::Poly<Tavik::ActionRunner, D>(action));
}

// The counterpart of addAction for the actions of an interaction, whose lists hold another
// interface.
template <class D>
void addInteractionAction(My::List<My::IPoly<Tavik::InteractionActionRunner>>& list, D* action)
{
    list.addOwn(new My::Poly<Tavik::InteractionActionRunner, D>(action));
}

// A mask of a w x h picture: all pixels set, or none.
inline void fillMask(Tavik::CollisionMaskRunner& mask, int width, int height, bool solid = true)
{
    mask.width = width;
    mask.height = height;
    // With solid false only the size is written, and pixels set earlier stay as they are.
    if (solid)
        mask.mask.setRect(0, 0, width, height, true);
}

// The picture is blank, but both of its masks are solid over the full size, so collisions do not
// depend on the pixel data. Neither side may be 0, because the precision of the box mask divides
// by them.
inline Tavik::ImageRunner* image(std::string const& name, int width, int height)
{
    Tavik::ImageRunner* runner = new Tavik::ImageRunner;
    runner->name.set(nameRunner(name));
    runner->width = width;
    runner->height = height;
    // Four bytes per pixel, all set to zero by the empty parentheses: a 4 by 4 picture takes 64
    // bytes. The length passed along must be the length allocated.
    runner->pixels.ownData(new unsigned char[static_cast<unsigned long>(width * height * 4)](),
                           static_cast<unsigned long>(width * height * 4));
    fillMask(runner->boxMask, width, height);
    // One pixel is expressed as a fraction of the side, so a width of 4 gives a horizontal
    // precision of 0.25.
    runner->boxMask.mask.setPrecision(1.0 / width, 1.0 / height);
    fillMask(runner->pixelMask, width, height);
    return runner;
}

inline Tavik::SoundRunner* sound(std::string const& name)
{
    Tavik::SoundRunner* runner = new Tavik::SoundRunner;
    runner->name.set(nameRunner(name));
    return runner;
}

// An object class, declared part by part; expressions are compiled over the
// object scope as the model compiles them.
class ObjectBuilder
{
public:
    // The runner exists from the start, so get() can hand out its address before build(). The
    // parts declared by the calls below are kept as texts and reach the runner only in build().
    explicit ObjectBuilder(std::string const& name = "obj") : object(new Tavik::ObjectRunner)
    {
        object->name.set(nameRunner(name));
    }

    // The default value is compiled with no scope of its own, so it can use built-ins but no shape
    // variable and no other parameter.
    ObjectBuilder& param(std::string const& name, std::string const& defaultValue)
    {
        params.emplace_back(name, defaultValue);
        return *this;
    }
    // The start value sees the shape variables and the parameters, but neither locals nor ports.
    // The order of the calls gives the index that varChange takes: the first local is 0.
    ObjectBuilder& local(std::string const& name, std::string const& startValue)
    {
        locals.emplace_back(name, startValue);
        return *this;
    }
    ObjectBuilder& port(std::string const& name)
    {
        ports.push_back(name);
        return *this;
    }
    // The value may use shape variables, parameters, locals and ports, even those declared after
    // this call, since it is compiled in build(). Other properties are not in its scope.
    ObjectBuilder& property(std::string const& name, std::string const& value)
    {
        properties.emplace_back(name, value);
        return *this;
    }
    ObjectBuilder& layers(unsigned int count)
    {
        layerCount = count;
        return *this;
    }
    // Replaces all seven display texts at once. An argument left out becomes the constant shown
    // here, not the shape variable that stands in the field when display() is not called.
    ObjectBuilder& display(std::string const& x, std::string const& y, std::string const& xScale = "1",
                           std::string const& yScale = "1", std::string const& rotation = "0",
                           std::string const& opacity = "1", std::string const& volume = "1")
    {
        displays = {x, y, xScale, yScale, rotation, opacity, volume};
        return *this;
    }

    // The scope of the start values of locals: the seven shape variables, then the parameters in
    // the order of their declaration.
    Names localScope() const
    {
        Names names = {"shapeX",        "shapeY",       "shapeXScale",     "shapeYScale",
                       "shapeRotation", "shapeOpacity", "shapeSoundVolume"};
        for (auto const& p : params)
            names.push_back(p.first);
        return names;
    }
    // The full object scope, used for properties, display values and actions. It reads only the
    // declared names and not the runner, so it can still be called after build().
    Names scope() const
    {
        Names names = localScope();
        for (auto const& l : locals)
            names.push_back(l.first);
        for (auto const& p : ports)
            names.push_back(p);
        return names;
    }

    // Fills every declared part; actions, animations and media are added to
    // the runner afterwards.
    Tavik::ObjectRunner* build()
    {
        for (auto const& p : params) {
            Tavik::GenericParamRunner* runner = new Tavik::GenericParamRunner;
            runner->name.set(nameRunner(p.first));
            runner->defaultValue.set(expr(p.second));
            object->genericParams.addOwn(runner);
        }
        for (auto const& l : locals) {
            Tavik::LocalVarRunner* runner = new Tavik::LocalVarRunner;
            // The back pointer stays valid after build() releases the runner, since only the
            // ownership moves and not the object.
            runner->objectRunner = object.get();
            runner->name.set(nameRunner(l.first));
            runner->startValue.set(expr(l.second, localScope()));
            object->localVars.addOwn(runner);
        }
        for (auto const& p : ports) {
            Tavik::InfluencePortRunner* runner = new Tavik::InfluencePortRunner;
            runner->name.set(nameRunner(p));
            object->influencePorts.addOwn(runner);
        }
        // The layers are just named here; their masks belong to the animation steps. An animation
        // made by animation() therefore has to come after build(), when the number of layers is in
        // the runner.
        for (unsigned int i = 0; i < layerCount; ++i) {
            Tavik::CollisionLayerRunner* runner = new Tavik::CollisionLayerRunner;
            runner->name.set(nameRunner("layer" + std::to_string(i)));
            object->collisionLayers.addOwn(runner);
        }
        for (auto const& p : properties) {
            Tavik::PropertyRunner* runner = new Tavik::PropertyRunner;
            runner->objectRunner = object.get();
            runner->name.set(nameRunner(p.first));
            runner->value.set(expr(p.second, scope()));
            object->properties.addOwn(runner);
        }
        // The holders stand in the same order as the texts in displays, and the loop pairs them by
        // index. Changing one order without the other would compile a text into the wrong display
        // value.
        My::Owner<Tavik::VarExprRunner>* holders[] = {
            &object->displayX,        &object->displayY,       &object->displayXScale, &object->displayYScale,
            &object->displayRotation, &object->displayOpacity, &object->soundVolume};
        for (int i = 0; i < 7; ++i)
            holders[i]->set(expr(displays[static_cast<std::size_t>(i)], scope()));
        // The caller owns the runner from here on and get() returns null, so build() can be called
        // once per builder.
        return object.release();
    }

    // Valid until build() hands the runner over.
    Tavik::ObjectRunner* get() { return object.get(); }

private:
    std::unique_ptr<Tavik::ObjectRunner> object;
    std::vector<std::pair<std::string, std::string>> params;
    std::vector<std::pair<std::string, std::string>> locals;
    Names ports;
    std::vector<std::pair<std::string, std::string>> properties;
    unsigned int layerCount = 0;
    // Without a call of display() the object is shown just as its shape variables say.
    std::vector<std::string> displays = {"shapeX",        "shapeY",       "shapeXScale",     "shapeYScale",
                                         "shapeRotation", "shapeOpacity", "shapeSoundVolume"};
};

// The index counts the locals of the object from 0, while the text is compiled over the whole
// scope passed in, which should be scope() of the builder that made the object.
inline Tavik::VarChangeActionRunner* varChange(Tavik::ObjectRunner* object, int varIndex,
                                               std::string const& value, Names const& scope)
{
    Tavik::VarChangeActionRunner* action = new Tavik::VarChangeActionRunner;
    action->objectRunner = object;
    action->varIndex = varIndex;
    action->value.set(expr(value, scope));
    return action;
}

// The index is a position in the animations of the object, in the order in which they were added.
// It is stored without a check, so the target may be added to the object later.
inline Tavik::NextAnimationChangeActionRunner* nextAnimation(Tavik::ObjectRunner* object, int animationIndex)
{
    Tavik::NextAnimationChangeActionRunner* action = new Tavik::NextAnimationChangeActionRunner;
    action->objectRunner = object;
    action->animationIndex = animationIndex;
    return action;
}

inline Tavik::DestroyActionRunner* destroyAction(Tavik::ObjectRunner* object)
{
    Tavik::DestroyActionRunner* action = new Tavik::DestroyActionRunner;
    action->objectRunner = object;
    return action;
}

// An animation of `steps` steps, each showing `imageIndex` (-1 none); every
// step gets one solid mask of maskSize per collision layer of the object.
inline Tavik::AnimationRunner* animation(Tavik::ObjectRunner* object, unsigned int steps, int loopStep,
                                         int imageIndex = -1, int maskSize = 8)
{
    Tavik::AnimationRunner* runner = new Tavik::AnimationRunner;
    runner->objectRunner = object;
    runner->name.set(nameRunner("anim"));
    for (unsigned int s = 0; s < steps; ++s) {
        Tavik::AnimationStepRunner* step = new Tavik::AnimationStepRunner;
        step->animationRunner = runner;
        step->imageIndex = imageIndex;
        step->soundIndex = -1;
        Tavik::AnimationStepCollisionMasksWrapperRunner* wrapper =
            new Tavik::AnimationStepCollisionMasksWrapperRunner;
        wrapper->animationStepRunner = step;
        // The count is read from the object now, so layers added later would get no mask in this
        // step. The masks keep the order of the layers.
        for (unsigned int l = 0; l < object->collisionLayers.getSize(); ++l) {
            Tavik::CollisionMaskRunner* mask = new Tavik::CollisionMaskRunner;
            mask->wrapperRunner = wrapper;
            fillMask(*mask, maskSize, maskSize);
            wrapper->masks.addOwn(mask);
        }
        step->collisionMasks.set(wrapper);
        runner->animationSteps.addOwn(step);
    }
    // The step to go on with after the last one. With -1 the animation ends there instead.
    runner->loopStepIndex = loopStep;
    return runner;
}

// The value is compiled in either case; when the default is to be used, it is merely a filler and
// the text "0" will do.
inline Tavik::GenericParamConfigRunner* paramConfig(bool defaultUsed, std::string const& value = "0")
{
    Tavik::GenericParamConfigRunner* config = new Tavik::GenericParamConfigRunner;
    Tavik::BooleanRunner* flag = new Tavik::BooleanRunner;
    flag->value = defaultUsed;
    config->defaultUsed.set(flag);
    config->value.set(expr(value));
    return config;
}

// A starter of object `objectIndex` at (x, y); every parameter uses its default.
inline Tavik::ObjectInstanceStarterRunner* objectStarter(Tavik::SceneRunner* scene, int objectIndex,
                                                         std::string const& name, std::string const& x = "0",
                                                         std::string const& y = "0")
{
    Tavik::ObjectInstanceStarterRunner* starter = new Tavik::ObjectInstanceStarterRunner;
    starter->sceneRunner = scene;
    starter->objectIndex = objectIndex;
    starter->name.set(nameRunner(name));
    // The object class must already be in the scene, as its parameters are counted here. There is
    // one config per parameter in the same order; a test that wants its own value clears the
    // mapping and adds a full set again.
    unsigned int const params =
        scene->objects[static_cast<unsigned int>(objectIndex)].genericParams.getSize();
    for (unsigned int i = 0; i < params; ++i)
        starter->genericParamConfigMapping.addOwn(paramConfig(true));
    setExpr(starter->shapeX, x);
    setExpr(starter->shapeY, y);
    setExpr(starter->shapeXScale, "1");
    setExpr(starter->shapeYScale, "1");
    setExpr(starter->shapeRotation, "0");
    setExpr(starter->shapeOpacity, "1");
    setExpr(starter->shapeSoundVolume, "1");
    return starter;
}

// The interaction scope, for an interaction with the given parts.
inline Names interactionScope(Names const& params, Names const& temporaries, Names const& propertyPorts,
                              Names const& layerPorts, bool withTemporaries = true)
{
    // For parameter g, temporary t and property port id the result is shapeX, shapeY, g, t,
    // each.id, other.id. Leaving the temporaries out moves all later names forward, so one
    // expression must be compiled and run with the same choice.
    Names names = {"shapeX", "shapeY"};
    names.insert(names.end(), params.begin(), params.end());
    if (withTemporaries)
        names.insert(names.end(), temporaries.begin(), temporaries.end());
    for (char const* role : {"each.", "other."}) {
        for (std::string const& p : propertyPorts)
            names.push_back(role + p);
        for (std::string const& l : layerPorts)
            names.push_back(role + l);
    }
    return names;
}

// Declares the function colliding with its two arguments, for expressions over an interaction.
inline std::vector<std::pair<std::string, unsigned int>> collidingDecl() { return {{"colliding", 2}}; }

// An interaction with the given ports; influences, temporaries and actions are
// added with the helpers below.
class InteractionBuilder
{
public:
    // The arguments have the names of the members and are moved from in this list, so the body
    // must not read them. In the body these names mean the emptied arguments.
    InteractionBuilder(Names params, Names temporaries, Names propertyPorts, Names layerPorts)
        : params(std::move(params)), temporaries(std::move(temporaries)),
          propertyPorts(std::move(propertyPorts)), layerPorts(std::move(layerPorts)),
          runner(new Tavik::InteractionRunner)
    {
        runner->name.set(nameRunner("inter"));
    }

    // Uses only the name lists, which build() leaves alone. A test can therefore compile the
    // actions of an interaction after it has been built.
    Names scope(bool withTemporaries = true) const
    {
        return interactionScope(params, temporaries, propertyPorts, layerPorts, withTemporaries);
    }
    Tavik::VarExprRunner* scopedExpr(std::string const& text, bool withTemporaries = true) const
    {
        return expr(text, scope(withTemporaries), collidingDecl());
    }

    // Parameter defaults, then temporary start values.
    InteractionBuilder& defaults(std::vector<std::string> const& paramDefaults,
                                 std::vector<std::string> const& startValues)
    {
        // Both lists go by position and may be shorter than the names, in which case build() takes
        // "0" for the rest. A second call replaces the first.
        paramDefaultValues = paramDefaults;
        temporaryStartValues = startValues;
        return *this;
    }
    InteractionBuilder& influence(std::string const& name, std::string const& value)
    {
        influenceValues.emplace_back(name, value);
        return *this;
    }

    Tavik::InteractionRunner* build()
    {
        for (std::size_t i = 0; i < params.size(); ++i) {
            Tavik::GenericParamRunner* p = new Tavik::GenericParamRunner;
            p->name.set(nameRunner(params[i]));
            // Compiled without a scope, like the parameter defaults of an object.
            p->defaultValue.set(expr(i < paramDefaultValues.size() ? paramDefaultValues[i] : "0"));
            runner->genericParams.addOwn(p);
        }
        for (std::size_t i = 0; i < temporaries.size(); ++i) {
            Tavik::TemporaryVarRunner* t = new Tavik::TemporaryVarRunner;
            t->interactionRunner = runner.get();
            t->name.set(nameRunner(temporaries[i]));
            // A start value sees parameters and ports but no temporaries, hence the false.
            t->startValue.set(
                scopedExpr(i < temporaryStartValues.size() ? temporaryStartValues[i] : "0", false));
            runner->temporaryVars.addOwn(t);
        }
        for (std::string const& l : layerPorts) {
            Tavik::CollisionLayerPortRunner* p = new Tavik::CollisionLayerPortRunner;
            p->name.set(nameRunner(l));
            runner->collisionLayerPorts.addOwn(p);
        }
        for (auto const& i : influenceValues) {
            Tavik::InfluenceRunner* r = new Tavik::InfluenceRunner;
            r->interactionRunner = runner.get();
            r->name.set(nameRunner(i.first));
            // Influences are compiled with the temporaries in scope, so they can use what the
            // interaction actions left in them.
            r->otherReceivedValue.set(scopedExpr(i.second));
            runner->influences.addOwn(r);
        }
        for (std::string const& p : propertyPorts) {
            Tavik::PropertyPortRunner* r = new Tavik::PropertyPortRunner;
            r->name.set(nameRunner(p));
            runner->propertyPorts.addOwn(r);
        }
        // Ownership passes to the caller, so a second build() would have no runner to fill. The
        // name lists stay behind for scopedExpr().
        return runner.release();
    }

    Tavik::InteractionRunner* get() { return runner.get(); }

    Names params, temporaries, propertyPorts, layerPorts;

private:
    std::unique_ptr<Tavik::InteractionRunner> runner;
    std::vector<std::string> paramDefaultValues;
    std::vector<std::string> temporaryStartValues;
    std::vector<std::pair<std::string, std::string>> influenceValues;
};

// A registration of starter `starterIndex`: one value text per influence port
// of the object (over the interaction's influence names), one per property
// port of the interaction (over the object's property names), one layer index
// per collision layer port.
inline Tavik::ObjectInInteractionRegistrationRunner*
registration(Tavik::InteractionInstanceStarterRunner* parent, int starterIndex,
             std::vector<std::string> const& influencePortValues, Names const& influenceNames,
             std::vector<std::string> const& propertyPortValues, Names const& propertyNames,
             std::vector<int> const& layerIndices)
{
    // Owned here until the end, because each text compiled below may throw.
    std::unique_ptr<Tavik::ObjectInInteractionRegistrationRunner> owned(
        new Tavik::ObjectInInteractionRegistrationRunner);
    Tavik::ObjectInInteractionRegistrationRunner* r = owned.get();
    r->interactionInstanceStarterRunner = parent;
    r->objectInstanceStarterIndex = starterIndex;
    // Values are matched to ports by position, so the texts must follow the order in which the
    // ports were declared.
    for (std::string const& v : influencePortValues)
        r->objectInfluencePortValueMapping.addOwn(expr(v, influenceNames));
    for (std::string const& v : propertyPortValues)
        r->interactionPropertyPortValueMapping.addOwn(expr(v, propertyNames));
    for (int layer : layerIndices) {
        Tavik::ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner wrapper;
        wrapper.objectInInteractionRegistrationRunner = r;
        // The index counts all the masks of an instance, not just its layers. The box and pixel
        // masks of the image are 0 and 1, so the first layer of an object is 2.
        wrapper.collisionLayerIndex = layer;
        r->collisionLayerPortAssignationMapping.add(wrapper);
    }
    return owned.release();
}

inline Tavik::InteractionInstanceStarterRunner* interactionStarter(Tavik::SceneRunner* scene,
                                                                   int interactionIndex)
{
    Tavik::InteractionInstanceStarterRunner* starter = new Tavik::InteractionInstanceStarterRunner;
    starter->sceneRunner = scene;
    starter->interactionIndex = interactionIndex;
    starter->name.set(nameRunner("ii"));
    // As with objects, the interaction has to be in the scene before its starter is made. The
    // starter itself is not added to the scene; that is left to the caller.
    unsigned int const params =
        scene->interactions[static_cast<unsigned int>(interactionIndex)].genericParams.getSize();
    for (unsigned int i = 0; i < params; ++i)
        starter->genericParamConfigMapping.addOwn(paramConfig(true));
    setExpr(starter->shapeX, "0");
    setExpr(starter->shapeY, "0");
    return starter;
}

// A scene runner with the five scene expressions and an empty system.
inline Tavik::SceneRunner* emptyScene()
{
    Tavik::SceneRunner* scene = new Tavik::SceneRunner;
    setExpr(scene->framesPerSecond, "24");
    setExpr(scene->width, "1000");
    setExpr(scene->height, "1000");
    setExpr(scene->x, "0");
    setExpr(scene->y, "0");
    Tavik::SystemRunner* system = new Tavik::SystemRunner;
    // The system points back to the scene without owning it, while the scene owns the system.
    system->sceneRunner = scene;
    scene->system.set(system);
    return scene;
}

} // namespace TavikTest

#endif
