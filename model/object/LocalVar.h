#ifndef TAVIK_LOCALVAR_H
#define TAVIK_LOCALVAR_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"

#include "foundation/List.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class Object;
class ObjectRunner;
class LocalVarRunner;

// A variable that every instance of an object class carries; actions change it.
class LocalVar : public Linkable
{
public:
    explicit LocalVar(Object const* object = nullptr);
    LocalVar(LocalVar const& other);
    LocalVar& operator=(LocalVar const& other);
    ~LocalVar() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual LocalVarRunner* compile(ObjectRunner* objectRunner) const;
    virtual std::string represent() const;

    void copy(LocalVar const& other);
    Object const* getObjectFixedReference() const { return objectFixedReference; }
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }
    VarExpr* getStartValue() { return startValue.get(); }
    VarExpr const* getStartValue() const { return startValue.get(); }
    My::List<std::string> getStartValuePossibleVarNames() const;

    TAVIK_ARCHIVE_MEMBERS

private:
    Object const* objectFixedReference;
    My::Owner<NameString> name;
    My::Owner<VarExpr> startValue;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::LocalVar)
TAVIK_ARCHIVE_BUILT(Tavik::LocalVar)

#endif
