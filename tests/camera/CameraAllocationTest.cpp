// The camera's per-frame update allocates nothing, in first person and in both third-person
// modes, with a wall in the line-of-sight cast.
#include "CameraRigFixture.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::CameraRig;

struct AllocationCase {
    const char* name;
    bool thirdPerson;
    bool walking; ///< pivot mode in third person
};

TEST(CameraAllocationTest, TheUpdateAllocatesNothing) {
    const AllocationCase cases[] = {
        {"first person, walking", false, true},
        {"third person, orbit mode", true, false},
        {"third person, pivot mode", true, true},
    };
    for (const AllocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig({.animator = true, .recentring = true, .model = true});
        rig.box("Wall", {0.0f, 1.5f, -3.0f}, {6.0f, 4.0f, 0.2f});
        rig.install();
        rig.seconds(1.0);
        if (c.thirdPerson) rig.enterThirdPerson(1.0);
        if (c.walking) rig.axis("Vertical", 0.3f);
        rig.seconds(0.5);
        ASSERT_EQ(rig.camera->thirdPersonActive, c.thirdPerson);
        if (c.thirdPerson) {
            ASSERT_EQ(rig.camera->angleState, c.walking);
        }
        test::CountAllocations counting;
        for (int i = 0; i < 100; ++i) rig.camera->onLateUpdate();
        EXPECT_EQ(counting.count(), 0u);
    }
}

} // namespace
} // namespace qf
