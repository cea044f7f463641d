#include "model/interaction/CollisionLayerPort.h"

namespace Tavik {

// Everything else, the archive record too, is NamedItem's (model/core/NamedItem.cpp).
CollisionLayerPort::~CollisionLayerPort() { dismantle(); }

} // namespace Tavik
