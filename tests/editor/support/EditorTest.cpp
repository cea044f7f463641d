/*
 * Drives the editor's windows in tests without a user: prompts and modal dialogs are answered from
 * queues, and control events are built and sent by hand. Prompts reach callbacks that
 * ScriptedPrompts installs; dialogs reach one process-wide hook whose queue expectDialog fills.
 * The hook takes one action per dialog and runs it inside that dialog's modal loop, where it can
 * use the press and click helpers. Answers must be queued before the code that asks for them runs,
 * and GuiTest checks after each test that none are left over.
 */
#include "tests/editor/support/EditorTest.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <dlfcn.h>

namespace EditorTest {

// Gives one byte per character, so an e with an acute accent is the single byte 0xE9 and not the
// two bytes of UTF-8. Expected strings in tests must be written the same way.
std::string shown(wxString const& text)
{
    wxCharBuffer const bytes = text.mb_str(wxConvISO8859_1);
    return std::string(bytes.data(), bytes.length());
}

std::vector<std::string> listRows(wxListBox* list)
{
    std::vector<std::string> rows;
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        rows.push_back(shown(list->GetString(i)));
    return rows;
}

std::vector<std::string> choiceEntries(wxChoice* choice)
{
    std::vector<std::string> entries;
    for (unsigned int i = 0; i < choice->GetCount(); ++i)
        entries.push_back(shown(choice->GetString(i)));
    return entries;
}

namespace {

std::vector<std::string> toStrings(wxArrayString const& texts)
{
    std::vector<std::string> out;
    for (wxString const& text : texts)
        out.push_back(shown(text));
    return out;
}

class DialogScript : public wxModalDialogHook
{
public:
    std::deque<DialogAction> actions;
    std::vector<std::string> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        // The toolkit's file dialog enters twice: its own ShowModal, then the
        // dialog's. The second is the same showing.
        if (std::find(entered.begin(), entered.end(), dialog) != entered.end())
            return wxID_NONE;
        // Recorded after the check above, so a dialog that enters twice is listed once.
        titles.push_back(shown(dialog->GetTitle()));
        if (actions.empty()) {
            ADD_FAILURE() << "unexpected dialog '" << titles.back() << "'";
            // Any result but wxID_NONE makes ShowModal return it at once without showing the
            // dialog. Exit is not called then, so the dialog must not be put in entered.
            return wxID_CANCEL;
        }
        // Taken off the queue before it runs, so a nested dialog opened by this action gets the
        // next one.
        DialogAction action = std::move(actions.front());
        actions.pop_front();
        entered.push_back(dialog);
        // Runs once the dialog's own modal loop turns, as a user's clicks would.
        dialog->CallAfter([dialog, action]() {
            action(*dialog);
            // Still modal means the action did not end the dialog, for instance because a
            // validator refused OK. Without EndModal the test would wait in the modal loop for
            // good.
            if (dialog->IsModal()) {
                ADD_FAILURE() << "the script left the dialog '" << shown(dialog->GetTitle()) << "' open";
                dialog->EndModal(wxID_CANCEL);
            }
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        // A dialog that entered twice also exits twice: the first exit removes it and the second
        // finds nothing.
        auto const at = std::find(entered.begin(), entered.end(), dialog);
        if (at != entered.end())
            entered.erase(at);
    }

private:
    std::vector<wxDialog*> entered; // shown now, with their scripted action
};

DialogScript& dialogScript()
{
    // Created and registered on the first call and never deleted, so the hook and its queue last
    // as long as the process.
    static DialogScript* script = [] {
        auto* hook = new DialogScript;
        hook->Register();
        return hook;
    }();
    return *script;
}

} // namespace

ScriptedPrompts::ScriptedPrompts()
{
    Tavik::Prompts scripted;
    // The callbacks capture this, so they must be uninstalled before the object goes; the
    // destructor does that. Each records its question first, so that the failure text can quote
    // asked.back().
    scripted.message = [this](wxString const& text, wxString const& caption, long style, wxWindow*) {
        asked.push_back({Asked::Message, shown(text), shown(caption), style, {}, ""});
        // A queued answer is used even for a box with only OK. An answer meant for a later
        // question is therefore taken by a notice that comes before it.
        if (!messages.empty()) {
            int const answer = messages.front();
            messages.pop_front();
            return answer;
        }
        if (!(style & (wxYES_NO | wxCANCEL)))
            return int(wxOK);
        ADD_FAILURE() << "unanswered question '" << asked.back().text << "'";
        // The mildest answer the box offers: wxCANCEL for yes, no and cancel, wxNO when there are
        // only yes and no.
        return (style & wxCANCEL) ? int(wxCANCEL) : int(wxNO);
    };
    scripted.singleChoice = [this](wxString const& text, wxString const& caption,
                                   wxArrayString const& options, wxWindow*) {
        asked.push_back({Asked::SingleChoice, shown(text), shown(caption), 0, toStrings(options), ""});
        if (choices.empty()) {
            ADD_FAILURE() << "unanswered choice '" << asked.back().text << "'";
            return -1;
        }
        int const answer = choices.front();
        choices.pop_front();
        return answer;
    };
    scripted.colour = [this](wxColour const&, wxString const& caption, wxWindow*) {
        asked.push_back({Asked::Colour, "", shown(caption), 0, {}, ""});
        if (colours.empty()) {
            ADD_FAILURE() << "unanswered colour prompt";
            return wxColour();
        }
        wxColour const answer = colours.front();
        colours.pop_front();
        return answer;
    };
    scripted.file = [this](wxString const& title, wxString const&, wxString const& wildcard, long style,
                           wxWindow*) {
        asked.push_back({Asked::File, shown(title), "", style, {}, shown(wildcard)});
        if (files.empty()) {
            ADD_FAILURE() << "unanswered file prompt '" << asked.back().text << "'";
            return wxString();
        }
        wxString const answer = files.front();
        files.pop_front();
        return answer;
    };
    // What was installed before is kept for the destructor to put back.
    previous = Tavik::setPrompts(std::move(scripted));
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Several of these objects must be destroyed in the reverse order of their creation, or an
    // earlier set of prompts would replace one still in use.
    Tavik::setPrompts(previous);
    EXPECT_TRUE(messages.empty() && choices.empty() && colours.empty() && files.empty())
        << "scripted answers left unused";
}

void ScriptedPrompts::useToolkitFor(Asked::Kind kind)
{
    // Works on a copy of the installed set, so the other kinds stay scripted. Answers already
    // queued for this kind are no longer taken and would fail the test at the end.
    Tavik::Prompts now = Tavik::prompts();
    switch (kind) {
    case Asked::Message: now.message = nullptr; break;
    case Asked::SingleChoice: now.singleChoice = nullptr; break;
    case Asked::Colour: now.colour = nullptr; break;
    case Asked::File: now.file = nullptr; break;
    }
    Tavik::setPrompts(std::move(now)); // empty members are the toolkit's
}

std::vector<std::string> ScriptedPrompts::messageTexts() const
{
    std::vector<std::string> texts;
    for (Asked const& question : asked)
        if (question.kind == Asked::Message)
            texts.push_back(question.text);
    return texts;
}

void installDialogHook() { dialogScript(); }

void expectDialog(DialogAction action) { dialogScript().actions.push_back(std::move(action)); }

// Refers to the live list, which checkDialogsUsed empties; copy it to keep the titles longer.
std::vector<std::string> const& dialogTitles() { return dialogScript().titles; }

void checkDialogsUsed()
{
    // An EXPECT and not an ASSERT, so the clearing below runs after a failure too and the next
    // test starts with an empty script.
    EXPECT_TRUE(dialogScript().actions.empty())
        << dialogScript().actions.size() << " scripted dialog(s) never shown";
    dialogScript().actions.clear();
    dialogScript().titles.clear();
}

void pressButton(wxWindow& owner, int id)
{
    // Without such a child the event goes to the owner itself, still carrying the id, so handlers
    // bound there by id run.
    wxWindow* button = owner.FindWindow(id);
    wxWindow* source = button ? button : &owner;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(source);
    source->HandleWindowEvent(event);
}

namespace {

// GTK's own calls, found in the toolkit already loaded: the tests build
// without GTK's headers.
template <class F> F gtkCall(char const* name) { return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name)); }

} // namespace

