// Layers, the project's collision matrix, and ignored pairs.
#include "PhysicsTestWorld.h"

#include "platform/scene/SceneManager.h"

namespace qf::test {
namespace {

// Runs the physics tests on a project with named layers. The matrix lists pairs that ignore each
// other, and naming a pair from one side is enough: A lists B, yet a B crate also falls through an
// A floor.
class PhysicsLayerTest : public PhysicsTest {
protected:
    // A ignores B, and Loner interacts with nothing, itself included.
    void SetUp() override {
        useProject(R"({"0": "Default", "8": "A", "9": "B", "10": "Loner"})",
                   R"({"A": ["B"], "Loner": ["*"]})");
    }

    /// Drops a crate on `crateLayer` onto a floor on `floorLayer`; true when it lands.
    bool lands(int crateLayer, int floorLayer, float x) {
        // Earlier pairs stay in the world, so x has to differ from call to call; steps of 10 keep
        // the 4-wide floors apart.
        SceneObject& ground = boxObject("Ground", {x, -0.5f, 0}, {4, 1, 4});
        ground.setLayer(floorLayer);
        SceneObject& crate = boxObject("Crate", {x, 1, 0});
        crate.setLayer(crateLayer);
        body(crate);
        steps(60);
        // A landed crate rests with its centre at 0.5, while one that fell through is far below,
        // so 0.4 tells them apart.
        return crate.node().position().y > 0.4f;
    }
};

TEST_F(PhysicsLayerTest, MatrixDecidesWhatCollides) {
    struct Case {
        int crate;
        int ground;
        bool lands;
    };
    const Case cases[] = {{0, 0, true}, {8, 9, false},  {9, 8, false},   {8, 8, true},
                          {9, 0, true}, {10, 0, false}, {10, 10, false}, {0, 10, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        // Asks the matrix directly as well as by dropping, so a failure shows whether the lookup
        // or the simulation is wrong.
        EXPECT_EQ(physics().layersInteract(c.crate, c.ground), c.lands) << c.crate << " on " << c.ground;
        EXPECT_EQ(lands(c.crate, c.ground, x), c.lands) << c.crate << " on " << c.ground;
        x += 10.0f;
    }
    EXPECT_EQ(physics().interactionMask(10), 0u);
    // Layer 8 keeps the full mask except bit 9, which A ignores, and bit 10, because Loner's "*"
    // counts from the other side too.
    EXPECT_EQ(physics().interactionMask(8), ~LayerMask::of(9) & ~LayerMask::of(10));
}

TEST_F(PhysicsLayerTest, EachPartOfABodyIsFilteredByItsOwnLayer) {
    boxObject("Ground", {0, -0.5f, 0}, {10, 1, 10}).setLayer(9);
    SceneObject& rig = object("Rig", {0, 2, 0});
    // With turning about x and z frozen the rig stays upright, so its parts keep their vertical
    // offsets of 1 and -1.
    body(rig).freezeRotationX = true;
    rig.component<Rigidbody>()->freezeRotationZ = true;
    SceneObject& low = object("Low", {0, -1, 0}, &rig); // on A, which ignores B: passes through
    low.setLayer(8);
    box(low, glm::vec3(0.5f));
    SceneObject& high = object("High", {0, 1, 0}, &rig); // on Default: lands
    box(high, glm::vec3(0.5f));
    steps(100);
    // The upper box is 0.5 high and rests with its centre at 0.25. The rig is 1 below that, at
    // -0.75, and the lower box has passed through the ground.
    EXPECT_NEAR(high.node().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(rig.node().position().y, -0.75f, 0.02f);
}

TEST_F(PhysicsLayerTest, LayerChangeAppliesFromTheNextStep) {
    floor();
    SceneObject& crate = boxObject("Crate", {0, 0.5f, 0});
    body(crate);
    steps(20);
    ASSERT_NEAR(crate.node().position().y, 0.5f, 0.02f);
    crate.setLayer(10);
    steps(30);
    EXPECT_LT(crate.node().position().y, -1.0f) << "on a layer that interacts with nothing, it falls through";
}

TEST_F(PhysicsLayerTest, TriggerOnLayerThatInteractsWithNothingReportsNothing) {
    SceneObject& zone = boxObject("Zone", {}, glm::vec3(4), true);
    zone.setLayer(10);
    listen(zone);
    SceneObject& visitor = boxObject("Visitor", {});
    body(visitor, false);
    steps(3);
    EXPECT_TRUE(takeCalls().empty());
    // The visitor has been inside the whole time; the layer change alone makes the next step
    // report an enter.
    zone.setLayer(0);
    steps(1);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"Zone.enter:Visitor"});
}

// A layer's mask is one bit: layer 3 is 1 << 3 = 8, and layers 0 and 9 make 1 + 512 = 0x201. Layer
// 32 does not fit into 32 bits and gives 0.
TEST_F(PhysicsLayerTest, LayerMasksByNumberAndName) {
    EXPECT_EQ(LayerMask::of(3), 8u);
    EXPECT_EQ(LayerMask::of(32), 0u);
    EXPECT_EQ(LayerMask::of({0, 9}), 0x201u);
    EXPECT_EQ(LayerMask::named(engine.service<SceneManager>().project(), {"A", "Loner"}),
              LayerMask::of({8, 10}));
    // One unknown name makes the whole result false, even though "A" exists.
    EXPECT_FALSE(LayerMask::named(engine.service<SceneManager>().project(), {"A", "Nope"}));
}

TEST_F(PhysicsLayerTest, IgnoredPairPassesThroughAndEnds) {
    SceneObject& ground = floor();
    auto& groundBox = *ground.component<BoxCollider>();
    SceneObject& first = boxObject("First", {0, 2, 0});
    SceneObject& second = boxObject("Second", {3, 0.5f, 0});
    body(first);
    body(second);
    listen(second);
    physics().ignoreCollision(*first.component<BoxCollider>(), groundBox);
    EXPECT_TRUE(physics().isIgnoringCollision(groundBox, *first.component<BoxCollider>())) << "both ways";
    steps(60);
    EXPECT_LT(first.node().position().y, -1.0f) << "ignored from the start";
    ASSERT_NEAR(second.node().position().y, 0.5f, 0.02f);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"Second.begin:Floor"});

    // The pair is already touching, so its end is reported by the next step, after which nothing
    // holds the crate up.
    physics().ignoreCollision(*second.component<BoxCollider>(), groundBox);
    steps(1);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"Second.end:Floor"}) << "a resting pair ends";
    steps(30);
    EXPECT_LT(second.node().position().y, 0.0f) << "and falls through";

    // Passing false lifts the ignore again, whichever order the pair is asked in.
    physics().ignoreCollision(*second.component<BoxCollider>(), groundBox, false);
    EXPECT_FALSE(physics().isIgnoringCollision(groundBox, *second.component<BoxCollider>()));
}

} // namespace
} // namespace qf::test
