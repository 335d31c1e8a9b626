// The node change log: every way a node's pose or parent changes notes it, once until drained,
// and a deleted node leaves the log.
#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace qf {
namespace {

// Puts one node through a table of pose and parent changes, and deletes others, comparing what the
// engine's change log hands back. The helper moves the log's notes into a fresh vector, so a
// result shows what was noted since the previous drain. That makes order matter: the log is
// drained once before the table runs, to drop whatever creating the objects noted, and again after
// each entry.
std::vector<Node*> drained(Engine& engine) {
    std::vector<Node*> out;
    engine.nodeChanges().drain(out);
    return out;
}

TEST(NodeChangeLogTest, EveryChangeOfPoseOrParentNotesTheNodeOnce) {
    GameEngine engine({.echoLog = false});
    SceneObject& holder = engine.createObject("Holder");
    SceneObject& item = engine.createObject("Item");
    // The entries run in order on the same node: the last one relies on the one before it having
    // put the item under the holder.
    const std::vector<std::pair<const char*, std::function<void(Node&)>>> changes{
        {"setLocalPosition",
         [](Node& n) {
             n.setLocalPosition({1, 2, 3});
         }},
        {"setLocalRotation", [](Node& n) { n.setLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); }},
        {"setLocalScale",
         [](Node& n) {
             n.setLocalScale({2, 2, 2});
         }},
        {"setPosition",
         [](Node& n) {
             n.setPosition({4, 0, 0});
         }},
        {"setRotation", [](Node& n) { n.setRotation(glm::angleAxis(1.0f, glm::vec3(1, 0, 0))); }},
        {"setLocalEulerAngles",
         [](Node& n) {
             n.setLocalEulerAngles({0, 90, 0});
         }},
        {"rotate",
         [](Node& n) {
             n.rotate({0, 10, 0});
         }},
        {"translate",
         [](Node& n) {
             n.translate({0, 1, 0});
         }},
        {"lookAt", [](Node& n) { n.lookAt(n.position() + glm::vec3(1, 0, 0)); }},
        {"setParent, world kept", [&](Node& n) { n.setParent(&holder.node()); }},
        {"setParent, back to the top", [](Node& n) { n.setParent(nullptr, false); }},
    };
    drained(engine);
    for (const auto& [name, change] : changes) {
        change(item.node());
        change(item.node()); // a second change before the drain is not noted again
        EXPECT_EQ(drained(engine), std::vector<Node*>{&item.node()}) << name;
    }
    EXPECT_TRUE(drained(engine).empty()) << "reading changes nothing";
}

TEST(NodeChangeLogTest, ADeletedNodeLeavesTheLog) {
    GameEngine engine({.echoLog = false});
    std::unique_ptr<SceneObject> detached = engine.makeContainer("detached");
    // A hangs under the detached container and A2 under A, so destroying the container takes both
    // nodes away while their changes are still waiting in the log.
    SceneObject& a = engine.createObject("A", detached.get());
    engine.createObject("A2", &a).node().setLocalPosition({0, 1, 0});
    SceneObject& b = engine.createObject("B");
    SceneObject& c = engine.createObject("C");
    for (SceneObject* o : {&b, &a, &c}) o->node().setLocalPosition({1, 0, 0});
    detached.reset(); // deletes A and its child at once
    std::vector<Node*> left = drained(engine);
    // The order of the notes is not under test, so both lists are sorted by address before they
    // are compared.
    std::sort(left.begin(), left.end());
    std::vector<Node*> expected{&b.node(), &c.node()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

} // namespace
} // namespace qf
