#ifndef TAVIK_MEDIA_TEST_FILES_H
#define TAVIK_MEDIA_TEST_FILES_H

// Files that the media editors' tests import: written by the test into a
// folder of its own, removed with it; and the fixture of an editor that
// imports them.

#include "tests/editor/support/EditorTest.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/slider.h>

#include <fstream>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace MediaTest {

class TempDir
{
public:
    TempDir()
    {
        wxString const base = wxFileName::CreateTempFileName("tavik-media");
        wxRemoveFile(base);
        path = base + "-dir";
        wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
    }
    ~TempDir() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;

    wxString file(wxString const& name) const { return path + "/" + name; }

    // A file of the given bytes.
    wxString write(wxString const& name, std::string const& bytes) const
    {
        wxString const at = file(name);
        std::ofstream(at.fn_str(), std::ios::binary) << bytes;
        return at;
    }

    // A FIFO without a writer: a reader that opens it plainly waits for ever.
    wxString fifo(wxString const& name) const
    {
        wxString const at = file(name);
        ::mkfifo(at.fn_str(), 0644);
        return at;
    }

    // A PNG of the given RGB rows (width x height x 3 bytes).
    wxString png(wxString const& name, int width, int height, std::vector<unsigned char> const& rgb) const
    {
        wxImage picture(width, height, false);
        std::copy(rgb.begin(), rgb.end(), picture.GetData());
        wxString const at = file(name);
        picture.SaveFile(at, wxBITMAP_TYPE_PNG);
        return at;
    }

private:
    wxString path;
};

// Moves a slider as a drag does: the value first, then the scroll event of the given kind.
inline void scrollSlider(wxSlider* slider, int value, wxEventType type = wxEVT_SCROLL_THUMBTRACK)
{
    slider->SetValue(value);
    wxScrollEvent event(type, slider->GetId(), value,
                        slider->HasFlag(wxSL_VERTICAL) ? wxVERTICAL : wxHORIZONTAL);
    event.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(event);
}

// A media editor on a model of its own with its own history, shown in the
// test's frame; "Browse" imports the file that the prompt is given.
template <class Model, class View> class MediaPanelTest : public EditorTest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        view = new View(frame, &model, nullptr, true);
        frame->Layout();
    }

    void import(wxString const& path)
    {
        prompts->answerFile(path);
        EditorTest::clickButton(EditorTest::findByLabel(view, "Browse"));
    }
    unsigned int steps() { return view->getUndoManager()->getNbUndoCommands(); }

    TempDir dir;
    Model model;
    View* view = nullptr;
};

} // namespace MediaTest

#endif
