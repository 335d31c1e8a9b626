// Scene loading cost: a generated scene of 2,000 objects (100 rooms of 19 props, each prop with
// a component of several field kinds and two references) read from its file, built, its fields
// set and its objects brought to life; each load also tears the previous copy down. Target: at
// most 40 ms per load in release. The "Updating" variant gives every prop an onUpdate, which
// adds the engine's cost of forgetting updating components at teardown.

#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class BenchProp : public qf::Component {
public:
    int number = 0;
    float weight = 0.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    qf::Ref<qf::SceneObject> room;
    qf::Ref<BenchProp> neighbour;
    int created = 0;

    static void describe(qf::TypeInfo<BenchProp>& t) {
        t.field("number", &BenchProp::number);
        t.field("weight", &BenchProp::weight);
        t.field("label", &BenchProp::label);
        t.field("offset", &BenchProp::offset);
        t.field("room", &BenchProp::room);
        t.field("neighbour", &BenchProp::neighbour);
    }
    void onCreate() override { ++created; }
};

class UpdatingBenchProp : public BenchProp {
public:
    static void describe(qf::TypeInfo<UpdatingBenchProp>& t) { t.inherit<BenchProp>(); }
    void onUpdate() override { ++created; }
};

constexpr int rooms = 100;
constexpr int propsPerRoom = 19;

std::string generatedScene() {
    std::string text = "{\"objects\": [\n";
    for (int r = 0; r < rooms; ++r) {
        std::string room = "Room" + std::to_string(r);
        text += (r ? ",\n" : "") + std::string("{\"name\": \"") + room + "\", \"position\": [" +
                std::to_string(r) + ", 0, 0], \"children\": [";
        for (int p = 0; p < propsPerRoom; ++p) {
            int next = (p + 1) % propsPerRoom;
            text += (p ? ", " : "") + std::string("{\"name\": \"Prop") + std::to_string(p) +
                    "\", \"rotation\": [0, 90, 0], \"components\": [{\"type\": \"BenchProp\", \"fields\": {" +
                    "\"number\": " + std::to_string(p) + ", \"weight\": 1.5, \"label\": \"prop\", " +
                    "\"offset\": [0.5, 1, 2], \"room\": \"" + room + "\", \"neighbour\": \"" + room +
                    "/Prop" + std::to_string(next) + "\"}}]}";
        }
        text += "]}";
    }
    return text + "\n]}\n";
}

class BenchAssets {
public:
    BenchAssets() : folder_(fs::temp_directory_path() / ("qf-bench-scene-" + std::to_string(getpid()))) {
        fs::create_directories(folder_ / "scenes");
        std::ofstream(folder_ / "project.json") << R"({"buildScenes": ["Bench"]})";
        std::ofstream(folder_ / "scenes" / "Bench.json") << generatedScene();
    }
    ~BenchAssets() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

template <class Prop>
void BM_SceneLoad2000Objects(benchmark::State& state) {
    BenchAssets assets;
    qf::GameEngine engine({.assetsDir = assets.folder(), .echoLog = false});
    engine.types().add<Prop>("BenchProp");
    for (auto _ : state) {
        auto errors = engine.service<qf::SceneManager>().loadNow("Bench");
        if (!errors.empty()) {
            state.SkipWithError(errors[0].text().c_str());
            break;
        }
        // A frame between loads, as in a game, lets the engine compact its update lists.
        state.PauseTiming();
        engine.runFrame(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["objects"] = rooms * (propsPerRoom + 1);
}
BENCHMARK(BM_SceneLoad2000Objects<BenchProp>)->Name("BM_SceneLoad2000Objects")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoad2000Objects<UpdatingBenchProp>)
    ->Name("BM_SceneLoad2000UpdatingObjects")
    ->Unit(benchmark::kMillisecond);

void BM_SceneCheck2000Objects(benchmark::State& state) {
    BenchAssets assets;
    qf::GameEngine engine({.assetsDir = assets.folder(), .echoLog = false});
    engine.types().add<BenchProp>("BenchProp");
    for (auto _ : state) {
        auto errors = engine.service<qf::SceneManager>().check("Bench");
        if (!errors.empty()) {
            state.SkipWithError(errors[0].text().c_str());
            break;
        }
    }
}
BENCHMARK(BM_SceneCheck2000Objects)->Unit(benchmark::kMillisecond);

} // namespace
