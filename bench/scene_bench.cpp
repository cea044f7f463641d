// The scene as a document: loading from text, writing to text, checking,
// compiling into a runner tree and deep copying, for
//   rich:       the tests' scene with every list filled (two objects, one
//               interaction, two object starters, one interaction starter);
//   bounce,
//   orbit:      the committed examples, read from examples/<name>/data;
//   large/n:    the rich scene with n more ball and n more wall starters,
//               every one registered in the bounce interaction and every ball
//               in the system;
//   flat/n:     the same registrations, but every starter new with its own
//               name and constant shape texts, so the text grows with n and
//               nothing else does (n = 100 gives 202 starters, 499 gives 1,000).
// Load reads into a fresh scene each time (its destruction included); Compile
// frees the runner each time; Copy copy-constructs a scene. Load and Write
// report the text's bytes per second.

#include "tests/model/SceneSamples.h"

#include "model/SceneFile.h"
#include "runtime/SceneRunner.h"

#include "foundation/Exception.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tavik;

namespace {

// The examples' folder, found from this file's own path.
std::string const examplesDir =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "examples").string();

// The rich scene with n copies of its ball starter and n of its wall starter,
// registered as the originals are.
void fillLargeScene(Scene& scene, unsigned int n)
{
    TavikTest::fillRichScene(scene);
    InteractionInstanceStarter* b1 = scene.getInteractionInstanceStartersItem(0);
    System* system = scene.getSystem();
    for (unsigned int i = 0; i < n; ++i) {
        // Copies of index 0 go in at index 1, so the wall starter and its
        // registration stay last.
        ObjectInstanceStarter* ball = scene.duplicateObjectInstanceStartersItem(0);
        b1->duplicateObjectInInteractionRegistrationsItem(0)->setObjectInstanceStarterReference(ball);
        system->duplicateObjectInSystemRegistrationsItem(0)->setObjectInstanceStarterReference(ball);
        unsigned int const last = scene.getObjectInstanceStartersCount() - 1;
        ObjectInstanceStarter* wall = scene.duplicateObjectInstanceStartersItem(last);
        b1->duplicateObjectInInteractionRegistrationsItem(b1->getObjectInInteractionRegistrationsCount() - 1)
            ->setObjectInstanceStarterReference(wall);
    }
}

// The rich scene with n more balls and n more walls registered as the
// originals are, each with texts of constant size.
void fillFlatScene(Scene& scene, unsigned int n)
{
    TavikTest::fillRichScene(scene);
    Object* ball = scene.getObjectsItem(0);
    Object* wall = scene.getObjectsItem(1);
    Interaction* bounce = scene.getInteractionsItem(0);
    InteractionInstanceStarter* b1 = scene.getInteractionInstanceStartersItem(0);
    System* system = scene.getSystem();
    auto place = [&scene](Object* object, std::string const& name, unsigned int i) {
        ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
        starter->getName()->set(name + std::to_string(i));
        starter->setObjectReference(object);
        starter->getShapeX()->set(std::to_string(i % 40 * 25));
        starter->getShapeY()->set(std::to_string(i / 40 * 25));
        return starter;
    };
    for (unsigned int i = 2; i < n + 2; ++i) {
        ObjectInstanceStarter* b = place(ball, "ball", i);
        GenericParamConfig* speed = b->getGenericParamConfigMappingValue(ball->getGenericParamsItem(0));
        speed->getDefaultUsed()->set(false);
        speed->getValue()->set("3");
        ObjectInInteractionRegistration* r = b1->getObjectInInteractionRegistrationsNewItem();
        r->setObjectInstanceStarterReference(b);
        r->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))->set("hit");
        r->getInteractionPropertyPortValueMappingValue(bounce->getPropertyPortsItem(0))->set("mass");
        r->getCollisionLayerPortAssignationMappingValue(bounce->getCollisionLayerPortsItem(0))
            ->setCollisionLayerReference(ball->getCollisionLayersItem(0));
        ObjectInSystemRegistration* s = system->getObjectInSystemRegistrationsNewItem();
        s->setObjectInstanceStarterReference(b);
        s->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))
            ->set("keyLEFTDown-keyRIGHTDown");
        ObjectInstanceStarter* w = place(wall, "wall", i);
        ObjectInInteractionRegistration* q = b1->getObjectInInteractionRegistrationsNewItem();
        q->setObjectInstanceStarterReference(w);
        q->getCollisionLayerPortAssignationMappingValue(bounce->getCollisionLayerPortsItem(0))
            ->setCollisionLayerReference(wall->imageBoxCollisionLayer.get());
    }
}

