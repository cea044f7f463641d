#ifndef TAVIK_STARTVALUEVAROF_H
#define TAVIK_STARTVALUEVAROF_H

#include "model/core/Event.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class Interaction;
class Object;

// The half that an object's local variables and an interaction's temporary
// variables share: a name and a start value over the owner's scope, their
// events, check and text. Each kind keeps its construction, destruction,
// runner and archive record.
template <class Owner> class StartValueVarOf : public Linkable
{
public:
    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual std::string represent() const;

    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }
    VarExpr* getStartValue() { return startValue.get(); }
    VarExpr const* getStartValue() const { return startValue.get(); }
    My::List<std::string> getStartValuePossibleVarNames() const;

protected:
    explicit StartValueVarOf(Owner const* owner);
    // Copies start empty: the kind's copy constructor copies.
    StartValueVarOf(StartValueVarOf const&);
    StartValueVarOf& operator=(StartValueVarOf const&) = delete;
    ~StartValueVarOf() override = default;

    void copyVar(StartValueVarOf const& other);
    // The kind's destructor: says "deleting" while the object is still whole.
    void releaseVar();
    My::List<My::NumExpr::FuncDecl> startValueFuncDecls() const;

    Owner const* fixedOwner;
    My::Owner<NameString> name;
    My::Owner<VarExpr> startValue;
};

extern template class StartValueVarOf<Object>;
extern template class StartValueVarOf<Interaction>;

} // namespace Tavik

#endif
