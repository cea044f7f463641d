#ifndef TAVIK_EDITOR_INSTANCEVALUES_H
#define TAVIK_EDITOR_INSTANCEVALUES_H

// What a scene's instance starters and registrations hold for the parts of
// its objects and interactions: generic parameter settings, port values and
// collision-layer choices. A load in place makes an item's parts anew, and
// these values start again from their defaults; taken before a load and put
// back once the item holds its former content again, they give back exactly
// the scene there was.

#include <string>
#include <vector>

namespace Tavik {

class Interaction;
class Object;
class Scene;

class InstanceValues
{
public:
    // Nothing to put back.
    InstanceValues() = default;
    // The values of every starter and registration of the scene, now.
    explicit InstanceValues(Scene& scene);

    // Puts each value back on the starter, registration and key at the
    // position it was taken from; positions the scene no longer has are
    // skipped. Values that are already right are not touched.
    void restore(Scene& scene) const;

private:
    struct Config
    {
        bool defaultUsed = true;
        std::string value;
    };
    struct Registration
    {
        std::vector<std::string> influences;
        std::vector<std::string> properties;
        std::vector<int> layers; // position among the layer choices, -1 for none
    };
    struct InteractionStarter
    {
        std::vector<Config> configs;
        std::vector<Registration> registrations;
    };

    std::vector<std::vector<Config>> objectStarters;
    std::vector<InteractionStarter> interactionStarters;
    std::vector<std::vector<std::string>> systemRegistrations;
};

// Whether the scene's list holds the item (not cut out of it).
bool sceneHolds(Scene const& scene, Object const* object);
bool sceneHolds(Scene const& scene, Interaction const* interaction);

} // namespace Tavik

#endif
