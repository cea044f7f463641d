// Every editor window as a user opens it, from the scene panel down through
// the dialogs of every kind of item and member, and the debug window: no
// toolbar, button or static text is laid out smaller than GTK needs to show
// it whole.

#include "tests/editor/scene/SceneTestSupport.h"
#include "tests/editor/support/Layout.h"

#include "editor/debug/SceneDebugControlView.h"
#include "editor/debug/SceneDebugGLCanvas.h"
#include "editor/debug/SceneDebugShow.h"
#include "editor/list/ListSection.h"
#include "model/media/CollisionLayer.h"
#include "model/object/Object.h"
#include "model/scene/SceneFile.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <iostream>
#include <set>

using namespace EditorTest;

namespace {

std::string const bounce = std::string(TAVIK_SOURCE_DIR) + "/examples/bounce/bounce.tva";

// Opens every dialog that an "Edit" or "New" button leads to, depth first,
// each title once, and gathers what is laid out too small on the way.
class Walk
{
public:
    void explore(wxWindow* root)
    {
        // A row chosen in every list: some panels show the row's editor beside it.
        for (wxListBox* list : allOf<wxListBox>(root))
            if (list->GetCount() != 0 && list->GetSelection() == wxNOT_FOUND)
                selectListRow(list, 0);
        for (std::string const& line : undersizedControls(root))
            undersized.push_back(line);
        findWindow(root, [this](wxWindow* w) {
            if ((dynamic_cast<wxButton*>(w) || dynamic_cast<wxStaticText*>(w)) && w->IsShownOnScreen())
                texts.insert(shown(w->GetLabel()));
            return false;
        });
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
    std::set<std::string> texts; // of every button and static text seen
    std::vector<std::string> undersized;

private:
    void open(wxButton* button)
    {
        size_t const before = dialogTitles().size();
        expectDialog([this](wxDialog& dialog) {
            std::string const title = shown(dialog.GetTitle());
            if (titles.insert(title).second) {
                // Larger than the screen, the toolkit would squeeze it whatever its layout.
                wxSize const best = dialog.GetBestSize();
                wxSize const screen = wxGetDisplaySize();
                if (best.x > screen.x || best.y > screen.y)
                    undersized.push_back("dialog '" + title + "': best " + std::to_string(best.x) + "x" +
                                         std::to_string(best.y) + " > screen " + std::to_string(screen.x) +
                                         "x" + std::to_string(screen.y));
                explore(&dialog);
            }
            pressCancel(dialog);
        });
        clickButton(button);
        if (dialogTitles().size() == before) {
            ADD_FAILURE() << "'" << shown(button->GetLabel()) << "' in '"
                          << shown(wxGetTopLevelParent(button)->GetLabel()) << "' opened no dialog";
            checkDialogsUsed(); // drops the unused script
        }
    }
};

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
    frame->SetSize(1000, 700);
    frame->Layout();
    // The kinds of action a New offers: the first of each list's choice.
    Tavik::Prompts answers;
    answers.singleChoice = [](wxString const&, wxString const&, wxArrayString const&, wxWindow*) {
        return 0;
    };
    Tavik::Prompts const previous = Tavik::setPrompts(answers);

    Walk walk;
    walk.explore(frame);
    Tavik::setPrompts(previous);
    for (char const* title :
         {"Edit <objects> item", "Edit <interactions> item", "Edit <objectInstanceStarters> item",
          "Edit <interactionInstanceStarters> item", "Edit <objectInInteractionRegistrations> item",
          "Edit <system>", "New <ObjectInSystemRegistration> item", "Edit <animations> item",
          "Edit <collisionMasks>", "Edit <images> item", "New <Sound> item"})
        EXPECT_TRUE(walk.titles.count(title)) << "never opened '" << title << "'";

    // The debug window, as the Debug tool opens it.
    tool(Tavik::SceneView::DebugId);
    Tavik::SceneDebugShow* debug = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<Tavik::SceneDebugShow*>(window))
            debug = found;
    ASSERT_NE(debug, nullptr) << (prompts->messageTexts().empty() ? "" : prompts->messageTexts()[0]);
    wxWeakRef<Tavik::SceneDebugShow> window = debug;
    ASSERT_TRUE(runUntil([&] { return window && window->getCanvas()->isInitialized(); }));
    for (std::string const& line :
         undersizedControls(wxGetTopLevelParent(window->getCanvas()->getControlView())))
        walk.undersized.push_back(line);
    window->Close(true);
    flushEvents();

    for (std::string const& line : walk.undersized)
        ADD_FAILURE() << line;
    // The collision-mask editor itself, beside the layers of a step's masks.
    for (char const* text : {"Mask image (white = solid)", "Copy step image transparency mask"})
        EXPECT_TRUE(walk.texts.count(text)) << "never saw '" << text << "'";
    std::string opened;
    for (std::string const& title : walk.titles)
        opened += " '" + title + "'";
    std::cout << "opened:" << opened << "\n";
}

} // namespace
