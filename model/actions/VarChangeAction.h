#ifndef TAVIK_VARCHANGEACTION_H
#define TAVIK_VARCHANGEACTION_H

#include "model/actions/VarChangeOf.h"
#include "model/core/Action.h"
#include "model/core/ArchiveBuilt.h"
#include "runtime/VarChangeActionRunner.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

// Gives one local variable of its object the value of an expression.
class VarChangeAction : public VarChangeOf<Action, Object, LocalVar>
{
public:
    explicit VarChangeAction(Object const* object = nullptr);
    VarChangeAction(VarChangeAction const& other);
    VarChangeAction& operator=(VarChangeAction const& other);
    ~VarChangeAction() override;

    using Action::compile;
    VarChangeActionRunner* compile(ObjectRunner* objectRunner) const override;

    void copy(VarChangeAction const& other) { copyVarChange(other); }
    void linkToObject() override { linkToOwner(); }
    Object const* getObjectFixedReference() const { return fixedOwner; }
    // What the reference holds, current or not (for the checks of a load).
    LocalVar* getStoredVarReference() const { return varReference; }

    TAVIK_ARCHIVE_MEMBERS
};

// The names an object action may read: shape values, generic parameters, local
// variables, influence ports.
My::List<std::string> objectScopeVarNames(Object const* object);

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::VarChangeAction)
TAVIK_ARCHIVE_BUILT(Tavik::VarChangeAction)

#endif
