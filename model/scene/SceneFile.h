#ifndef TAVIK_SCENEFILE_H
#define TAVIK_SCENEFILE_H

#include "model/archive/ActionNesting.h"

#include <cstdint>
#include <istream>
#include <string>

namespace Tavik {

class Interaction;
class Object;
class Scene;

// The largest scene, object or interaction file that is read. The largest
// scene of starters the benchmarks grow (5,000 starters, each registered in
// interactions and the system) saves 3.1 MB; one picture of the largest
// size import takes (64 Mpixels, kept as 192 MB of pixels) is about 270 MB of
// text. Beyond this a reader would only spend minutes and gigabytes before
// failing.
constexpr std::uint64_t maxModelFileSize = std::uint64_t(512) << 20;

// What a writer refuses to go past: what every reader reads, the size of the
// text and how deep its records nest. Every writer of the program keeps
// these; tests try the boundaries with small ones.
struct WriteLimits
{
    std::uint64_t size = maxModelFileSize;
    unsigned int depth = maxItemNesting;
    unsigned int actions = maxActionNesting;
};

// Scene files and a distribution's "data" are one text: every writer goes
// through writeSceneText, so both hold the same bytes.
std::string writeSceneText(Scene const& scene, WriteLimits const& limits = {});
// A failed save (full disk, folder that takes no new file) throws an archive
// error and leaves the old file as it was.
void saveSceneFile(std::string const& path, Scene const& scene);

// A damaged or hostile text ends in an archive error (derived from the
// serialization library's exception) and leaves the target as it was: the
// text is read into a scratch scene first, and into the target only then.
// Records nested deeper than `nesting` are refused (every reader of the
// program keeps the default; tests try the boundary with small ones).
void readSceneText(std::string const& text, Scene& target, unsigned int nesting = maxItemNesting);
// readModelFile, then readSceneText; a file that cannot be read is an archive
// error too.
void loadSceneFile(std::string const& path, Scene& target);

// The text of a scene, object or interaction file (the player's "data", a
// scene opened in the editor, a ".tvo" or ".tvi"). A file that cannot be read
// throws My::Exception as My::readRegularFile does. A file larger than the
// limit is refused before any of it is read, with an archive error that names
// its size and the limit. Every reader keeps the default limit; the boundary
// is tried with small ones.
std::string readModelFile(std::string const& path, std::uint64_t limit = maxModelFileSize);
// The refusal's text for a file of `size` bytes.
std::string modelFileTooLarge(std::uint64_t size, std::uint64_t limit = maxModelFileSize);
// The refusal's text for a scene, object or interaction (`what`) whose text
// would pass the limit.
std::string modelTextTooLarge(std::string const& what, std::uint64_t limit = maxModelFileSize);

// Object files (".tvo") and interaction files (".tvi"): a text archive whose
// one item is the object or the interaction itself. A damaged text throws an
// archive error, with the same care as a scene's, and leaves the item as it
// was.
std::string writeObjectText(Object const& object, WriteLimits const& limits = {});
void readObjectText(std::string const& text, Object& object, unsigned int nesting = maxItemNesting);
std::string writeInteractionText(Interaction const& interaction, WriteLimits const& limits = {});
void readInteractionText(std::string const& text, Interaction& interaction,
                         unsigned int nesting = maxItemNesting);

// Every writer refuses, with an archive error, what no reader would read: records
// nested deeper than a reader follows them (naming what goes too deep) and a
// text past maxModelFileSize. A check throws the same refusal as the editor's
// own error (My::Exception), keeping nothing of the text.
void checkWritable(Scene const& scene);
void checkWritable(Object const& object);
void checkWritable(Interaction const& interaction);

// Makes a text archive on the stream refuse any length above the limit (the
// size of the text), before it allocates for it. Call before the archive is
// made; readSceneText does so.
void boundArchiveLengths(std::istream& stream, unsigned long limit);

} // namespace Tavik

#endif
