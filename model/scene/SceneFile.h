#ifndef TAVIK_SCENEFILE_H
#define TAVIK_SCENEFILE_H

#include <istream>
#include <string>

namespace Tavik {

class Interaction;
class Object;
class Scene;

// Scene files and a distribution's "data" are one text: every writer goes
// through writeSceneText, so both hold the same bytes.
std::string writeSceneText(Scene const& scene);
// A failed save (full disk, folder that takes no new file) throws an archive
// error and leaves the old file as it was.
void saveSceneFile(std::string const& path, Scene const& scene);

// A damaged or hostile text ends in an archive error (derived from the
// serialization library's exception) and leaves the target as it was: the
// text is read into a scratch scene first, and into the target only then.
void readSceneText(std::string const& text, Scene& target);
void loadSceneFile(std::string const& path, Scene& target);

// Object files (".tvo") and interaction files (".tvi"): a text archive whose
// one item is the object or the interaction itself. A damaged text throws an
// archive error, with the same care as a scene's, and leaves the item as it
// was.
std::string writeObjectText(Object const& object);
void readObjectText(std::string const& text, Object& object);
std::string writeInteractionText(Interaction const& interaction);
void readInteractionText(std::string const& text, Interaction& interaction);

// Makes a text archive on the stream refuse any length above the limit (the
// size of the text), before it allocates for it. Call before the archive is
// made; readSceneText does so.
void boundArchiveLengths(std::istream& stream, unsigned long limit);

} // namespace Tavik

#endif
