#ifndef TAVIK_EDITOR_GUARD_H
#define TAVIK_EDITOR_GUARD_H

// No exception may leave a toolkit event handler (the program would end):
// every handler that can meet a model, archive or expression error runs its
// work through `guarded`, which shows the failure in the "Message" box.

#include "editor/kit/Prompts.h"
#include "foundation/Exception.h"

#include <exception>
#include <string>

namespace Tavik {

// Runs `work`; answers false after showing a failure over `parent`.
template <class Work> bool guarded(wxWindow* parent, Work&& work)
{
    try {
        work();
        return true;
    } catch (My::Exception const& failure) {
        showError(failure.what(), parent);
    } catch (std::exception const& failure) {
        showError(std::string(failure.what()), parent);
    }
    return false;
}

} // namespace Tavik

#endif
