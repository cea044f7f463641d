#ifndef TAVIK_SCENEMESSAGE_H
#define TAVIK_SCENEMESSAGE_H

#include <functional>
#include <string>

class wxWindow;

// Every error the scene window and the player show goes through showMessage,
// so that a test can record the texts instead of answering message boxes.
namespace Tavik {

using MessageHandler = std::function<void(std::string const& text, wxWindow* parent)>;

// Shows text (UTF-8) in a box captioned "Message" with an OK button and the
// error icon, or hands it to the handler that replaced the box.
void showMessage(std::string const& text, wxWindow* parent = nullptr);

// Replaces the box; an empty handler restores it. Returns the previous one.
MessageHandler setMessageHandler(MessageHandler handler);

// How many messages have been shown (to the box or a handler) in this process:
// each one tells a failure, so the player can end with a failure status.
unsigned long shownMessageCount();

} // namespace Tavik

#endif
