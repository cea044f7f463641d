// The harness itself: scripted dialogs run their validators, prompts are
// recorded, and tool clicks reach the panel that owns the toolbar.

#include "tests/editor/support/EditorTest.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/validate.h>

using namespace EditorTest;

namespace {

// Refuses an empty text through the prompts, as the editor's validators do.
class NotEmpty : public wxValidator
{
public:
    // SetValidator() stores a clone, so the temporary handed to it in the test may die at once.
    // The copy made here is the one whose Validate() runs when Ok is pressed.
    wxObject* Clone() const override { return new NotEmpty(*this); }
    bool Validate(wxWindow*) override
    {
        // GetWindow() is the control the validator was set on. The cast is unchecked, so this
        // class may be attached to a wxTextCtrl and to nothing else.
        if (!static_cast<wxTextCtrl*>(GetWindow())->IsEmpty())
            return true;
        Tavik::showError(wxString("Empty value forbidden!"));
        return false;
    }
    // Both transfers report success without moving data. The wxValidator defaults return false,
    // and a false from TransferFromWindow() would keep Ok from closing the dialog even with a
    // filled text.
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }
};

class HarnessTest : public GuiTest
{
};

TEST_F(HarnessTest, RefusedOkKeepsTheDialogOpenUntilTheValidatorAgrees)
{
    wxDialog dialog(frame, wxID_ANY, "Edit <name> item");
    auto* text = new wxTextCtrl(&dialog, 2, "");
    text->SetValidator(NotEmpty());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text);
    sizer->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL));
    dialog.SetSizerAndFit(sizer);

    // The script is handed over before ShowModal(), which blocks until the dialog ends. Its first
    // Ok meets an empty text and is refused, its second meets "speed" and closes the dialog.
    expectDialog([&](wxDialog& shown) {
        pressOk(shown);
        EXPECT_TRUE(shown.IsModal());
        typeText(text, "speed");
        pressOk(shown);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // One message for two presses of Ok: the accepted one asks nothing.
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>{"Empty value forbidden!"});
    EXPECT_EQ(prompts->asked[0].caption, "Message");
    EXPECT_EQ(prompts->asked[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(dialogTitles(), std::vector<std::string>{"Edit <name> item"});
}

TEST_F(HarnessTest, CancelEndsTheDialogAndQuestionsTakeTheirScriptedAnswers)
{
    wxDialog dialog(frame, wxID_ANY, "New <Object> item");
    dialog.SetSizerAndFit(dialog.CreateButtonSizer(wxOK | wxCANCEL));
    expectDialog([](wxDialog& shown) { pressCancel(shown); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);

    // Answers are set before the prompts that use them, one for each of the three calls below.
    prompts->answerMessage(wxNO);
    prompts->answerChoice(1);
    prompts->answerFile("/tmp/x.tvo");
    EXPECT_EQ(Tavik::showMessage("Really delete?", "Message", wxYES_NO | wxICON_QUESTION), wxNO);
    wxArrayString kinds;
    kinds.Add("ConditionalAction");
    kinds.Add("VarChangeAction");
    EXPECT_EQ(Tavik::askSingleChoice("Action type:", "Message", kinds), 1);
    EXPECT_EQ(Tavik::askFile("Load object file", "", "*.tvo", wxFD_OPEN), "/tmp/x.tvo");
    // The prompts are kept in the order they were asked, so index 1 is the single choice. The size
    // is asserted first because the next line indexes into the list.
    ASSERT_EQ(prompts->asked.size(), 3u);
    EXPECT_EQ(prompts->asked[1].choices, (std::vector<std::string>{"ConditionalAction", "VarChangeAction"}));
}

TEST_F(HarnessTest, ToolAndButtonEventsClimbToTheOwningPanel)
{
    auto* panel = new wxPanel(frame);
    auto* toolbar = new wxToolBar(panel, wxID_ANY);
    toolbar->AddTool(0, wxEmptyString, wxBitmap(16, 16), wxBitmapBundle(), wxITEM_NORMAL, "Undo", "Undo");
    toolbar->Realize();
    auto* button = new wxButton(panel, 2, "New");
    std::vector<int> seen;
    // Both handlers sit on the panel, not on the toolbar or the button. Command events climb from
    // a control to its parents, so `seen` fills only if the helpers send events that propagate.
    panel->Bind(
        wxEVT_TOOL, [&](wxCommandEvent& event) { seen.push_back(event.GetId()); }, 0);
    panel->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent& event) { seen.push_back(event.GetId()); }, 2);
    clickTool(toolbar, 0);
    clickButton(button);
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
    EXPECT_EQ(findByLabel(frame, "New"), button);
}

} // namespace
