#pragma once
// The game's own level, assets/scenes/Gameplay.json, loaded in an engine of its own (preferences
// in memory, seed 3: the player starts at Start1, (0, 0, -17), facing the house) and started with
// the start popup's button. Frames run at 1/60 s. For what needs the real level's geometry and
// physics: throws at its walls and its pane, its edges.

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "tasks/UIController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace qf::test {

class GameplayLevel {
public:
    GameplayLevel()
        : engine(
              {.assetsDir = std::filesystem::path(QF_SOURCE_DIR) / "assets", .seed = 3, .echoLog = false}) {
        registerAllComponents(engine.types());
        registerAllSceneRules(engine.scenes());
        EXPECT_FALSE(engine.scenes().loadProject().has_value());
        for (const auto& e : engine.scenes().loadNow("Gameplay")) ADD_FAILURE() << e.text();
        brick_ = &at("Tasks/Brick");
        frames(2);
        engine.events().click(at("HUD/PopupGameStart/Panel/StartButton"));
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

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    /// Puts the player at `feet`, turned `yaw` degrees right of facing north (+z), and lets the
    /// view settle.
    void standAt(glm::vec3 feet, float yaw) {
        player().node().setPosition(feet);
        turn(yaw);
        seconds(1.0);
    }
    /// Turns the view right by `degrees` in one frame, as the mouse does.
    void turn(float degrees) {
        engine.input().setAxis("Mouse X", degrees);
        frames(1);
        engine.input().setAxis("Mouse X", 0.0f);
    }
    /// Walks with the stick held at `forward` for `s` seconds, then lets go and stops.
    void walk(float forward, double s) {
        engine.input().setAxis("Vertical", forward);
        seconds(s);
        engine.input().setAxis("Vertical", 0.0f);
        seconds(0.3);
    }
    void tap(std::string_view button) {
        engine.input().setButton(button, true);
        frames(1);
        engine.input().setButton(button, false);
        frames(1);
    }

    /// From the shed's shelf into the hand: the brick's trigger reaches the player at x 13.3.
    void takeTheBrick() {
        player().node().setPosition({13.3f, 0.0f, 14.0f});
        frames(5);
        ASSERT_TRUE(hud().pickupButtun->activeSelf()) << "the brick offers itself";
        engine.events().click(*hud().pickupButtun);
    }
    /// Holds the drop button for `charge` seconds (1.2 s is the full charge, 8 m/s) and lets go.
    void throwHeld(double charge = 1.3) {
        engine.events().press(*hud().dropButtun);
        seconds(charge);
        engine.events().release(*hud().dropButtun);
    }

    Engine engine;

private:
    SceneObject* brick_ = nullptr;
};

} // namespace qf::test
