#ifndef TAVIK_EDITOR_VALUEEDITCOMMAND_H
#define TAVIK_EDITOR_VALUEEDITCOMMAND_H

// The edit command of a value panel: it holds a new value of the model (a
// name, a flag, a colour, an expression text); executing it sets that value
// and answers the command that sets the old one back.

#include "editor/UndoManager.h"
#include "foundation/Poly.h"

#include <memory>
#include <utility>

namespace Tavik {

template <class X, class Value> class ValueEditCommand : public UMCommand<X>
{
public:
    explicit ValueEditCommand(Value value) : value(std::move(value)) {}

    My::IPoly<UMCommand<X>>* execute(X* model) override
    {
        // The inverse is made first: a failing set leaves nothing behind.
        std::unique_ptr<My::IPoly<UMCommand<X>>> inverse(
            new My::Poly<UMCommand<X>, ValueEditCommand>(new ValueEditCommand(model->get())));
        model->set(value);
        return inverse.release();
    }

    Value const& getValue() const { return value; }

private:
    Value value;
};

} // namespace Tavik

#endif
