// Scene-wide lookups by tag.
#include "support/EngineFixture.h"

namespace qf {
namespace {

// Tags an inactive object and then an active one as the main camera, expecting the lookup to skip
// the first and to give null once neither is active.
class LookupTest : public test::EngineTest {};

TEST_F(LookupTest, MainCameraIsTheFirstActiveObjectSoTagged) {
    SceneObject& off = make("Off");
    off.tag = "MainCamera";
    off.setActive(false);
    SceneObject& on = make("On");
    on.tag = "MainCamera";
    install();
    EXPECT_EQ(engine.mainCamera(), &on);
    on.setActive(false);
    EXPECT_EQ(engine.mainCamera(), nullptr);
}

} // namespace
} // namespace qf
