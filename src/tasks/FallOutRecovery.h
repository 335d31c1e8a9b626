#pragma once
// FallOutRecovery: the level's safety net. Walls keep the player and thrown items on the level,
// but whatever still gets below it (a fall through a gap, a body pushed through a floor) would
// fall for ever: a player below `fallOutHeight` is put back at one of the task manager's start
// points, still and with the camera on him at once, and a loose task item (a task object with a
// rigid body, such as a thrown brick) goes back, still, to where it lay when the level started,
// so that it can be fetched again.

#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace qf {

class FallOutRecovery : public Component {
public:
    float fallOutHeight = -10.0f; ///< m; below it the player or an item has left the level

    static void describe(TypeInfo<FallOutRecovery>& t);

    void onStart() override;
    void onUpdate() override;

private:
    struct ItemHome {
        Ref<SceneObject> item;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void recoverPlayer();
    void recoverItems();

    std::vector<ItemHome> homes_;
};

} // namespace qf
