// Every editor window as a user opens it, from the scene panel down through
// the dialogs of every kind of item and member, the toolkit's choice dialogs
// that they ask through, a sound dialog that has just read a file, and the
// debug window after a few steps: nothing is cut (see Layout.h).

#include "tests/editor/scene/SceneTestSupport.h"
#include "tests/editor/support/Layout.h"

#include "editor/debug/SceneDebugControlView.h"
#include "editor/debug/SceneDebugGLCanvas.h"
#include "editor/debug/SceneDebugShow.h"
#include "editor/items/VarExprView.h"
#include "editor/list/ListSection.h"
#include "editor/media/SoundView.h"
#include "model/media/CollisionLayer.h"
#include "model/object/Object.h"
#include "model/scene/SceneFile.h"
#include "tests/editor/media/MediaTestFiles.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <iostream>
#include <set>

using namespace EditorTest;

namespace {

std::string const bounce = std::string(TAVIK_SOURCE_DIR) + "/examples/bounce/bounce.tva";

// A WAV file of 16-bit mono frames at 22050 Hz: a tenth of a second of silence.
std::string silentWav()
{
    auto word = [](unsigned long value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    unsigned long const rate = 22050;
    unsigned long const data = rate / 10 * 2;
    return "RIFF" + word(36 + data, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(rate, 4) +
           word(rate * 2, 4) + word(2, 2) + word(16, 2) + "data" + word(data, 4) + std::string(data, '\0');
}

// Opens every dialog that an "Edit" or "New" button leads to, depth first,
// each title once, and gathers what is cut on the way. The kinds a New offers
// are asked in the toolkit's own choice dialog, measured and answered with
// the first kind; each of an expression's assist choices is measured once.
class Walk
{
public:
    Walk(ScriptedPrompts& prompts, wxString sound) : prompts(prompts), sound(std::move(sound)) {}

    void explore(wxWindow* root)
    {
        // A row chosen in every list: some panels show the row's editor beside it.
        for (wxListBox* list : allOf<wxListBox>(root))
            if (list->GetCount() != 0 && list->GetSelection() == wxNOT_FOUND)
                selectListRow(list, 0);
        // A sound read from a file: the format line grows.
        for (Tavik::SoundView* view : allOf<Tavik::SoundView>(root)) {
            prompts.answerFile(sound);
            clickButton(findByLabel(view, "Browse"));
        }
        for (std::string const& line : undersizedControls(root))
            undersized.push_back(line);
        findWindow(root, [this](wxWindow* w) {
            if ((dynamic_cast<wxButton*>(w) || dynamic_cast<wxStaticText*>(w)) && w->IsShownOnScreen())
                texts.insert(shown(w->GetLabel()));
            return false;
        });
        for (Tavik::VarExprView* expression : allOf<Tavik::VarExprView>(root))
            assist(expression);
        for (wxButton* button : allOf<wxButton>(root)) {
            std::string const label = shown(button->GetLabel());
            auto* section = dynamic_cast<Tavik::ListSectionBase*>(button->GetParent());
            if (label == "Edit" && section) {
                if (section->getList()->GetCount() == 0)
                    continue;
                selectListRow(section->getList(), 0);
            } else if (label == "New") {
                // An empty list's New is the only way to its kind of item.
                if (!section || section->getList()->GetCount() != 0)
                    continue;
            } else if (label != "Edit") {
                continue;
            }
            open(button);
        }
    }

    std::set<std::string> titles;
    std::set<std::string> texts;   // of every button and static text seen
    std::set<std::string> choices; // the questions of the choice dialogs measured
    std::vector<std::string> undersized;

private:
    // The toolkit's choice dialog, as it shows: what is cut in it.
    void measureChoice(wxDialog& dialog)
    {
        auto* list = findOf<wxListBox>(&dialog);
        std::string question;
        for (wxStaticText* text : allOf<wxStaticText>(&dialog))
            question += shown(text->GetLabelText());
        choices.insert(question);
        if (!list) {
            ADD_FAILURE() << "no list in the choice dialog '" << question << "'";
            return;
        }
        // A handful of kinds is shown whole; a longer list scrolls, ten rows at a time.
        int const rows = std::min(int(list->GetCount()), 10);
        if (listRowsWhole(list) < rows)
            undersized.push_back("choice '" + question + "': shows " + std::to_string(listRowsWhole(list)) +
                                 " of its " + std::to_string(rows) + " first rows whole (" +
                                 std::to_string(list->GetSize().y) + " px high)");
        for (std::string const& line : undersizedControls(&dialog))
            undersized.push_back("choice '" + question + "': " + line);
    }

    // The assist menu's three choices (identifiers, operators, math), each once.
    void assist(Tavik::VarExprView* expression)
    {
        for (int id : {4, 5, 6}) {
            if (assisted.count(id) || (id == 4 && expression->idEntries().IsEmpty()))
                continue;
            assisted.insert(id);
            expectDialog([this](wxDialog& dialog) {
                if (dynamic_cast<wxSingleChoiceDialog*>(&dialog))
                    measureChoice(dialog);
                else
                    ADD_FAILURE() << "'" << shown(dialog.GetTitle()) << "' in place of a choice";
                pressCancel(dialog);
            });
            sendMenu(expression, id);
        }
    }

    void visit(wxDialog& dialog)
    {
        if (dynamic_cast<wxSingleChoiceDialog*>(&dialog)) {
            measureChoice(dialog);
            expectDialog([this](wxDialog& next) { visit(next); });
            pressOk(dialog); // the first kind, selected from the start
            return;
        }
        std::string const title = shown(dialog.GetTitle());
        if (titles.insert(title).second) {
            // Larger than the screen, the toolkit would squeeze it whatever its layout.
            wxSize const best = dialog.GetBestSize();
            wxSize const screen = wxGetDisplaySize();
            if (best.x > screen.x || best.y > screen.y)
                undersized.push_back("dialog '" + title + "': best " + std::to_string(best.x) + "x" +
                                     std::to_string(best.y) + " > screen " + std::to_string(screen.x) + "x" +
                                     std::to_string(screen.y));
            explore(&dialog);
        }
        pressCancel(dialog);
    }

    void open(wxButton* button)
    {
        size_t const before = dialogTitles().size();
        expectDialog([this](wxDialog& dialog) { visit(dialog); });
        clickButton(button);
        if (dialogTitles().size() == before) {
            ADD_FAILURE() << "'" << shown(button->GetLabel()) << "' in '"
                          << shown(wxGetTopLevelParent(button)->GetLabel()) << "' opened no dialog";
            checkDialogsUsed(); // drops the unused script
        }
    }

    ScriptedPrompts& prompts;
    wxString sound;
    std::set<int> assisted;
};

Strings allItemTexts(wxTreeCtrl* tree)
{
    Strings texts;
    std::vector<wxTreeItemId> items{tree->GetRootItem()};
    while (!items.empty()) {
        wxTreeItemId const item = items.back();
        items.pop_back();
        texts.push_back(shown(tree->GetItemText(item)));
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            items.push_back(child);
    }
    return texts;
}

class WindowSizesTest : public SceneTest::SceneViewTest
{
};

TEST_F(WindowSizesTest, EveryWindowShowsEveryToolAndEveryTextWhole)
{
    Tavik::loadSceneFile(bounce, scene);
    // A layer in every object, so that a step's masks show the mask editor.
    for (unsigned int i = 0; i < scene.getObjectsCount(); ++i)
        scene.getObjectsItem(i)->getCollisionLayersNewItem()->getName()->set("walkLayer");
    makeView();
    // As large as the panel asks, as the program opens it.
    frame->SetClientSize(view->GetBestSize());
    frame->Layout();
    prompts->useToolkitFor(EditorTest::Asked::SingleChoice);
    MediaTest::TempDir files;
    Walk walk(*prompts, files.write("tone.wav", silentWav()));
    walk.explore(frame);
    for (char const* title :
         {"Edit <objects> item", "Edit <interactions> item", "Edit <objectInstanceStarters> item",
          "Edit <interactionInstanceStarters> item", "Edit <objectInInteractionRegistrations> item",
          "Edit <system>", "New <ObjectInSystemRegistration> item", "Edit <animations> item",
          "Edit <collisionMasks>", "Edit <images> item", "New <Sound> item"})
        EXPECT_TRUE(walk.titles.count(title)) << "never opened '" << title << "'";
    for (char const* question :
         {"Action type:", "InteractionAction type:", "Select identifier to insert:",
          "Select an operator to insert:", "Select math constant or function to insert:"})
        EXPECT_TRUE(walk.choices.count(question)) << "never asked '" << question << "'";

    // The debug window, as the Debug tool opens it.
    tool(Tavik::SceneView::DebugId);
    Tavik::SceneDebugShow* debug = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<Tavik::SceneDebugShow*>(window))
            debug = found;
    ASSERT_NE(debug, nullptr) << (prompts->messageTexts().empty() ? "" : prompts->messageTexts()[0]);
    wxWeakRef<Tavik::SceneDebugShow> window = debug;
    ASSERT_TRUE(runUntil([&] { return window && window->getCanvas()->isInitialized(); }));
    // A few steps, so that the watches hold the values of a moving scene.
    Tavik::SceneDebugControlView* controls = window->getCanvas()->getControlView();
    for (int step = 0; step < 3; ++step) {
        Strings const before = allItemTexts(controls->getTreeCtrl());
        clickTool(controls->getToolbar(), 2);
        ASSERT_TRUE(runUntil([&] { return window && allItemTexts(controls->getTreeCtrl()) != before; }));
    }
    for (std::string const& line : undersizedControls(wxGetTopLevelParent(controls)))
        walk.undersized.push_back(line);
    window->Close(true);
    flushEvents();

    for (std::string const& line : walk.undersized)
        ADD_FAILURE() << line;
    // The collision-mask editor itself, beside the layers of a step's masks,
    // and the format line of the sound read.
    for (char const* text : {"Mask image (white = solid)", "Copy step image transparency mask",
                             "(rate:22050hz, channels:1, bits:16)"})
        EXPECT_TRUE(walk.texts.count(text)) << "never saw '" << text << "'";
    std::string opened;
    for (std::string const& title : walk.titles)
        opened += " '" + title + "'";
    std::cout << "opened:" << opened << "\n";
}

} // namespace
