// The editor's start on the bounce example grown to 1,000 starters: from
// opening the main frame on the file to the end of the diagram's first paint
// (the splash's fixed wait before it is not counted). Beside it a plain wx
// program that reads the same file into the model and shows the same rows
// (the scene's lists), bitmaps with their names (one per starter) and lines
// (one per registration). Needs a display (run under xvfb-run).
#include "bench/BounceScene.h"
#include "bench/WindowBench.h"
#include "editor/app/SceneFrame.h"
#include "editor/app/Tavik2DApp.h"
#include "editor/diagram/SceneDiagramView.h"
#include "editor/kit/TavikImages.h"
#include "editor/media/PictureFile.h"
#include "editor/scene/SceneView.h"
#include "foundation/ReadFile.h"
#include "model/core/NameString.h"
#include "model/core/VarExpr.h"
#include "model/interaction/Interaction.h"
#include "model/media/Image.h"
#include "model/object/Object.h"
#include "model/scene/InteractionInstanceStarter.h"
#include "model/scene/ObjectInInteractionRegistration.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/weakref.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TavikBench::runUntil;

// Each iteration opens a new frame and takes it down before the next one, so every measured paint
// is a first paint. The frame has to go inside the iteration, because its paint handler holds a
// reference to the local flag.
void BM_EditorStart(benchmark::State& state, std::string const& path)
{
    for (auto _ : state) {
        SceneFrame* frame = Tavik2DApp::openMainFrame({path});
        bool painted = false;
        Tavik::SceneDiagramView* diagram = frame->getSceneView()->getDiagramView();
        // Bound after the class's own handler: runs first, then lets it paint.
        diagram->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        // The flag is polled between events: the paint has ended by then.
        runUntil([&] { return painted; });
        state.PauseTiming();
        TavikBench::destroyAndWait(frame);
        state.ResumeTiming();
    }
}

// The plain program's diagram: one bitmap per starter and one line per
// registration, placed as the scene's x and y place them.
class PlainDiagram : public wxWindow
{
public:
    // Reads the scene only here: what painting needs is copied into bitmaps, shapes and lines, so
    // the diagram holds no pointer into the model afterwards.
    PlainDiagram(wxWindow* parent, Tavik::Scene const& scene) : wxWindow(parent, wxID_ANY)
    {
        // wxAutoBufferedPaintDC requires this style; it leaves the whole background to onPaint,
        // which is why that handler clears first.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &PlainDiagram::onPaint, this);
        double const width = eval(scene.getWidth()), height = eval(scene.getHeight());
        // Keyed by image so that starters of one class share a bitmap: the grown scene's starters
        // draw on five objects, hence at most five conversions for 1,000 starters.
        std::map<Tavik::Image const*, unsigned int> pictures;
        std::map<Tavik::ObjectInstanceStarter const*, unsigned int> places;
        for (unsigned int i = 0; i < scene.getObjectInstanceStartersCount(); ++i) {
            Tavik::ObjectInstanceStarter const* starter = scene.getObjectInstanceStartersItem(i);
            Tavik::Object const* object = starter->getObjectReference();
            Tavik::Image const* image = object && object->getImagesCount() ? object->getImagesItem(0) : nullptr;
            unsigned int picture = 0;
            if (image) {
                auto found = pictures.find(image);
                if (found == pictures.end()) {
                    // Left uncleared (false), since the copy below overwrites all width * height *
                    // 3 bytes.
                    wxImage rgb(int(image->getWidth()), int(image->getHeight()), false);
                    std::copy(image->getRGBData(), image->getRGBData() + image->getWidth() * image->getHeight() * 3,
                              rgb.GetData());
                    // Pure black becomes the transparent colour; DrawBitmap's last argument, true,
                    // applies this mask.
                    rgb.SetMaskColour(0, 0, 0);
                    bitmaps.emplace_back(rgb);
                    found = pictures.emplace(image, static_cast<unsigned int>(bitmaps.size() - 1)).first;
                }
                picture = found->second;
            }
            // The scene has its origin in the centre with y upwards; the window starts at the top
            // left with y downwards. In a scene 1600 x 1040, the point (-780, 480) becomes x =
            // -780 / 1600 + 0.5 = 0.0125 and y = 0.5 - 480 / 1040 = 0.038. Width and height must
            // not be zero.
            double const x = eval(starter->getShapeX()) / width + 0.5;
            double const y = 0.5 - eval(starter->getShapeY()) / height;
            // Taken before the push_back, so the size is the index the new shape is about to get.
            places.emplace(starter, static_cast<unsigned int>(shapes.size()));
            shapes.push_back({x, y, picture, wxString::FromUTF8(starter->getName()->get())});
        }
        for (unsigned int c = 0; c < scene.getInteractionInstanceStartersCount(); ++c) {
            Tavik::InteractionInstanceStarter const* starter = scene.getInteractionInstanceStartersItem(c);
            // The lines of an interaction starter meet at one point at mid-height: 0.1 of the
            // width for the first, 0.9 for the second. The spacing suits the two starters of the
            // bounce scene.
            double const x = 0.1 + 0.8 * c, y = 0.5;
            for (unsigned int r = 0; r < starter->getObjectInInteractionRegistrationsCount(); ++r) {
                auto found =
                    places.find(starter->getObjectInInteractionRegistrationsItem(r)->getObjectInstanceStarterReference());
                // A registration whose starter has no shape gets no line.
                if (found != places.end())
                    lines.push_back({found->second, x, y});
            }
        }
    }
    bool painted = false;

private:
    // x and y are fractions of the client area, so a resize needs no new layout; picture is an
    // index into bitmaps.
    struct Place
    {
        double x, y;
        unsigned int picture;
        wxString name;
    };
    // Runs from the centre of shapes[from] to the fractional point x, y. An index stays valid
    // while shapes grows, where a pointer might not.
    struct Line
    {
        unsigned int from;
        double x, y;
    };
    static double eval(Tavik::VarExpr const* expr) { return My::NumExpr::evalStdExpr(expr->get()); }

