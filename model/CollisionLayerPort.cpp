#include "model/CollisionLayerPort.h"

namespace Tavik {

// Everything else, the archive record too, is NamedItem's (model/NamedItem.cpp).
CollisionLayerPort::~CollisionLayerPort() { dismantle(); }

} // namespace Tavik
