/*
 * Declares an influence: an owned name and value expression, plus a pointer to the interaction
 * whose names the expression may read. The two calls that list the possible names and functions
 * are the ones check and compile use, so a caller sees the very scope the expression is judged by.
 */
#ifndef TAVIK_INFLUENCE_H
#define TAVIK_INFLUENCE_H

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
class InfluenceRunner;

// A named value that an interaction sends to the object in the role "other".
class Influence : public Linkable
{
public:
    explicit Influence(Interaction const* interaction = nullptr);
    Influence(Influence const& other);
    Influence& operator=(Influence const& other);
    ~Influence() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    // The given runner is stored in the result without being owned; the caller owns the result.
    virtual InfluenceRunner* compile(InteractionRunner* interactionRunner) const;
    virtual std::string represent() const;

    void copy(Influence const& other);
    Interaction const* getInteractionFixedReference() const { return interactionFixedReference; }
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }
    VarExpr* getOtherReceivedValue() { return otherReceivedValue.get(); }
    VarExpr const* getOtherReceivedValue() const { return otherReceivedValue.get(); }
    // Lists the names in the order of their values at run time.
    My::List<std::string> getOtherReceivedValuePossibleVarNames() const;
    My::List<My::NumExpr::FuncDecl> getOtherReceivedValuePossibleFuncDecls() const;

    TAVIK_ARCHIVE_MEMBERS

private:
    // Set by the constructor, copy and load, and not deleted here.
    Interaction const* interactionFixedReference;
    My::Owner<NameString> name;
    My::Owner<VarExpr> otherReceivedValue;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Influence)
TAVIK_ARCHIVE_BUILT(Tavik::Influence)

#endif
