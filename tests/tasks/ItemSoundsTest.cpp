// The sounds of a carried item: its own source sounds as it is taken, and the drop button's throw
// sound plays from it as it leaves the hand, once each.
#include "tasks/ItemsFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

#include <string>
#include <vector>

namespace qf {
namespace {

class ItemSoundsTest : public test::ItemsTest {
protected:
    /// A carried item with a source holding its pickup chime.
    SceneObject& chiming(std::string name) {
        SceneObject& o = carried(std::move(name));
        o.addComponent<AudioSource>().clip = {"audio/pickup.wav"};
        return o;
    }
    /// "clip one-shot?" for each play since the last call.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        for (const AudioPlay& p : engine.service<AudioSystem>().playsSince(cursor_))
            out.push_back(std::string(p.sourcePath) + " " + std::string(p.clip) +
                          (p.oneShot ? " one-shot" : ""));
        cursor_ = engine.service<AudioSystem>().playCount();
        return out;
    }

private:
    std::size_t cursor_ = 0;
};

TEST_F(ItemSoundsTest, TakingAnItemSoundsItAndThrowingItWhooshesFromIt) {
    SceneObject* brick = nullptr;
    buildItems([&] {
        brick = &chiming("Brick");
        drop->throwSound = {"audio/throw.wav"};
    });
    heard();
    pickUp(*brick);
    const std::string path = brick->path();
    EXPECT_EQ(heard(), std::vector<std::string>{path + " audio/pickup.wav"});
    press();
    advance(0.4);
    EXPECT_TRUE(heard().empty()) << "charging is silent";
    release();
    EXPECT_EQ(heard(), std::vector<std::string>{brick->path() + " audio/throw.wav one-shot"});
    advance(0.6);
    EXPECT_TRUE(heard().empty()) << "nothing more once it flies";
}

TEST_F(ItemSoundsTest, AnItemWithoutASourceOrAButtonWithoutAThrowSoundIsSilent) {
    SceneObject* quiet = nullptr;
    SceneObject* chime = nullptr;
    buildItems([&] {
        quiet = &carried("Quiet");
        chime = &chiming("Chime");
    });
    drop->throwSound = {"audio/throw.wav"};
    heard();
    pickUp(*quiet);
    press();
    release();
    EXPECT_TRUE(heard().empty());
    drop->throwSound = {};
    advance(0.6);
    pickUp(*chime);
    heard();
    press();
    release();
    EXPECT_TRUE(heard().empty()) << "no throw sound set";
}

} // namespace
} // namespace qf
