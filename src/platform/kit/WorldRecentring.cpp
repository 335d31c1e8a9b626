/*
 * Moves the whole world back under the player once the horizontal distance passes the limit, then
 * syncs physics and stamps the time.
 */
#include "platform/kit/WorldRecentring.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/FloatText.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace qf {

namespace {

// Only the container's direct children are shifted; deeper nodes follow their parents and would
// otherwise move twice.
void shiftTop(SceneObject& container, glm::vec3 by) {
    for (const auto& top : container.children())
        top->node().setLocalPosition(top->node().localPosition() + by);
}

} // namespace

void WorldRecentring::describe(TypeInfo<WorldRecentring>& t) {
    t.field("recenterDistance", &WorldRecentring::recenterDistance);
    t.field("lastRecenterTime", &WorldRecentring::lastRecenterTime);
    t.handler("Recenter", &WorldRecentring::Recenter);
}

void WorldRecentring::onUpdate() {
    if (recenterDistance <= 0.0f || engine().clock().deltaTime() <= 0.0) return;
    const glm::vec3 at = node().position();
    if (std::hypot(at.x, at.z) > recenterDistance) Recenter();
}

void WorldRecentring::Recenter() {
    // The position is copied before anything moves, since the player shifts too. From (600, 3,
    // -900), about 1082 out, the shift is (-600, 0, 900).
    const glm::vec3 at = node().position();
    const glm::vec3 by{-at.x, 0.0f, -at.z};
    shiftTop(engine().sceneRoot(), by);
    shiftTop(engine().keptRoot(), by);
    engine().service<PhysicsWorld>().syncTransforms(); // queries later this frame see the moved world
    lastRecenterTime = static_cast<float>(engine().clock().time());
    engine().log().debug("world: recentred by " + floatText(by.x) + ", " + floatText(by.z));
}

} // namespace qf
