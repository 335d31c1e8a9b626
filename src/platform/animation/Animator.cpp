/*
 * Runs a controller's state machines on one object, each layer holding a current state and perhaps
 * one fading out. Loading hands the controller data to setController, and reset rebuilds the
 * values, runs and pose buffers to match its indices. Then advance steps the layers, binds the
 * joints if needed, writes the blended pose and drives component fields, in that order. Parameters
 * of every kind are kept as doubles in values_, index for index with the controller's list;
 * setters only write there, so their effect on states waits for the next advance, while play acts
 * at once.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "platform/animation/JointSearch.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

#include <algorithm>
#include <cmath>

namespace qf {

// A joint's object with the local rotation and position it had when bound. Poses are applied
// relative to these; a joint that was not found has no object and is skipped.
struct Animator::Joint {
    Ref<SceneObject> object;
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restPosition{0.0f};
};

namespace {

// Tolerance in normalised time for rounding in summed frame steps. transitionReady adds it to both
// the old and the new time, so one passing of an exit time is not counted twice.
constexpr float kExitSlack = 1e-5f;

const char* kindName(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Int:
        return "int";
    case ParameterKind::Float:
        return "float";
    case ParameterKind::Bool:
        return "bool";
    case ParameterKind::Trigger:
        return "trigger";
    }
    return "?";
}

// Equals and NotEquals compare exactly, with no tolerance, which suits whole numbers better than
// computed floats.
bool conditionHolds(const Condition& c, double v) {
    switch (c.mode) {
    case ConditionMode::Set:
        return v != 0.0;
    case ConditionMode::NotSet:
        return v == 0.0;
    case ConditionMode::Equals:
        return v == c.value;
    case ConditionMode::NotEquals:
        return v != c.value;
    case ConditionMode::Greater:
        return v > c.value;
    case ConditionMode::Less:
        return v < c.value;
    }
    return false;
}

// Where in its loop (0..1) a state is at normalised time t; a one-shot holds its last pose.
float loopPhase(float t, bool loop) {
    // Taking the floor keeps a looping phase in range for negative times too: -0.25 gives 0.75,
    // while a one-shot gives 0.
    return loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
}

} // namespace

// Constructor and destructor are defined here, after Joint, because joints_ holds Joint values and
// needs the complete type.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::describe(TypeInfo<Animator>& t) {
    t.field("controller", &Animator::controller).field("speed", &Animator::speed);
    t.field("startValues", &Animator::startValues);
    t.handler("setInteger", &Animator::setIntegerNamed).handler("setFloat", &Animator::setFloatNamed);
    t.handler("setBool", &Animator::setBoolNamed).handler("setTrigger", &Animator::setTriggerNamed);
    t.handler("resetTrigger", &Animator::resetTriggerNamed).handler("play", &Animator::playNamed);
    t.handler("currentStateName", &Animator::stateName).handler("currentStateTime", &Animator::stateTime);
    t.handler("rebindJoints", &Animator::rebindJoints);
}

void Animator::onCreate() {
    // Without the service nothing here arranges for advance to be called, and load reads the file
    // itself.
    if (auto* system = engine().findService<AnimationSystem>()) system->add(*this);
    loadedOnce_ = true;
    if (!controller.empty()) load(); // else keep what code gave it (setController)
}

void Animator::onDestroy() {
    if (auto* system = engine().findService<AnimationSystem>()) system->remove(*this);
}

// Reloads only for a new path, because a load resets every state and parameter; a change of speed
// must not do that. Changed startValues therefore wait for the next reset. Before onCreate nothing
// is loaded, as onCreate does it.
void Animator::onFieldsChanged() {
    if (loadedOnce_ && controller.path != loadedPath_) load();
}

void Animator::validate(std::vector<std::string>& problems) const {
    if (controller.empty()) return;
    auto* system = engine().findService<AnimationSystem>();
    // Asks for the problems rather than the controller, so validating neither logs the errors nor
    // marks them as logged.
    const std::vector<SceneError> errors =
        system ? system->problems(controller.path)
               : readAnimatorController(engine().config().assetsDir, controller.path).errors;
    for (const SceneError& e : errors) problems.push_back("controller " + e.text());
}

void Animator::load() {
    // Noted even if the load then fails, so that other field changes do not retry the same bad
    // path.
    loadedPath_ = controller.path;
    // An emptied path stops the animator without the error logged below.
    if (controller.empty()) return setController(nullptr);
    if (auto* system = engine().findService<AnimationSystem>()) {
        setController(system->controller(controller.path));
    } else {
        ControllerRead read = readAnimatorController(engine().config().assetsDir, controller.path);
        logControllerErrors(engine().log(), read.errors);
        setController(std::move(read.controller));
    }
    if (!data_)
        engine().log().error("animation: " + object().path() + ": Animator plays nothing: its controller \"" +
                             controller.path + "\" did not load");
}

void Animator::setController(std::shared_ptr<const AnimatorController> data) {
    data_ = std::move(data);
    reset();
}

// Everything indexed by the controller is thrown away, since the indices mean nothing in another
// one. With no controller runs_ stays empty, which is why currentStateTime can check its size
// alone. Clearing reported_ lets a new controller give its own warnings.
void Animator::reset() {
    values_.clear();
    runs_.clear();
    reported_.clear();
    joints_.clear();
    bound_ = false;
    if (!data_) return;
    for (const ParameterDef& p : data_->parameters) values_.push_back(p.defaultValue);
    for (const AnimatorLayer& l : data_->layers) runs_.push_back({.state = l.defaultState});
    // Comes after the defaults, so a start value overrides the controller's default for this
    // animator alone.
    applyStartValues();
    poseNew_.assign(data_->joints.size(), JointPose{});
    poseOld_.assign(data_->joints.size(), JointPose{});
    poseOut_.assign(data_->joints.size(), JointPose{});
}

void Animator::applyStartValues() {
    for (const AnimatorStartValue& v : startValues) {
        const int i = data_->parameterIndex(v.name);
        if (i < 0) {
            // Called only for its warning: the name is already known to be missing, so the kind
            // passed does not affect the message.
            parameter(v.name, ParameterKind::Float, "startValues");
            continue;
        }
        double& value = values_[static_cast<std::size_t>(i)];
        switch (data_->parameters[static_cast<std::size_t>(i)].kind) {
        case ParameterKind::Int:
            // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
            value = std::round(v.value);
            break;
        case ParameterKind::Float:
            value = v.value;
            break;
        case ParameterKind::Bool:
        case ParameterKind::Trigger:
            value = v.value != 0.0f ? 1.0 : 0.0;
            break;
        }
    }
}

// ---- Parameters --------------------------------------------------------------------------------

int Animator::parameter(std::string_view name, ParameterKind kind, const char* use) const {
    // The kind must match as well as the name: setFloat on an Int parameter is not converted but
    // warns and changes nothing. A failed name is reported once until the next reset, so a call
    // made every frame does not flood the log.
    const int i = data_ ? data_->parameterIndex(name) : -1;
    if (i >= 0 && data_->parameters[static_cast<std::size_t>(i)].kind == kind) return i;
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        const std::string what =
            i < 0 ? "has no parameter" : "has no " + std::string(kindName(kind)) + " parameter";
        engine().log().warning("animation: " + object().path() + ": " + use + " \"" + std::string(name) +
                               "\": the controller " + what + " of that name");
    }
    return -1;
}

void Animator::setInteger(std::string_view name, int v) {
    if (int i = parameter(name, ParameterKind::Int, "setInteger"); i >= 0)
        values_[static_cast<std::size_t>(i)] = v;
}

int Animator::getInteger(std::string_view name) const {
    const int i = parameter(name, ParameterKind::Int, "getInteger");
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}

void Animator::setFloat(std::string_view name, float v) {
    if (int i = parameter(name, ParameterKind::Float, "setFloat"); i >= 0)
        values_[static_cast<std::size_t>(i)] = v;
}

float Animator::getFloat(std::string_view name) const {
    const int i = parameter(name, ParameterKind::Float, "getFloat");
    return i >= 0 ? static_cast<float>(values_[static_cast<std::size_t>(i)]) : 0.0f;
}

void Animator::setBool(std::string_view name, bool v) {
    if (int i = parameter(name, ParameterKind::Bool, "setBool"); i >= 0)
        values_[static_cast<std::size_t>(i)] = v ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, ParameterKind::Bool, "getBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0;
}

// The trigger stays set until a transition that tests it is taken, resetTrigger is called or the
// animator is reset. Setting it twice before then counts once.
void Animator::setTrigger(std::string_view name) {
    if (int i = parameter(name, ParameterKind::Trigger, "setTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
    if (int i = parameter(name, ParameterKind::Trigger, "resetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)] = 0;
}

// Looks up a parameter of any kind without a warning, so it can be used to ask whether a name
// exists.
std::optional<double> Animator::parameterValue(std::string_view name) const {
    const int i = data_ ? data_->parameterIndex(name) : -1;
    if (i < 0) return std::nullopt;
    return values_[static_cast<std::size_t>(i)];
}

// ---- States ------------------------------------------------------------------------------------

std::string_view Animator::currentStateName(int layer) const {
    // The view returned points into the controller's data, so do not keep it across setController.
    if (!data_ || layer < 0 || static_cast<std::size_t>(layer) >= runs_.size()) return {};
    const auto l = static_cast<std::size_t>(layer);
    return data_->layers[l].states[static_cast<std::size_t>(runs_[l].state)].name;
}

float Animator::currentStateTime(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= runs_.size()) return 0.0f;
    return runs_[static_cast<std::size_t>(layer)].time;
}

// Switches without a fade and restarts the state if it is already current. The layer is not
// checked here: runs_ is indexed on the strength of stateIndex having found the state.
bool Animator::play(std::string_view state, int layer) {
    const int s = data_ ? data_->stateIndex(layer, state) : -1;
    if (s < 0) return false;
    enter(runs_[static_cast<std::size_t>(layer)], s, 0.0f);
    return true;
}

// The state being left becomes the fading one and goes on from its present time. There is room for
// just one, so entering a state during a fade drops the older fading state. A fade of 0 leaves
// none.
void Animator::enter(LayerRun& run, int state, float fade) {
    run.fadingState = fade > 0.0f ? run.state : -1;
    run.fadingTime = run.time;
    run.fadeElapsed = 0.0f;
    run.fadeLength = fade;
    run.state = state;
    run.time = 0.0f;
}

// ---- Advancing ---------------------------------------------------------------------------------

float Animator::stateRate(std::size_t layer, int state) const {
    // Normalised time gained per second: a state 2 s long, with speeds 1 and 1.5, gains 0.75. The
    // length must not be 0.
    const AnimatorState& s = data_->layers[layer].states[static_cast<std::size_t>(state)];
    return speed * s.speed / s.length;
}

void Animator::advance(float dt) {
    if (!data_) return;
    // A step of 0 moves no state and takes no transition, but the pose and driven fields are still
    // written, so a play call shows even when time stands still.
    if (dt > 0.0f)
        for (std::size_t l = 0; l < runs_.size(); ++l) stepLayer(l, dt);
    if (!bound_ && !data_->joints.empty()) bind();
    if (!joints_.empty()) pose();
    driveFields();
}

// Moves the current and fading states on, then takes at most one transition, the first in the
// controller's list that is ready. List order is therefore priority.
void Animator::stepLayer(std::size_t layer, float dt) {
    LayerRun& run = runs_[layer];
    // Kept for transitionReady, which needs both ends of this step to tell whether a loop passed
    // its exit time within it.
    const float before = run.time;
    run.time += dt * stateRate(layer, run.state);
    if (run.fadingState >= 0) {
        run.fadingTime += dt * stateRate(layer, run.fadingState);
        run.fadeElapsed += dt;
        if (run.fadeElapsed >= run.fadeLength) run.fadingState = -1;
    }
    for (const Transition& t : data_->layers[layer].transitions) {
        // A negative `from` means any state, except the target itself: otherwise a condition that
        // stays true would restart the state every frame. A transition with a named `from` may
        // lead back to its own state.
        if (t.from >= 0 ? t.from != run.state : t.to == run.state) continue;
        if (!transitionReady(t, layer, before)) continue;
        // Triggers are spent only by a transition that is taken, not by one that was merely
        // tested. Layers share the values, so a trigger spent by layer 0 is already off when layer
        // 1 is stepped.
        for (const Condition& c : t.conditions)
            if (data_->parameters[static_cast<std::size_t>(c.parameter)].kind == ParameterKind::Trigger)
                values_[static_cast<std::size_t>(c.parameter)] = 0;
        // The new state starts at 0; time run past the exit point is not carried over.
        enter(run, t.to, t.duration);
        return;
    }
}

bool Animator::transitionReady(const Transition& t, std::size_t layer, float before) const {
    const LayerRun& run = runs_[layer];
    // All conditions must hold. An empty list passes, leaving the exit time, if there is one, to
    // decide.
    for (const Condition& c : t.conditions)
        if (!conditionHolds(c, values_[static_cast<std::size_t>(c.parameter)])) return false;
    if (!t.hasExitTime) return true;
    // Within a hair of it counts: a clip run by equal frames should end on the frame that ends it.
    if (run.time + kExitSlack < t.exitTime) return false;
    const bool loop = data_->layers[layer].states[static_cast<std::size_t>(run.state)].loop;
    // A looping state passes its exit time once in every loop; a one-shot from then on.
    if (!loop || t.exitTime >= 1.0f) return true;
    // Finds the latest passing of the exit time and asks whether it fell within this step. With
    // exit time 0.75 and a step from 1.7 to 1.8, floor(1.05) is 1, and 1.75 > 1.7 makes it ready.
    // On the next step, from 1.8 to 1.9, the passing is still 1.75, so it is not.
    return t.exitTime + std::floor(run.time + kExitSlack - t.exitTime) > before + kExitSlack;
}

// ---- Posing ------------------------------------------------------------------------------------

void Animator::rebindJoints() {
    // The next advance searches again and takes whatever pose the joints then have as their rest
    // pose.
    bound_ = false;
}

void Animator::bind() {
    joints_.assign(data_->joints.size(), Joint{});
    bool any = false;
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        if (SceneObject* found = findJoint(object(), data_->joints[i])) {
            // The rest pose is read before this animator writes to the newly found joint, as
            // advance binds before it poses.
            joints_[i] = {found, found->node().localRotation(), found->node().localPosition()};
            any = true;
        }
    }
    // Nothing to pose yet: look again next frame, for a figure built below it later.
    if (!any) return joints_.clear();
    // One joint found is enough to count as bound. The others are named in one warning and not
    // looked for again until rebindJoints or a reset.
    bound_ = true;
    std::string missing;
    for (std::size_t i = 0; i < joints_.size(); ++i)
        if (!joints_[i].object) missing += (missing.empty() ? "\"" : ", \"") + data_->joints[i] + "\"";
    if (!missing.empty())
        engine().log().warning("animation: " + object().path() + ": no joint " + missing +
                               " below the Animator; those parts of its poses are skipped");
}

// Each layer poses the joints its states' poses name (layer 0 all of them, so a joint no pose
// names goes back to rest); a later layer overrides an earlier one where both name a joint.
void Animator::pose() {
    for (std::size_t l = 0; l < runs_.size(); ++l) {
        const LayerRun& run = runs_[l];
        const auto& states = data_->layers[l].states;
        const Pose* now = poseOf(states[static_cast<std::size_t>(run.state)]);
        const bool fading = run.fadingState >= 0 && run.fadeLength > 0.0f;
        // A fading state may have no pose; the blend then starts from the default values left in
        // poseOld_.
        const Pose* old = fading ? poseOf(states[static_cast<std::size_t>(run.fadingState)]) : nullptr;
        // Clears what the previous layer or frame left, so joints this pose does not name do not
        // keep stale values.
        std::fill(poseNew_.begin(), poseNew_.end(), JointPose{});
        if (now) now->sample(loopPhase(run.time, states[static_cast<std::size_t>(run.state)].loop), poseNew_);
        if (fading) {
            std::fill(poseOld_.begin(), poseOld_.end(), JointPose{});
            if (old)
                old->sample(loopPhase(run.fadingTime, states[static_cast<std::size_t>(run.fadingState)].loop),
                            poseOld_);
            // Weight of the new state: 0.1 s into a 0.4 s fade gives 0.25, a quarter new and three
            // quarters old.
            const float w = std::clamp(run.fadeElapsed / run.fadeLength, 0.0f, 1.0f);
            for (std::size_t j = 0; j < poseNew_.size(); ++j)
                poseNew_[j] = blend(poseOld_[j], poseNew_[j], w);
        }
        if (l == 0) {
            poseOut_ = poseNew_;
            continue;
        }
        // Both poses' joints are copied, so one named only by the state fading out stays
        // overridden until the fade ends.
        for (const Pose* p : {now, old})
            if (p)
                for (const JointTrack& track : p->tracks)
                    poseOut_[static_cast<std::size_t>(track.joint)] =
                        poseNew_[static_cast<std::size_t>(track.joint)];
    }
    for (std::size_t j = 0; j < joints_.size(); ++j) {
        SceneObject* o = joints_[j].object.get();
        if (!o) continue;
        // The pose's rotation turns the joint within its rest orientation, while the offset is
        // added along the parent's axes. Both start from the stored rest values, so nothing builds
        // up from frame to frame.
        o->node().setLocalRotation(joints_[j].restRotation * poseOut_[j].rotation);
        o->node().setLocalPosition(joints_[j].restPosition + poseOut_[j].offset);
    }
}

// ---- Driven fields ------------------------------------------------------------------------------

void Animator::driveFields() {
    // Only the current state drives fields, with no blending during a fade, so values switch as
    // soon as a transition is taken. If two layers drive one field, the later layer wins; a field
    // no longer driven keeps its last value.
    for (std::size_t l = 0; l < runs_.size(); ++l) {
        const AnimatorState& state = data_->layers[l].states[static_cast<std::size_t>(runs_[l].state)];
        if (state.fields.empty()) continue;
        const float t = loopPhase(runs_[l].time, state.loop);
        for (const FieldTrack& track : state.fields) drive(track, t);
    }
}

// Written through the component's description, as a scene or a scenario's `set` writes it.
void Animator::drive(const FieldTrack& track, float t) {
    Component* target = nullptr;
    // The loop does not stop at a match, so with two components of the same type the last one is
    // driven.
    for (const auto& c : object().components())
        if (c->type().name == track.component) target = c.get();
    const FieldInfo* field = target ? target->type().field(track.field) : nullptr;
    if (!field)
        return reportOnce(track.component + "." + track.field, "drives no field of a component beside it");
    Json value;
    // One curve is written as a plain number, and three curves as an array of three numbers in
    // curve order.
    if (track.curves.size() == 1) {
        value = track.curves[0].sample(t);
    } else {
        value = Json::array();
        for (const Curve& c : track.curves) value.push_back(c.sample(t));
    }
    // Curves yield only numbers, so decoding needs no way to resolve object references.
    static const NoRefCodec noRefs;
    if (auto error = field->decode(target->type().self(target), value, noRefs))
        reportOnce(track.component + "." + track.field, "cannot drive it: " + error->reason);
}

// Called from drive every frame while a track is wrong; the list in reported_ keeps that to one
// warning until the next reset.
void Animator::reportOnce(const std::string& what, const std::string& problem) const {
    if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
    reported_.push_back(what);
    engine().log().warning("animation: " + object().path() + ": the controller's " + what + " " + problem);
}

// A negative index marks a state without a pose, such as one that only drives fields.
const Pose* Animator::poseOf(const AnimatorState& state) const {
    return state.pose >= 0 ? &data_->poses[static_cast<std::size_t>(state.pose)] : nullptr;
}

} // namespace qf
