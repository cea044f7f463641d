#ifndef TAVIK_EXAMPLES_EXAMPLESCENES_H
#define TAVIK_EXAMPLES_EXAMPLESCENES_H

// The example scenes, built in code with the model alone: pictures drawn and
// sounds synthesized here, behaviour written as expressions. make-examples
// writes them out; the tests build them again and compare with the files.
#include "model/actions/ConditionalAction.h"
#include "model/actions/NextAnimationChangeAction.h"
#include "model/actions/VarChangeAction.h"
#include "model/actions/VarChangeInteractionAction.h"
#include "model/core/Color.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/interaction/CollisionLayerPort.h"
#include "model/interaction/GenericParam.h"
#include "model/interaction/Influence.h"
#include "model/interaction/InfluencePort.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/PropertyPort.h"
#include "model/interaction/TemporaryVar.h"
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
#include "model/scene/ObjectInInteractionRegistrationCollisionLayerReferenceWrapper.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/ObjectInSystemRegistration.h"
#include "model/scene/Scene.h"
#include "model/scene/System.h"

#include "foundation/Blob.h"
#include "foundation/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TavikExamples {

struct Rgb
{
    unsigned char r, g, b;
};

// Never drawn by the pictures below: it marks their background. Black, so
// that the filtered edges of a picture darken towards the black scene rather
// than take on a colour of their own.
constexpr Rgb keyColor{0, 0, 0};

