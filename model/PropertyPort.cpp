#include "model/PropertyPort.h"

namespace Tavik {

// Everything else, the archive record too, is NamedItem's (model/NamedItem.cpp).
PropertyPort::~PropertyPort() { dismantle(); }

} // namespace Tavik
