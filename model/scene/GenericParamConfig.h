/*
 * Declares the setting that a starter keeps for a generic parameter of its target: a flag for
 * using the default, and an expression that refers to no variables. InstanceStarterOf creates
 * these objects with the default constructor and reaches their check and compile through its
 * mapping.
 */
#ifndef TAVIK_GENERICPARAMCONFIG_H
#define TAVIK_GENERICPARAMCONFIG_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Boolean.h"
#include "model/core/Event.h"
#include "model/core/VarExpr.h"

#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class GenericParamConfigRunner;

// The setting of one generic parameter for one instance that the scene creates
// at start: the parameter's own default, or a constant expression.
class GenericParamConfig : public Linkable
{
public:
    GenericParamConfig();
    GenericParamConfig(GenericParamConfig const& other);
    GenericParamConfig& operator=(GenericParamConfig const& other);
    ~GenericParamConfig() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual GenericParamConfigRunner* compile() const;
    virtual std::string represent() const;

    void copy(GenericParamConfig const& other);
    // The parts are edited in place; their change events then make the setting announce its own
    // change.
    Boolean* getDefaultUsed() { return defaultUsed.get(); }
    Boolean const* getDefaultUsed() const { return defaultUsed.get(); }
    VarExpr* getValue() { return value.get(); }
    VarExpr const* getValue() const { return value.get(); }

    TAVIK_ARCHIVE_MEMBERS

private:
    // Both are non-null after the default constructor as well as after a copy, so the methods use
    // them without a test.
    My::Owner<Boolean> defaultUsed;
    My::Owner<VarExpr> value;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::GenericParamConfig)
TAVIK_ARCHIVE_BUILT(Tavik::GenericParamConfig)

#endif