// An RGB picture, top row first, as images hold them.
class Picture
{
public:
    Picture(unsigned int width, unsigned int height) : width(width), height(height), rgb(width * height * 3)
    {
        fill(keyColor);
    }
    void fill(Rgb c)
    {
        for (unsigned int y = 0; y < height; ++y)
            for (unsigned int x = 0; x < width; ++x)
                set(x, y, c);
    }
    void set(unsigned int x, unsigned int y, Rgb c)
    {
        unsigned char* p = &rgb[3 * (y * width + x)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }

    unsigned int width, height;
    std::vector<unsigned char> rgb;
};

inline unsigned char clampByte(double v)
{
    return static_cast<unsigned char>(std::lround(std::min(255.0, std::max(0.0, v))));
}

// The background must stay the only pixels of the key colour.
inline Rgb avoidKey(Rgb c)
{
    if (c.r == keyColor.r && c.g == keyColor.g && c.b == keyColor.b)
        c.g = 1;
    return c;
}

inline Rgb shade(Rgb base, double light, double gloss)
{
    return avoidKey(Rgb{clampByte(base.r * light + 255 * gloss), clampByte(base.g * light + 255 * gloss),
                        clampByte(base.b * light + 255 * gloss)});
}

// A lit sphere: brighter towards the upper left, with a small highlight.
inline Picture ballPicture(unsigned int size, Rgb base)
{
    Picture p(size, size);
    double const c = (size - 1) / 2.0, r = size / 2.0 - 0.5;
    for (unsigned int y = 0; y < size; ++y)
        for (unsigned int x = 0; x < size; ++x) {
            double const dx = (x - c) / r, dy = (y - c) / r;
            double const d2 = dx * dx + dy * dy;
            if (d2 > 1.0)
                continue;
            double const dz = std::sqrt(1.0 - d2);
            // light from the upper left, towards the viewer
            double const lambert = std::max(0.0, (-0.45 * dx - 0.45 * dy + 0.77 * dz));
            double const spot =
                std::pow(std::max(0.0, 1.0 - ((dx + 0.35) * (dx + 0.35) + (dy + 0.35) * (dy + 0.35)) * 8), 2);
            p.set(x, y, shade(base, 0.35 + 0.65 * lambert, 0.6 * spot));
        }
    return p;
}

// A bar with bevelled long edges, lighter on the upper or left one. Nothing
// changes along its length, so that it stretches cleanly to any length.
inline Picture barPicture(unsigned int length, unsigned int thickness, bool horizontal, Rgb base)
{
    Picture p(horizontal ? length : thickness, horizontal ? thickness : length);
    for (unsigned int along = 0; along < length; ++along)
        for (unsigned int across = 0; across < thickness; ++across) {
            double light = 1.0 - 0.25 * across / (thickness - 1);
            if (across < 2)
                light = 1.45;
            else if (across >= thickness - 2)
                light = 0.55;
            Rgb const c = shade(base, light, 0.0);
            if (horizontal)
                p.set(along, across, c);
            else
                p.set(across, along, c);
        }
    return p;
}

// A sun with eight rays, so that its turning shows.
inline Picture sunPicture(unsigned int size)
{
    Picture p(size, size);
    double const c = (size - 1) / 2.0, r = size / 2.0 - 0.5;
    for (unsigned int y = 0; y < size; ++y)
        for (unsigned int x = 0; x < size; ++x) {
            double const dx = (x - c) / r, dy = (y - c) / r;
            double const d = std::sqrt(dx * dx + dy * dy);
            double const angle = std::atan2(dy, dx);
            double const rays = 0.55 + 0.45 * std::pow(std::abs(std::cos(4 * angle)), 6);
            if (d > rays)
                continue;
            if (d < 0.55)
                p.set(x, y, shade(Rgb{255, 200, 40}, 1.0 - 0.4 * d, 0.25 * (1 - d / 0.55)));
            else
                p.set(x, y, shade(Rgb{255, 140, 20}, 1.1 - 0.5 * d, 0.0));
        }
    return p;
}

// A planet with a darker band through it, so that its turning shows.
inline Picture planetPicture(unsigned int size, Rgb base, Rgb band)
{
    Picture p = ballPicture(size, base);
    Picture banded = ballPicture(size, band);
    for (unsigned int y = size * 2 / 5; y < size * 3 / 5; ++y)
        for (unsigned int x = 0; x < size; ++x) {
            unsigned char const* b = &banded.rgb[3 * (y * size + x)];
            if (!(b[0] == keyColor.r && b[1] == keyColor.g && b[2] == keyColor.b))
                p.set(x, y, Rgb{b[0], b[1], b[2]});
        }
    return p;
}

// A comet's head on the right with its tail fading to the left.
inline Picture cometPicture(unsigned int width, unsigned int height)
{
    Picture p(width, height);
    double const cy = (height - 1) / 2.0;
    for (unsigned int y = 0; y < height; ++y)
        for (unsigned int x = 0; x < width; ++x) {
            double const t = static_cast<double>(x) / (width - 1); // 0 tail end, 1 head
            double const halfWidth = 1.0 + t * t * (height / 2.0 - 1.0);
            double const dy = std::abs(y - cy);
            if (dy > halfWidth)
                continue;
            double const glow = t * t * (1.0 - 0.5 * dy / halfWidth);
            p.set(x, y, shade(Rgb{150, 210, 255}, 0.25 + 0.75 * glow, 0.4 * glow * glow));
        }
    return p;
}

// A ring for the mouse pointer.
inline Picture ringPicture(unsigned int size, Rgb base)
{
    Picture p(size, size);
    double const c = (size - 1) / 2.0, r = size / 2.0 - 0.5;
    for (unsigned int y = 0; y < size; ++y)
        for (unsigned int x = 0; x < size; ++x) {
            double const d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / r;
            if (d <= 1.0 && d >= 0.72)
                p.set(x, y, shade(base, 0.7 + 0.3 * std::sin((d - 0.72) / 0.28 * 3.14159), 0.0));
            else if (d < 0.12)
                p.set(x, y, base);
        }
    return p;
}

// A short plucked tone: a pitch that slides from one frequency to another
// under a fast attack and an exponential decay. Mono.
inline std::vector<double> toneWave(double fromHz, double toHz, double seconds, int rate, double decay)
{
    unsigned int const count = static_cast<unsigned int>(seconds * rate);
    std::vector<double> wave(count);
    double phase = 0.0;
    double const pi = 3.14159265358979323846;
    for (unsigned int i = 0; i < count; ++i) {
        double const t = static_cast<double>(i) / rate;
        double const f = fromHz + (toHz - fromHz) * t / seconds;
        phase += 2 * pi * f / rate;
        double const attack = std::min(1.0, t / 0.004);
        double const envelope = attack * std::exp(-decay * t);
        wave[i] = envelope * (0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase));
    }
    return wave;
}

// Signed 16-bit samples, little-endian whatever the machine.
inline My::Blob samples16(std::vector<double> const& wave, double peak)
{
    std::vector<unsigned char> bytes(wave.size() * 2);
    for (size_t i = 0; i < wave.size(); ++i) {
        long const v = std::lround(std::max(-1.0, std::min(1.0, wave[i] * peak)) * 32767);
        std::uint16_t const u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
        bytes[2 * i] = static_cast<unsigned char>(u & 0xff);
        bytes[2 * i + 1] = static_cast<unsigned char>(u >> 8);
    }
    return My::Blob(bytes.data(), bytes.size());
}

