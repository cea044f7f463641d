/*
 * Counts each message, then passes it to the installed handler or, when there is none, to a modal
 * box that blocks until it is answered.
 */
#include "runtime/window/SceneMessage.h"

#include <wx/msgdlg.h>
#include <wx/string.h>

namespace Tavik {

namespace {
// A function-local static is built on first use, so a handler can be installed even during another
// file's static initialization.
MessageHandler& currentHandler()
{
    static MessageHandler handler;
    return handler;
}

unsigned long shownCount = 0;
} // namespace

void showMessage(std::string const& text, wxWindow* parent)
{
    ++shownCount;
    MessageHandler const& handler = currentHandler();
    if (handler) {
        handler(text, parent);
        return;
    }
    wxString shown = wxString::FromUTF8(text);
    if (shown.empty() && !text.empty())
        shown = wxString::From8BitData(text.data(), text.size()); // not UTF-8: show the bytes as Latin-1
    wxMessageBox(shown, "Message", wxOK | wxICON_ERROR, parent);
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    MessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

unsigned long shownMessageCount() { return shownCount; }

} // namespace Tavik
