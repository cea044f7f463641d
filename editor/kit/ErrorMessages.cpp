#include "editor/kit/ErrorMessages.h"

#include "editor/kit/Prompts.h"
#include "foundation/Exception.h"

#include <exception>
#include <new>
#include <string>

namespace Tavik {

void showCurrentError(wxWindow* parent)
{
    try {
        throw;
    } catch (My::Exception const& e) {
        showError(std::string(e.what()), parent);
    } catch (std::bad_alloc const&) {
        showError(wxString("Not enough memory to run the scene!"), parent);
    } catch (std::exception const& e) {
        showError(std::string(e.what()), parent);
    } catch (...) {
        showError(wxString("Unexpected error while running the scene!"), parent);
    }
}

} // namespace Tavik