std::string nativeTitle(wxDialog& dialog)
{
    // The lookup gives null when no loaded library has the symbol, so it is tested before the
    // call.
    auto title = gtkCall<char const* (*)(void*)>("gtk_window_get_title");
    char const* text = title && dialog.GetHandle() ? title(dialog.GetHandle()) : nullptr;
    return text ? text : "";
}

void clickNativeButton(wxDialog& dialog, int id)
{
    // GTK_RESPONSE_OK, _CANCEL, _YES and _NO.
    int const response = id == wxID_OK ? -5 : id == wxID_CANCEL ? -6 : id == wxID_YES ? -8 : -9;
    auto buttonFor = gtkCall<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
    auto click = gtkCall<void (*)(void*)>("gtk_button_clicked");
    // A failed ASSERT leaves only this function. The dialog is then still open, and the hook's
    // check after the action closes it.
    ASSERT_TRUE(buttonFor && click && dialog.GetHandle()) << "no native dialog";
    void* button = buttonFor(dialog.GetHandle(), response);
    ASSERT_NE(button, nullptr) << "no native button for " << id;
    click(button);
}

void pressOk(wxDialog& dialog) { pressButton(dialog, wxID_OK); }

void pressCancel(wxDialog& dialog) { pressButton(dialog, wxID_CANCEL); }

