/*
 * Declares a variable that belongs to an object class, takes its start value handling from
 * StartValueVarOf<Object>, and compiles into a LocalVarRunner for one given ObjectRunner.
 */
#ifndef TAVIK_LOCALVAR_H
#define TAVIK_LOCALVAR_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/StartValueVarOf.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

class Object;
class ObjectRunner;
class LocalVarRunner;

// A variable that every instance of an object class carries; actions change it.
class LocalVar : public StartValueVarOf<Object>
{
public:
    explicit LocalVar(Object const* object = nullptr);
    LocalVar(LocalVar const& other);
    LocalVar& operator=(LocalVar const& other);
    ~LocalVar() override;

    virtual LocalVarRunner* compile(ObjectRunner* objectRunner) const;

    void copy(LocalVar const& other) { copyVar(other); }
    // Object's loading compares this pointer with the object being read and refuses the record if
    // they differ.
    Object const* getObjectFixedReference() const { return fixedOwner; }

    TAVIK_ARCHIVE_MEMBERS
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::LocalVar)
TAVIK_ARCHIVE_BUILT(Tavik::LocalVar)

#endif
