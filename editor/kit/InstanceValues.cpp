/*
 * Copies the parameter settings, expression texts and layer choices found under a scene's starters
 * and registrations into plain flags, strings and positions, and later writes them back. The
 * constructor and restore walk the scene in the same order, and the snapshot keeps neither keys
 * nor model pointers. Position alone therefore pairs a saved value with its place, so the lists
 * and mapping keys must have the same order at both times. The helper templates hold the loops
 * over mapping keys that the walks share.
 */
#include "editor/kit/InstanceValues.h"

#include "model/core/Boolean.h"
#include "model/core/VarExpr.h"
#include "model/scene/GenericParamConfig.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/ObjectInSystemRegistration.h"
#include "model/scene/Scene.h"
#include "model/scene/System.h"

namespace Tavik {

namespace {

// The values of a mapping of expressions, in key order.
template <class Key, class Owner, class Value>
std::vector<std::string> texts(Owner& owner, My::List<Key*> const& keys, Value value)
{
    // `value` is a pointer to the member function that finds the expression of a key, so this one
    // loop serves influence and property ports of either registration class.
    std::vector<std::string> taken;
    for (unsigned int i = 0; i < keys.getSize(); ++i)
        taken.push_back((owner.*value)(keys[i])->get());
    return taken;
}

// The keys are those the owner has now, not those of the snapshot, and are paired with the texts
// by position. With three texts and two keys the third text is dropped; with four keys the fourth
// keeps the value it has.
template <class Key, class Owner, class Value>
void putTexts(Owner& owner, My::List<Key*> const& keys, Value value, std::vector<std::string> const& taken)
{
    for (unsigned int i = 0; i < keys.getSize() && i < taken.size(); ++i) {
        VarExpr* expression = (owner.*value)(keys[i]);
        if (expression->get() != taken[i])
            expression->set(taken[i]);
    }
}

// Config is a template parameter because the snapshot's struct is private to InstanceValues: a
// free function cannot name it, but the constructor can pass it in.
template <class Config, class Starter> std::vector<Config> configs(Starter& starter)
{
    My::List<GenericParam*> const keys = starter.getGenericParamConfigMappingKeys();
    std::vector<Config> taken;
    for (unsigned int i = 0; i < keys.getSize(); ++i) {
        GenericParamConfig* config = starter.getGenericParamConfigMappingValue(keys[i]);
        taken.push_back({config->getDefaultUsed()->get(), config->getValue()->get()});
    }
    return taken;
}

// The counterpart of configs: Config is deduced from the vector, and entry i goes to the key that
// is now at position i.
template <class Starter, class Config> void putConfigs(Starter& starter, std::vector<Config> const& taken)
{
    My::List<GenericParam*> const keys = starter.getGenericParamConfigMappingKeys();
    for (unsigned int i = 0; i < keys.getSize() && i < taken.size(); ++i) {
        GenericParamConfig* config = starter.getGenericParamConfigMappingValue(keys[i]);
        // The flag and the text are compared and set separately, so a config that differs in one
        // of them has only that one written.
        if (config->getDefaultUsed()->get() != taken[i].defaultUsed)
            config->getDefaultUsed()->set(taken[i].defaultUsed);
        if (config->getValue()->get() != taken[i].value)
            config->getValue()->set(taken[i].value);
    }
}

} // namespace

InstanceValues::InstanceValues(Scene& scene)
{
    for (unsigned int s = 0; s < scene.getObjectInstanceStartersCount(); ++s) {
        // An entry is pushed even for a starter without parameters; skipping it would shift the
        // later starters onto the wrong values in restore.
        objectStarters.push_back(configs<Config>(*scene.getObjectInstanceStartersItem(s)));
    }
    for (unsigned int s = 0; s < scene.getInteractionInstanceStartersCount(); ++s) {
        InteractionInstanceStarter& starter = *scene.getInteractionInstanceStartersItem(s);
        InteractionStarter taken;
        taken.configs = configs<Config>(starter);
        for (unsigned int r = 0; r < starter.getObjectInInteractionRegistrationsCount(); ++r) {
            using R = ObjectInInteractionRegistration;
            R& registration = *starter.getObjectInInteractionRegistrationsItem(r);
            Registration values;
            values.influences = texts(registration, registration.getObjectInfluencePortValueMappingKeys(),
                                      &R::getObjectInfluencePortValueMappingValue);
            values.properties = texts(registration, registration.getInteractionPropertyPortValueMappingKeys(),
                                      &R::getInteractionPropertyPortValueMappingValue);
            // A layer choice is a reference to a model object, not a text, so it is kept as its
            // position among the layers that the wrapper offers.
            My::List<CollisionLayerPort*> const ports = registration.getCollisionLayerPortAssignationMappingKeys();
            for (unsigned int p = 0; p < ports.getSize(); ++p) {
                R::Wrapper* wrapper = registration.getCollisionLayerPortAssignationMappingValue(ports[p]);
                CollisionLayer* layer = wrapper->getCollisionLayerReference();
                unsigned int const at = wrapper->getCollisionLayerReferencePossibleVals().findFirst(layer);
                // With the choices A, B, C a reference to B is stored as 1. No layer, or one that
                // is not among the choices, becomes -1.
                values.layers.push_back(!layer || at == My::List<CollisionLayer*>::notFound ? -1
                                                                                            : static_cast<int>(at));
            }
            taken.registrations.push_back(std::move(values));
        }
        interactionStarters.push_back(std::move(taken));
    }
    System& system = *scene.getSystem();
    for (unsigned int r = 0; r < system.getObjectInSystemRegistrationsCount(); ++r) {
        ObjectInSystemRegistration& registration = *system.getObjectInSystemRegistrationsItem(r);
        systemRegistrations.push_back(texts(registration, registration.getObjectInfluencePortValueMappingKeys(),
                                            &ObjectInSystemRegistration::getObjectInfluencePortValueMappingValue));
    }
}

// Each loop stops at the shorter of the scene's list and the saved one, so a default-constructed
// snapshot, whose vectors are empty, sets nothing. The scene must still have a system, which is
// dereferenced either way.
void InstanceValues::restore(Scene& scene) const
{
    for (unsigned int s = 0; s < scene.getObjectInstanceStartersCount() && s < objectStarters.size(); ++s)
        putConfigs(*scene.getObjectInstanceStartersItem(s), objectStarters[s]);
    for (unsigned int s = 0; s < scene.getInteractionInstanceStartersCount() && s < interactionStarters.size();
         ++s) {
        InteractionInstanceStarter& starter = *scene.getInteractionInstanceStartersItem(s);
        InteractionStarter const& taken = interactionStarters[s];
        putConfigs(starter, taken.configs);
        for (unsigned int r = 0;
             r < starter.getObjectInInteractionRegistrationsCount() && r < taken.registrations.size(); ++r) {
            using R = ObjectInInteractionRegistration;
            R& registration = *starter.getObjectInInteractionRegistrationsItem(r);
            Registration const& values = taken.registrations[r];
            putTexts(registration, registration.getObjectInfluencePortValueMappingKeys(),
                     &R::getObjectInfluencePortValueMappingValue, values.influences);
            putTexts(registration, registration.getInteractionPropertyPortValueMappingKeys(),
                     &R::getInteractionPropertyPortValueMappingValue, values.properties);
            My::List<CollisionLayerPort*> const ports = registration.getCollisionLayerPortAssignationMappingKeys();
            for (unsigned int p = 0; p < ports.getSize() && p < values.layers.size(); ++p) {
                R::Wrapper* wrapper = registration.getCollisionLayerPortAssignationMappingValue(ports[p]);
                // The choices are asked for again because the saved position has to be resolved to
                // a layer object that exists now.
                My::List<CollisionLayer*> const choices = wrapper->getCollisionLayerReferencePossibleVals();
                int const at = values.layers[p];
                // The sign is tested before the cast, since -1 as unsigned would be a huge index.
                // A saved 1 gives the second of two choices, but null when one is left: unlike a
                // text without a place, a choice that cannot be resolved clears the reference.
                CollisionLayer* layer =
                    at >= 0 && static_cast<unsigned int>(at) < choices.getSize() ? choices[at] : nullptr;
                if (wrapper->getCollisionLayerReference() != layer)
                    wrapper->setCollisionLayerReference(layer);
            }
        }
    }
    System& system = *scene.getSystem();
    for (unsigned int r = 0; r < system.getObjectInSystemRegistrationsCount() && r < systemRegistrations.size();
         ++r) {
        ObjectInSystemRegistration& registration = *system.getObjectInSystemRegistrationsItem(r);
        putTexts(registration, registration.getObjectInfluencePortValueMappingKeys(),
                 &ObjectInSystemRegistration::getObjectInfluencePortValueMappingValue, systemRegistrations[r]);
    }
}

// The two overloads let a template written for either kind of item, such as LoadCommand, ask the
// same question without knowing which kind it has.
bool sceneHolds(Scene const& scene, Object const* object) { return scene.holdsObject(object); }

bool sceneHolds(Scene const& scene, Interaction const* interaction) { return scene.holdsInteraction(interaction); }

} // namespace Tavik
