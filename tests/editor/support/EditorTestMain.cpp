// The main of every window test of the editor: the toolkit is started once,
// its asserts fail the test, and dialogs are answered by the test's script.

#include "editor/kit/TavikImages.h"
#include "editor/media/PictureFile.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/app.h>
#include <wx/image.h>

#include <cstdlib>

// The toolkit and the drivers below it keep some memory for the life of the
// process; only leaks of our own code should fail a test.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\nleak:libfontconfig.so\nleak:libpango\nleak:libcairo.so\n"
           "leak:libX11.so\nleak:libxcb\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n"
           "leak:libGLX_mesa.so\nleak:libGLX.so\nleak:libGLdispatch.so\nleak:libdbus\nleak:libatk\n"
           "leak:libatspi\nleak:libharfbuzz\nleak:libEGL\nleak:libgbm\nleak:libdrm\nleak:libopenal.so\n"
           "leak:libgdk_pixbuf\nleak:libpixman\nleak:libepoxy\n";
}

namespace {

class App : public wxApp
{
public:
    bool OnInit() override
    {
        // As the editor does at start.
        Tavik::registerPictureHandlers();
        Tavik::TavikImages::build();
        return true;
    }
};

void failOnAssert(wxString const& file, int line, wxString const& func, wxString const& cond,
                  wxString const& msg)
{
    ADD_FAILURE() << "wx assert " << file.utf8_string() << ":" << line << " " << func.utf8_string() << ": "
                  << cond.utf8_string() << " " << msg.utf8_string();
}

class Toolkit : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Stable client sizes and a quiet, identical sound setup on every machine.
        setenv("GTK_OVERLAY_SCROLLING", "0", 1);
        setenv("ALSOFT_DRIVERS", "null", 0);
        static int argc = 1;
        static char name[] = "editortest";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new App);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "cannot start the toolkit (no display?)";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxTheApp->SetExitOnFrameDelete(false);
        wxSetAssertHandler(failOnAssert);
        EditorTest::installDialogHook();
    }
    void TearDown() override
    {
        EditorTest::flushEvents();
        Tavik::TavikImages::release();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Toolkit);
    return RUN_ALL_TESTS();
}
