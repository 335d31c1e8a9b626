/*
 * Ties a scene object to one agent of the navigation world's crowd. Enabling asks the world to
 * take the agent in; disabling or destroying it leaves the world it joined. Placing, planning and
 * parameter changes are handed to that world, while the velocity and path queries read the crowd
 * agent in slot_ directly. They test isOnNavMesh() first, because slot_ is a valid crowd index
 * only then.
 */
#include "platform/navigation/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/TypeInfo.h"
#include "platform/navigation/NavigationWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

namespace qf {

void NavAgent::describe(TypeInfo<NavAgent>& t) {
    t.field("speed", &NavAgent::speed);
    t.field("acceleration", &NavAgent::acceleration);
    t.field("radius", &NavAgent::radius);
    t.field("height", &NavAgent::height);
    t.field("stoppingDistance", &NavAgent::stoppingDistance);
    t.handler("isOnNavMesh", &NavAgent::isOnNavMesh);
    t.handler("setDestination", &NavAgent::setDestination);
    t.handler("destination", &NavAgent::destination);
    t.handler("stop", &NavAgent::stop);
    t.handler("resume", &NavAgent::resume);
    t.handler("isStopped", &NavAgent::isStopped);
    t.handler("hasPath", &NavAgent::hasPath);
    t.handler("remainingDistance", &NavAgent::remainingDistance);
    t.handler("velocity", &NavAgent::velocity);
    t.handler("warp", &NavAgent::warp);
}

NavAgent::~NavAgent() {
    // Goes by joined_ rather than world(), so it leaves the world it actually joined and needs no
    // service lookup while being destroyed.
    if (joined_) joined_->leave(*this);
}

NavigationWorld* NavAgent::world() const {
    return engine().findService<NavigationWorld>();
}

void NavAgent::onEnable() {
    if (NavigationWorld* w = world()) w->join(*this);
}

void NavAgent::onDisable() {
    if (joined_) joined_->leave(*this);
}

bool NavAgent::isOnNavMesh() const {
    return joined_ && slot_ >= 0;
}

bool NavAgent::setDestination(const glm::vec3& p) {
    return isOnNavMesh() && joined_->plan(*this, p);
}

glm::vec3 NavAgent::destination() const {
    return hasDestination_ ? destination_ : node().position();
}

void NavAgent::stop() {
    // Set before the mesh test, so a stop asked for off the mesh is remembered.
    stopped_ = true;
    if (!isOnNavMesh()) return;
    dtCrowdAgent* a = joined_->crowd_->getEditableAgent(slot_);
    // The crowd limits how fast vel may change by the agent's acceleration, so a leftover velocity
    // would let it glide on; clearing all three halts it at once.
    for (float* v : {a->vel, a->nvel, a->dvel}) v[0] = v[1] = v[2] = 0.0f;
    joined_->applyParams(*this);
}

void NavAgent::resume() {
    stopped_ = false;
    if (isOnNavMesh()) joined_->applyParams(*this);
}

glm::vec3 NavAgent::velocity() const {
    if (!isOnNavMesh()) return glm::vec3(0.0f);
    const float* v = joined_->crowd_->getAgent(slot_)->vel;
    return {v[0], v[1], v[2]};
}

bool NavAgent::warp(const glm::vec3& p) {
    // Needs no slot, only a joined world: this is how an agent that is off the mesh can be put on
    // it.
    return joined_ && joined_->place(*this, p);
}

void NavAgent::pathCorners(std::vector<glm::vec3>& out) const {
    out.clear();
    if (!hasPath_ || !isOnNavMesh()) return;
    const dtCrowdAgent* a = joined_->crowd_->getAgent(slot_);
    const glm::vec3 from(a->npos[0], a->npos[1], a->npos[2]);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) {
        // The crowd plans it on its next update; until then the world's own path stands in.
        if (auto path = joined_->mesh_.findPath(from, destination_)) out = std::move(*path);
        return;
    }
    constexpr int maxCorners = 256;
    float corners[maxCorners * 3];
    // Stays 0 if the query fails, which leaves the list empty.
    int count = 0;
    const dtPathCorridor& corridor = a->corridor;
    joined_->mesh_.detourQuery()->findStraightPath(a->npos, corridor.getTarget(), corridor.getPath(),
                                                   corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                                   maxCorners);
    for (int i = 0; i < count; ++i) out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
}

float NavAgent::remainingDistance() const {
    // The first corner is the agent's own position, so the leg it is on counts too. Corners
    // (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7; fewer than two give 0.
    pathCorners(corners_);
    float length = 0.0f;
    for (std::size_t i = 1; i < corners_.size(); ++i) length += glm::distance(corners_[i - 1], corners_[i]);
    return length;
}

} // namespace qf
