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
//               nothing else does (n = 100 gives 202 starters, 499 gives 1,000);
//   bounce/n:   the bounce example grown to n starters, built item by item as
//               the editor builds it (bench/BounceScene.h).
// Build times that building alone (one iteration: it changes the scene). For
// bounce/n the same values are also written, read and copied as flat structs
// with the same archives (Flat/Write, Flat/Load, Flat/Copy): the reference the
// model's Write, Load and Copy are compared with.
// Load reads into a fresh scene each time (its destruction included); Compile
// frees the runner each time; Copy copy-constructs a scene; Edit changes one
// starter's expression of a bounce/n scene; CheckSaves is what the editor's
// Check does: the check, then the writer run into a sink that keeps no text.
// Load and Write report the text's bytes per second.
// The small operations (Small/...) are those of a panel on the rich scene,
// one of its objects and its interaction: the text of each written, read into
// a fresh item, and the item copy-constructed; beside them (Small/Plain/...)
// the same archives used bare.
// Every measure counts the CPU time of the whole process beside the wall
// time, so that work done on any thread shows.

#include "bench/BounceScene.h"
#include "bench/ProcessTime.h"
#include "tests/model/ChainedItems.h"
#include "tests/model/SceneSamples.h"

#include "model/archive/TextInputArchive.h"
#include "model/interaction/Interaction.h"
#include "model/object/Object.h"
#include "model/scene/SceneFile.h"
#include "runtime/SceneRunner.h"

#include "foundation/DeepStack.h"
#include "foundation/Exception.h"

#include <benchmark/benchmark.h>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Tavik;
using TavikBench::measure;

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

// The values the model stores for the starters and registrations of a scene,
// as plain structs: references as list positions, expressions as texts.
struct FlatParam
{
    int param = 0;
    bool defaultUsed = true;
    std::string value;
    template <class A> void serialize(A& ar, unsigned int) { ar& param& defaultUsed& value; }
};

struct FlatStarter
{
    std::string name;
    int object = 0;
    std::vector<FlatParam> params;
    std::vector<std::string> shape;
    template <class A> void serialize(A& ar, unsigned int) { ar& name& object& params& shape; }
};

struct FlatRegistration
{
    int holder = 0;
    int starter = 0;
    std::vector<std::pair<int, std::string>> influences;
    std::vector<std::pair<int, std::string>> properties;
    std::vector<std::pair<int, int>> layers;
    template <class A> void serialize(A& ar, unsigned int)
    {
        ar& holder& starter& influences& properties& layers;
    }
};

struct FlatScene
{
    std::vector<FlatStarter> starters;
    std::vector<FlatRegistration> registrations;
    template <class A> void serialize(A& ar, unsigned int) { ar& starters& registrations; }
};

template <class T> int positionIn(My::List<T*> const& list, T const* item)
{
    unsigned int const at = list.findFirst(const_cast<T*>(item));
    return at == My::List<T*>::notFound ? -1 : static_cast<int>(at);
}

