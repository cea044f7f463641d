#ifndef TAVIK_VARCHANGEACTION_H
#define TAVIK_VARCHANGEACTION_H

#include "model/core/Action.h"
#include "model/core/ArchiveBuilt.h"
#include "model/core/VarExpr.h"
#include "runtime/VarChangeActionRunner.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class LocalVar;
class Object;

// Gives one local variable of its object the value of an expression. The
// variable is a reference: chosen among the object's local variables, cleared
// when it dies, and read as none while it is out of the list.
class VarChangeAction : public Action
{
public:
    explicit VarChangeAction(Object const* object = nullptr);
    VarChangeAction(VarChangeAction const& other);
    VarChangeAction& operator=(VarChangeAction const& other);
    ~VarChangeAction() override;

    void handleNotification(Linkable const* sender, Event event) override;
    void check() const override;
    using Action::compile;
    std::string represent() const override;
    VarChangeActionRunner* compile(ObjectRunner* objectRunner) const override;

    void copy(VarChangeAction const& other);
    void linkToObject() override;
    Object const* getObjectFixedReference() const { return objectFixedReference; }
    LocalVar* getVarReference() const;
    void setVarReference(LocalVar* target);
    My::List<LocalVar*> getVarReferencePossibleVals() const;
    // What the reference holds, current or not (for the checks of a load).
    LocalVar* getStoredVarReference() const { return varReference; }
    VarExpr* getValue() { return value.get(); }
    VarExpr const* getValue() const { return value.get(); }
    My::List<std::string> getValuePossibleVarNames() const;

    TAVIK_ARCHIVE_MEMBERS

private:
    Object const* objectFixedReference;
    LocalVar* varReference;
    My::Owner<VarExpr> value;
};

// The names an object action may read: shape values, generic parameters, local
// variables, influence ports.
My::List<std::string> objectScopeVarNames(Object const* object);

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::VarChangeAction)
TAVIK_ARCHIVE_BUILT(Tavik::VarChangeAction)

#endif
