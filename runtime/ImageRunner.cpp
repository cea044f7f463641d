/*
 * Defines the constructor and destructor where ColorRunner's header is included, since the class
 * header only forward-declares it.
 */
#include "runtime/ImageRunner.h"

#include "runtime/ColorRunner.h"

namespace Tavik {

ImageRunner::ImageRunner() = default;
ImageRunner::~ImageRunner() = default;

} // namespace Tavik