FlatScene flatten(Scene& scene)
{
    FlatScene flat;
    My::List<ObjectInstanceStarter*> starters;
    for (unsigned int i = 0; i < scene.getObjectInstanceStartersCount(); ++i) {
        ObjectInstanceStarter* s = scene.getObjectInstanceStartersItem(i);
        starters.add(s);
        FlatStarter f;
        f.name = s->getName()->get();
        f.object = positionIn(s->getObjectReferencePossibleVals(), s->getObjectReference());
        My::List<GenericParam*> const keys = s->getGenericParamConfigMappingKeys();
        for (unsigned int k = 0; k < keys.getSize(); ++k) {
            GenericParamConfig* config = s->getGenericParamConfigMappingValue(keys[k]);
            f.params.push_back(
                {static_cast<int>(k), config->getDefaultUsed()->get(), config->getValue()->get()});
        }
        for (VarExpr const* e : {s->getShapeX(), s->getShapeY(), s->getShapeXScale(), s->getShapeYScale(),
                                 s->getShapeRotation(), s->getShapeOpacity(), s->getShapeSoundVolume()})
            f.shape.push_back(e->get());
        flat.starters.push_back(f);
    }
    for (unsigned int h = 0; h < scene.getInteractionInstanceStartersCount(); ++h) {
        InteractionInstanceStarter* holder = scene.getInteractionInstanceStartersItem(h);
        for (unsigned int i = 0; i < holder->getObjectInInteractionRegistrationsCount(); ++i) {
            ObjectInInteractionRegistration* r = holder->getObjectInInteractionRegistrationsItem(i);
            FlatRegistration f;
            f.holder = static_cast<int>(h);
            f.starter = positionIn(starters, r->getObjectInstanceStarterReference());
            My::List<InfluencePort*> const influences = r->getObjectInfluencePortValueMappingKeys();
            for (unsigned int k = 0; k < influences.getSize(); ++k)
                f.influences.push_back(
                    {static_cast<int>(k), r->getObjectInfluencePortValueMappingValue(influences[k])->get()});
            My::List<PropertyPort*> const properties = r->getInteractionPropertyPortValueMappingKeys();
            for (unsigned int k = 0; k < properties.getSize(); ++k)
                f.properties.push_back(
                    {static_cast<int>(k),
                     r->getInteractionPropertyPortValueMappingValue(properties[k])->get()});
            My::List<CollisionLayerPort*> const layers = r->getCollisionLayerPortAssignationMappingKeys();
            for (unsigned int k = 0; k < layers.getSize(); ++k)
                f.layers.push_back({static_cast<int>(k), 0});
            flat.registrations.push_back(f);
        }
    }
    System* system = scene.getSystem();
    for (unsigned int i = 0; i < system->getObjectInSystemRegistrationsCount(); ++i) {
        ObjectInSystemRegistration* r = system->getObjectInSystemRegistrationsItem(i);
        FlatRegistration f;
        f.holder = -1;
        f.starter = positionIn(starters, r->getObjectInstanceStarterReference());
        My::List<InfluencePort*> const influences = r->getObjectInfluencePortValueMappingKeys();
        for (unsigned int k = 0; k < influences.getSize(); ++k)
            f.influences.push_back(
                {static_cast<int>(k), r->getObjectInfluencePortValueMappingValue(influences[k])->get()});
        flat.registrations.push_back(f);
    }
    return flat;
}

std::string writeFlatText(FlatScene const& flat)
{
    std::ostringstream stream;
    {
        boost::archive::text_oarchive out(stream);
        out << flat;
    }
    return stream.str();
}

// One scene to measure, with its text.
struct Sample
{
    std::string name;
    std::function<void(Scene&)> build;
};

// A sample built, checked and written once for all measures of it; a sample
// that fails to build or check is reported as an error instead of measured.
struct Built
{
    Scene scene;
    std::string text;
    std::string error;
};

