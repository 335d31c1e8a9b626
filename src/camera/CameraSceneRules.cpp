/*
 * Checks the player rigs of a scene and reports what CameraControl would miss, as scene errors
 * that point at the camera. One rule gathers the absent pieces of a rig into a single error; the
 * other compares the camera's clipMask with the layer of the player object. Both take a scene
 * root, walk the CameraControl components below it and append to the error list they are given,
 * without changing the scene. They take effect only after registerCameraSceneRules has handed them
 * to the scene manager.
 */
#include "camera/CameraSceneRules.h"

#include "camera/CameraControl.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AimAndBob.h"
#include "platform/kit/CameraAnimationCarrier.h"
#include "platform/kit/PlayerBodyController.h"
#include "platform/kit/PlayerInputController.h"
#include "platform/kit/PlayerLookController.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/kit/PlayerWeapons.h"
#include "platform/kit/WeaponSway.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/SceneFilePointer.h"
#include "platform/scene/SceneManager.h"

#include <string>
#include <vector>

namespace qf {

namespace {

// T is named by the caller, since no argument carries it; `what` is the same name as text for the
// message.
template <class T>
void need(const SceneObject& on, const char* what, std::vector<std::string>& missing) {
    if (!on.component<T>()) missing.push_back(std::string(what) + " on \"" + on.path() + "\"");
}

/// The weapon holder the set-up will use: the vitals' weaponObj, else the camera's own.
const SceneObject* weaponHolder(const CameraControl& camera, const SceneObject* player) {
    const PlayerVitals* vitals = player ? player->component<PlayerVitals>() : nullptr;
    if (vitals && vitals->weaponObj) return vitals->weaponObj.get();
    return camera.weaponObj.get();
}

// Collects the gaps instead of stopping at the first, so one run lists them together. When the
// object that should carry the components is itself absent, only that is reported, as there is
// nothing to search.
std::vector<std::string> missingPieces(const CameraControl& camera) {
    std::vector<std::string> missing;
    const SceneObject* player = camera.playerObj.get();
    if (!player) {
        missing.push_back("a player object in playerObj");
    } else {
        need<PlayerVitals>(*player, "PlayerVitals", missing);
        need<PlayerBodyController>(*player, "PlayerBodyController", missing);
        need<AimAndBob>(*player, "AimAndBob", missing);
        need<PlayerInputController>(*player, "PlayerInputController", missing);
    }
    if (const SceneObject* holder = weaponHolder(camera, player)) {
        need<WeaponSway>(*holder, "WeaponSway", missing);
        need<PlayerWeapons>(*holder, "PlayerWeapons", missing);
    } else {
        missing.push_back("a weapon holder (weaponObj of the player's PlayerVitals)");
    }
    const Node* parent = camera.node().parent();
    if (!parent) {
        missing.push_back("a parent object (the look pivot)");
    } else {
        need<PlayerLookController>(parent->object(), "PlayerLookController", missing);
        need<CameraAnimationCarrier>(parent->object(), "CameraAnimationCarrier", missing);
    }
    return missing;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& p : parts) text += (text.empty() ? "" : ", ") + p;
    return text;
}

void checkCameraRig(const SceneObject& root, std::vector<SceneError>& errors) {
    for (const CameraControl* camera : root.componentsInChildren<CameraControl>(true)) {
        const std::vector<std::string> missing = missingPieces(*camera);
        if (missing.empty()) continue;
        errors.push_back({"", sceneFilePointer(*camera),
                          "CameraControl on \"" + camera->object().path() + "\": the player rig lacks " +
                              joined(missing)});
    }
}

// A camera without a player object is skipped, since checkCameraRig already reports that. The
// default clipMask of -1 becomes 0xFFFFFFFF, which has the bit of each layer set, so it fails here
// until the player's layer is taken out.
void checkLineOfSightMask(const SceneObject& root, std::vector<SceneError>& errors) {
    for (const CameraControl* camera : root.componentsInChildren<CameraControl>(true)) {
        const SceneObject* player = camera->playerObj.get();
        if (!camera->allowThirdPerson || !player) continue;
        const auto mask = static_cast<std::uint32_t>(camera->clipMask);
        if (!LayerMask::contains(mask, player->layer())) continue;
        errors.push_back({"", sceneFilePointer(*camera, "clipMask"),
                          "CameraControl on \"" + camera->object().path() + "\": clipMask includes layer " +
                              std::to_string(player->layer()) + " of the player \"" + player->path() +
                              "\"; the third-person view would be pulled into the player's own capsule"});
    }
}

} // namespace

void registerCameraSceneRules(SceneManager& scenes) {
    scenes.addSceneRule(checkCameraRig);
    scenes.addSceneRule(checkLineOfSightMask);
}

} // namespace qf
