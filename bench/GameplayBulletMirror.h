#pragma once
// BulletMirror: a plain Bullet world holding a copy of what a loaded scene has in its physics
// world (its live box, sphere and capsule colliders, static, trigger or parts of bodies), built the
// way the engine builds them (sleeping statics, triggers that never pair, bodies as compound
// shapes, pairs filtered by the project's collision matrix and never static with static), with none of the
// engine's bookkeeping around the step. It gives the benchmarks a bare Bullet step of the same world to set
// the engine's own step beside.
//
//   bench::BulletMirror mirror(engine, *player);
//   mirror.step({0.0f, mirror.playerVelocity().y, 3.0f}, 0.02);

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace qf {
class Engine;
class SceneObject;
} // namespace qf

namespace qf::bench {

class BulletMirror {
public:
    /// Copies the engine's live colliders and bodies; `player` is the body whose velocity step sets.
    BulletMirror(Engine& engine, const SceneObject& player);
    ~BulletMirror();
    BulletMirror(const BulletMirror&) = delete;
    BulletMirror& operator=(const BulletMirror&) = delete;

    /// Gives the player's body this velocity and steps the world once.
    void step(glm::vec3 playerVelocity, double seconds);
    glm::vec3 playerVelocity() const;
    std::size_t objectCount() const;
    /// Why the copy is not the same world (a collider kind it cannot copy), or empty.
    const std::string& error() const { return error_; }

private:
    struct World;
    std::unique_ptr<World> world_;
    std::string error_;
};

} // namespace qf::bench
