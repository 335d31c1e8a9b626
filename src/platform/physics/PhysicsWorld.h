#pragma once
// PhysicsWorld: the engine's physics service (being built on Bullet).

namespace qf {

class Engine;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
    /// One fixed step of `seconds` of game time, then its trigger and collision calls.
    void step(double seconds) { (void)seconds; }

private:
    [[maybe_unused]] Engine& engine_;
};

} // namespace qf
