// Templates: built with the scene but never live, found by name while their scene is loaded, and
// copied with references inside a copy pointing into that copy.

#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePath.h"
#include "platform/scene/SceneTestFixture.h"

namespace qf::test {
namespace {

// First has a live Spawner that refers to the template, an empty Spawned that serves as parent for
// copies, and the template Enemy with its child Gun. Enemy's target and peer point inside the
// template and its targets point out to Spawner, so a copy shows both kinds of reference. Second
// has no templates.
class SceneTemplates : public SceneFixture {
protected:
    SceneTemplates() {
        // The same path $Enemy/Gun fills two kinds of field: target gets the object, peer the
        // Probe on it.
        writeScene("First", R"({"objects": [
            {"name": "Spawner", "components": [{"type": "Probe", "fields": {"target": "$Enemy"}}]},
            {"name": "Spawned"}],
          "templates": [
            {"name": "Enemy", "components": [{"type": "Probe", "fields": {
               "count": 9, "target": "$Enemy/Gun", "peer": "$Enemy/Gun", "targets": ["Spawner"]}}],
             "children": [{"name": "Gun", "components": [{"type": "Probe", "fields": {"count": 10}}]}]}]})");
        writeScene("Second", R"({"objects": [{"name": "X"}]})");
        EXPECT_TRUE(engine_->service<SceneManager>().loadNow("First").empty());
    }
};

TEST_F(SceneTemplates, AreFoundByNameAndNeverComeToLife) {
    // These entries come from the load in the constructor. Enemy and Gun carry a Probe too and
    // would appear here if their hooks had run; Spawned has none.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"create:Spawner", "enable:Spawner"}));
    SceneObject* enemy = engine_->service<SceneManager>().findTemplate("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(engine_->service<SceneManager>().findTemplate("Gun"), nullptr)
        << "templates are the top objects of the section";
    EXPECT_EQ(engine_->service<SceneManager>().findTemplate("Spawner"), nullptr);
    EXPECT_FALSE(enemy->activeInHierarchy());
    EXPECT_EQ(engine_->findObject("Enemy"), nullptr) << "scene-wide searches do not see templates";
    // A live object may refer to a template, and gets the template itself, not a copy.
    EXPECT_EQ(resolveScenePath(*engine_, "Spawner")->component<Probe>()->target.get(), enemy);
    for (int i = 0; i < 3; ++i) engine_->runFrame(1.0 / 60.0);
    for (const auto& entry : takeJournal()) EXPECT_EQ(entry, "update:Spawner");
}

TEST_F(SceneTemplates, CopiesPointIntoThemselves) {
    const SceneObject* enemy = engine_->service<SceneManager>().findTemplate("Enemy");
    ASSERT_NE(enemy, nullptr);
    SceneObject* spawned = resolveScenePath(*engine_, "Spawned");
    // Drops the entries of the load, so the next check sees only what instantiate causes.
    takeJournal();
    SceneObject& first = engine_->instantiate(*enemy, spawned);
    // Inside the call, with the copy's fields already set: its peer is the copy's Gun, count 10.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"create:Enemy", "peer.count=10:Enemy", "enable:Enemy",
                                                       "create:Gun", "enable:Gun"}));
    // With a second copy, a reference that led into the first copy or the template would be
    // caught, since each copy is compared with its own Gun.
    SceneObject& second = engine_->instantiate(*enemy, spawned);
    for (SceneObject* copy : {&first, &second}) {
        ASSERT_EQ(copy->children().size(), 1u);
        const SceneObject* gun = copy->children()[0].get();
        const Probe* probe = copy->component<Probe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->count, 9);
        EXPECT_EQ(probe->target.get(), gun) << "into the copy, not the template";
        EXPECT_EQ(probe->peer.get(), gun->component<Probe>());
        ASSERT_EQ(probe->targets.size(), 1u);
        EXPECT_EQ(probe->targets[0].get(), resolveScenePath(*engine_, "Spawner"))
            << "outside references stay";
    }
    // Both copies are called Enemy and a name picks the first, so the second needs its index, 1.
    EXPECT_EQ(scenePathOf(second), "Spawned/#1");
    EXPECT_EQ(enemy->component<Probe>()->target.get(), enemy->children()[0].get())
        << "the template is unchanged";
}

TEST_F(SceneTemplates, GoWithTheirScene) {
    // A Ref reads as null once its object is gone, which a raw pointer could not show without
    // dangling.
    Ref<SceneObject> enemy = engine_->service<SceneManager>().findTemplate("Enemy");
    ASSERT_NE(enemy.get(), nullptr);
    takeJournal();
    ASSERT_TRUE(engine_->service<SceneManager>().loadNow("Second").empty());
    EXPECT_EQ(enemy.get(), nullptr);
    EXPECT_EQ(engine_->service<SceneManager>().findTemplate("Enemy"), nullptr);
    // Never created, so never destroyed either.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"disable:Spawner", "destroy:Spawner"}));
}

} // namespace
} // namespace qf::test
