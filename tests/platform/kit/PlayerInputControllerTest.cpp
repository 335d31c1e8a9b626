// The input controller: every virtual name reaches its field, presses last one frame, and nothing
// gets through while it is disabled.
#include "platform/kit/PlayerInputController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/kit/KitComponents.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace qf {
namespace {

class PlayerInputTest : public test::EngineTest {
protected:
    // Runs one frame before returning, so the controller is installed and updated before a test
    // feeds its first input. The player belongs to the engine; the reference is only borrowed.
    PlayerInputController& build() {
        SceneObject& player = make("Player");
        auto& controller = player.addComponent<PlayerInputController>();
        install();
        frames(1);
        return controller;
    }
};

using Read = std::function<float(const PlayerInputController&)>;

// One row feeds one virtual name and reads one result as a float, so that axes and buttons go
// through the same checks.
struct Mapping {
    const char* name;
    bool isAxis;
    float value; ///< axis value set, or 1 for a held button
    Read read;
    float expected;
};

float flag(bool b) {
    return b ? 1.0f : 0.0f;
}

std::vector<Mapping> mappings() {
    using C = PlayerInputController;
    return {
        {"Horizontal", true, -0.5f, [](const C& c) { return c.moveX; }, -0.5f},
        {"Horizontal", true, 3.0f, [](const C& c) { return c.moveX; }, 1.0f},
        {"Vertical", true, 0.75f, [](const C& c) { return c.moveY; }, 0.75f},
        {"Mouse X", true, 12.0f, [](const C& c) { return c.lookX; }, 12.0f},
        {"Mouse Y", true, -4.0f, [](const C& c) { return c.lookY; }, -4.0f},
        {"Mouse Scroll Wheel", true, 0.25f, [](const C& c) { return c.zoomInput; }, 0.25f},
        {"Lean", true, -0.3f, [](const C& c) { return c.leanInput; }, -0.3f},
        {"LeanLeft", false, 1.0f, [](const C& c) { return c.leanInput; }, -1.0f},
        {"LeanRight", false, 1.0f, [](const C& c) { return c.leanInput; }, 1.0f},
        {"Sprint", false, 1.0f, [](const C& c) { return flag(c.sprintHold); }, 1.0f},
        {"Crouch", false, 1.0f, [](const C& c) { return flag(c.crouchPress); }, 1.0f},
        {"Prone", false, 1.0f, [](const C& c) { return flag(c.pronePress); }, 1.0f},
        {"Jump", false, 1.0f, [](const C& c) { return flag(c.jumpPress && c.jumpHold); }, 1.0f},
        {"Use", false, 1.0f, [](const C& c) { return flag(c.usePress); }, 1.0f},
        {"Fire", false, 1.0f, [](const C& c) { return flag(c.fireHold && c.firePress); }, 1.0f},
        {"Grenade", false, 1.0f, [](const C& c) { return flag(c.grenadeHold); }, 1.0f},
        {"Melee", false, 1.0f, [](const C& c) { return flag(c.meleePress); }, 1.0f},
        {"Toggle View", false, 1.0f, [](const C& c) { return flag(c.toggleViewPress && c.toggleViewHold); },
         1.0f},
    };
}

// Off means 0 for an axis and released for a button. A button ignores `value`.
void feed(Input& in, const Mapping& m, bool on) {
    if (m.isAxis) {
        in.setAxis(m.name, on ? m.value : 0.0f);
    } else {
        in.setButton(m.name, on);
    }
}

TEST_F(PlayerInputTest, EachVirtualNameReachesItsFieldOnlyWhileEnabled) {
    PlayerInputController& controller = build();
    // All rows share one controller, so each must leave its input neutral: a LeanLeft still held
    // would cancel the LeanRight row to 0.
    for (const Mapping& m : mappings()) {
        SCOPED_TRACE(m.name);
        feed(engine.input(), m, true);
        frames(1);
        EXPECT_FLOAT_EQ(m.read(controller), m.expected);

        // The input is still held here and no frame runs before the check, so disabling has to
        // clear the fields itself.
        controller.setEnabled(false);
        EXPECT_FLOAT_EQ(m.read(controller), 0.0f) << "cleared at once";
        // Released and fed again while disabled, so that a button makes a fresh press. Without the
        // release a press field would read 0 anyway, its one frame being over.
        feed(engine.input(), m, false);
        frames(1);
        feed(engine.input(), m, true);
        frames(1);
        // Polling directly must not get round the disabled state either, since readers call
        // `poll()` themselves.
        controller.poll();
        EXPECT_FLOAT_EQ(m.read(controller), 0.0f) << "disabled: nothing gets through";

        controller.setEnabled(true);
        // Let go before the next frame, so the enabled controller finds nothing held and the next
        // row starts from zero.
        feed(engine.input(), m, false);
        frames(1);
        EXPECT_FLOAT_EQ(m.read(controller), 0.0f);
    }
}

TEST_F(PlayerInputTest, PressesLastOneFrameAndHoldsLastWhileHeld) {
    PlayerInputController& controller = build();
    std::string seen;
    engine.input().setButton("Fire", true);
    // The button is set once and stays down: the first frame gives "PH", the next two "-H", and
    // the frame after the release "--".
    for (int i = 0; i < 3; ++i) {
        frames(1);
        seen += std::string(controller.firePress ? "P" : "-") + (controller.fireHold ? "H" : "-") + " ";
    }
    engine.input().setButton("Fire", false);
    frames(1);
    seen += std::string(controller.firePress ? "P" : "-") + (controller.fireHold ? "H" : "-");
    EXPECT_EQ(seen, "PH -H -H --");
}

/// Reads the controller from a component updated before it, as the body and look controllers may be.
class EarlyReader : public Component {
public:
    Ref<PlayerInputController> input;
    int presses = 0;
    // Polls before reading, because the controller's own update may not have run yet this frame.
    // The Ref is empty until the test sets it, hence the check.
    void onUpdate() override {
        if (auto* in = input.get()) {
            in->poll();
            presses += in->jumpPress ? 1 : 0;
        }
    }
};

TEST_F(PlayerInputTest, ReadersUpdatedFirstStillSeeThisFramesPressOnce) {
    SceneObject& player = make("Player");
    // Added before the controller on the same object, to put the reader first in the update order.
    auto& reader = player.addComponent<EarlyReader>();
    auto& controller = player.addComponent<PlayerInputController>();
    reader.input = &controller;
    install();
    frames(1);
    engine.input().setButton("Jump", true);
    // Pressed and released before a frame runs: the tap must still count as a press. Over three
    // frames a lost tap would give 0, and one seen again on a later frame more than 1.
    engine.input().setButton("Jump", false);
    frames(3);
    EXPECT_EQ(reader.presses, 1);
}

TEST_F(PlayerInputTest, LeanButtonsAddToTheLeanAxisWithinOne) {
    PlayerInputController& controller = build();
    engine.input().setAxis("Lean", 0.5f);
    engine.input().setButton("LeanRight", true);
    frames(1);
    // 0.5 from the axis plus 1 from the button is 1.5, limited to 1.
    EXPECT_FLOAT_EQ(controller.leanInput, 1.0f);
    engine.input().setButton("LeanLeft", true);
    frames(1);
    // LeanRight is still held, so the sum is 0.5 + 1 - 1. The limit has to come after the whole
    // sum; limiting 1.5 to 1 first would leave 0 here.
    EXPECT_FLOAT_EQ(controller.leanInput, 0.5f) << "both buttons cancel";
}

} // namespace
} // namespace qf
