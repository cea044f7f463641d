#ifndef TAVIK_TEMPORARYVAR_H
#define TAVIK_TEMPORARYVAR_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class Interaction;
class InteractionRunner;
class TemporaryVarRunner;

// A variable of an interaction, computed anew for every pair of objects from
// its start value; the interaction's actions may change it.
class TemporaryVar : public Linkable
{
public:
    explicit TemporaryVar(Interaction const* interaction = nullptr);
    TemporaryVar(TemporaryVar const& other);
    TemporaryVar& operator=(TemporaryVar const& other);
    ~TemporaryVar() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual TemporaryVarRunner* compile(InteractionRunner* interactionRunner) const;
    virtual std::string represent() const;

    void copy(TemporaryVar const& other);
    Interaction const* getInteractionFixedReference() const { return interactionFixedReference; }
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }
    VarExpr* getStartValue() { return startValue.get(); }
    VarExpr const* getStartValue() const { return startValue.get(); }
    // The interaction's scope without the temporary variables: a start value
    // sees none of them.
    My::List<std::string> getStartValuePossibleVarNames() const;
    My::List<My::NumExpr::FuncDecl> getStartValuePossibleFuncDecls() const;

    TAVIK_ARCHIVE_MEMBERS

private:
    Interaction const* interactionFixedReference;
    My::Owner<NameString> name;
    My::Owner<VarExpr> startValue;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::TemporaryVar)
TAVIK_ARCHIVE_BUILT(Tavik::TemporaryVar)

#endif
