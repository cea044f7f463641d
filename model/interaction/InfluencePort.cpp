#include "model/interaction/InfluencePort.h"

namespace Tavik {

// Everything else, the archive record too, is NamedItem's (model/core/NamedItem.cpp).
InfluencePort::~InfluencePort() { dismantle(); }

} // namespace Tavik
