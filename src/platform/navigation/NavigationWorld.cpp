/*
 * Keeps a Detour crowd in step with the scene's nodes. Building collects the geometry, makes the
 * mesh, sets up a new crowd over it and places the listed agents. Each frame then refreshes
 * changed tiles, places again the agents whose nodes were moved by other code, steps the crowd and
 * copies the results back to the nodes. These steps share slot_ (the agent's index in the crowd,
 * -1 for none) and placedAt_ (where the node was last left). Without a crowd, placing, planning
 * and moving do nothing.
 */
#include "platform/navigation/NavigationWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavTileBuilder.h"
#include "platform/services/DebugDraw.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

// An agent beyond this number gets no slot; it stays listed and moveAgents tries it again on each
// call.
constexpr int maxCrowdAgents = 128;
// Reach of the searches that put an agent on the mesh and take its destination, in metres across.
constexpr float placeReach = 2.0f;
constexpr float destinationReach = 1.0f;
// Below this speed an agent keeps its facing.
constexpr float turnSpeed = 0.05f;
// Colliders whose pose and shape a frame compares, in turn: a moved collider is seen within
// (colliders / this) frames, while switching on and off is seen in the frame.
constexpr std::size_t posesPerFrame = 4;
// A node further than this from where the agent put it was moved by code.
constexpr float movedDistance = 1e-3f;

