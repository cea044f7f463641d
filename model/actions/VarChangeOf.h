#ifndef TAVIK_VARCHANGEOF_H
#define TAVIK_VARCHANGEOF_H

#include "model/core/Action.h"
#include "model/core/InteractionAction.h"
#include "model/core/VarExpr.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class Interaction;
class LocalVar;
class Object;
class TemporaryVar;

// The half that the object's and the interaction's variable-changing actions
// share: one variable of the fixed owner, held as a reference that is cleared
// when the variable dies and read as none while it is out of the owner's list,
// and the expression whose value it gets. Each kind keeps its own
// construction, destruction, runner and archive record.
template <class Base, class Owner, class Var> class VarChangeOf : public Base
{
public:
    void handleNotification(Linkable const* sender, Event event) override;
    void check() const override;
    std::string represent() const override;

    Var* getVarReference() const;
    void setVarReference(Var* target);
    My::List<Var*> getVarReferencePossibleVals() const;
    VarExpr* getValue() { return value.get(); }
    VarExpr const* getValue() const { return value.get(); }
    My::List<std::string> getValuePossibleVarNames() const;

protected:
    explicit VarChangeOf(Owner const* owner);
    // Copies start empty: the kind's copy constructor copies.
    VarChangeOf(VarChangeOf const&);
    VarChangeOf& operator=(VarChangeOf const&) = delete;
    ~VarChangeOf() override = default;

    void copyVarChange(VarChangeOf const& other);
    // The kind's destructor: says "deleting" while the object is still whole.
    void releaseVarChange();
    void linkToOwner();
    My::List<My::NumExpr::FuncDecl> valueFuncDecls() const;

    Owner const* fixedOwner;
    Var* varReference;
    My::Owner<VarExpr> value;
};

extern template class VarChangeOf<Action, Object, LocalVar>;
extern template class VarChangeOf<InteractionAction, Interaction, TemporaryVar>;

} // namespace Tavik

#endif
