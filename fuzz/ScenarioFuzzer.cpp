// The scenario parser and runner: each input is a scenario file, parsed, checked and (when the
// frames it asks for stay within a budget) run on a fresh engine, as `quietfoot sim FILE` runs it.
// The file sits in tests/scenarios, so `load engine_basics.json` finds the scene there.
#include "FuzzWorld.h"

#include "app/TextValues.h"
#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <ostream>

namespace {

// A run may ask for up to an hour of frames, which is fine for a user and far too slow for a
// fuzzer's input: bigger asks are parsed and checked but not run.
constexpr double frameBudget = 2000;

double framesAskedFor(const qf::ScenarioScript& script) {
    double frames = 0;
    for (const auto& c : script.commands) {
        if (c.name == "frames" && !c.args.empty()) {
            frames += static_cast<double>(qf::parseInteger(c.args[0].text).value_or(0));
        } else if (c.name == "advance" && !c.args.empty()) {
            frames += 60 * qf::parseNumber(c.args[0].text).value_or(0);
        } else if (c.name == "wait-until") {
            std::size_t n = c.args.size();
            bool within = n >= 2 && c.args[n - 2].text == "within";
            frames += 60 * (within ? qf::parseNumber(c.args[n - 1].text).value_or(0) : 10.0);
        }
    }
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = std::string(QF_SOURCE_DIR) + "/tests/scenarios/fuzz.scn";
    qf::ScenarioParse parse = qf::parseScenario(qf::fuzz::inputText(data, size), file);
    if (parse.error) return 0;
    auto engine = qf::fuzz::makeFuzzEngine();
    std::ostream nowhere(nullptr);
    qf::ScenarioRunner runner(*engine, parse.script, nowhere);
    if (runner.validate().ok() && framesAskedFor(parse.script) <= frameBudget) runner.run();
    engine->shutdown();
    return 0;
}
