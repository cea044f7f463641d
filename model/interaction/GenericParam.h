/*
 * Declares a parameter that owns its name and default-value expression and reports changes in
 * either as its own. A caller edits the parts through the pointers the getters lend, has them
 * checked with errors marked by part, and compiles them into one runner.
 */
#ifndef TAVIK_GENERICPARAM_H
#define TAVIK_GENERICPARAM_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"

#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class GenericParamRunner;

// A named numeric parameter of an object class or an interaction; its default
// value may use the built-in constant and functions only.
class GenericParam : public Linkable
{
public:
    GenericParam();
    GenericParam(GenericParam const& other);
    GenericParam& operator=(GenericParam const& other);
    ~GenericParam() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    // The caller owns the returned runner.
    virtual GenericParamRunner* compile() const;
    virtual std::string represent() const;

    void copy(GenericParam const& other);
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }
    VarExpr* getDefaultValue() { return defaultValue.get(); }
    VarExpr const* getDefaultValue() const { return defaultValue.get(); }

    TAVIK_ARCHIVE_MEMBERS

private:
    // A load puts new objects in both owners, so pointers from the getters must not be kept across
    // it.
    My::Owner<NameString> name;
    My::Owner<VarExpr> defaultValue;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::GenericParam)
TAVIK_ARCHIVE_BUILT(Tavik::GenericParam)

#endif
