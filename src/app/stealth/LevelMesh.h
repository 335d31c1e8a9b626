#pragma once
// The navigation mesh of a level as its first frame sees it, for the stealth rules: built from the
// scene's colliders like the game's own (docs/navigation.md), with the surroundings each task
// manager switches on at level start (`enviroment`) taken as switched on already, since the
// player's start points stand there.

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMesh.h"

#include <memory>

namespace qf {

class SceneObject;
struct NavigationSettings;

struct LevelMesh {
    NavGeometry geometry;
    NavMesh mesh;
};

std::unique_ptr<LevelMesh> buildLevelMesh(const SceneObject& root, const NavigationSettings& settings);

} // namespace qf
