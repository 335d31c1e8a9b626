#include "platform/render/SceneDrawList.h"

#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

#include <algorithm>

namespace qf::test {
namespace {

void expectNear(glm::vec4 got, glm::vec3 want) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "axis " << i;
}

class SceneDrawListTest : public EngineTest {
protected:
    MeshRenderer& mesh(const char* name, glm::vec3 at, float alpha = 1.0f) {
        SceneObject& o = make(name);
        o.node().localPosition = at;
        auto& m = o.addComponent<MeshRenderer>();
        m.colour.a = alpha;
        return m;
    }
    BoxCollider& box(const char* name, bool trigger = false) {
        auto& b = make(name).addComponent<BoxCollider>();
        b.isTrigger = trigger;
        return b;
    }
    /// Names of the objects drawn, in the first view's order (collider boxes by their colour's object).
    std::vector<std::string> drawn(const SceneDrawList& list) {
        std::vector<std::string> names;
        for (auto i : list.views().front().order) {
            const SceneDrawItem& item = list.items()[i];
            names.push_back(item.mesh ? item.mesh->object().name : "box@" + std::to_string(item.centre.x));
        }
        return names;
    }
};

TEST_F(SceneDrawListTest, OpaqueFirstThenSeeThroughFarthestFirst) {
    SceneObject& eye = make("Eye");
    eye.tag = "MainCamera";
    mesh("GlassNear", {0, 0, 2}, 0.3f);
    mesh("Wall", {0, 0, 5});
    mesh("GlassFar", {0, 0, 20}, 0.3f);
    mesh("GlassMid", {0, 0, 8}, 0.5f);
    mesh("Floor", {0, -1, 3});
    install();
    SceneDrawList list;
    list.build(engine, {}, 1.0f);
    ASSERT_EQ(list.views().size(), 1u);
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"Wall", "Floor", "GlassFar", "GlassMid", "GlassNear"}));
    // From the other side the see-through order turns round; the opaque order stays.
    eye.node().localPosition = {0, 0, 30};
    list.build(engine, {}, 1.0f);
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"Wall", "Floor", "GlassNear", "GlassMid", "GlassFar"}));
}

TEST_F(SceneDrawListTest, OnlyLiveVisibleRenderersAndAskedForColliderStandIns) {
    make("Eye").tag = "MainCamera";
    mesh("Shown", {0, 0, 1});
    mesh("Hidden", {0, 0, 1}).visible = false;
    MeshRenderer& disabled = mesh("Disabled", {0, 0, 1});
    MeshRenderer& away = mesh("Away", {0, 0, 1});
    box("Solid").node().localPosition = {7, 0, 0};
    box("Trigger", true).node().localPosition = {8, 0, 0};
    BoxCollider& off = box("OffCollider");
    off.node().localPosition = {9, 0, 0};
    // An object with its own renderer never also shows its collider.
    MeshRenderer& both = mesh("Both", {0, 0, 1});
    both.object().addComponent<BoxCollider>();
    install();
    disabled.setEnabled(false);
    away.object().setActive(false);
    off.setEnabled(false);

    SceneDrawList list;
    list.build(engine, {}, 1.0f);
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"Shown", "Both"}));
    list.build(engine, {.drawColliders = true}, 1.0f);
    EXPECT_EQ(drawn(list), (std::vector<std::string>{"Shown", "box@7.000000", "Both"}));
}

TEST_F(SceneDrawListTest, ColliderStandInsTakeTheBoxsPlaceAndALayerColour) {
    make("Eye").tag = "MainCamera";
    BoxCollider& wall = box("Wall");
    wall.object().layer = 10;
    wall.node().localPosition = {1, 2, 3};
    wall.node().localScale = {2, 1, 1};
    wall.center = {0.5f, 0, 0};
    wall.size = {4, 3, 0.2f};
    BoxCollider& pane = box("Pane");
    pane.object().tag = "Glass";
    install();
    SceneDrawList list;
    list.build(engine, {.drawColliders = true}, 1.0f);
    ASSERT_EQ(list.items().size(), 2u);
    const SceneDrawItem& w = list.items()[0];
    expectNear(w.meshToWorld * glm::vec4(0, 0, 0, 1), {2, 2, 3}); // the centre, scaled by the node
    expectNear(w.meshToWorld * glm::vec4(0.5f, 0.5f, 0.5f, 1), {6, 3.5f, 3.1f});
    EXPECT_EQ(w.colour.a, 1.0f);
    EXPECT_LT(list.items()[1].colour.a, 1.0f); // glass is see-through
    // Stable: the same object gets the same colour on every run.
    EXPECT_EQ(w.colour, SceneDrawList::colliderColour(wall.object()));
}

TEST_F(SceneDrawListTest, ViewsFollowTheLiveCamerasByDepthElseTheMainCamera) {
    SceneObject& main = make("Main");
    main.tag = "MainCamera";
    install();
    SceneDrawList list;
    list.build(engine, {}, 1.0f);
    ASSERT_EQ(list.views().size(), 1u); // no Camera component: the main camera object, defaults
    EXPECT_EQ(list.views()[0].settings.fieldOfView, CameraSettings{}.fieldOfView);

    auto& player = main.addComponent<Camera>();
    player.fieldOfView = 70;
    SceneObject& catcher = engine.createObject("Catcher");
    catcher.node().localPosition = {0, 5, 0};
    auto& catchCamera = catcher.addComponent<Camera>();
    catchCamera.depth = 2;
    list.build(engine, {}, 1.0f);
    ASSERT_EQ(list.views().size(), 2u);
    EXPECT_EQ(list.views()[0].settings.fieldOfView, 70.0f);
    EXPECT_EQ(list.views()[1].eye, glm::vec3(0, 5, 0)); // the deeper one draws last

    main.setActive(false);
    catcher.setActive(false);
    list.build(engine, {}, 1.0f);
    EXPECT_TRUE(list.views().empty());
}

} // namespace
} // namespace qf::test
