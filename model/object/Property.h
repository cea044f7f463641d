/*
 * Declares a property, a name with an expression, which an object class makes available under that
 * name. It owns both parts but only refers to its object, whose lists supply the variable names
 * for the value.
 */
#ifndef TAVIK_PROPERTY_H
#define TAVIK_PROPERTY_H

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
class PropertyRunner;

// A value that an object class offers to interactions.
class Property : public Linkable
{
public:
    // The default of null allows a property without an object, but one must be set before
    // getValuePossibleVarNames, check or compile is called.
    explicit Property(Object const* object = nullptr);
    Property(Property const& other);
    Property& operator=(Property const& other);
    ~Property() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual PropertyRunner* compile(ObjectRunner* objectRunner) const;
    virtual std::string represent() const;

    void copy(Property const& other);
    Object const* getObjectFixedReference() const { return objectFixedReference; }
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }
    VarExpr* getValue() { return value.get(); }
    VarExpr const* getValue() const { return value.get(); }
    My::List<std::string> getValuePossibleVarNames() const;

    // Declares the save and load templates that Property.cpp defines.
    TAVIK_ARCHIVE_MEMBERS

private:
    // Not owned. It is set on construction, by copy and by load, and has no setter.
    Object const* objectFixedReference;
    My::Owner<NameString> name;
    My::Owner<VarExpr> value;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Property)
TAVIK_ARCHIVE_BUILT(Tavik::Property)

#endif