    void onPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxSize const size = GetClientSize();
        dc.SetPen(*wxBLACK_PEN);
        // Lines go first so that bitmaps and names lie over them.
        for (Line const& line : lines) {
            Place const& from = shapes[line.from];
            dc.DrawLine(int(from.x * size.x), int(from.y * size.y), int(line.x * size.x), int(line.y * size.y));
        }
        for (Place const& place : shapes)
            if (place.picture < bitmaps.size()) {
                wxBitmap const& bitmap = bitmaps[place.picture];
                // Centred on the place: a bitmap 32 wide at pixel 500 starts at 484. The name
                // starts at the centre itself.
                dc.DrawBitmap(bitmap, int(place.x * size.x) - bitmap.GetWidth() / 2,
                              int(place.y * size.y) - bitmap.GetHeight() / 2, true);
                dc.DrawText(place.name, int(place.x * size.x), int(place.y * size.y));
            }
        // The buffer may reach the screen only when dc is destroyed, after this line; the flag is
        // polled between events, so the handler has returned by then.
        painted = true;
    }

    std::vector<wxBitmap> bitmaps;
    std::vector<Place> shapes;
    std::vector<Line> lines;
};

void BM_PlainEditorStart(benchmark::State& state, std::string const& path)
{
    for (auto _ : state) {
        // On the heap so that reset() can free the model while the timing is paused; a plain local
        // would be destroyed in the timed part.
        auto scene = std::make_unique<Tavik::Scene>();
        Tavik::readSceneText(My::readRegularFile(path), *scene);
        // The frame owns the splitter, and the splitter its two panes, so destroying the frame
        // frees them all.
        auto* frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, wxSize(1000, 700));
        auto* splitter = new wxSplitterWindow(frame, wxID_ANY);
        auto* rows = new wxListBox(splitter, wxID_ANY);
        wxArrayString names;
        for (unsigned int i = 0; i < scene->getObjectsCount(); ++i)
            names.Add(scene->getObjectsItem(i)->getName()->get());
        for (unsigned int i = 0; i < scene->getInteractionsCount(); ++i)
            names.Add(scene->getInteractionsItem(i)->getName()->get());
        for (unsigned int i = 0; i < scene->getObjectInstanceStartersCount(); ++i)
            names.Add(scene->getObjectInstanceStartersItem(i)->getName()->get());
        for (unsigned int i = 0; i < scene->getInteractionInstanceStartersCount(); ++i)
            names.Add(scene->getInteractionInstanceStartersItem(i)->getName()->get());
        // One call for all the rows, instead of one list update per name.
        rows->Append(names);
        auto* diagram = new PlainDiagram(splitter, *scene);
        splitter->SplitVertically(rows, diagram, 300);
        frame->Show(true);
        runUntil([&] { return diagram->painted; });
        state.PauseTiming();
        TavikBench::destroyAndWait(frame);
        scene.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the program ends with 0, so a run there does not count as failed.
    if (!TavikBench::startToolkit(argv[0], "editor_start_bench"))
        return 0;
    // What the program's start does before its splash.
    Tavik::registerPictureHandlers();
    Tavik::TavikImages::build();

    // Made or found before any timing starts; both benchmarks read this same file.
    std::string const bounce1000 = TavikBench::keptBounceScene(1000);
    benchmark::RegisterBenchmark("BM_EditorStart/bounce1000", BM_EditorStart, bounce1000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainEditorStart/bounce1000", BM_PlainEditorStart, bounce1000)
        ->Unit(benchmark::kMillisecond);
    // The images are released through the callback because it runs before wxEntryCleanup, while
    // the toolkit they need is still up.
    TavikBench::runBenchmarksAndEnd(argc, argv, [] { Tavik::TavikImages::release(); });
    return 0;
}
