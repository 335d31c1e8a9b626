/*
 * Binds the scene keys "name" and "value" to a start value's two fields.
 */
#include "platform/animation/AnimatorStartValue.h"

#include "platform/core/TypeInfo.h"

namespace qf {

void AnimatorStartValue::describe(TypeInfo<AnimatorStartValue>& t) {
    t.field("name", &AnimatorStartValue::name).field("value", &AnimatorStartValue::value);
}

} // namespace qf
