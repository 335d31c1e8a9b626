/*
 * Binds each component class of the task gameplay to a name in the type registry. A new component
 * needs both its include and an add line here.
 */
#include "tasks/TasksComponents.h"

#include "platform/core/TypeRegistry.h"
#include "tasks/CarriedItemGuard.h"
#include "tasks/Dropitem.h"
#include "tasks/FallOutRecovery.h"
#include "tasks/GameoverCameraAnim.h"
#include "tasks/InvisiblePlayer.h"
#include "tasks/LandingGrip.h"
#include "tasks/PickupPrompt.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskNames.h"
#include "tasks/UIController.h"
#include "tasks/pickupItem.h"
#include "tasks/shuffleItem.h"

namespace qf {

// The strings repeat the class names exactly, lower-case first letters included. Renaming a class
// does not change its string, so the registered name stays the same until that is edited too.
void registerTasksComponents(TypeRegistry& types) {
    types.add<TaskManager>("TaskManager");
    types.add<UIController>("UIController");
    types.add<InvisiblePlayer>("InvisiblePlayer");
    types.add<GameoverCameraAnim>("GameoverCameraAnim");
    types.add<Task>("Task");
    types.add<pickupItem>("pickupItem");
    types.add<Dropitem>("Dropitem");
    types.add<shuffleItem>("shuffleItem");
    types.add<CarriedItemGuard>("CarriedItemGuard");
    types.add<FallOutRecovery>("FallOutRecovery");
    types.add<LandingGrip>("LandingGrip");
    types.add<PickupPrompt>("PickupPrompt");
    types.add<TaskNames>("TaskNames");
}

} // namespace qf
