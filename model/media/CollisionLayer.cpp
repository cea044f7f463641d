#include "model/media/CollisionLayer.h"

namespace Tavik {

// Everything else, the archive record too, is NamedItem's (model/core/NamedItem.cpp).
CollisionLayer::~CollisionLayer() { dismantle(); }

} // namespace Tavik
