/*
 * Implements a parameter setting made of a flag and an expression. Changes in either part are
 * passed on as events of the setting, and both parts are checked, compiled, copied and stored
 * together. The flag does not switch off the handling of the expression here.
 */
#include "model/scene/GenericParamConfig.h"

#include "model/archive/ValueMappingArchive.h"
#include "runtime/BooleanRunner.h"
#include "runtime/GenericParamConfigRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

GenericParamConfig::GenericParamConfig() : defaultUsed(new Boolean), value(new VarExpr)
{
    linkTo(defaultUsed.get());
    linkTo(value.get());
}

// The owners are empty until copy fills them and links to the new parts.
GenericParamConfig::GenericParamConfig(GenericParamConfig const& other) : Linkable() { copy(other); }

GenericParamConfig& GenericParamConfig::operator=(GenericParamConfig const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// Unlinks, then announces, then frees: listeners of "deleting" still find both parts alive, and
// the parts' own end no longer reaches this object.
GenericParamConfig::~GenericParamConfig()
{
    breakLink(defaultUsed.get());
    breakLink(value.get());
    announce(*this, "deleting");
    value.clean();
    defaultUsed.clean();
}

// The sender decides which specific event goes out before the general one: a changed flag gives
// "defaultUsed_changed", then "changed".
void GenericParamConfig::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == defaultUsed.get()) {
        announce(*this, "defaultUsed_changed");
        announce(*this, "changed");
    }
    if (sender == value.get()) {
        announce(*this, "value_changed");
        announce(*this, "changed");
    }
}

void GenericParamConfig::check() const
{
    try {
        defaultUsed.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<defaultUsed>::" + e.what());
    }
    try {
        // With empty lists of variables and functions, the expression is offered no names from the
        // model, which is what keeps it constant. It is checked even when the default is used, so
        // an unused value must be valid too.
        value.get()->check(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
    } catch (My::Exception const& e) {
        throw My::Exception("<value>::" + e.what());
    }
}

// Both parts are compiled whatever the flag says, and the runner receives both. The caller owns
// the result; if a part throws, the unique_ptr frees the runner.
GenericParamConfigRunner* GenericParamConfig::compile() const
{
    auto runner = std::make_unique<GenericParamConfigRunner>();
    runner->defaultUsed.set(defaultUsed.get()->compile());
    runner->value.set(value.get()->compile(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

std::string GenericParamConfig::represent() const { return "..."; }

// Each part is linked before it is announced, so later changes to it are already heard when
// listeners react.
void GenericParamConfig::copy(GenericParamConfig const& other)
{
    defaultUsed = other.defaultUsed;
    linkTo(defaultUsed.get());
    announceReconstructed(*this, "defaultUsed");
    value = other.value;
    linkTo(value.get());
    announceReconstructed(*this, "value");
}

template <class Archive> void GenericParamConfig::save(Archive& ar, unsigned int) const
{
    Boolean const* flag = defaultUsed.get();
    VarExpr const* expr = value.get();
    writePointer(ar, flag);
    writePointer(ar, expr);
}

// Reads flag and expression in the order in which save writes them. If reading either one throws,
// the old parts are still in place.
template <class Archive> void GenericParamConfig::load(Archive& ar, unsigned int)
{
    try {
        // Both are read before anything is replaced.
        std::unique_ptr<Boolean> newFlag = readOwned<Boolean>(ar, "defaultUsed");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "value");
        replaceOwned(*this, defaultUsed, std::move(newFlag));
        announceReconstructed(*this, "defaultUsed");
        replaceOwned(*this, value, std::move(newValue));
        announceReconstructed(*this, "value");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

// Instantiates save and load here, where their bodies are.
TAVIK_ARCHIVE_INSTANTIATE(GenericParamConfig)

} // namespace Tavik
