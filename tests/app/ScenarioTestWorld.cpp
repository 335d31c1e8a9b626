/*
 * Builds the test scene and runs scenario texts against it. The constructor registers the two
 * component types, creates the objects, installs the scene and then fills the Guard's Probe with
 * references to the others. Each call of run parses one text and drives the same engine, so
 * whatever one scenario changes is what the next one meets.
 */
#include "app/ScenarioTestWorld.h"

#include "platform/services/AppServices.h"

namespace qf::test::app {

void Probe::Open(std::string url) {
    engine().app().openUrl(url);
}
void Probe::Quit() {
    engine().app().quit();
}

void Probe::describe(TypeInfo<Probe>& t) {
    t.field("count", &Probe::count);
    t.field("speed", &Probe::speed);
    t.field("label", &Probe::label);
    t.field("offset", &Probe::offset);
    t.field("turn", &Probe::turn);
    t.field("tint", &Probe::tint);
    t.field("mood", &Probe::mood);
    t.field("target", &Probe::target);
    t.field("anchor", &Probe::anchor);
    t.field("partner", &Probe::partner);
    t.field("items", &Probe::items);
    t.field("numbers", &Probe::numbers);
    t.field("ticks", &Probe::ticks);
    // Two handlers of one name, told apart by their argument's kind.
    t.handler("Add", &Probe::Add);
    t.handler("Add", &Probe::AddSpeed);
    t.handler("Place", &Probe::Place);
    t.handler("Follow", &Probe::Follow);
    t.handler("Shout", &Probe::Shout);
    t.handler("Fail", &Probe::Fail);
    t.handler("Open", &Probe::Open);
    t.handler("Quit", &Probe::Quit);
    t.handler("Doubled", &Probe::Doubled);
    t.handler("Scaled", &Probe::Scaled);
    t.handler("Target", &Probe::Target);
    t.classField("instance", Probe::instance);
    t.classField("made", Probe::made);
}

ScenarioWorld::ScenarioWorld() {
    engine.types().add<Probe>("Probe");
    engine.types().add<SpecialProbe>("SpecialProbe");
    engine.types().derives<SpecialProbe, Probe>();
    auto scene = engine.makeContainer("test-scene");
    // Falls back to the scene's root when no parent is given. It reads scene on each such call, so
    // it must not be used that way after installScene has taken the scene.
    auto make = [&](const char* name, SceneObject* parent = nullptr) {
        return &engine.createObject(name, parent ? parent : scene.get());
    };
    guard = make("Guard");
    door = make("Door");
    door->setLayer(22);
    hinge = make("Hinge", door);
    rows = make("Rows");
    // The siblings share one name, so a name alone does not tell which Row is meant.
    for (int i = 0; i < 3; ++i) make("Row", rows);
    spare = make("Spare");
    spare->setActive(false);
    spare->node().setPosition({3, 4, 0});
    engine.installScene(std::move(scene));
    probe = &guard->addComponent<Probe>();
    auto& special = spare->addComponent<SpecialProbe>();
    // The references can only be set here, once every object and both components exist.
    probe->target = door;
    probe->anchor = &hinge->node();
    probe->partner = &special;
    probe->items = {door, nullptr, guard};
    probe->numbers = {1, 2, 3};
    Probe::instance = probe;
    Probe::made = 2;
    // Created straight on the engine, not through make, so it does not belong to the test scene.
    music = &engine.createObject("Music");
    engine.keepAcrossLoads(*music);
}

ScenarioWorld::Outcome ScenarioWorld::run(const std::string& text) {
    auto parse = parseScenario(text, "t.scn");
    // A text that does not parse never reaches a runner, and its output is empty.
    if (parse.error) return {stepMalformed(*parse.error), ""};
    std::ostringstream out;
    ScenarioRunner runner(engine, parse.script, out);
    StepResult result = runner.validate();
    // Steps run only after the whole script has validated; otherwise the validation result is what
    // the caller gets.
    if (result.ok()) result = runner.run();
    return {result, out.str()};
}

} // namespace qf::test::app
