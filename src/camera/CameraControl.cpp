#include "camera/CameraControl.h"

namespace qf {

void CameraControl::describe(TypeInfo<CameraControl>& t) {
    t.field("playerObj", &CameraControl::playerObj).field("weaponObj", &CameraControl::weaponObj);
}

} // namespace qf
