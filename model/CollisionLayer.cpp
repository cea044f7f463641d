#include "model/CollisionLayer.h"

namespace Tavik {

// Everything else, the archive record too, is NamedItem's (model/NamedItem.cpp).
CollisionLayer::~CollisionLayer() { dismantle(); }

} // namespace Tavik
