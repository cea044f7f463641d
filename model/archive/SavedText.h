#ifndef TAVIK_SAVEDTEXT_H
#define TAVIK_SAVEDTEXT_H

#include <string>

namespace Tavik {

// Reads a text that a save wrote as one string. Compiled for the input
// archives in model/archive/SavedText.cpp.
template <class Archive> std::string readSavedText(Archive& ar);

} // namespace Tavik

#endif
