// Virtual buttons: held, and edges visible for exactly one frame, the input phase after them.
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace qf {
namespace {

class ButtonWatcher : public Component {
public:
    std::vector<std::string> seen;
    void onUpdate() override {
        Input& in = engine().input();
        seen.push_back(std::string(in.button("Jump") ? "H" : "-") + (in.buttonDown("Jump") ? "D" : "-") +
                       (in.buttonUp("Jump") ? "U" : "-"));
    }
};

class InputTest : public test::EngineTest {};

TEST_F(InputTest, EdgesShowForOneFrameAfterTheyHappen) {
    install();
    auto& watcher = engine.createObject("W").addComponent<ButtonWatcher>();
    frames(1);
    engine.input().setButton("Jump", true);
    EXPECT_FALSE(engine.input().buttonDown("Jump")) << "not before the next input phase";
    frames(2);
    engine.input().setButton("Jump", false);
    frames(2);
    engine.input().setButton("Jump", true);
    engine.input().setButton("Jump", false); // a tap between two frames still shows both edges
    frames(1);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"---", "HD-", "H--", "--U", "---", "-DU"}));
}

TEST_F(InputTest, AxesHoldTheirValueAndUnknownNamesReadZero) {
    engine.input().setAxis("Horizontal", 0.5f);
    EXPECT_FLOAT_EQ(engine.input().axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(engine.input().axis("Vertical"), 0.0f);
    EXPECT_FALSE(engine.input().button("Nothing"));
}

} // namespace
} // namespace qf
