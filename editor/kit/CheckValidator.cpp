/*
 * Runs a model's check under guarded(), whose result becomes the validator's answer.
 */
#include "editor/kit/CheckValidator.h"

#include "editor/kit/Guard.h"

namespace Tavik {

bool CheckValidatorBase::passes(std::function<void()> const& check, wxWindow* parent)
{
    return guarded(parent, check);
}

} // namespace Tavik
