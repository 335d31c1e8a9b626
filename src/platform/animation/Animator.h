#pragma once
// Animator: plays an animation controller (a file below the assets folder, docs/animation.md) on
// its object. Game code sets its parameters; each frame the engine advances it by the scaled
// frame time (after routine steps, before onLateUpdate): every layer's current state runs on,
// the first transition whose conditions hold is taken (consuming the triggers it tested), and the
// states' poses move the joints below the object: the descendants named as the poses' joints
// (a HumanoidFigure builds them), each turned and moved from the rest pose it had when first
// seen. A state may also drive fields of components beside it ("CameraControl.CameraAnglesAnim"),
// written through their descriptions.
//
//   {"type": "Animator", "fields": {"controller": "animation/humanoid.json"}}
//   animator.setInteger("AnimState", 1);  // walk
//   animator.setTrigger("Attack");        // played once, then back by exit time
//
// A parameter the controller lacks, or one of another kind, is reported once per name and reads
// as 0 / false. Normalised time counts loops: 1.5 is half-way through a looping state's second
// run; a one-shot state that has run out reads 1 or more.

#include "platform/animation/AnimationStateSource.h"
#include "platform/animation/AnimatorStartValue.h"
#include "platform/core/Component.h"
#include "platform/core/Describable.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

struct AnimatorController;
struct AnimatorState;
struct FieldTrack;
struct JointPose;
struct Pose;
struct Transition;
enum class ParameterKind;

class Animator : public Component, public AnimationStateSource {
public:
    ControllerRef controller; ///< the controller file, relative to the assets folder
    float speed = 1.0f;       ///< playback rate of every layer; 0 holds the pose
    /// Parameter values set whenever a controller is (re)started, over the file's defaults.
    std::vector<AnimatorStartValue> startValues;

    Animator();
    ~Animator() override;

    static void describe(TypeInfo<Animator>& t);
    void onCreate() override;
    void onDestroy() override;
    void onFieldsChanged() override;
    void validate(std::vector<std::string>& problems) const override;

    // Parameters.
    void setInteger(std::string_view name, int v);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    // The same for scenes, scenarios and delayed calls, which name handlers ("setTrigger").
    void setIntegerNamed(std::string name, int v) { setInteger(name, v); }
    void setFloatNamed(std::string name, float v) { setFloat(name, v); }
    void setBoolNamed(std::string name, bool v) { setBool(name, v); }
    void setTriggerNamed(std::string name) { setTrigger(name); }
    void resetTriggerNamed(std::string name) { resetTrigger(name); }
    bool playNamed(std::string state) { return play(state); }
    std::string stateName() const { return std::string(currentStateName(0)); }
    float stateTime() const { return currentStateTime(0); }
    /// Any parameter as a number (a bool or a set trigger reads 1); none when the controller lacks it.
    std::optional<double> parameterValue(std::string_view name) const;

    // States.
    std::string_view currentStateName(int layer = 0) const;
    float currentStateTime(int layer) const override;
    /// Jumps `layer` to the start of `state` at once, without a fade; false when there is none.
    bool play(std::string_view state, int layer = 0);

    /// Runs every layer on by `dt` seconds and poses the joints (the engine calls it each frame).
    void advance(float dt);
    /// Looks the joints up again, taking their poses as they are now as the rest pose (after the
    /// figure below was rebuilt).
    void rebindJoints();

    /// Plays `data` instead of the file (tests, code-built figures); none stops playing.
    void setController(std::shared_ptr<const AnimatorController> data);
    const AnimatorController* controllerData() const { return data_.get(); }

private:
    struct LayerRun {
        int state = 0;
        float time = 0.0f; ///< normalised, counting loops
        int fadingState = -1;
        float fadingTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeLength = 0.0f;
    };
    struct Joint;

    void load();
    void reset();
    void applyStartValues();
    void stepLayer(std::size_t layer, float dt);
    bool transitionReady(const Transition& t, std::size_t layer, float before) const;
    void enter(LayerRun& run, int state, float fade);
    void bind();
    void pose();
    const Pose* poseOf(const AnimatorState& state) const;
    void driveFields();
    void drive(const FieldTrack& track, float t);
    void reportOnce(const std::string& what, const std::string& problem) const;
    int parameter(std::string_view name, ParameterKind kind, const char* use) const;
    float stateRate(std::size_t layer, int state) const;

    std::shared_ptr<const AnimatorController> data_;
    std::string loadedPath_;
    std::vector<double> values_;
    std::vector<LayerRun> runs_;
    std::vector<Joint> joints_;
    std::vector<JointPose> poseNew_; ///< scratch, one per joint: kept so a frame allocates nothing
    std::vector<JointPose> poseOld_;
    std::vector<JointPose> poseOut_;
    bool bound_ = false;
    bool loadedOnce_ = false;
    mutable std::vector<std::string> reported_; ///< names already warned about
};

} // namespace qf