struct Loaded
{
    Loaded(benchmark::State& state, Sample const& sample) : built(builtOf(sample))
    {
        ok = built.error.empty();
        if (!ok)
            state.SkipWithError(built.error.c_str());
    }
    static Built const& builtOf(Sample const& sample)
    {
        static std::map<std::string, std::unique_ptr<Built>> built;
        std::unique_ptr<Built>& slot = built[sample.name];
        if (slot)
            return *slot;
        slot = std::make_unique<Built>();
        try {
            sample.build(slot->scene);
            slot->scene.check();
            slot->text = writeSceneText(slot->scene);
        } catch (std::exception const& e) {
            slot->error = sample.name + ": " + e.what();
        } catch (My::Exception const& e) {
            slot->error = sample.name + ": " + e.what();
        }
        return *slot;
    }
    Built const& built;
    Scene const& scene = built.scene;
    std::string const& text = built.text;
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

// What the editor's Check runs: a scene that passes its check must also be
// one that every writer takes.
void checkSaves(benchmark::State& state, Sample const& sample)
{
    Loaded const loaded(state, sample);
    if (!loaded.ok)
        return;
    for (auto _ : state) {
        loaded.scene.check();
        checkWritable(loaded.scene);
    }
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

// One change of a starter in the middle of the scene, as the undo of an edit
// dialog's step makes it: its x expression set back, with every announcement
// that follows (no editor panel linked).
void edit(benchmark::State& state, Sample const& sample)
{
    Loaded const loaded(state, sample);
    if (!loaded.ok)
        return;
    Scene scene(loaded.scene);
    ObjectInstanceStarter* starter =
        scene.getObjectInstanceStartersItem(scene.getObjectInstanceStartersCount() / 2);
    std::string const texts[2] = {starter->getShapeX()->get(), starter->getShapeX()->get() + "+1"};
    unsigned int turn = 0;
    for (auto _ : state)
        starter->getShapeX()->set(texts[++turn % 2]);
    addCounts(state, loaded.scene, loaded.text);
}

// The grown bounce scene for the measures that do not build it.
void loadOrBuildBounce(Scene& scene, unsigned int n) { loadSceneFile(TavikBench::keptBounceScene(n), scene); }

// Building one item after another through the model, once.
void build(benchmark::State& state, unsigned int n)
{
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>();
        TavikBench::buildBounceScene(*scene, n);
        state.PauseTiming(); // the scene's end is not building
        state.counters["starters"] = scene->getObjectInstanceStartersCount();
        scene.reset();
        state.ResumeTiming();
    }
}

struct FlatLoaded
{
    FlatLoaded(benchmark::State& state, Sample const& sample) : loaded(state, sample)
    {
        if (!loaded.ok)
            return;
        flat = flatten(const_cast<Scene&>(loaded.scene));
        text = writeFlatText(flat);
    }
    Loaded loaded;
    FlatScene flat;
    std::string text;
};

void flatLoad(benchmark::State& state, Sample const& sample)
{
    FlatLoaded const loaded(state, sample);
    if (!loaded.loaded.ok)
        return;
    for (auto _ : state) {
        FlatScene flat;
        std::istringstream stream(loaded.text);
        boost::archive::text_iarchive in(stream);
        in >> flat;
        benchmark::DoNotOptimize(&flat);
    }
    state.counters["textKiB"] = static_cast<double>(loaded.text.size()) / 1024.0;
}

void flatWrite(benchmark::State& state, Sample const& sample)
{
    FlatLoaded const loaded(state, sample);
    if (!loaded.loaded.ok)
        return;
    for (auto _ : state) {
        std::string text = writeFlatText(loaded.flat);
        benchmark::DoNotOptimize(text.data());
    }
}

// As the scene copies: a binary archive written and read back.
void flatCopy(benchmark::State& state, Sample const& sample)
{
    FlatLoaded const loaded(state, sample);
    if (!loaded.loaded.ok)
        return;
    for (auto _ : state) {
        std::stringstream buffer(std::ios::in | std::ios::out | std::ios::binary);
        {
            boost::archive::binary_oarchive out(buffer, 0);
            out << loaded.flat;
        }
        FlatScene copied;
        {
            boost::archive::binary_iarchive in(buffer, 0);
            in >> copied;
        }
        benchmark::DoNotOptimize(&copied);
    }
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

// What running on a deep stack adds to every read, write and copy: a switch
// to this thread's deep stack and back, side by side with the plain call.
void deepStackCall(benchmark::State& state)
{
    int calls = 0;
    std::function<void()> const work = [&calls] { ++calls; };
    for (auto _ : state)
        My::onDeepStack(work);
    benchmark::DoNotOptimize(calls);
}

void plainCall(benchmark::State& state)
{
    int calls = 0;
    std::function<void()> const work = [&calls] { ++calls; };
    for (auto _ : state)
        work();
    benchmark::DoNotOptimize(calls);
}

// The items of the rich scene that a panel reads, writes and copies on its
// own: the scene, its first object and its interaction, with their texts.
struct SmallItems
{
    SmallItems()
    {
        TavikTest::fillRichScene(scene);
        object = scene.getObjectsItem(0);
        interaction = scene.getInteractionsItem(0);
        sceneText = writeSceneText(scene);
        objectText = writeObjectText(*object);
        interactionText = writeInteractionText(*interaction);
    }
    Scene scene;
    Object const* object = nullptr;
    Interaction const* interaction = nullptr;
    std::string sceneText, objectText, interactionText;
};

SmallItems const& smallItems()
{
    static SmallItems const items;
    return items;
}

// One kind of item of SmallItems: how it is picked, written, read and copied.
struct SmallScene
{
    static Scene const& item() { return smallItems().scene; }
    static std::string const& text() { return smallItems().sceneText; }
    static std::string write(Scene const& scene) { return writeSceneText(scene); }
    static void read(std::string const& text, Scene& scene) { readSceneText(text, scene); }
    using Item = Scene;
};

struct SmallObject
{
    static Object const& item() { return *smallItems().object; }
    static std::string const& text() { return smallItems().objectText; }
    static std::string write(Object const& object) { return writeObjectText(object); }
    static void read(std::string const& text, Object& object) { readObjectText(text, object); }
    using Item = Object;
};

struct SmallInteraction
{
    static Interaction const& item() { return *smallItems().interaction; }
    static std::string const& text() { return smallItems().interactionText; }
    static std::string write(Interaction const& interaction) { return writeInteractionText(interaction); }
    static void read(std::string const& text, Interaction& interaction)
    {
        readInteractionText(text, interaction);
    }
    using Item = Interaction;
};

template <class K> void smallWrite(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text = K::write(K::item());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(K::text().size()));
}

// Into a fresh item each time, its destruction included, as a panel's Load
// reads into a scratch item first.
template <class K> void smallLoad(benchmark::State& state)
{
    for (auto _ : state) {
        typename K::Item item;
        K::read(K::text(), item);
        benchmark::DoNotOptimize(&item);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(K::text().size()));
}

template <class K> void smallCopy(benchmark::State& state)
{
    for (auto _ : state) {
        typename K::Item copied(K::item());
        benchmark::DoNotOptimize(&copied);
    }
}

// The same archives used bare, as a plain program would: no deep stack, no
// bound on the text, no scratch item. What the model's readers, writers and
// copies add shows beside them.
template <class K> void plainWrite(benchmark::State& state)
{
    for (auto _ : state) {
        std::ostringstream stream(std::ios::out | std::ios::binary);
        {
            boost::archive::text_oarchive out(stream, 0);
            out << K::item();
        }
        std::string text = stream.str();
        benchmark::DoNotOptimize(text.data());
    }
}

template <class K> void plainLoad(benchmark::State& state)
{
    for (auto _ : state) {
        typename K::Item item;
        std::istringstream stream(K::text());
        TextInputArchive in(stream, 0);
        in >> item;
        benchmark::DoNotOptimize(&item);
    }
}

// A binary archive written and read back into a fresh item.
template <class K> void plainCopy(benchmark::State& state)
{
    for (auto _ : state) {
        std::stringstream buffer(std::ios::in | std::ios::out | std::ios::binary);
        {
            boost::archive::binary_oarchive out(buffer, 0);
            out << K::item();
        }
        typename K::Item copied;
        {
            boost::archive::binary_iarchive in(buffer, 0);
            in >> copied;
        }
        benchmark::DoNotOptimize(&copied);
    }
}

template <class K> void registerSmall(std::string const& kind)
{
    measure("Small/Write/" + kind, smallWrite<K>)->Unit(benchmark::kMicrosecond);
    measure("Small/Load/" + kind, smallLoad<K>)->Unit(benchmark::kMicrosecond);
    measure("Small/Copy/" + kind, smallCopy<K>)->Unit(benchmark::kMicrosecond);
    measure("Small/Plain/Write/" + kind, plainWrite<K>)->Unit(benchmark::kMicrosecond);
    measure("Small/Plain/Load/" + kind, plainLoad<K>)->Unit(benchmark::kMicrosecond);
    measure("Small/Plain/Copy/" + kind, plainCopy<K>)->Unit(benchmark::kMicrosecond);
}

void registerAll()
{
    measure("DeepStack/Call", deepStackCall);
    measure("DeepStack/Plain/Call", plainCall);
    registerSmall<SmallScene>("scene");
    registerSmall<SmallObject>("object");
    registerSmall<SmallInteraction>("interaction");
    std::vector<Sample> samples;
    samples.push_back({"rich", [](Scene& scene) { TavikTest::fillRichScene(scene); }});
    for (char const* example : {"bounce", "orbit"}) {
        std::string const path = examplesDir + "/" + example + "/data";
        samples.push_back({example, [path](Scene& scene) { loadSceneFile(path, scene); }});
        measure(std::string("Scene/LoadFile/") + example, loadFile, path)->Unit(benchmark::kMicrosecond);
    }
    for (unsigned int n : {10u, 30u, 100u})
        samples.push_back({"large/" + std::to_string(n), [n](Scene& scene) { fillLargeScene(scene, n); }});
    for (unsigned int n : {100u, 499u})
        samples.push_back({"flat/" + std::to_string(n), [n](Scene& scene) { fillFlatScene(scene, n); }});
    // Animations that go on to one another as deep as a file may nest them,
    // through trees of conditional actions; and 2,500 of them from their steps.
    samples.push_back({"sequence/limit", [](Scene& scene) {
                           static unsigned int const links = TavikTest::treeLinksWithin(maxItemNesting);
                           Object* walker = scene.getObjectsNewItem();
                           walker->getName()->set("walker");
                           TavikTest::chainAnimations(*walker, links,
                                                      TavikTest::AnimationLink::ConditionalTree);
                       }});
    samples.push_back({"sequence/2500", [](Scene& scene) {
                           Object* walker = scene.getObjectsNewItem();
                           walker->getName()->set("walker");
                           TavikTest::chainAnimations(*walker, 2500);
                       }});
    std::vector<Sample> bounces;
    for (unsigned int n : {200u, 1000u, 5000u}) {
        measure("Scene/Build/bounce/" + std::to_string(n), build, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        bounces.push_back(
            {"bounce/" + std::to_string(n), [n](Scene& scene) { loadOrBuildBounce(scene, n); }});
    }

    struct Operation
    {
        char const* name;
        void (*run)(benchmark::State&, Sample const&);
    };
    Operation const operations[] = {
        {"Load", load}, {"Write", write}, {"Check", check}, {"Compile", compile}, {"Copy", copy}};
    for (Operation const& operation : operations)
        for (Sample const& sample : samples)
            measure("Scene/" + std::string(operation.name) + "/" + sample.name, operation.run, sample)
                ->Unit(benchmark::kMicrosecond);
    // The grown bounce scenes side by side with their flat structs.
    Operation const compared[] = {
        {"Load", load},       {"Flat/Load", flatLoad}, {"Write", write}, {"Flat/Write", flatWrite},
        {"Copy", copy},       {"Flat/Copy", flatCopy}, {"Check", check}, {"CheckSaves", checkSaves},
        {"Compile", compile}, {"Edit", edit}};
    for (Sample const& sample : bounces)
        for (Operation const& operation : compared)
            measure("Scene/" + std::string(operation.name) + "/" + sample.name, operation.run, sample)
                ->Unit(benchmark::kMillisecond);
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
