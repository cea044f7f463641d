#include "editor/debug/DebugWatches.h"

#include "foundation/String.h"
#include "runtime/AnimationRunner.h"
#include "runtime/GenericParamRunner.h"
#include "runtime/InfluencePortRunner.h"
#include "runtime/LocalVarRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/ObjectRunner.h"
#include "runtime/PropertyRunner.h"

#include <algorithm>

namespace Tavik {

char const* const watchGroupNames[watchGroupCount] = {"currentAnimation", "shapeVars",  "genericParams",
                                                      "localVars",        "properties", "displayVars",
                                                      "influencePorts"};

namespace {

std::string const& nameOf(My::Owner<NameStringRunner> const& name)
{
    static std::string const none;
    return name.get() ? name.get()->value : none;
}

std::string valueText(double value) { return My::toString(value, 15); }

void addValue(std::vector<std::string>& rows, char const* name, double value)
{
    rows.push_back(std::string(name) + " = " + valueText(value));
}

// One row per item of the object's list, with the instance's value of it.
// A value list shorter than the object's (never made by compiling) shows the
// rows it has rather than reading past its end.
template <class Runner>
void addNamedValues(std::vector<std::string>& rows, My::List<Runner> const& items,
                    My::List<double> const& values)
{
    unsigned int const count = std::min(items.getSize(), values.getSize());
    for (unsigned int i = 0; i < count; ++i)
        rows.push_back(nameOf(items[i].name) + " = " + valueText(values[i]));
}

} // namespace

std::string watchLabel(ObjectInstance const& instance)
{
    std::string const object = instance.objectRunner ? nameOf(instance.objectRunner->name) : std::string();
    return instance.name + "(" + object + ")";
}

std::vector<std::string> widestWatchPath()
{
    // The longest of the shape and display names, with a value of every digit
    // and a sign. Values past 1e5 or with an exponent scroll sideways: wider,
    // the tools would not leave room beside them for the scene window.
    return {"instance(object)", "displayVars", "shapeSoundVolume = " + valueText(-12345.6789012345)};
}

void fillWatchRows(ObjectInstance const& instance, WatchRows& rows)
{
    for (std::vector<std::string>& group : rows)
        group.clear();
    ObjectRunner const* object = instance.objectRunner;

    std::string animation = "<None>";
    if (object && instance.currentAnimation >= 0 &&
        unsigned(instance.currentAnimation) < object->animations.getSize())
        animation = nameOf(object->animations[unsigned(instance.currentAnimation)].name);
    rows[0].push_back("name = '" + animation + "'");
    rows[0].push_back("step = '" + My::toString(instance.currentAnimationStep) + "'");

    addValue(rows[1], "shapeX", instance.shapeX);
    addValue(rows[1], "shapeY", instance.shapeY);
    addValue(rows[1], "shapeXScale", instance.shapeXScale);
    addValue(rows[1], "shapeYScale", instance.shapeYScale);
    addValue(rows[1], "shapeRotation", instance.shapeRotation);
    addValue(rows[1], "shapeOpacity", instance.shapeOpacity);
    addValue(rows[1], "shapeSoundVolume", instance.shapeSoundVolume);

    if (object) {
        addNamedValues(rows[2], object->genericParams, instance.genericParams);
        addNamedValues(rows[3], object->localVars, instance.localVars);
        addNamedValues(rows[4], object->properties, instance.properties);
    }

    addValue(rows[5], "displayX", instance.displayX);
    addValue(rows[5], "displayY", instance.displayY);
    addValue(rows[5], "displayXScale", instance.displayXScale);
    addValue(rows[5], "displayYScale", instance.displayYScale);
    addValue(rows[5], "displayRotation", instance.displayRotation);
    addValue(rows[5], "displayOpacity", instance.displayOpacity);
    addValue(rows[5], "soundVolume", instance.soundVolume);

    if (object)
        addNamedValues(rows[6], object->influencePorts, instance.influencePorts);
}

} // namespace Tavik
