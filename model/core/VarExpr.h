#ifndef TAVIK_VAREXPR_H
#define TAVIK_VAREXPR_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"

#include <memory>
#include <string>

namespace Tavik {

class VarExprRunner;

// The text of one numeric expression. Its owner supplies the scope: the names
// it may read, in the order of their values at run time, and extra functions.
class VarExpr : public Linkable
{
public:
    VarExpr();
    VarExpr(VarExpr const& other);
    VarExpr& operator=(VarExpr const& other);
    ~VarExpr() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check(My::List<std::string> const& varNames,
                       My::List<My::NumExpr::FuncDecl> const& funcDecls) const;
    virtual VarExprRunner* compile(My::List<std::string> const& varNames,
                                   My::List<My::NumExpr::FuncDecl> const& funcDecls) const;
    virtual std::string represent() const;
    // The declarations of a scope, made once and shared by every expression
    // of it. Owners that check or compile many expressions over one large
    // scope ask once and use the two calls below.
    static std::shared_ptr<My::NumExpr const> declareScope(My::List<std::string> const& varNames,
                                                           My::List<My::NumExpr::FuncDecl> const& funcDecls);
    void check(My::NumExpr const& scope) const;
    VarExprRunner* compile(My::NumExpr const& scope) const;

    // Copies silently: owners announce the member change themselves.
    void copy(VarExpr const& other);
    void set(std::string const& newText);
    std::string get() const { return text; }
    bool hasLinks() const { return getLinkCount() != 0; }

    TAVIK_ARCHIVE_MEMBERS

private:
    std::string text;
};

// The names every object expression may read first, in the order of the
// instance's shape values.
My::List<std::string> shapeVarNames();

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::VarExpr)
TAVIK_ARCHIVE_BUILT(Tavik::VarExpr)

#endif
