#ifndef TAVIK_SCENEOUTPUT_H
#define TAVIK_SCENEOUTPUT_H

#include "foundation/List.h"
#include "runtime/ImageDisplay.h"
#include "runtime/InstanceId.h"
#include "runtime/SoundPlay.h"
#include "runtime/VolumeChange.h"

namespace Tavik {

// What one frame shows and plays. The visible rectangle spans -width / 2 - x
// to width / 2 - x and -height / 2 - y to height / 2 - y.
class SceneOutput
{
public:
    SceneOutput() = default;
    ~SceneOutput() = default;

    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    // In live-instance order; later ones are drawn on top.
    My::List<ImageDisplay> imageDisplays;
    My::List<SoundPlay> soundPlays;
    // Only the output built between compilation and the first step has any.
    My::List<InstanceId> createdInstances;
    My::List<InstanceId> destroyedInstances;
    // One per live instance.
    My::List<VolumeChange> volumeChanges;
};

} // namespace Tavik

#endif
