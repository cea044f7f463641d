#ifndef TAVIK_OBJECTINSYSTEMCONNECTION_H
#define TAVIK_OBJECTINSYSTEMCONNECTION_H

#include "foundation/List.h"

namespace Tavik {

class ObjectInstance;
class VarExprRunner;

// One object instance receiving the system's input. The expressions are
// borrowed from the registration runner; null entries stand for "0".
class ObjectInSystemConnection
{
public:
    ObjectInSystemConnection() = default;
    ObjectInSystemConnection(ObjectInSystemConnection const&) = delete;
    ObjectInSystemConnection& operator=(ObjectInSystemConnection const&) = delete;
    ~ObjectInSystemConnection() = default;

    ObjectInstance* objectInstance = nullptr;
    // Per influence port of the object, over the 416 system input values.
    My::List<VarExprRunner*> objectInfluencePortValueMapping;
};

} // namespace Tavik

#endif
