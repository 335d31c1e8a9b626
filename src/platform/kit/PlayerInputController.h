#pragma once
// PlayerInputController: carries the player's input to the rig. Each frame it reads the named
// virtual axes and buttons (docs/player.md lists them; the keyboard, the touch controls and
// scenarios all feed the same names) into the fields below, which the body, look and weapon
// components read. While it is disabled (or its object inactive) every field reads zero or false,
// so nothing the player presses reaches the rig.
//
//   if (auto* in = input.get()) {
//       in->poll(); // idempotent within a frame, so readers need not care who updates first
//       if (in->jumpPress) jump();
//   }

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <cstdint>
#include <string_view>

namespace qf {

/// The virtual input names the rig reads.
struct PlayerInputNames {
    static constexpr std::string_view horizontal = "Horizontal";
    static constexpr std::string_view vertical = "Vertical";
    static constexpr std::string_view lookX = "Mouse X";
    static constexpr std::string_view lookY = "Mouse Y";
    static constexpr std::string_view zoom = "Mouse Scroll Wheel";
    static constexpr std::string_view lean = "Lean";
    static constexpr std::string_view leanLeft = "LeanLeft";
    static constexpr std::string_view leanRight = "LeanRight";
    static constexpr std::string_view sprint = "Sprint";
    static constexpr std::string_view crouch = "Crouch";
    static constexpr std::string_view prone = "Prone";
    static constexpr std::string_view jump = "Jump";
    static constexpr std::string_view use = "Use";
    static constexpr std::string_view fire = "Fire";
    static constexpr std::string_view grenade = "Grenade";
    static constexpr std::string_view melee = "Melee";
    static constexpr std::string_view toggleView = "Toggle View";
    static constexpr std::string_view aim = "Aim";
};

class PlayerInputController : public Component {
public:
    float moveX = 0.0f;     ///< strafe, -1 left .. 1 right
    float moveY = 0.0f;     ///< -1 back .. 1 forward
    float lookX = 0.0f;     ///< degrees this frame before sensitivity, positive turns right
    float lookY = 0.0f;     ///< degrees this frame before sensitivity, positive looks up
    float leanInput = 0.0f; ///< -1 left .. 1 right
    float zoomInput = 0.0f; ///< scroll this frame, positive zooms in
    bool sprintHold = false;
    bool crouchPress = false;
    bool pronePress = false;
    bool jumpPress = false;
    bool jumpHold = false;
    bool usePress = false;
    bool fireHold = false;
    bool firePress = false;
    bool grenadeHold = false;
    bool meleePress = false;
    bool toggleViewPress = false;
    bool toggleViewHold = false;
    bool aimHold = false; ///< aiming down the sights

    static void describe(TypeInfo<PlayerInputController>& t);

    /// Whether input reaches the rig now (enabled and on an active object).
    bool acceptsInput() const { return isLive(); }
    /// Brings the fields up to this frame's input; later calls in the same frame do nothing.
    void poll();

    void onEnable() override;
    void onUpdate() override { poll(); }
    void onDisable() override;

private:
    void clear();

    std::uint64_t polledFrame_ = UINT64_MAX;
};

} // namespace qf