// One scene to measure, with its text.
struct Sample
{
    std::string name;
    std::function<void(Scene&)> build;
};

// A sample built and written once; a sample that fails to build or check is
// reported as an error instead of measured.
struct Loaded
{
    Loaded(benchmark::State& state, Sample const& sample)
    {
        try {
            sample.build(scene);
            scene.check();
            text = writeSceneText(scene);
            ok = true;
        } catch (std::exception const& e) {
            state.SkipWithError((sample.name + ": " + e.what()).c_str());
        } catch (My::Exception const& e) {
            state.SkipWithError((sample.name + ": " + e.what()).c_str());
        }
    }
    Scene scene;
    std::string text;
    bool ok = false;
};

void addCounts(benchmark::State& state, Scene const& scene, std::string const& text)
{
    state.counters["objects"] = scene.getObjectsCount();
    state.counters["starters"] =
        scene.getObjectInstanceStartersCount() + scene.getInteractionInstanceStartersCount();
    state.counters["textKiB"] = static_cast<double>(text.size()) / 1024.0;
}

void load(benchmark::State& state, Sample const& sample)
{
    Loaded const loaded(state, sample);
    if (!loaded.ok)
        return;
    for (auto _ : state) {
        Scene scene;
        readSceneText(loaded.text, scene);
        benchmark::DoNotOptimize(&scene);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(loaded.text.size()));
    addCounts(state, loaded.scene, loaded.text);
}

void write(benchmark::State& state, Sample const& sample)
{
    Loaded const loaded(state, sample);
    if (!loaded.ok)
        return;
    for (auto _ : state) {
        std::string text = writeSceneText(loaded.scene);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(loaded.text.size()));
    addCounts(state, loaded.scene, loaded.text);
}

void check(benchmark::State& state, Sample const& sample)
{
    Loaded const loaded(state, sample);
    if (!loaded.ok)
        return;
    for (auto _ : state)
        loaded.scene.check();
    addCounts(state, loaded.scene, loaded.text);
}

void compile(benchmark::State& state, Sample const& sample)
{
    Loaded const loaded(state, sample);
    if (!loaded.ok)
        return;
    for (auto _ : state) {
        std::unique_ptr<SceneRunner> runner(loaded.scene.compile());
        benchmark::DoNotOptimize(runner.get());
    }
    addCounts(state, loaded.scene, loaded.text);
}

void copy(benchmark::State& state, Sample const& sample)
{
    Loaded const loaded(state, sample);
    if (!loaded.ok)
        return;
    for (auto _ : state) {
        Scene copied(loaded.scene);
        benchmark::DoNotOptimize(&copied);
    }
    addCounts(state, loaded.scene, loaded.text);
}

// loadSceneFile on the committed file, as the player reads "data".
void loadFile(benchmark::State& state, std::string const& path)
{
    try {
        Scene scene;
        loadSceneFile(path, scene);
    } catch (std::exception const& e) {
        state.SkipWithError((path + ": " + e.what()).c_str());
        return;
    }
    for (auto _ : state) {
        Scene scene;
        loadSceneFile(path, scene);
        benchmark::DoNotOptimize(&scene);
    }
}

void registerAll()
{
    std::vector<Sample> samples;
    samples.push_back({"rich", [](Scene& scene) { TavikTest::fillRichScene(scene); }});
    for (char const* example : {"bounce", "orbit"}) {
        std::string const path = examplesDir + "/" + example + "/data";
        samples.push_back({example, [path](Scene& scene) { loadSceneFile(path, scene); }});
        benchmark::RegisterBenchmark((std::string("Scene/LoadFile/") + example).c_str(), loadFile, path)
            ->Unit(benchmark::kMicrosecond);
    }
    for (unsigned int n : {10u, 30u, 100u})
        samples.push_back({"large/" + std::to_string(n), [n](Scene& scene) { fillLargeScene(scene, n); }});
    for (unsigned int n : {100u, 499u})
        samples.push_back({"flat/" + std::to_string(n), [n](Scene& scene) { fillFlatScene(scene, n); }});

    struct Operation
    {
        char const* name;
        void (*run)(benchmark::State&, Sample const&);
    };
    Operation const operations[] = {
        {"Load", load}, {"Write", write}, {"Check", check}, {"Compile", compile}, {"Copy", copy}};
    for (Operation const& operation : operations)
        for (Sample const& sample : samples)
            benchmark::RegisterBenchmark(("Scene/" + std::string(operation.name) + "/" + sample.name).c_str(),
                                         operation.run, sample)
                ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
