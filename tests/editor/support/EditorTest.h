#ifndef TAVIK_EDITOR_TEST_H
#define TAVIK_EDITOR_TEST_H

// What every window test of the editor drives its panels with: scripted
// prompts and dialogs, and real toolkit events sent through the controls.
// The program's main (EditorTestMain.cpp) starts the toolkit once.

#include "editor/kit/Prompts.h"
#include "tests/runtime/window/RunUntil.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class wxTextCtrl;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxToolBar;

namespace EditorTest {

using WindowTest::runUntil;
using Strings = std::vector<std::string>;

inline bool startsWith(std::string const& text, std::string const& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// One question the editor asked through the prompts.
struct Asked
{
    enum Kind
    {
        Message,
        SingleChoice,
        Colour,
        File
    } kind;
    std::string text;
    std::string caption;
    long style = 0;
    std::vector<std::string> choices; // SingleChoice only
    std::string wildcard;             // File only
};

// While it lives, every prompt is recorded and answered from its queues.
// A box with only OK is answered OK without a script; any other prompt
// without a scripted answer fails the test and is cancelled. Answers left
// unused at the end fail the test too.
class ScriptedPrompts
{
public:
    ScriptedPrompts();
    ~ScriptedPrompts();
    ScriptedPrompts(ScriptedPrompts const&) = delete;
    ScriptedPrompts& operator=(ScriptedPrompts const&) = delete;

    void answerMessage(int answer) { messages.push_back(answer); }    // wxYES, wxNO, wxCANCEL, wxOK
    void answerChoice(int index) { choices.push_back(index); }        // -1 cancels
    void answerColour(wxColour colour) { colours.push_back(colour); } // wxNullColour cancels
    void answerFile(wxString path) { files.push_back(path); }         // "" cancels

    // From now on, questions of this kind go to the toolkit's own dialog
    // (answered by a scripted dialog action, see clickNativeButton), unrecorded.
    void useToolkitFor(Asked::Kind kind);

    std::vector<Asked> asked;
    // The texts of the message boxes asked so far, in order.
    std::vector<std::string> messageTexts() const;

private:
    std::deque<int> messages;
    std::deque<int> choices;
    std::deque<wxColour> colours;
    std::deque<wxString> files;
    Tavik::Prompts previous;
};

// Modal dialogs shown while a test runs are handed to the next scripted
// action, which runs inside the dialog's modal loop (so validators and
// nested dialogs behave as for a user). An action must end the dialog, for
// instance with pressOk or pressCancel; a dialog left open fails the test.
// A dialog nobody scripted fails the test and is cancelled.
using DialogAction = std::function<void(wxDialog&)>;
void installDialogHook(); // once, by the test main
void expectDialog(DialogAction action);
// Titles of the modal dialogs shown so far in this test, in order.
std::vector<std::string> const& dialogTitles();
// Fails the test for scripted dialogs that never came; clears the script.
void checkDialogsUsed();

// Confirms or cancels as the user's click would: the button event runs the
// dialog's validators; a refused OK leaves the dialog open.
void pressOk(wxDialog& dialog);
void pressCancel(wxDialog& dialog);
void pressButton(wxWindow& owner, int id);

// The toolkit's native dialogs (message boxes, the colour chooser): the
// title GTK shows, and a click on the native button of wxID_OK, wxID_CANCEL,
// wxID_YES or wxID_NO.
std::string nativeTitle(wxDialog& dialog);
void clickNativeButton(wxDialog& dialog, int id);

// Real events, sent as the toolkit sends them for a user's action.
void typeText(wxTextCtrl* text, wxString const& value); // whole new value: one wxEVT_TEXT
void clickButton(wxWindow* button);
void clickTool(wxToolBar* toolbar, int id);
void setChecked(wxCheckBox* box, bool checked);
void selectChoice(wxChoice* choice, int index);
void selectListRow(wxListBox* list, int index);
void sendMenu(wxWindow* target, int id);

// Children found by a test, depth first.
wxWindow* findWindow(wxWindow* root, std::function<bool(wxWindow*)> const& match);
wxWindow* findById(wxWindow* root, int id);
wxWindow* findByLabel(wxWindow* root, wxString const& label);
template <class T> T* findOf(wxWindow* root, std::function<bool(T*)> const& match = nullptr)
{
    return static_cast<T*>(findWindow(root, [&](wxWindow* w) {
        T* typed = dynamic_cast<T*>(w);
        return typed && (!match || match(typed));
    }));
}
template <class T> std::vector<T*> allOf(wxWindow* root)
{
    std::vector<T*> found;
    findWindow(root, [&](wxWindow* w) {
        if (T* typed = dynamic_cast<T*>(w))
            found.push_back(typed);
        return false;
    });
    return found;
}

// Pending events and idle work (deferred destruction among it) done now.
void flushEvents();

// Latin-1 model text as shown, and back.
std::string shown(wxString const& text);
// The rows of a list box and the entries of a choice, as shown.
Strings listRows(wxListBox* list);
Strings choiceEntries(wxChoice* choice);

// A fixture with a top-level frame to host panels, scripted prompts, and the
// checks that every scripted answer was used; the frame goes at the end.
class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxFrame* frame = nullptr;
    ScriptedPrompts* prompts = nullptr;
};

} // namespace EditorTest

#endif