// Unsigned 8-bit samples, silence at 128.
inline My::Blob samples8(std::vector<double> const& wave, double peak)
{
    std::vector<unsigned char> bytes(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
        bytes[i] = clampByte(128 + std::max(-1.0, std::min(1.0, wave[i] * peak)) * 127);
    return My::Blob(bytes.data(), bytes.size());
}

// --- model helpers ---------------------------------------------------------

inline Tavik::Image* addImage(Tavik::Object* object, std::string const& name, Picture const& picture,
                              double precision)
{
    Tavik::Image* image = object->getImagesNewItem();
    image->getName()->set(name);
    image->getTransparentColor()->set(My::Color(keyColor.r, keyColor.g, keyColor.b, 0));
    image->readRGBdata(picture.rgb.data(), picture.width, picture.height);
    image->setDefaultCollisionMaskPrecision(precision, precision);
    return image;
}

inline Tavik::Sound* addSound(Tavik::Object* object, std::string const& name, My::Blob const& samples,
                              int rate, int sampleSize)
{
    Tavik::Sound* sound = object->getSoundsNewItem();
    sound->getName()->set(name);
    sound->readSamples(samples, 1, rate, sampleSize);
    return sound;
}

// One step showing the picture, over and over.
inline Tavik::Animation* addLoop(Tavik::Object* object, std::string const& name, Tavik::Image* image)
{
    Tavik::Animation* animation = object->getAnimationsNewItem();
    animation->getName()->set(name);
    Tavik::AnimationStep* step = animation->getAnimationStepsNewItem();
    step->setImageReference(image);
    animation->setLoopStepReference(step);
    return animation;
}

// One step that shows the picture and starts the sound, then goes back.
inline Tavik::Animation* addFlash(Tavik::Object* object, std::string const& name, Tavik::Image* image,
                                  Tavik::Sound* sound, Tavik::Animation* back)
{
    Tavik::Animation* animation = object->getAnimationsNewItem();
    animation->getName()->set(name);
    Tavik::AnimationStep* step = animation->getAnimationStepsNewItem();
    step->setImageReference(image);
    step->setSoundReference(sound);
    step->getActionsNewNextAnimationChangeActionItem()->setAnimationReference(back);
    return animation;
}

inline Tavik::GenericParam* addParam(Tavik::Object* object, std::string const& name, std::string const& value)
{
    Tavik::GenericParam* param = object->getGenericParamsNewItem();
    param->getName()->set(name);
    param->getDefaultValue()->set(value);
    return param;
}

inline Tavik::LocalVar* addVar(Tavik::Object* object, std::string const& name, std::string const& start)
{
    Tavik::LocalVar* var = object->getLocalVarsNewItem();
    var->getName()->set(name);
    var->getStartValue()->set(start);
    return var;
}

inline Tavik::Property* addProperty(Tavik::Object* object, std::string const& name, std::string const& value)
{
    Tavik::Property* property = object->getPropertiesNewItem();
    property->getName()->set(name);
    property->getValue()->set(value);
    return property;
}

inline void addPorts(Tavik::Object* object, std::vector<std::string> const& names)
{
    for (std::string const& name : names)
        object->getInfluencePortsNewItem()->getName()->set(name);
}

inline void setBefore(Tavik::Object* object, Tavik::LocalVar* var, std::string const& value)
{
    Tavik::VarChangeAction* change = object->getBeforeEachStepActionsNewVarChangeActionItem();
    change->setVarReference(var);
    change->getValue()->set(value);
}

inline void setAfter(Tavik::Object* object, Tavik::LocalVar* var, std::string const& value)
{
    Tavik::VarChangeAction* change = object->getAfterEachStepActionsNewVarChangeActionItem();
    change->setVarReference(var);
    change->getValue()->set(value);
}

// Before each step: when the condition holds, the next step plays the animation.
inline void switchWhen(Tavik::Object* object, std::string const& condition, Tavik::Animation* animation)
{
    Tavik::ConditionalAction* when = object->getBeforeEachStepActionsNewConditionalActionItem();
    when->getCondition()->set(condition);
    when->getIfActionsNewNextAnimationChangeActionItem()->setAnimationReference(animation);
}

inline void setDisplay(Tavik::Object* object, std::string const& x, std::string const& y)
{
    object->getDisplayX()->set(x);
    object->getDisplayY()->set(y);
}

inline void setScale(Tavik::Object* object, std::string const& scale)
{
    object->getDisplayXScale()->set(scale);
    object->getDisplayYScale()->set(scale);
}

inline Tavik::ObjectInstanceStarter*
addStarter(Tavik::Scene& scene, Tavik::Object* object, std::string const& name, std::string const& x,
           std::string const& y, std::vector<std::pair<std::string, std::string>> const& params = {})
{
    Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
    starter->getName()->set(name);
    starter->setObjectReference(object);
    starter->getShapeX()->set(x);
    starter->getShapeY()->set(y);
    for (auto const& param : params) {
        Tavik::GenericParamConfig* config =
            starter->getGenericParamConfigMappingValue(object->getGenericParamsItem(param.first));
        config->getDefaultUsed()->set(false);
        config->getValue()->set(param.second);
    }
    return starter;
}

inline void addPropertyPorts(Tavik::Interaction* interaction, std::vector<std::string> const& names)
{
    for (std::string const& name : names)
        interaction->getPropertyPortsNewItem()->getName()->set(name);
}

inline void addInfluence(Tavik::Interaction* interaction, std::string const& name, std::string const& value)
{
    Tavik::Influence* influence = interaction->getInfluencesNewItem();
    influence->getName()->set(name);
    influence->getOtherReceivedValue()->set(value);
}

inline Tavik::TemporaryVar* addTemporary(Tavik::Interaction* interaction, std::string const& name,
                                         std::string const& start)
{
    Tavik::TemporaryVar* var = interaction->getTemporaryVarsNewItem();
    var->getName()->set(name);
    var->getStartValue()->set(start);
    return var;
}

// Enrols a starter's instance: property ports fed from its properties, its
// influence ports fed from the interaction's influences, one layer per port.
inline void enrol(Tavik::InteractionInstanceStarter* instance, Tavik::ObjectInstanceStarter* starter,
                  std::vector<std::pair<std::string, std::string>> const& propertyPorts,
                  std::vector<std::pair<std::string, std::string>> const& influencePorts,
                  Tavik::CollisionLayer* layer)
{
    Tavik::Interaction* interaction = instance->getInteractionReference();
    Tavik::Object* object = starter->getObjectReference();
    Tavik::ObjectInInteractionRegistration* r = instance->getObjectInInteractionRegistrationsNewItem();
    r->setObjectInstanceStarterReference(starter);
    for (auto const& port : propertyPorts)
        r->getInteractionPropertyPortValueMappingValue(interaction->getPropertyPortsItem(port.first))
            ->set(port.second);
    for (auto const& port : influencePorts)
        r->getObjectInfluencePortValueMappingValue(object->getInfluencePortsItem(port.first))
            ->set(port.second);
    for (unsigned int i = 0; i < interaction->getCollisionLayerPortsCount(); ++i)
        r->getCollisionLayerPortAssignationMappingValue(interaction->getCollisionLayerPortsItem(i))
            ->setCollisionLayerReference(layer);
}

// --- bounce ------------------------------------------------------------------

// A wall 16 units thick whose length its starter gives; it tells the balls
// that touch it its inward normal.
inline Tavik::Object* addWallClass(Tavik::Scene& scene, std::string const& name, bool horizontal)
{
    Tavik::Object* wall = scene.getObjectsNewItem();
    wall->getName()->set(name);
    addParam(wall, "nx", "0");
    addParam(wall, "ny", "0");
    addParam(wall, "length", "64");
    addProperty(wall, "normalX", "nx");
    addProperty(wall, "normalY", "ny");
    (horizontal ? wall->getDisplayXScale() : wall->getDisplayYScale())->set("length/64");
    addLoop(wall, "stand", addImage(wall, "bar", barPicture(64, 16, horizontal, Rgb{90, 110, 150}), 0.1));
    return wall;
}

// A ball class: it moves by its velocity each step, takes its bounces from
// the walls and its kicks from other balls, and plays a sound when hit.
inline Tavik::Object* addBallClass(Tavik::Scene& scene, std::string const& name, Rgb colour, double wallHz,
                                   double ballHz)
{
    Tavik::Object* ball = scene.getObjectsNewItem();
    ball->getName()->set(name);
    addParam(ball, "startVX", "3");
    addParam(ball, "startVY", "2");
    Tavik::LocalVar* x = addVar(ball, "x", "shapeX");
    Tavik::LocalVar* y = addVar(ball, "y", "shapeY");
    Tavik::LocalVar* vx = addVar(ball, "vx", "startVX");
    Tavik::LocalVar* vy = addVar(ball, "vy", "startVY");
    addPorts(ball, {"wallX", "wallY", "kickX", "kickY", "hit"});
    addProperty(ball, "px", "x");
    addProperty(ball, "py", "y");
    addProperty(ball, "pvx", "vx");
    addProperty(ball, "pvy", "vy");
    setDisplay(ball, "x", "y");
    ball->getSoundVolume()->set("0.7*shapeSoundVolume");

    Tavik::Image* picture = addImage(ball, "ball", ballPicture(32, colour), 0.25);
    Tavik::Sound* wallSound =
        addSound(ball, "wallBeep", samples16(toneWave(wallHz, wallHz * 0.9, 0.18, 22050, 28), 0.8), 22050, 2);
    Tavik::Sound* ballSound =
        addSound(ball, "clack", samples16(toneWave(ballHz, ballHz * 0.6, 0.1, 22050, 45), 0.9), 22050, 2);
    Tavik::Animation* fly = addLoop(ball, "fly", picture);
    Tavik::Animation* wallBonk = addFlash(ball, "wallBonk", picture, wallSound, fly);
    Tavik::Animation* ballBonk = addFlash(ball, "ballBonk", picture, ballSound, fly);

    // a wall turns the velocity away from itself; another ball adds its kick
    setBefore(ball, vx, "(wallX<>0 ? sgn(wallX)*abs(vx) : vx)+kickX");
    setBefore(ball, vy, "(wallY<>0 ? sgn(wallY)*abs(vy) : vy)+kickY");
    setBefore(ball, x, "x+vx");
    setBefore(ball, y, "y+vy");
    switchWhen(ball, "wallX<>0 or wallY<>0", wallBonk);
    switchWhen(ball, "hit>0", ballBonk);
    return ball;
}

// The wall is "each", the ball "other": the ball learns the wall's normal
// when they touch while the ball moves against it.
inline Tavik::Interaction* addWallBounce(Tavik::Scene& scene)
{
    Tavik::Interaction* wallBounce = scene.getInteractionsNewItem();
    wallBounce->getName()->set("wallBounce");
    addPropertyPorts(wallBounce, {"nx", "ny", "vx", "vy"});
    wallBounce->getCollisionLayerPortsNewItem()->getName()->set("body");
    addInfluence(wallBounce, "bounceX",
                 "colliding(each.body, other.body) and each.nx*other.vx<0 ? each.nx : 0");
    addInfluence(wallBounce, "bounceY",
                 "colliding(each.body, other.body) and each.ny*other.vy<0 ? each.ny : 0");
    return wallBounce;
}

// Equal masses: "other" loses the part of the relative velocity along the
// line between the centres, only while the two approach. The impulse's text
// and the first kick's can be given otherwise.
inline char const* const ballKick =
    "colliding(each.body, other.body) and dx*dvx+dy*dvy<0 ? (dx*dvx+dy*dvy)/max(dx*dx+dy*dy, 1) : 0";
inline Tavik::Interaction* addBallHit(Tavik::Scene& scene, std::string const& kick = ballKick,
                                      std::string const& kickX = "-k*dx")
{
    Tavik::Interaction* ballHit = scene.getInteractionsNewItem();
    ballHit->getName()->set("ballHit");
    addPropertyPorts(ballHit, {"px", "py", "vx", "vy"});
    ballHit->getCollisionLayerPortsNewItem()->getName()->set("body");
    addTemporary(ballHit, "dx", "other.px-each.px");
    addTemporary(ballHit, "dy", "other.py-each.py");
    addTemporary(ballHit, "dvx", "other.vx-each.vx");
    addTemporary(ballHit, "dvy", "other.vy-each.vy");
    Tavik::TemporaryVar* k = addTemporary(ballHit, "k", "0");
    Tavik::VarChangeInteractionAction* impulse =
        ballHit->getInteractionActionsNewVarChangeInteractionActionItem();
    impulse->setVarReference(k);
    impulse->getValue()->set(kick);
    addInfluence(ballHit, "kickX", kickX);
    addInfluence(ballHit, "kickY", "-k*dy");
    addInfluence(ballHit, "hit", "k<0");
    return ballHit;
}

// Four walls and four balls of three colours in a 600 x 500 box. Walls turn
// balls back with the "wallBounce" interaction, balls exchange momentum with
// "ballHit"; both test contact with colliding().
inline void buildBounce(Tavik::Scene& scene)
{
    scene.getFramesPerSecond()->set("30");
    scene.getWidth()->set("600");
    scene.getHeight()->set("500");

    Tavik::Object* hwall = addWallClass(scene, "hwall", true);
    Tavik::Object* vwall = addWallClass(scene, "vwall", false);

    Tavik::Object* red = addBallClass(scene, "redBall", Rgb{220, 50, 40}, 880, 330);
    Tavik::Object* green = addBallClass(scene, "greenBall", Rgb{60, 190, 70}, 660, 262);
    Tavik::Object* blue = addBallClass(scene, "blueBall", Rgb{50, 100, 230}, 523, 220);

    Tavik::Interaction* wallBounce = addWallBounce(scene);
    Tavik::Interaction* ballHit = addBallHit(scene);

    using Params = std::vector<std::pair<std::string, std::string>>;
    std::vector<Tavik::ObjectInstanceStarter*> walls = {
        addStarter(scene, hwall, "top", "0", "242", Params{{"ny", "-1"}, {"length", "600"}}),
        addStarter(scene, hwall, "bottom", "0", "-242", Params{{"ny", "1"}, {"length", "600"}}),
        addStarter(scene, vwall, "left", "-292", "0", Params{{"nx", "1"}, {"length", "468"}}),
        addStarter(scene, vwall, "right", "292", "0", Params{{"nx", "-1"}, {"length", "468"}}),
    };
    std::vector<Tavik::ObjectInstanceStarter*> balls = {
        addStarter(scene, red, "red1", "-150", "100", Params{{"startVX", "4"}, {"startVY", "3"}}),
        addStarter(scene, red, "red2", "160", "130", Params{{"startVX", "-3"}, {"startVY", "-2.5"}}),
        addStarter(scene, green, "green1", "-90", "-120", Params{{"startVX", "2.5"}, {"startVY", "-4"}}),
        addStarter(scene, blue, "blue1", "110", "-70", Params{{"startVX", "-4.5"}, {"startVY", "2"}}),
    };

    Tavik::InteractionInstanceStarter* wallHits = scene.getInteractionInstanceStartersNewItem();
    wallHits->getName()->set("wallHits");
    wallHits->setInteractionReference(wallBounce);
    for (Tavik::ObjectInstanceStarter* w : walls)
        enrol(wallHits, w, {{"nx", "normalX"}, {"ny", "normalY"}}, {},
              w->getObjectReference()->imageBoxCollisionLayer.get());
    for (Tavik::ObjectInstanceStarter* b : balls)
        enrol(wallHits, b, {{"vx", "pvx"}, {"vy", "pvy"}}, {{"wallX", "bounceX"}, {"wallY", "bounceY"}},
              b->getObjectReference()->defaultCollisionLayer.get());

    Tavik::InteractionInstanceStarter* ballHits = scene.getInteractionInstanceStartersNewItem();
    ballHits->getName()->set("ballHits");
    ballHits->setInteractionReference(ballHit);
    for (Tavik::ObjectInstanceStarter* b : balls)
        enrol(ballHits, b, {{"px", "px"}, {"py", "py"}, {"vx", "pvx"}, {"vy", "pvy"}},
              {{"kickX", "kickX"}, {"kickY", "kickY"}, {"hit", "hit"}},
              b->getObjectReference()->defaultCollisionLayer.get());
}

// --- orbit -------------------------------------------------------------------

inline Tavik::Object* addPlanetClass(Tavik::Scene& scene, std::string const& name, Rgb base, Rgb band)
{
    Tavik::Object* planet = scene.getObjectsNewItem();
    planet->getName()->set(name);
    addParam(planet, "radius", "150");
    addParam(planet, "speed", "0.03");
    addParam(planet, "phase", "0");
    addParam(planet, "tilt", "0.5");
    Tavik::LocalVar* a = addVar(planet, "a", "phase");
    Tavik::LocalVar* tiltNow = addVar(planet, "tiltNow", "tilt");
    addPorts(planet, {"faster", "lift"});
    // right and left arrows speed the orbit up or stop it; up and down tilt it
    setAfter(planet, a, "a+speed*(1+faster)");
    setAfter(planet, tiltNow, "min(1, max(0.1, tiltNow+0.02*lift))");
    // the far half of the orbit (upper on screen) is smaller and dimmer
    setDisplay(planet, "radius*cos(a)", "radius*tiltNow*sin(a)");
    setScale(planet, "1-0.3*tiltNow*sin(a)");
    planet->getDisplayRotation()->set("3*a");
    planet->getDisplayOpacity()->set("1-0.6*tiltNow*max(0, sin(a))");
    addLoop(planet, "turn", addImage(planet, "globe", planetPicture(36, base, band), 0.1));
    return planet;
}

// A turning, pulsing sun, two planets on tilted orbits (keyboard: arrows), a
// comet fading in and out, and a ring that follows the mouse and chimes on a
// click or the space bar.
inline void buildOrbit(Tavik::Scene& scene)
{
    scene.getFramesPerSecond()->set("30");
    scene.getWidth()->set("600");
    scene.getHeight()->set("500");

    Tavik::Object* sun = scene.getObjectsNewItem();
    sun->getName()->set("sun");
    Tavik::LocalVar* t = addVar(sun, "t", "0");
    setAfter(sun, t, "t+1");
    sun->getDisplayRotation()->set("0.02*t");
    setScale(sun, "1+0.08*sin(0.15*t)");
    addLoop(sun, "shine", addImage(sun, "sun", sunPicture(80), 0.1));

    Tavik::Object* inner = addPlanetClass(scene, "bluePlanet", Rgb{60, 120, 220}, Rgb{40, 160, 90});
    Tavik::Object* outer = addPlanetClass(scene, "orangePlanet", Rgb{220, 130, 60}, Rgb{150, 70, 40});

    Tavik::Object* comet = scene.getObjectsNewItem();
    comet->getName()->set("comet");
    Tavik::LocalVar* s = addVar(comet, "s", "0");
    setAfter(comet, s, "(s+1) mod 150");
    setDisplay(comet, "-340+4.5*s", "210-1.7*s");
    comet->getDisplayRotation()->set("-0.36");
    comet->getDisplayOpacity()->set("sin(pi*s/150)");
    addLoop(comet, "fly", addImage(comet, "comet", cometPicture(64, 14), 0.1));

    Tavik::Object* pointer = scene.getObjectsNewItem();
    pointer->getName()->set("pointer");
    addPorts(pointer, {"mx", "my", "press", "click"});
    setDisplay(pointer, "mx", "my");
    setScale(pointer, "1+0.5*press");
    pointer->getDisplayOpacity()->set("0.85");
    Tavik::Image* ring = addImage(pointer, "ring", ringPicture(40, Rgb{240, 240, 240}), 0.1);
    std::vector<double> chime = toneWave(1320, 1320, 0.35, 11025, 9);
    std::vector<double> fifth = toneWave(1980, 1980, 0.35, 11025, 12);
    for (size_t i = 0; i < chime.size(); ++i)
        chime[i] = 0.6 * chime[i] + 0.4 * fifth[i];
    Tavik::Sound* ding = addSound(pointer, "chime", samples8(chime, 0.9), 11025, 1);
    Tavik::Animation* idle = addLoop(pointer, "idle", ring);
    switchWhen(pointer, "click>0", addFlash(pointer, "ping", ring, ding, idle));

    addStarter(scene, sun, "sun1", "0", "0");
    Tavik::ObjectInstanceStarter* planets[] = {
        addStarter(scene, inner, "inner", "0", "0",
                   {{"radius", "120"}, {"speed", "0.045"}, {"phase", "0"}, {"tilt", "0.45"}}),
        addStarter(scene, outer, "outer", "0", "0",
                   {{"radius", "220"}, {"speed", "0.025"}, {"phase", "2.5"}, {"tilt", "0.5"}}),
    };
    addStarter(scene, comet, "comet1", "0", "0");
    Tavik::ObjectInstanceStarter* mouse = addStarter(scene, pointer, "mouse", "0", "0");

    Tavik::System* system = scene.getSystem();
    for (Tavik::ObjectInstanceStarter* planet : planets) {
        Tavik::Object* object = planet->getObjectReference();
        Tavik::ObjectInSystemRegistration* r = system->getObjectInSystemRegistrationsNewItem();
        r->setObjectInstanceStarterReference(planet);
        r->getObjectInfluencePortValueMappingValue(object->getInfluencePortsItem("faster"))
            ->set("keyRIGHTPressed-keyLEFTPressed");
        r->getObjectInfluencePortValueMappingValue(object->getInfluencePortsItem("lift"))
            ->set("keyUPPressed-keyDOWNPressed");
    }
    Tavik::ObjectInSystemRegistration* r = system->getObjectInSystemRegistrationsNewItem();
    r->setObjectInstanceStarterReference(mouse);
    char const* const pointerPorts[][2] = {{"mx", "mousePointerX"},
                                           {"my", "mousePointerY"},
                                           {"press", "mouseLeftButtonPressed"},
                                           {"click", "mouseLeftButtonDown+keySPACEDown"}};
    for (auto const& port : pointerPorts)
        r->getObjectInfluencePortValueMappingValue(pointer->getInfluencePortsItem(port[0]))->set(port[1]);
}

// --- dodge: the first game of the help page -----------------------------------

// The help page's walkthrough loads these pictures from files: white is the
// transparent colour a new image starts with, so they are drawn on white and
// never use it themselves.
constexpr Rgb paperColor{255, 255, 255};

inline Picture onPaper(unsigned int width, unsigned int height)
{
    Picture p(width, height);
    p.fill(paperColor);
    return p;
}

// A ship seen from above, nose up: a light hull with a dark cockpit and two
// orange flames. Hard edges, so that no pixel is almost white.
inline Picture shipPicture()
{
    unsigned int const w = 40, h = 32;
    Picture p = onPaper(w, h);
    double const cx = (w - 1) / 2.0;
    for (unsigned int y = 0; y < h; ++y)
        for (unsigned int x = 0; x < w; ++x) {
            double const dx = std::abs(x - cx);
            // the hull widens from the nose (top) to the wings (row 26)
            if (y <= 26 && dx <= 1.0 + 0.72 * y)
                p.set(x, y, dx < 3 && y > 8 && y < 16 ? Rgb{30, 40, 90} : Rgb{120, 190, 235});
            else if (y > 26 && dx >= 5 && dx <= 9)
                p.set(x, y, Rgb{250, 150, 30});
        }
    return p;
}

// A grey rock with two darker craters.
inline Picture rockPicture()
{
    unsigned int const size = 32;
    Picture p = onPaper(size, size);
    double const c = (size - 1) / 2.0, r = size / 2.0 - 0.5;
    for (unsigned int y = 0; y < size; ++y)
        for (unsigned int x = 0; x < size; ++x) {
            double const dx = x - c, dy = y - c;
            if (dx * dx + dy * dy > r * r)
                continue;
            bool const crater = (dx + 5) * (dx + 5) + (dy + 4) * (dy + 4) < 20 ||
                                (dx - 6) * (dx - 6) + (dy - 5) * (dy - 5) < 12;
            p.set(x, y, crater ? Rgb{80, 70, 62} : Rgb{140, 126, 112});
        }
    return p;
}

// The picture as a 24-bit BMP file, which the editor's Browse reads.
inline std::string bmpFile(Picture const& picture)
{
    unsigned int const rowSize = (picture.width * 3 + 3) / 4 * 4;
    unsigned int const dataSize = rowSize * picture.height;
    std::string out;
    auto u16 = [&](unsigned int v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>((v >> 8) & 0xff);
    };
    auto u32 = [&](unsigned int v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    out += "BM";
    u32(54 + dataSize);
    u32(0);
    u32(54);
    u32(40);
    u32(picture.width);
    u32(picture.height);
    u16(1);
    u16(24);
    u32(0);
    u32(dataSize);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (unsigned int row = picture.height; row-- > 0;) { // bottom row first
        for (unsigned int x = 0; x < picture.width; ++x) {
            unsigned char const* px = &picture.rgb[3 * (row * picture.width + x)];
            out += static_cast<char>(px[2]);
            out += static_cast<char>(px[1]);
            out += static_cast<char>(px[0]);
        }
        out.append(rowSize - picture.width * 3, '\0');
    }
    return out;
}

// The picture files of the walkthrough, by file name: they sit in docs/dodge/.
inline std::vector<std::pair<std::string, std::string>> dodgePictureFiles()
{
    return {{"ship.bmp", bmpFile(shipPicture())}, {"rock.bmp", bmpFile(rockPicture())}};
}

// An image as Browse makes it from a file: named after the file, with the
// transparent colour and the collision mask precision a new image has.
inline Tavik::Image* addBrowsedImage(Tavik::Object* object, std::string const& name, Picture const& picture)
{
    Tavik::Image* image = object->getImagesNewItem();
    image->getName()->set(name);
    image->readRGBdata(picture.rgb.data(), picture.width, picture.height);
    return image;
}

// A ship at the bottom moved by the arrow keys, and a rock that falls and
// starts again at the top, at a random place, when it reaches the bottom or
// hits the ship. Every name and expression here is typed by the reader of
// the help page's walkthrough, which a test compares with this scene.
inline void buildDodge(Tavik::Scene& scene)
{
    scene.getWidth()->set("600");
    scene.getHeight()->set("500");

    Tavik::Object* ship = scene.getObjectsNewItem();
    ship->getName()->set("ship");
    Tavik::Image* shipImage = addBrowsedImage(ship, "ship", shipPicture());
    addLoop(ship, "fly", shipImage);
    ship->setIconImageReference(shipImage);
    Tavik::LocalVar* shipX = addVar(ship, "x", "shapeX");
    addPorts(ship, {"move"});
    setBefore(ship, shipX, "min(280, max(-280, x+8*move))");
    ship->getDisplayX()->set("x");

    Tavik::Object* rock = scene.getObjectsNewItem();
    rock->getName()->set("rock");
    Tavik::Image* rockImage = addBrowsedImage(rock, "rock", rockPicture());
    addLoop(rock, "fall", rockImage);
    rock->setIconImageReference(rockImage);
    Tavik::LocalVar* rockX = addVar(rock, "x", "shapeX");
    Tavik::LocalVar* rockY = addVar(rock, "y", "shapeY");
    addPorts(rock, {"hit"});
    setBefore(rock, rockX, "hit>0 or y<-270 ? rand(-280, 280) : x");
    setBefore(rock, rockY, "hit>0 or y<-270 ? 270 : y-6");
    setDisplay(rock, "x", "y");

    Tavik::Interaction* crash = scene.getInteractionsNewItem();
    crash->getName()->set("crash");
    crash->getCollisionLayerPortsNewItem()->getName()->set("body");
    addInfluence(crash, "hit", "colliding(each.body, other.body)");

    Tavik::ObjectInstanceStarter* player = addStarter(scene, ship, "player", "0", "-200");
    Tavik::ObjectInstanceStarter* rock1 = addStarter(scene, rock, "rock1", "0", "220");

    // made by a right drag from the ship to the rock on the diagram: halfway
    Tavik::InteractionInstanceStarter* crash1 = scene.getInteractionInstanceStartersNewItem();
    crash1->getName()->set("crash1");
    crash1->setInteractionReference(crash);
    crash1->getShapeX()->set("0");
    crash1->getShapeY()->set("10");
    enrol(crash1, player, {}, {}, ship->defaultCollisionLayer.get());
    enrol(crash1, rock1, {}, {{"hit", "hit"}}, rock->defaultCollisionLayer.get());

    Tavik::ObjectInSystemRegistration* keys = scene.getSystem()->getObjectInSystemRegistrationsNewItem();
    keys->setObjectInstanceStarterReference(player);
    keys->getObjectInfluencePortValueMappingValue(ship->getInfluencePortsItem("move"))
        ->set("keyRIGHTPressed-keyLEFTPressed");
}

// Every example: its folder name under examples/ and its builder.
struct Example
{
    char const* name;
    void (*build)(Tavik::Scene&);
};

inline std::vector<Example> examples()
{
    return {{"bounce", &buildBounce}, {"orbit", &buildOrbit}, {"dodge", &buildDodge}};
}

} // namespace TavikExamples

#endif
