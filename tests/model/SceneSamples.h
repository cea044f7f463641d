/*
 * Builds small scenes for tests through the model's own setters and offers a listener that logs
 * model events as text. The scene is assembled from definitions towards uses: objects and an
 * interaction first, then the starters that refer to them, then the registrations that tie
 * starters to the interaction and the system. The mappings are looked up by the very port and
 * parameter items created earlier, so that order has to be kept. Tests rely on the names and
 * numbers used here, so changing one shifts their expected results.
 */
#ifndef TAVIK_TESTS_SCENESAMPLES_H
#define TAVIK_TESTS_SCENESAMPLES_H

// Scenes shared by the scene tests: every list filled, every mapping used.
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Influence.h"
#include "model/interaction/InfluencePort.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/PropertyPort.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/CollisionLayer.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "model/object/Property.h"
#include "model/scene/GenericParamConfig.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/ObjectInSystemRegistration.h"
#include "model/scene/Scene.h"
#include "model/scene/System.h"

#include "foundation/Blob.h"

#include <cstring>
#include <string>
#include <vector>

namespace TavikTest {

inline Tavik::Image* addImage(Tavik::Object* object, std::string const& name, unsigned int size,
                              unsigned char shade)
{
    Tavik::Image* image = object->getImagesNewItem();
    image->getName()->set(name);
    // Three bytes per pixel, all with the same value, give an even grey square. A size of 4 needs
    // 4*4*3 = 48 bytes.
    std::vector<unsigned char> pixels(size * size * 3, shade);
    image->readRGBdata(pixels.data(), size, size);
    return image;
}

inline Tavik::Sound* addSound(Tavik::Object* object, std::string const& name)
{
    Tavik::Sound* sound = object->getSoundsNewItem();
    sound->getName()->set(name);
    My::Blob samples;
    unsigned char* bytes = new unsigned char[64];
    // The values form a ramp that repeats every 8 bytes: 128, 136 and so on up to 184, then 128
    // again at i = 8. The highest, 128+7*8, still fits into an unsigned char.
    for (int i = 0; i < 64; ++i)
        bytes[i] = static_cast<unsigned char>(128 + (i % 8) * 8);
    // The blob is handed the new[] buffer together with its length, which is why no delete[]
    // follows here.
    samples.ownData(bytes, 64);
    sound->readSamples(samples, 1, 8000, 1);
    return sound;
}

// ball and wall, a bounce interaction, two object starters, an interaction
// starter with a registration using all three mappings, a system registration.
inline void fillRichScene(Tavik::Scene& scene)
{
    Tavik::Object* ball = scene.getObjectsNewItem();
    ball->getName()->set("ball");
    ball->getGenericParamsNewItem()->getName()->set("speed");
    ball->getLocalVarsNewItem()->getName()->set("v");
    ball->getInfluencePortsNewItem()->getName()->set("push");
    ball->getCollisionLayersNewItem()->getName()->set("hull");
    Tavik::Property* mass = ball->getPropertiesNewItem();
    mass->getName()->set("mass");
    // The property reads the generic parameter, so its value depends on the starter: ball1 sets
    // speed to 3, which makes mass 1+3 = 4.
    mass->getValue()->set("1+speed");
    ball->getDisplayX()->set("shapeX+v");
    Tavik::Image* picture = addImage(ball, "pic", 4, 200);
    addSound(ball, "snd");
    Tavik::Animation* run = ball->getAnimationsNewItem();
    run->getName()->set("run");
    // The step refers to the picture added above, so the image has to exist before the animation
    // is filled.
    run->getAnimationStepsNewItem()->setImageReference(picture);

    Tavik::Object* wall = scene.getObjectsNewItem();
    wall->getName()->set("wall");
    addImage(wall, "brick", 2, 50);

    Tavik::Interaction* bounce = scene.getInteractionsNewItem();
    bounce->getName()->set("bounce");
    bounce->getGenericParamsNewItem()->getName()->set("k");
    Tavik::Influence* hit = bounce->getInfluencesNewItem();
    hit->getName()->set("hit");
    // The value that the other participant receives is the parameter k, which b1 sets to 2 below.
    // This is the 2 that reaches the ball's port from the wall.
    hit->getOtherReceivedValue()->set("k");
    bounce->getPropertyPortsNewItem()->getName()->set("m");
    bounce->getCollisionLayerPortsNewItem()->getName()->set("body");

    Tavik::ObjectInstanceStarter* ball1 = scene.getObjectInstanceStartersNewItem();
    ball1->getName()->set("ball1");
    ball1->setObjectReference(ball);
    ball1->getShapeX()->set("-100");
    Tavik::GenericParamConfig* speed =
        ball1->getGenericParamConfigMappingValue(ball->getGenericParamsItem(0));
    // The default has to be switched off for the starter's own value to count; the same pair of
    // calls is used for k further down.
    speed->getDefaultUsed()->set(false);
    speed->getValue()->set("3");
    Tavik::ObjectInstanceStarter* wall1 = scene.getObjectInstanceStartersNewItem();
    wall1->getName()->set("wall1");
    wall1->setObjectReference(wall);

    Tavik::InteractionInstanceStarter* b1 = scene.getInteractionInstanceStartersNewItem();
    b1->getName()->set("b1");
    b1->setInteractionReference(bounce);
    Tavik::GenericParamConfig* k = b1->getGenericParamConfigMappingValue(bounce->getGenericParamsItem(0));
    k->getDefaultUsed()->set(false);
    k->getValue()->set("2");
    Tavik::ObjectInInteractionRegistration* r = b1->getObjectInInteractionRegistrationsNewItem();
    r->setObjectInstanceStarterReference(ball1);
    // The two mappings run in opposite directions. Here an object's port is fed by an expression
    // over the interaction's influences; on the next line the interaction's port is fed by an
    // expression over the object's properties. That is why "hit" and "mass" belong to different
    // sets of names.
    r->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))->set("hit");
    r->getInteractionPropertyPortValueMappingValue(bounce->getPropertyPortsItem(0))->set("mass");
    r->getCollisionLayerPortAssignationMappingValue(bounce->getCollisionLayerPortsItem(0))
        ->setCollisionLayerReference(ball->getCollisionLayersItem(0));
    Tavik::ObjectInInteractionRegistration* w = b1->getObjectInInteractionRegistrationsNewItem();
    w->setObjectInstanceStarterReference(wall1);
    // The wall has no collision layer of its own added, so its built-in image box layer is
    // assigned to the port. Its influence and property ports keep their initial mappings.
    w->getCollisionLayerPortAssignationMappingValue(bounce->getCollisionLayerPortsItem(0))
        ->setCollisionLayerReference(wall->imageBoxCollisionLayer.get());

    Tavik::ObjectInSystemRegistration* s = scene.getSystem()->getObjectInSystemRegistrationsNewItem();
    s->setObjectInstanceStarterReference(ball1);
    // The keys work against each other: left alone gives 1-0 = 1, right alone 0-1 = -1, and both
    // together cancel out to 0.
    s->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))
        ->set("keyLEFTDown-keyRIGHTDown");
}

// Records the events that one model item announces.
class Recorder : public Tavik::Linkable
{
public:
    // Linking happens in the constructor, so events announced before the recorder was created are
    // not in the list.
    explicit Recorder(Tavik::Linkable* watched) { linkTo(watched); }
    void handleNotification(Tavik::Linkable const*, Tavik::Event event) override
    {
        // An event named x with index 2 and toIndex 0 is stored as "x(2,0)". The sender is
        // ignored, so the entry does not tell where the event came from.
        events.push_back(event.name + "(" + std::to_string(event.index) + "," +
                         std::to_string(event.toIndex) + ")");
    }
    // Entries stay in order of arrival and are never cleared here, so a test that wants only later
    // events has to empty the list itself.
    std::vector<std::string> events;
};

} // namespace TavikTest

#endif
