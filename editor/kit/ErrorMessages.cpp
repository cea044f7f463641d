/*
 * Turns exceptions and scene messages into calls of showError().
 */
#include "editor/kit/ErrorMessages.h"

#include "editor/kit/Prompts.h"
#include "foundation/Exception.h"
#include "runtime/window/SceneMessage.h"

#include <exception>
#include <new>
#include <string>

namespace Tavik {

void showCurrentError(wxWindow* parent)
{
    try {
        // Rethrows the exception being handled to sort it by type, so this may only be called
        // while a catch block is active; otherwise the program terminates.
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

void routeSceneMessagesToPrompts()
{
    MessageHandler const chosen = setMessageHandler([](std::string const& text, wxWindow* parent) {
        // The scene window's texts are UTF-8, or Latin-1 from a model name.
        wxString shown = wxString::FromUTF8(text);
        // FromUTF8 gives an empty string for invalid input: a lone byte 0xE9 fails there and is
        // then read as "é".
        if (shown.empty() && !text.empty())
            shown = wxString::From8BitData(text.data(), text.size());
        showError(shown, parent);
    });
    // A handler set earlier is put back, so this one serves only as the default.
    if (chosen)
        setMessageHandler(chosen);
}

} // namespace Tavik