void typeText(wxTextCtrl* text, wxString const& value)
{
    ASSERT_NE(text, nullptr);
    text->SetValue(value); // sends wxEVT_TEXT as typing does
}

void clickButton(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->HandleWindowEvent(event);
}

void clickTool(wxToolBar* toolbar, int id)
{
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(toolbar->FindById(id), nullptr) << "no tool " << id;
    toolbar->OnLeftClick(id, false); // what the native click runs
}

void setChecked(wxCheckBox* box, bool checked)
{
    ASSERT_NE(box, nullptr);
    // SetValue sends no event of its own, so one follows by hand. The box is changed first because
    // handlers may read it instead of the event.
    box->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(checked ? 1 : 0);
    box->HandleWindowEvent(event);
}

namespace {

// A selection made as the user makes it: the control's own, then its event.
void select(wxControlWithItems* control, int index, wxEventType type)
{
    ASSERT_NE(control, nullptr);
    control->SetSelection(index);
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(index);
    // An index of -1 clears the selection and has no text to fetch.
    if (index >= 0)
        event.SetString(control->GetString(index));
    control->HandleWindowEvent(event);
}

} // namespace

void selectChoice(wxChoice* choice, int index) { select(choice, index, wxEVT_CHOICE); }

void selectListRow(wxListBox* list, int index) { select(list, index, wxEVT_LISTBOX); }

void sendMenu(wxWindow* target, int id)
{
    ASSERT_NE(target, nullptr);
    // A command event climbs from the target through its parents until one handles it, so the
    // target may be a child of the window with the handler.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(target);
    target->HandleWindowEvent(event);
}

wxWindow* findWindow(wxWindow* root, std::function<bool(wxWindow*)> const& match)
{
    // Tests a window before its children and stops at the first match. A match that returns false
    // throughout visits the whole tree, which is how allOf collects.
    if (!root)
        return nullptr;
    if (match(root))
        return root;
    for (wxWindow* child : root->GetChildren())
        if (wxWindow* found = findWindow(child, match))
            return found;
    return nullptr;
}

wxWindow* findById(wxWindow* root, int id)
{
    return findWindow(root, [id](wxWindow* w) { return w->GetId() == id; });
}

wxWindow* findByLabel(wxWindow* root, wxString const& label)
{
    // GetLabel keeps mnemonics, so a button labelled "&Save" is found only with its ampersand.
    return findWindow(root, [&label](wxWindow* w) { return w->GetLabel() == label; });
}

void flushEvents()
{
    // Handling one round may queue more work, hence the repeats; the limit keeps work that renews
    // itself from looping forever.
    for (int i = 0; i < 5 && wxTheApp; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

void GuiTest::SetUp()
{
    prompts = new ScriptedPrompts;
    frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(800, 600));
    frame->Show();
}

void GuiTest::TearDown()
{
    // The prompts go last, so a question raised while the frame closes or events are flushed still
    // meets the script.
    delete frame; // now, not at idle time: what it borrows may go next
    frame = nullptr;
    flushEvents();
    checkDialogsUsed();
    delete prompts;
    prompts = nullptr;
}

} // namespace EditorTest
