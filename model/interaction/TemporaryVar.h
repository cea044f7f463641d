#ifndef TAVIK_TEMPORARYVAR_H
#define TAVIK_TEMPORARYVAR_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/StartValueVarOf.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"

#include <string>

namespace Tavik {

class Interaction;
class InteractionRunner;
class TemporaryVarRunner;

// A variable of an interaction, computed anew for every pair of objects from
// its start value; the interaction's actions may change it.
class TemporaryVar : public StartValueVarOf<Interaction>
{
public:
    explicit TemporaryVar(Interaction const* interaction = nullptr);
    TemporaryVar(TemporaryVar const& other);
    TemporaryVar& operator=(TemporaryVar const& other);
    ~TemporaryVar() override;

    virtual TemporaryVarRunner* compile(InteractionRunner* interactionRunner) const;

    void copy(TemporaryVar const& other) { copyVar(other); }
    Interaction const* getInteractionFixedReference() const { return fixedOwner; }
    My::List<My::NumExpr::FuncDecl> getStartValuePossibleFuncDecls() const { return startValueFuncDecls(); }

    TAVIK_ARCHIVE_MEMBERS
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::TemporaryVar)
TAVIK_ARCHIVE_BUILT(Tavik::TemporaryVar)

#endif
