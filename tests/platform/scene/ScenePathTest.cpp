// Scene paths: resolution with "#i" steps, "~/" for kept objects and "$" for templates, and
// scenePathOf giving paths that resolve back, odd names included.

#include "platform/scene/ScenePath.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRefCodec.h"
#include "platform/scene/SceneTestFixture.h"

#include <functional>

namespace qf::test {
namespace {

// Every test starts with First loaded in a fresh engine. The top objects are HUD at 0, Music at 1,
// $Odd at 2 and Picker at 3, and HUD holds Rows, a/b and #1 in that order. The names a/b, #1 and
// $Odd collide with the path syntax, so a path reaches those objects by index.
class ScenePath : public SceneFixture {
protected:
    ScenePath() {
        writeScene("First", R"({"objects": [
          {"name": "HUD", "children": [
            {"name": "Rows", "children": [{"name": "Row"}, {"name": "Row"}, {"name": "Row"}]},
            {"name": "a/b"},
            {"name": "#1"}]},
          {"name": "Music"},
          {"name": "$Odd"},
          {"name": "Picker", "components": [{"type": "Probe", "fields": {
            "target": "HUD/Rows/#2", "targets": ["HUD/#1", "HUD/#2", "Music", null]}}]}],
          "templates": [{"name": "Enemy", "children": [{"name": "Gun"}]}]})");
        EXPECT_TRUE(engine_->service<SceneManager>().loadNow("First").empty());
    }
    // The index is looked up on each call, so it shifts once an object is kept: after Music has
    // left the loaded scene, top(1) is $Odd.
    SceneObject& top(std::size_t i) { return *engine_->sceneRoot().children().at(i); }
    SceneObject& hud() { return top(0); }
    SceneObject& row(std::size_t i) { return *hud().children()[0]->children().at(i); }
};

// Goes depth first, a parent before its children. The container itself is not handed to f, so
// passing a root visits just the objects below it.
void visitAll(const SceneObject& container, const std::function<void(const SceneObject&)>& f) {
    for (const auto& child : container.children()) {
        f(*child);
        visitAll(*child, f);
    }
}

TEST_F(ScenePath, ResolvesNamesIndicesKeptObjectsAndTemplates) {
    // The reference is taken before the object is kept, because afterwards top(1) is another
    // object. Keeping moves the object without copying it, so the address still serves for the
    // ~/Music case.
    SceneObject& music = top(1);
    engine_->keepAcrossLoads(music);
    const SceneObject* gun = engine_->service<SceneManager>().findTemplate("Enemy")->children().at(0).get();
    const std::vector<std::pair<std::string, const SceneObject*>> cases = {
        {"HUD", &hud()},
        {"HUD/Rows/Row", &row(0)}, // a name picks the first of its kind
        {"HUD/Rows/#0", &row(0)},
        {"HUD/Rows/#2", &row(2)},
        {"HUD/#2", hud().children()[2].get()}, // the child at 2, named "#1"
        {"#0", &hud()},
        {"~/Music", &music},
        {"$Enemy/Gun", gun},
        {"HUD/Rows/#3", nullptr},
        {"HUD/Nope", nullptr},
        {"HUD/#x", nullptr},
        {"Music", nullptr}, // kept objects are not in the loaded scene
        {"~/HUD", nullptr},
        {"$Nope", nullptr},
        {"", nullptr},
        {"HUD/", nullptr},
        {"/HUD", nullptr},
        {"HUD//Rows", nullptr},
    };
    // Addresses are compared because the three rows share one name, and only the address tells
    // index 0 from index 2.
    for (const auto& [path, expected] : cases) EXPECT_EQ(resolveScenePath(*engine_, path), expected) << path;
}

TEST_F(ScenePath, PathsOfObjectsResolveBack) {
    engine_->keepAcrossLoads(top(1));
    const std::vector<std::pair<const SceneObject*, std::string>> cases = {
        {&hud(), "HUD"},
        {&row(0), "HUD/Rows/#0"},
        {&row(2), "HUD/Rows/#2"},
        {hud().children()[1].get(), "HUD/#1"}, // "a/b" cannot be one step
        {hud().children()[2].get(), "HUD/#2"}, // "#1" would read as an index
        {&top(1), "#1"},                       // "$Odd", now second at the top: "$" would mean a template
        {engine_->keptRoot().children().at(0).get(), "~/Music"},
        {engine_->service<SceneManager>().findTemplate("Enemy")->children().at(0).get(), "$Enemy/Gun"},
    };
    for (const auto& [object, path] : cases) EXPECT_EQ(scenePathOf(*object), path);
    // Compares the object reached, not a text, since several paths can lead to one object:
    // HUD/Rows/Row and HUD/Rows/#0 both give the first row.
    auto roundTrip = [&](const SceneObject& o) {
        EXPECT_EQ(resolveScenePath(*engine_, scenePathOf(o)), &o) << scenePathOf(o);
    };
    visitAll(engine_->sceneRoot(), roundTrip);
    visitAll(engine_->keptRoot(), roundTrip);
    visitAll(*engine_->service<SceneManager>().templatesRoot(), roundTrip);
}

TEST_F(ScenePath, SceneReferencesUseTheSamePaths) {
    // Nothing is kept in this test, so Picker is still at 3 and Music at 1.
    const Probe* picker = top(3).component<Probe>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->target.get(), &row(2));
    ASSERT_EQ(picker->targets.size(), 4u);
    EXPECT_EQ(picker->targets[0].get(), hud().children()[1].get());
    EXPECT_EQ(picker->targets[1].get(), hud().children()[2].get());
    EXPECT_EQ(picker->targets[2].get(), &top(1));
    EXPECT_EQ(picker->targets[3].get(), nullptr);
    SceneRefCodec refs(liveSceneRoots(*engine_));
    const FieldInfo* targets = picker->type().field("targets");
    // The opposite direction: encoding the live references must give back the very texts the scene
    // was written with, the null entry included.
    EXPECT_EQ(targets->encode(picker, refs), Json::parse(R"(["HUD/#1", "HUD/#2", "Music", null])"));
}

} // namespace
} // namespace qf::test
