#pragma once
// The one place that puts an engine together: the services in their frame stages, every
// component type and the game's scene rules. Every verb, test fixture and benchmark calls it right
// after making its engine.
//
//   Engine engine({.assetsDir = "assets"});
//   installGame(engine);
//   GameEngine same({.assetsDir = "assets"}); // the two lines in one

#include "platform/core/Engine.h"

#include <utility>

namespace qf {

void installGame(Engine& engine);

/// An engine with the game installed.
class GameEngine : public Engine {
public:
    explicit GameEngine(EngineConfig config = {}) : Engine(std::move(config)) { installGame(*this); }
};

} // namespace qf
