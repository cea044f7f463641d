// Every file chooser the editor opens is the toolkit's own, through the
// default file prompt, and lies within the screen: GTK's opens at its
// remembered or default size, larger than a small screen, with its buttons
// and its path bar off it. Where it lies is read from the X server.

#include "tests/editor/scene/SceneTestSupport.h"

#include "editor/media/ImageView.h"
#include "editor/media/SoundView.h"
#include "editor/object/ObjectView.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "model/object/Object.h"
#include "model/scene/SceneFile.h"

#include <wx/filedlg.h>
#include <wx/toolbar.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <sstream>

using namespace EditorTest;
using namespace SceneTest;
using Tavik::SceneView;

namespace {

std::string const bounce = std::string(TAVIK_SOURCE_DIR) + "/examples/bounce/bounce.tva";

std::string outputOf(std::string const& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char chunk[512];
    while (pipe && fgets(chunk, sizeof chunk, pipe.get()))
        output += chunk;
    return output;
}

// A window as the X server has it (xwininfo's words).
struct XWindow
{
    bool viewable = false;
    wxRect rect;
};

XWindow xWindow(std::string const& which)
{
    std::string const info = outputOf("xwininfo " + which + " 2>/dev/null");
    auto field = [&info](std::string const& name) {
        std::size_t const at = info.find(name);
        return at == std::string::npos ? INT_MIN : std::atoi(info.c_str() + at + name.size());
    };
    XWindow found;
    found.viewable = info.find("Map State: IsViewable") != std::string::npos;
    found.rect = wxRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                        field("Height:"));
    return found;
}

// xwininfo's option naming the X window of a toolkit dialog ("" before it has one).
std::string xWindowOf(wxDialog& dialog)
{
    auto const windowOf = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    auto const xid =
        reinterpret_cast<unsigned long (*)(void*)>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    void* window = windowOf && xid && dialog.GetHandle() ? windowOf(dialog.GetHandle()) : nullptr;
    return window ? "-id " + std::to_string(xid(window)) : std::string();
}

std::ostream& operator<<(std::ostream& out, wxRect const& rect)
{
    return out << rect.width << "x" << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

class FileChooserTest : public SceneViewTest
{
protected:
    void SetUp() override
    {
        SceneViewTest::SetUp();
        Tavik::loadSceneFile(bounce, scene);
        makeView();
        prompts->useToolkitFor(Asked::File);
    }

    struct Seen
    {
        std::string command;
        std::string title;
        wxRect rect;
    };

    // The next dialog must be the toolkit's file chooser: once the X server
    // shows it, where it lies is kept, and its Cancel is clicked.
    void expectChooser(std::string const& command)
    {
        expectDialog([this, command](wxDialog& dialog) {
            EXPECT_NE(dynamic_cast<wxFileDialog*>(&dialog), nullptr) << command;
            std::string window;
            EXPECT_TRUE(runUntil([&] {
                window = xWindowOf(dialog);
                return !window.empty() && xWindow(window).viewable;
            })) << command;
            runUntil([] { return false; }, 300); // and whatever GTK does once it is shown
            seen.push_back({command, nativeTitle(dialog), xWindow(window).rect});
            clickNativeButton(dialog, wxID_CANCEL);
        });
    }

    std::vector<Seen> seen;
    Tavik::Image image; // the panels go with the frame, before these
    Tavik::Sound sound;
};

TEST_F(FileChooserTest, EveryFileChooserLiesWithinTheScreen)
{
    wxRect const screen = xWindow("-root").rect;
    ASSERT_GT(screen.width, 0);

    prompts->answerMessage(wxNO); // "Save current work?"
    expectChooser("Open");
    tool(SceneView::OpenId);
    expectChooser("Save as");
    tool(SceneView::SaveAsId);
    expectChooser("Distribute");
    tool(SceneView::DistributeId);

    // Load and Export of an object, in its Edit dialog.
    selectListRow(section("objects")->getList(), 0);
    expectDialog([this](wxDialog& dialog) {
        Tavik::EditorPanel<Tavik::Object>* panel = itemPanel<Tavik::Object>(dialog);
        ASSERT_NE(panel, nullptr);
        expectChooser("Load");
        clickTool(panel->getToolbar(), 2);
        expectChooser("Export");
        clickTool(panel->getToolbar(), 3);
        pressCancel(dialog);
    });
    listButton("objects", "Edit");

    // Browse of a picture and of a sound.
    auto* imageView = new Tavik::ImageView(frame, &image, nullptr, true);
    expectChooser("Browse a picture");
    clickButton(findByLabel(imageView, "Browse"));
    auto* soundView = new Tavik::SoundView(frame, &sound, nullptr, true);
    expectChooser("Browse a sound");
    clickButton(findByLabel(soundView, "Browse"));

    std::vector<std::string> titles;
    for (Seen const& chooser : seen) {
        titles.push_back(chooser.title);
        std::ostringstream where;
        where << chooser.command << ": " << chooser.rect << " on a screen of " << screen;
        EXPECT_TRUE(screen.Contains(chooser.rect)) << where.str();
    }
    EXPECT_EQ(titles, (Strings{"Open scene file", "Save scene file as", "Save the distribution file as",
                               "Load object file", "Save object file as",
                               "Choose an image file:", "Choose a sound file:"}));
    EXPECT_TRUE(prompts->messageTexts() == Strings{"Save current work?"});
}

} // namespace
