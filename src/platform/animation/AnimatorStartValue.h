#pragma once
// AnimatorStartValue: a parameter value an Animator starts with, set in the scene, so a figure
// can begin walking or a one-shot can play on load without code. A trigger is set by any value
// other than 0; a bool is true for any value other than 0.
//
//   "startValues": [{"name": "AnimState", "value": 1}]

#include "platform/core/Describable.h"

#include <string>

namespace qf {

struct AnimatorStartValue {
    std::string name;
    float value = 0.0f;

    static void describe(TypeInfo<AnimatorStartValue>& t);
};

} // namespace qf
