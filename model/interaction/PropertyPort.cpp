#include "model/interaction/PropertyPort.h"

namespace Tavik {

// Everything else, the archive record too, is NamedItem's (model/core/NamedItem.cpp).
PropertyPort::~PropertyPort() { dismantle(); }

} // namespace Tavik