// Zero or negative sizes and speeds are raised to a floor before Detour sees them. A stopped agent
// stays in the crowd with a top speed of 0, and its move target is not touched here. A radius of
// 0.3 gives a neighbour range of 3.6 m and a path optimisation range of 9 m.
dtCrowdAgentParams crowdParams(const NavAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = std::max(agent.radius, 0.01f);
    p.height = std::max(agent.height, 0.01f);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    p.maxSpeed = agent.isStopped() ? 0.0f : std::max(agent.speed, 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    // Obstacle avoidance is left out: it is most of the crowd's cost, and a house has few agents
    // that meet; separation still keeps them apart (docs/navigation.md).
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Compares just the fields crowdParams takes from the agent; the ranges follow from the radius and
// the rest is constant. Another field fed by the agent has to be added here too, or applyParams
// will not notice its changes.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed;
}

glm::vec3 vec(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

NavigationWorld::NavigationWorld(NavigationSettings settings) : settings_(settings) {}

NavigationWorld::NavigationWorld(Engine& engine) : engine_(&engine) {}

NavigationWorld::~NavigationWorld() {
    // An agent may outlive this object, so its back pointer and slot are cleared before the crowd
    // goes.
    for (NavAgent* agent : agents_) {
        agent->joined_ = nullptr;
        agent->slot_ = -1;
    }
    dtFreeCrowd(crowd_);
}

void NavigationWorld::onBeforeFirstCreate(SceneObject& newRoot) {
    build(newRoot);
}

void NavigationWorld::onFrame(FrameStage stage, double dt) {
    if (stage == FrameStage::Navigate) {
        update(dt);
    } else if (stage == FrameStage::DebugDraw && engine_) {
        if (DebugDraw* draw = engine_->findService<DebugDraw>()) drawPaths(*draw);
    }
}

bool NavigationWorld::build(const SceneObject& root) {
    // Slots are indices into the crowd freed next, so they are forgotten first; otherwise place
    // would remove a stranger's slot from the new crowd. The crowd goes before the mesh is built
    // again because it refers to the old one.
    for (NavAgent* agent : agents_) agent->slot_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    geometry_.collect(root);
    const bool built = mesh_.build(geometry_, settings_);
    resetCrowd();
    // hasPath_ and destination_ survive the rebuild, so place plans the way to the same
    // destination again.
    for (NavAgent* agent : agents_) place(*agent, agent->node().position());
    return built;
}

void NavigationWorld::resetCrowd() {
    if (mesh_.empty()) return;
    crowd_ = dtAllocCrowd();
    // The default agent radius of 0.3 gives the floor of 1.0 here, while a radius of 0.8 gives
    // 1.6.
    const float maxRadius = std::max(1.0f, settings_.agentRadius * 2.0f);
    if (!crowd_ || !crowd_->init(maxCrowdAgents, maxRadius, mesh_.detourMesh())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Filter 0 is the one crowdParams selects with queryFilterType. A polygon without NavFlagWalk
    // is closed to the crowd.
    crowd_->getEditableFilter(0)->setIncludeFlags(NavFlagWalk);
}

int NavigationWorld::refreshGeometry(std::size_t posesToCompare) {
    // Cleared first, so that each early return also leaves a count of 0 for lastRebuiltTiles.
    lastRebuilt_ = 0;
    if (mesh_.empty() && geometry_.sources().empty()) return 0;
    const std::vector<NavBounds>& changed = geometry_.refresh(posesToCompare);
    if (changed.empty()) return 0;
    lastRebuilt_ = mesh_.rebuild(geometry_, changed);
    return lastRebuilt_;
}

void NavigationWorld::update(double dt) {
    refreshGeometry(posesPerFrame);
    moveAgents(dt);
}

void NavigationWorld::moveAgents(double dt) {
    if (!crowd_ || agents_.empty()) return;
    for (NavAgent* agent : agents_) {
        if (agent->slot_ < 0) {
            place(*agent, agent->node().position());
        } else if (glm::distance(agent->node().position(), agent->placedAt_) > movedDistance) {
            // A failed mesh search leaves the old slot in place, so it is given up here. Otherwise
            // the crowd would go on from the old spot and follow would pull the node back there.
            if (!place(*agent, agent->node().position())) unplace(*agent); // moved off the mesh
        }
        if (agent->slot_ >= 0) applyParams(*agent);
    }
    // With a dt of 0 the crowd is not stepped, though nodes moved by code and changed parameters
    // have been taken in above.
    if (dt > 0.0) crowd_->update(static_cast<float>(dt), nullptr);
    for (NavAgent* agent : agents_)
        if (agent->slot_ >= 0) follow(*agent);
}

// Joining again does not list the agent twice, but does place it again. An agent that finds no
// mesh nearby stays listed for moveAgents to retry.
void NavigationWorld::join(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    agent.joined_ = this;
    place(agent, agent.node().position());
}

void NavigationWorld::leave(NavAgent& agent) {
    unplace(agent);
    std::erase(agents_, &agent);
    agent.joined_ = nullptr;
}

bool NavigationWorld::place(NavAgent& agent, const glm::vec3& near) {
    if (!crowd_) return false;
    // Looked up before the old slot is released, so an agent with no mesh in reach keeps its place
    // in the crowd unless the caller removes it.
    const auto point = mesh_.nearestPoint(near, placeReach);
    if (!point) return false;
    unplace(agent);
    const dtCrowdAgentParams params = crowdParams(agent);
    const int slot = crowd_->addAgent(&point->x, &params);
    if (slot < 0) return false;
    agent.slot_ = slot;
    agent.node().setPosition(*point);
    // Read back from the node, because later comparisons are made with what the node reports,
    // which may differ from the point by rounding.
    agent.placedAt_ = agent.node().position();
    // A newly added crowd agent has no target, so a path under way is planned again from here, and
    // dropped when the destination cannot be reached.
    if (agent.hasPath_ && !plan(agent, agent.destination_)) agent.hasPath_ = false;
    return true;
}

void NavigationWorld::unplace(NavAgent& agent) {
    if (agent.slot_ >= 0 && crowd_) crowd_->removeAgent(agent.slot_);
    agent.slot_ = -1;
}

// Proves that a complete route exists before asking the crowd, which would also accept a target it
// can only approach. On failure neither the agent's fields nor its present crowd target change.
bool NavigationWorld::plan(NavAgent& agent, const glm::vec3& target) {
    if (agent.slot_ < 0 || !crowd_) return false;
    const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.slot_);
    const dtNavMeshQuery* query = mesh_.detourQuery();
    const glm::vec3 extents = mesh_.searchExtents(destinationReach);
    dtPolyRef endRef = 0;
    glm::vec3 end(0.0f);
    // `end` becomes the point on the mesh nearest the target; endRef stays 0 when no polygon lies
    // within the extents.
    query->findNearestPoly(&target.x, &extents.x, &mesh_.detourFilter(), &endRef, &end.x);
    if (!endRef) return false;
    const dtPolyRef startRef = crowdAgent->corridor.getFirstPoly();
    constexpr int maxPolys = 512;
    dtPolyRef polys[maxPolys];
    int count = 0;
    const dtStatus status = query->findPath(startRef, endRef, crowdAgent->npos, &end.x, &mesh_.detourFilter(),
                                            polys, &count, maxPolys);
    // Detour counts a route that stops short as a success with DT_PARTIAL_RESULT, hence the extra
    // tests. A route of more than 512 polygons is cut to the buffer, does not end at endRef and is
    // refused as well.
    if (dtStatusFailed(status) || (status & DT_PARTIAL_RESULT) || count == 0 || polys[count - 1] != endRef)
        return false;
    if (!crowd_->requestMoveTarget(agent.slot_, endRef, &end.x)) return false;
    agent.destination_ = end;
    agent.hasDestination_ = true;
    agent.hasPath_ = true;
    return true;
}

void NavigationWorld::applyParams(NavAgent& agent) {
    const dtCrowdAgentParams wanted = crowdParams(agent);
    if (!sameParams(wanted, crowd_->getAgent(agent.slot_)->params))
        crowd_->updateAgentParameters(agent.slot_, &wanted);
}

void NavigationWorld::follow(NavAgent& agent) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent.slot_);
    const glm::vec3 position = vec(a->npos);
    const glm::vec3 velocity = vec(a->vel);
    // An agent standing still leaves its node alone, so nothing that watches nodes looks at it.
    if (position != agent.placedAt_) agent.node().setPosition(position);
    const float across = std::hypot(velocity.x, velocity.z);
    // The angle turns +Z towards the velocity: moving along +X gives atan2(1, 0), a quarter turn
    // about the Y axis. Below turnSpeed the direction is mostly noise and would make the node
    // jitter.
    if (across > turnSpeed)
        agent.node().setRotation(
            glm::angleAxis(std::atan2(velocity.x, velocity.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Taken after the node is written, so moveAgents does not mistake this move for one made by
    // other code.
    agent.placedAt_ = agent.node().position();
    if (!agent.hasPath_) return;
    if (a->targetState == DT_CROWDAGENT_TARGET_FAILED ||
        (a->targetState == DT_CROWDAGENT_TARGET_VALID && a->partial)) {
        // The mesh changed under the path and the destination is cut off now.
        agent.hasPath_ = false;
        crowd_->resetMoveTarget(agent.slot_);
        return;
    }
    // A new request passes through waiting states first. Arrival is judged only once the crowd's
    // corridor leads to the new destination.
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    // The floor of 0.1 lets a stoppingDistance of 0 be met, since the crowd need not land exactly
    // on the point.
    const float arrive = std::max(agent.stoppingDistance, 0.1f);
    if (agent.remainingDistance() <= arrive) {
        agent.hasPath_ = false;
        crowd_->resetMoveTarget(agent.slot_);
    }
}

void NavigationWorld::drawPaths(DebugDraw& draw) const {
    if (!draw.enabled()) return;
    std::vector<glm::vec3> corners;
    for (const NavAgent* agent : agents_) {
        agent->pathCorners(corners);
        // Starting at 1 means a path with a single corner draws no line, just the sphere at its
        // end.
        for (std::size_t i = 1; i < corners.size(); ++i)
            draw.line(corners[i - 1], corners[i], Colour{1.0f, 0.85f, 0.1f, 1.0f});
        if (!corners.empty()) draw.sphere(corners.back(), 0.15f, Colour{1.0f, 0.85f, 0.1f, 1.0f});
    }
}

} // namespace qf
