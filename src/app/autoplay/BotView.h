#pragma once
// BotView: what a player of the Gameplay level has to go on, read fresh each frame. The screen:
// the HUD's popups and buttons (shown or not), the current task's line, the task-complete banner;
// the player's own place and facing; the things of the level a player can see for himself (the
// task markers, the hiding furniture, a pane of glass standing or broken). The neighbour only as a
// player would notice him: in the view cone with nothing solid between, or heard close by.

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace qf {

class BreakableObject;
class Engine;
class SceneObject;

struct HidingSpot {
    std::string name;
    glm::vec3 centre{0.0f};
    glm::vec3 halfSize{0.0f};
    bool contains(const glm::vec3& p) const;
};

/// A thing of the chain the player can walk to: a task's marker, the carried item, a pane.
struct LevelThing {
    SceneObject* object = nullptr;
    glm::vec3 at{0.0f};
};

class BotView {
public:
    /// How far the player hears the neighbour's heavy steps (and his voice), through walls too;
    /// only while he makes a sound.
    static constexpr float hearingRange = 10.0f;
    /// Half the view's width, degrees: a 60° tall view on a wide screen is about 100° across.
    static constexpr float viewHalfAngle = 50.0f;

    explicit BotView(Engine& engine) : engine_(engine) {}

    /// Looks at the level again (and, with `lookAround`, for the neighbour); false while no
    /// Gameplay level is up (a load in between).
    bool refresh(bool lookAround = true);

    // The player.
    glm::vec3 feet() const { return feet_; }
    glm::vec3 eye() const { return eye_; }
    float yawDegrees() const { return yaw_; } ///< 0 faces +z (north), 90 faces +x (east)
    bool crouched() const { return crouched_; }
    /// The name of the level's start point the player stands nearest (the street has three).
    std::string nearestStartPoint() const;
    /// The carried item in the hand, as the view shows it; none when the hand is empty.
    std::optional<glm::vec3> handItem() const { return handItem_; }

    // The HUD.
    SceneObject* startButton() const { return startButton_; }         ///< the start popup's, when shown
    SceneObject* caughtReplayButton() const { return caughtReplay_; } ///< the catch popup's, when shown
    /// The night's outcome popup's Replay ("Try again" once the night's clock ran out), when shown.
    SceneObject* nightOverReplayButton() const { return nightOver_; }
    bool gameComplete() const { return gameComplete_; }
    bool pickupOffered() const { return pickupShown_; }
    SceneObject* pickupButton() const { return pickupButton_; }
    SceneObject* dropButton() const { return dropShown_ ? dropButton_ : nullptr; }
    SceneObject* playAgainButton() const { return playAgain_; }
    /// The current task's line; empty when the HUD shows none (the chain is done).
    const std::string& currentTask() const { return currentTask_; }

    // The level as the player sees it.
    /// The marker of the task whose description the line heads; none when the line names none.
    std::optional<LevelThing> taskThing(const std::string& headline, bool& pickup) const;
    /// The item that can be carried and thrown, where it lies (or hangs in the hand).
    std::optional<LevelThing> carriedItem() const;
    /// Panes of glass still standing.
    std::vector<LevelThing> standingPanes() const;
    const std::vector<HidingSpot>& hidingSpots() const { return hidingSpots_; }
    bool hidden() const; ///< standing inside a hiding spot

    /// The neighbour's place, when the player notices him this frame.
    std::optional<glm::vec3> neighbour() const { return neighbour_; }
    bool neighbourSeen() const { return neighbourSeen_; }
    /// The HUD's eye is open: he is after the player (searching or seeing him).
    bool alarmed() const { return alarmed_; }

private:
    void readPlayer();
    void readHud();
    void readNeighbour();
    void readHidingSpots(SceneObject& root);
    bool heardLately();

    Engine& engine_;
    double loadedAt_ = -1.0;
    const void* tasks_ = nullptr;
    SceneObject* root_ = nullptr;
    SceneObject* awarenessEye_ = nullptr;
    SceneObject* player_ = nullptr;
    SceneObject* npc_ = nullptr;
    glm::vec3 feet_{0.0f}, eye_{0.0f};
    float yaw_ = 0.0f;
    bool crouched_ = false;
    std::optional<glm::vec3> handItem_;
    SceneObject* startButton_ = nullptr;
    SceneObject* caughtReplay_ = nullptr;
    SceneObject* nightOver_ = nullptr;
    SceneObject* playAgain_ = nullptr;
    SceneObject* pickupButton_ = nullptr;
    SceneObject* dropButton_ = nullptr;
    bool gameComplete_ = false, pickupShown_ = false, dropShown_ = false;
    std::string currentTask_;
    std::vector<HidingSpot> hidingSpots_;
    std::vector<BreakableObject*> panes_; ///< the level's glass, found once a load
    std::optional<glm::vec3> neighbour_;
    bool neighbourSeen_ = false;
    bool alarmed_ = false;
    std::size_t heardCursor_ = 0;
    double lastHeard_ = -1.0e9;
};

} // namespace qf
