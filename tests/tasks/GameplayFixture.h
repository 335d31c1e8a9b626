#pragma once
// The game's own level, assets/scenes/Gameplay.json, loaded in an engine of its own (preferences
// in memory, seed 3: the player starts at Start1, (0, 0, -17), facing the house) and started with
// the start popup's button. Frames run at 1/60 s. For what needs the real level's geometry and
// physics: throws at its walls and its pane, its edges.

#include "app/EngineAssembly.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "support/EngineDriver.h"
#include "tasks/UIController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace qf::test {

class GameplayLevel : public EngineDriver {
public:
    GameplayLevel()
        : EngineDriver(
              {.assetsDir = std::filesystem::path(QF_SOURCE_DIR) / "assets", .seed = 3, .echoLog = false}) {
        EXPECT_FALSE(engine.service<SceneManager>().loadProject().has_value());
        for (const auto& e : engine.service<SceneManager>().loadNow("Gameplay")) ADD_FAILURE() << e.text();
        brick_ = &at("Tasks/Brick");
        frames(2);
        engine.service<EventSystem>().click(at("HUD/PopupGameStart/Panel/StartButton"));
        frames(10);
    }

    /// The object at a "/"-separated path from the top of the scene; fails the test if none.
    SceneObject& at(std::string_view path) {
        std::stringstream steps{std::string(path)};
        std::string step;
        std::getline(steps, step, '/');
        SceneObject* o = engine.findObject(step);
        while (o && std::getline(steps, step, '/')) o = o->findChild(step);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    SceneObject& player() { return at("Player"); }
    /// The brick, wherever it is: on the shelf, in the hand or thrown.
    SceneObject& brick() { return *brick_; }
    Rigidbody& brickBody() { return *brick().component<Rigidbody>(); }
    UIController& hud() { return *at("HUD").component<UIController>(); }

    /// Takes the neighbour out of the level, for tests of what the player does where he patrols.
    void sendNeighbourAway() { at("Neighbour").setActive(false); }

    /// Puts the player at `feet`, turned `yaw` degrees right of facing north (+z), and lets the
    /// view settle.
    void standAt(glm::vec3 feet, float yaw) {
        player().node().setPosition(feet);
        turn(yaw);
        seconds(1.0);
    }
    /// Turns the view right by `degrees` in one frame, as the mouse does.
    void turn(float degrees) {
        axis("Mouse X", degrees);
        frames(1);
        axis("Mouse X", 0.0f);
    }
    /// Walks with the stick held at `forward` for `s` seconds, then lets go and stops.
    void walk(float forward, double s) {
        axis("Vertical", forward);
        seconds(s);
        axis("Vertical", 0.0f);
        seconds(0.3);
    }
    /// A tap, and a frame for what it started to show.
    void press(std::string_view button) {
        tap(button);
        frames(1);
    }

    /// From the shed's shelf into the hand: the brick's trigger reaches the player at x 13.3.
    void takeTheBrick() {
        player().node().setPosition({13.3f, 0.0f, 14.0f});
        frames(5);
        ASSERT_TRUE(hud().pickupButtun->activeSelf()) << "the brick offers itself";
        engine.service<EventSystem>().click(*hud().pickupButtun);
    }
    /// Holds the drop button for `charge` seconds (1.2 s is the full charge, 8 m/s) and lets go.
    void throwHeld(double charge = 1.3) {
        engine.service<EventSystem>().press(*hud().dropButtun);
        seconds(charge);
        engine.service<EventSystem>().release(*hud().dropButtun);
    }

private:
    SceneObject* brick_ = nullptr;
};

} // namespace qf::test
