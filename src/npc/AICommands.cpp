// Orders from outside the NPC agent: the player's use action on a friendly NPC (follow, stay, and
// a joke for the persistent), moves sent by trigger volumes, the registry and the spawner, a change
// of faction from a scene event; and the debug drawing of his senses.
#include "npc/AI.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/DebugDraw.h"
#include "platform/services/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace qf {

namespace {

constexpr float commandPause = 0.5f; ///< s after a follow toggle in which uses do not toggle again
constexpr float jokeSeriesGap = 0.5f;
constexpr float commandTurnSpeed = 10.0f;
constexpr float commandTurnTime = 2.0f;
constexpr float gizmoRadius = 0.2f;
constexpr int rangeSegments = 32;

constexpr Colour red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Colour blue{0.0f, 0.4f, 1.0f, 1.0f};
constexpr Colour yellow{1.0f, 0.9f, 0.0f, 1.0f};
constexpr Colour rangeColour{1.0f, 0.55f, 0.1f, 1.0f};
constexpr Colour pathColour{0.2f, 0.9f, 1.0f, 1.0f};

} // namespace

bool AI::jokeIsPlaying() const {
    if (jokeFx.empty()) return false;
    return now() <= jokePlaying + static_cast<float>(engine().service<AudioSystem>().clip(jokeFx).length);
}

void AI::playEither(const AudioClipRef& first, const AudioClipRef& second) {
    if (first.empty() && second.empty()) return;
    // An unset clip of the pair is picked as often as the set one: nothing plays then.
    playVoice(engine().random().value() > 0.5f ? first : second);
}

void AI::CommandNPC() {
    const float t = now();
    const bool commandable = factionNum == 1 && followOnUse;
    if (commandable && t - commandedTime > commandPause) {
        cancelRotate = false;
        orderedMove = false;
        commandedTime = t;
        if (attackFinished && !turning) {
            if (const Node* player = playerTransform.get()) {
                stopRoutines("RotateTowards");
                start("RotateTowards",
                      RotateTowards(player->position(), commandTurnSpeed, commandTurnTime, false));
            }
        }
        const bool joking = jokeIsPlaying();
        if (!followPlayer) {
            if (!joking) playEither(followFx1, followFx2);
            followPlayer = true;
        } else {
            if (!joking) playEither(stayFx1, stayFx2);
            startPosition = node().position();
            followPlayer = false;
        }
    }
    if (commandable && !jokeFx.empty()) countJoke(t);
}

void AI::countJoke(float t) {
    if (jokeCount == 0) talkedTime = t;
    if (t >= talkedTime + jokeSeriesGap) {
        jokeCount = 0; // the series broke off
        return;
    }
    talkedTime = t;
    jokeCount += 1;
    if (jokeCount <= jokeActivate) return;
    if (jokeFx2.empty())
        playVoice(jokeFx);
    else
        playVoice(engine().random().value() > 0.5f ? jokeFx : jokeFx2);
    jokePlaying = t;
    jokeCount = 0;
}

void AI::GoToPosition(glm::vec3 position, bool runToPos) {
    cancelRotate = true;
    orderedMove = runToPos;
    startPosition = position;
}

void AI::ChangeFaction(int factionChange) {
    factionNum = factionChange;
    target = nullptr;
}

void AI::onLateUpdate() {
    DebugDraw* draw = debugDraw_;
    if (!draw || !draw->enabled()) return;
    drawSenses(*draw);
    if (drawDebugGizmos) drawGizmos(*draw);
}

void AI::drawSenses(DebugDraw& draw) {
    // How far he senses now, his path, and whom he is after: what a level author tunes against.
    const glm::vec3 eye = eyePoint();
    const float range = attackRangeAmt;
    for (int i = 0; i < rangeSegments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / rangeSegments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / rangeSegments;
        draw.line(eye + range * glm::vec3(std::sin(a0), 0.0f, std::cos(a0)),
                  eye + range * glm::vec3(std::sin(a1), 0.0f, std::cos(a1)), rangeColour);
    }
    if (const NavAgent* navAgent = agent.get(); navAgent && navAgent->hasPath()) {
        navAgent->pathCorners(debugPath_);
        for (std::size_t i = 1; i < debugPath_.size(); ++i)
            draw.line(debugPath_[i - 1], debugPath_[i], pathColour);
    }
    if (const Node* aimed = target.get())
        draw.line(eye, aimed->position() + upVec * targetEyeHeight, targetVisible ? red : yellow);
}

void AI::drawGizmos(DebugDraw& draw) {
    const glm::vec3 position = node().position();
    const glm::vec3 eye = eyePoint();
    draw.sphere(position, gizmoRadius, yellow);
    draw.sphere(position + glm::vec3(0.0f, eyeHeight, 0.0f), gizmoRadius, red);
    const bool lineBlocked = engine().service<PhysicsWorld>().lineTest(eye, lastVisibleTargetPosition);
    draw.line(eye, lastVisibleTargetPosition, lineBlocked ? red : green);
    draw.sphere(lastVisibleTargetPosition, gizmoRadius, lineBlocked ? red : green);
    if (const Node* aimed = target.get()) draw.line(eye, aimed->position() + upVec * targetEyeHeight, yellow);
    const glm::vec3 forward = node().forward();
    draw.sphere(position + forward * 0.6f + upVec * eyeHeight, gizmoRadius, green);
    agent = object().component<NavAgent>();
    const float radius = agent ? agent->radius : 0.0f;
    const glm::vec3 left = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f)) * forward;
    draw.sphere(eye + left * radius, gizmoRadius, blue);
    draw.sphere(eye - left * radius, gizmoRadius, blue);
}

} // namespace qf
