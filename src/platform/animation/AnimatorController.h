#pragma once
// AnimatorController: what an Animator plays, as read from a controller file (docs/animation.md):
// the parameters with their kinds and defaults, the poses that move a figure's joints, and layers
// of states joined by transitions on conditions over the parameters. It is plain, shared data: one
// controller serves every Animator that names its file, and none of them changes it.

#include "platform/animation/Pose.h"

#include <string>
#include <vector>

namespace qf {

enum class ParameterKind { Int, Float, Bool, Trigger };

struct ParameterDef {
    std::string name;
    ParameterKind kind = ParameterKind::Int;
    float defaultValue = 0.0f; ///< ints and bools (0 or 1) as floats; triggers start unset
};

enum class ConditionMode {
    Set,    ///< a trigger is set, or a bool is true
    NotSet, ///< a bool is false
    Equals, ///< an int or float equals `value`
    NotEquals,
    Greater,
    Less
};

struct Condition {
    int parameter = 0; ///< index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::Set;
    float value = 0.0f;
};

struct Transition {
    int from = -1; ///< a state of the layer, or -1 for any state
    int to = 0;
    std::vector<Condition> conditions; ///< all must hold; triggers among them are consumed
    bool hasExitTime = false;
    float exitTime = 1.0f; ///< normalised time of `from` it waits for (in each loop of a looping state)
    float duration = 0.0f; ///< seconds the old state's pose fades out over
};

/// A field of a component beside the Animator that a state drives: one curve for a number, one
/// per component for a vector ("CameraControl.CameraAnglesAnim": x, y, z).
struct FieldTrack {
    std::string component; ///< a component type name
    std::string field;
    std::vector<Curve> curves;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f; ///< seconds of one run through the state at speed 1
    bool loop = true;
    float speed = 1.0f; ///< multiplies the Animator's own speed
    int pose = -1;      ///< index into AnimatorController::poses, -1 for none
    std::vector<FieldTrack> fields;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<Transition> transitions; ///< in file order; any-state transitions are tried first
    int defaultState = 0;
};

struct AnimatorController {
    std::string file; ///< where it was read from, for messages
    std::vector<ParameterDef> parameters;
    std::vector<Pose> poses;
    std::vector<AnimatorLayer> layers;
    /// Every joint some pose moves, in a fixed order (poses refer to joints by index into it).
    std::vector<std::string> joints;

    int parameterIndex(std::string_view name) const;
    int stateIndex(int layer, std::string_view name) const;
};

} // namespace qf
