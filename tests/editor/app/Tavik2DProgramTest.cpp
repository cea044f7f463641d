// The program as a user starts it: its windows, found by their titles on the
// X display that the tests run on.

#include "tests/editor/support/EditorTest.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Titles = std::set<std::string>;

// Gives an empty string for a window without this UTF-8 title, which `collect` then skips.
std::string titleOf(Display* display, Window window)
{
    Atom const netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom const utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is counted in units of 32 bits, so 1024 allows 4096 bytes. The call also succeeds
    // when the property is absent and leaves `data` null, hence the second test.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// Answers -1 for a window that does not state its process, a value that matches no started
// program.
long pidOf(Display* display, Window window)
{
    Atom const netPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // Xlib hands over 32-bit properties as an array of long, even where long has 64 bits, so
        // the value has to be read as a long.
        if (count == 1 && format == 32)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// A dialog on screen: GTK's message boxes show no title of their own.
bool shownDialog(Display* display, Window window)
{
    Atom const netType = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom const dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, netType, 0, 8, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // The property is a list of types in order of preference, so the dialog type may stand at
        // any place in it.
        for (unsigned long i = 0; i < count; ++i)
            found = found || reinterpret_cast<Atom*>(data)[i] == dialog;
        XFree(data);
    }
    XWindowAttributes attributes;
    // IsViewable asks that the window and all its ancestors are mapped; a dialog created but still
    // hidden does not count. The attributes are read after the call that fills them has succeeded.
    return found && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The titles of the windows of one process (other tests share the display),
// "<dialog>" for a dialog shown.
void collect(Display* display, Window window, long pid, Titles& titles)
{
    if (pidOf(display, window) == pid) {
        std::string const title = titleOf(display, window);
        if (!title.empty())
            titles.insert(title);
        if (shownDialog(display, window))
            titles.insert("<dialog>");
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    // Goes down into windows of other processes too, because a window manager may put a program's
    // window inside a frame of its own.
    for (unsigned int i = 0; i < count; ++i)
        collect(display, children[i], pid, titles);
    if (children)
        XFree(children);
}

// The program, started on the tests' display; ended with the test.
class Program
{
public:
    explicit Program(std::string const& argument)
    {
        // fork returns 0 in the child, which becomes the program, and the child's id in the test.
        // If it fails, `pid` is -1 and `running` answers false.
        pid = fork();
        if (pid == 0) {
            // From another folder: the program must not depend on it.
            if (chdir("/") != 0)
                _exit(126);
            // Returns only on failure. The list of arguments needs a null of pointer type at its
            // end, hence the cast.
            execl(TAVIK_PROGRAM, TAVIK_PROGRAM, argument.c_str(), static_cast<char*>(nullptr));
            // _exit ends the child without running the exit handlers or flushing the buffers it
            // copied from the test process.
            _exit(127);
        }
    }
    ~Program()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Waits for the end and collects the child, so that no zombie is left and its windows
            // do not linger into the next test.
            waitpid(pid, nullptr, 0);
        }
    }
    // With WNOHANG, waitpid answers 0 while the child lives. Once it has ended the answer is its
    // id and later -1, so the result stays false.
    bool running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    long id() const { return pid; }

private:
    pid_t pid = -1;
};

class Tavik2DProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        // If this fails the test body is skipped but TearDown still runs, which is why it checks
        // the pointer.
        ASSERT_NE(display, nullptr) << "no X display";
    }
    void TearDown() override
    {
        if (display)
            XCloseDisplay(display);
    }

    Titles titles(Program const& program)
    {
        Titles found;
        // Starts at the root window and so covers the whole screen; the process id picks out this
        // program's windows.
        collect(display, DefaultRootWindow(display), program.id(), found);
        return found;
    }
    // Waits until every wanted title is shown; answers what was shown last.
    Titles waitFor(Titles const& wanted, Program const& program)
    {
        // Filled anew at each poll, so the result is one look at the screen and not a sum of
        // several. A wait that ends without success still returns it, and the caller has to check
        // for its titles.
        Titles shown;
        EditorTest::runUntil([&] {
            shown = titles(program);
            for (std::string const& title : wanted)
                if (!shown.count(title))
                    return !program.running();
            return true;
        });
        return shown;
    }

    Display* display = nullptr;
};

TEST_F(Tavik2DProgramTest, StartsOnTheSceneNamedOnItsCommandLine)
{
    std::string const bounce = std::string(TAVIK_SOURCE_DIR) + "/examples/bounce/bounce.tva";
    Program program(bounce);
    std::string const title = "Tavik2D - [" + bounce + "]";
    Titles const shown = waitFor({title}, program);
    EXPECT_TRUE(shown.count(title)) << "the editor's window never came";
    // Checked on the same look that found the title, so it speaks for that moment.
    EXPECT_FALSE(shown.count("<dialog>")) << "a message (or a failed assert) over a good start";
    EXPECT_TRUE(program.running());
}

TEST_F(Tavik2DProgramTest, ItsHelpPageAndPlayerSitBesideIt)
{
    std::filesystem::path const folder = std::filesystem::path(TAVIK_PROGRAM).parent_path();
    std::ifstream page(folder / "docs" / "index.html");
    // If the page is missing, the stream fails and the text is empty, so the search below reports
    // it.
    std::string const text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<title>Tavik2D"), std::string::npos) << "no help page beside the program";
    EXPECT_NE(text.find("Distribut"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "utils" / "Tavik2DRunner"));
    EXPECT_TRUE(std::filesystem::exists(folder / "utils" / "libraries"));
}

TEST_F(Tavik2DProgramTest, AMissingFileIsToldAndTheEditorStartsUntitled)
{
    Program program(std::filesystem::temp_directory_path() / "tavik-no-such-scene.tva");
    // Waits for both: the message box and the untitled editor window have to be on screen
    // together.
    Titles const shown = waitFor({"Tavik2D", "<dialog>"}, program);
    EXPECT_TRUE(shown.count("Tavik2D"));
    EXPECT_TRUE(shown.count("<dialog>")) << "no message box";
    EXPECT_TRUE(program.running());
}

// A FIFO kept the program on its splash for ever, /dev/zero filled the
// memory: both are told, and the editor starts untitled.
TEST_F(Tavik2DProgramTest, AFifoOrADeviceIsToldAndTheEditorStartsUntitled)
{
    // The process id in the name keeps test runs at the same time from meeting on one FIFO.
    std::filesystem::path const fifo =
        std::filesystem::temp_directory_path() / ("tavik-fifo-" + std::to_string(::getpid()) + ".tva");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (std::string const& argument : {fifo.string(), std::string("/dev/zero")}) {
        // Ended at the close of each round, so the two programs do not run side by side.
        Program program(argument);
        Titles const shown = waitFor({"Tavik2D", "<dialog>"}, program);
        EXPECT_TRUE(shown.count("Tavik2D")) << argument;
        EXPECT_TRUE(shown.count("<dialog>")) << argument << ": no message box";
        EXPECT_TRUE(program.running());
    }
    // Removed after the loop, since the FIFO has to exist while the first program tries to open
    // it.
    std::filesystem::remove(fifo);
}

} // namespace
