/*
 * Slides its object along the line between two points in equal fractions and turns it toward the
 * target after each move. Enabling the component starts the routine, which fixes the step from the
 * distance at that moment but reads both points again on each pass, so points that move are
 * followed.
 */
#include "tasks/GameoverCameraAnim.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/FloatText.h"
#include "platform/math/Math.h"

#include <glm/geometric.hpp>

namespace qf {

void GameoverCameraAnim::describe(TypeInfo<GameoverCameraAnim>& t) {
    t.field("startPoint", &GameoverCameraAnim::startPoint);
    t.field("endPoint", &GameoverCameraAnim::endPoint);
    t.field("Speed", &GameoverCameraAnim::Speed);
    t.field("lookAtObject", &GameoverCameraAnim::lookAtObject);
}

void GameoverCameraAnim::onEnable() {
    startRoutine("MoveCamera", MoveCamera());
}

Routine GameoverCameraAnim::MoveCamera() {
    SceneObject* start = startPoint.get();
    SceneObject* end = endPoint.get();
    if (!start || !end) co_return;
    Log& log = engine().log();
    float distance = glm::distance(end->node().position(), start->node().position());
    log.debug("distance  :  " + floatText(distance));
    // The step is a fraction of the way, not a length: at Speed 1, a distance of 5 gives 0.125 and
    // eight moves, a distance of 10 gives 0.25 and four.
    float step = distance / 40.0f;
    log.debug("updatedDistance:  " + floatText(step));
    step *= Speed;
    log.debug("Final Speed:  " + floatText(step));
    float t = 0.0f;
    while (t < 1.0f) {
        t += step;
        // Either point may be gone by the next frame (a reload); stop quietly then.
        start = startPoint.get();
        end = endPoint.get();
        if (!start || !end) co_return;
        node().setPosition(lerp(start->node().position(), end->node().position(), t));
        // Comes after the move, since the direction to the target depends on the new position.
        if (Node* target = lookAtObject.get()) node().lookAt(target->position());
        co_await waitSeconds(engine().clock().deltaTime());
    }
}

} // namespace qf
