// Breakable objects: health, breaking once, what breaking shows, hides and plays, and damage
// reaching hittable things through the kit's one interface.
#include "platform/kit/BreakableObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/kit/PlayerVitals.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

#include <vector>

namespace qf {
namespace {

/// A glass pane with a solid and a trigger collider, a shatter sound, an intact look and two
/// broken parts (one list entry is none).
class PaneLevel : public test::EngineTest {
public:
    using EngineTest::engine;

    PaneLevel() {
        SceneObject& pane = make("Pane");
        pane.tag = "Glass";
        solid = &pane.addComponent<BoxCollider>();
        trigger = &pane.addComponent<BoxCollider>();
        trigger->setTrigger(true);
        pane.addComponent<AudioSource>().clip = {"audio/shatter.wav"};
        intact = &make("Glass", &pane);
        shards = &make("Shards", &pane);
        shards->setActive(false);
        crack = &make("Crack", &pane);
        crack->setActive(false);
        glass = &pane.addComponent<BreakableObject>();
        glass->health = 10.0f;
        // The null sits in the middle on purpose: the crack behind it shows that an empty entry is
        // skipped and does not end the loop.
        glass->brokenParts = {shards, nullptr, crack};
        glass->intactLook = intact;
        install();
    }

    // googletest leaves this method pure virtual. The empty body lets a PaneLevel be created as a
    // plain local, which the table test does once per case.
    void TestBody() override {}

    int brokeLines() {
        int n = 0;
        // Each exact match adds one, so breaking twice would count as 2.
        for (const LogLine& line : engine.log().lines()) n += line.text == "breakable: Pane broke";
        return n;
    }

    BreakableObject* glass = nullptr;
    BoxCollider* solid = nullptr;
    BoxCollider* trigger = nullptr;
    SceneObject* intact = nullptr;
    SceneObject* shards = nullptr;
    SceneObject* crack = nullptr;
};

class BreakableObjectTest : public PaneLevel {};

TEST_F(BreakableObjectTest, ItBreaksOnceHealthIsNoLongerAboveZero) {
    struct Case {
        const char* what;
        std::vector<float> hits;
        bool broken;
        float health;
    };
    // Health starts at 10. Hits of 4 and 5.99 leave 0.01 and the pane holds; 4 and 6 leave 0 and
    // it breaks. Health is not clamped, so 25 gives -15. A negative hit is ignored: -5 and then 10
    // ends at 0, not 5. Once broken, a further 3 changes nothing.
    const Case cases[] = {
        {"just short", {4.0f, 5.99f}, false, 0.01f},
        {"exactly used up", {4.0f, 6.0f}, true, 0.0f},
        {"more than enough", {25.0f}, true, -15.0f},
        {"negative damage heals nothing", {-5.0f, 10.0f}, true, 0.0f},
        {"nothing after breaking", {10.0f, 3.0f}, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This pane has an engine of its own beside the fixture's, so log lines and sound plays
        // must be read from pane.engine to count this case alone.
        PaneLevel pane;
        for (float hit : c.hits) pane.glass->ApplyDamage(hit);
        EXPECT_EQ(pane.glass->broken, c.broken);
        EXPECT_NEAR(pane.glass->health, c.health, 1e-4f);
        EXPECT_EQ(pane.brokeLines(), c.broken ? 1 : 0);
        EXPECT_EQ(pane.engine.service<AudioSystem>().playCount(), c.broken ? 1u : 0u);
    }
}

TEST_F(BreakableObjectTest, BreakingSwitchesTheSolidColliderOffAndShowsTheBrokenLook) {
    // The hit equals the full health, so one call breaks the pane.
    glass->ApplyDamage(10.0f);
    EXPECT_FALSE(solid->enabled());
    EXPECT_TRUE(trigger->enabled()) << "only what blocks the way goes";
    EXPECT_TRUE(shards->activeSelf());
    EXPECT_TRUE(crack->activeSelf());
    EXPECT_FALSE(intact->activeSelf());
    auto plays = engine.service<AudioSystem>().playsSince(0);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "audio/shatter.wav");
    EXPECT_EQ(brokeLines(), 1);
}

TEST_F(BreakableObjectTest, DamageReachesAnythingHittableThroughOneInterface) {
    SceneObject& player = engine.createObject("Player");
    auto& vitals = player.addComponent<PlayerVitals>();
    for (SceneObject* target : {&glass->object(), &player}) {
        // The lookup asks for the shared base type and finds whichever derived component the
        // object carries. The same hit of 4 then takes the pane from 10 to 6 and the player to 96.
        Damageable* hittable = target->component<Damageable>();
        ASSERT_NE(hittable, nullptr) << target->name;
        hittable->ApplyDamage(4.0f);
    }
    EXPECT_FLOAT_EQ(glass->health, 6.0f);
    EXPECT_FLOAT_EQ(vitals.health, 96.0f);
    EXPECT_EQ(engine.createObject("Wall").component<Damageable>(), nullptr);
}

} // namespace
} // namespace qf
