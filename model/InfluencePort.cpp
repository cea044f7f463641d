#include "model/InfluencePort.h"

namespace Tavik {

// Everything else, the archive record too, is NamedItem's (model/NamedItem.cpp).
InfluencePort::~InfluencePort() { dismantle(); }

} // namespace Tavik
