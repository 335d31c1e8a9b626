/*
 * Turns a controller's JSON into an AnimatorController, or into a list of errors that each carry
 * the file, a JSON pointer and a reason. readAnimatorController resolves the path and loads the
 * document, parseAnimatorController hands it to a one-use ControllerReader, and the reader works
 * down from sections to entries to single values, filling out_ and errors_ as it goes. Names
 * become indices the moment they are met, so whatever an entry refers to must have been read
 * before it. One error is enough to withhold the controller: callers get a complete one or none.
 */
#include "platform/animation/AnimatorControllerFile.h"

#include "platform/core/AssetPath.h"
#include "platform/math/FloatText.h"
#include "platform/scene/JsonFile.h"
#include "platform/services/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace qf {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Walks one document, keeping every problem it meets and going on where it can, so an author
// sees all the typos of a file at once.
class ControllerReader {
public:
    explicit ControllerReader(const std::string& file) : file_(file) { out_.file = file; }

    ControllerRead read(const Json& doc) {
        if (!object(doc, "", {"parameters", "poses", "layers"})) return finish();
        // The sections are taken in this order wherever they stand in the file: conditions look
        // parameters up in out_ and states look poses up there, so reading the layers first would
        // report those names as unknown. Parameters and poses may be left out, layers may not.
        if (auto it = doc.find("parameters"); it != doc.end()) parameters(*it, "/parameters");
        if (auto it = doc.find("poses"); it != doc.end()) poses(*it, "/poses");
        if (auto it = doc.find("layers"); it != doc.end()) {
            layers(*it, "/layers");
        } else {
            fail("", "a controller needs \"layers\" (at least one, with at least one state)");
        }
        return finish();
    }

private:
    // Empties both members into the result, so a reader serves one document only. The test looks
    // at r.errors because errors_ has just been moved from. Entries left half-read in out_ after
    // an error go no further than this.
    ControllerRead finish() {
        ControllerRead r;
        r.errors = std::move(errors_);
        if (r.errors.empty()) r.controller = std::make_shared<const AnimatorController>(std::move(out_));
        return r;
    }

    // Records the problem and returns, neither throwing nor stopping, so each caller decides
    // whether to go on. It returns void so that void readers can write "return fail(...)". An
    // empty pointer stands for the whole document.
    void fail(const std::string& pointer, std::string reason) {
        errors_.push_back({file_, pointer, std::move(reason)});
    }

    // An object whose keys are all among `allowed`.
    bool object(const Json& j, const std::string& pointer, std::initializer_list<std::string_view> allowed) {
        if (!j.is_object()) {
            fail(pointer, "expected an object, got " + jsonKindName(j));
            return false;
        }
        // An unknown key is an error, yet the result is still true, so that the known keys beside
        // it are checked in the same run. Only a value that is no object gives false, since there
        // is nothing in it to look up.
        for (const auto& [key, value] : j.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            fail(pointer + pointerStep(key), "unknown key \"" + key + "\" (known: " + list + ")");
        }
        return true;
    }

    bool array(const Json& j, const std::string& pointer) {
        if (j.is_array()) return true;
        fail(pointer, "expected an array, got " + jsonKindName(j));
        return false;
    }

    // Leaves `out` untouched on failure, so a default already in it survives. Whole numbers pass
    // as well as fractions.
    bool number(const Json& j, const std::string& pointer, float& out) {
        if (!j.is_number()) {
            fail(pointer, "expected a number, got " + jsonKindName(j));
            return false;
        }
        out = j.get<float>();
        return true;
    }

    // A number at `key` of `j` (kept at its default when absent) that is at least `least`.
    void numberAt(const Json& j, const char* key, const std::string& pointer, float& out, float least,
                  bool strictly = false) {
        auto it = j.find(key);
        if (it == j.end()) return;
        const std::string at = pointer + pointerStep(std::string(key));
        float v = 0.0f;
        if (!number(*it, at, v)) return;
        // Both tests are negated comparisons, so a NaN fails them too. With `least` 0, a state's
        // length of 0 is refused because it is checked strictly, while a speed of 0 is accepted.
        if (strictly ? !(v > least) : !(v >= least)) {
            fail(at,
                 std::string(key) + " must be " + (strictly ? "more than " : "at least ") + floatText(least));
            return;
        }
        out = v;
    }

    bool boolAt(const Json& j, const char* key, const std::string& pointer, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_boolean()) {
            fail(pointer + pointerStep(std::string(key)), "expected true or false, got " + jsonKindName(*it));
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    // False covers a key that is absent, of the wrong kind or empty. Absence is reported only when
    // `required`, the other two in either case, so a caller with an optional name can simply skip
    // its lookup on false.
    bool stringAt(const Json& j, const char* key, const std::string& pointer, std::string& out,
                  bool required) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) fail(pointer, std::string("needs \"") + key + "\"");
            return false;
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
            fail(pointer + pointerStep(std::string(key)), "expected a name, got " + jsonKindName(*it));
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // ---- Parameters ----------------------------------------------------------------------------

    void parameters(const Json& list, const std::string& pointer) {
        if (!array(list, pointer)) return;
        for (std::size_t i = 0; i < list.size(); ++i) parameter(list[i], pointer + pointerStep(i));
    }

    // Nothing is added until name, type and uniqueness hold, because conditions find a parameter
    // by name and keep its index. A bad default is reported but the parameter is still added,
    // which spares the conditions naming it a second, misleading error.
    void parameter(const Json& j, const std::string& pointer) {
        if (!object(j, pointer, {"name", "type", "default"})) return;
        ParameterDef p;
        std::string kind;
        if (!stringAt(j, "name", pointer, p.name, true) || !stringAt(j, "type", pointer, kind, true)) return;
        if (out_.parameterIndex(p.name) >= 0)
            return fail(pointer + "/name", "a second parameter \"" + p.name + "\"");
        static constexpr std::pair<std::string_view, ParameterKind> kinds[] = {
            {"int", ParameterKind::Int},
            {"float", ParameterKind::Float},
            {"bool", ParameterKind::Bool},
            {"trigger", ParameterKind::Trigger}};
        auto found =
            std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return k.first == kind; });
        if (found == std::end(kinds))
            return fail(pointer + "/type", "type is int, float, bool or trigger, not \"" + kind + "\"");
        p.kind = found->second;
        if (auto it = j.find("default"); it != j.end()) defaultValue(*it, pointer + "/default", p);
        out_.parameters.push_back(std::move(p));
    }

    // All kinds share one float: true is stored as 1, false as 0, an int 3 as 3.0. The JSON kind
    // must fit exactly: 1 is no bool, and 2.0 is no int because the parser keeps it as a
    // floating-point number.
    void defaultValue(const Json& j, const std::string& pointer, ParameterDef& p) {
        switch (p.kind) {
        case ParameterKind::Trigger:
            return fail(pointer, "a trigger starts unset and takes no default");
        case ParameterKind::Bool:
            if (!j.is_boolean()) return fail(pointer, "expected true or false, got " + jsonKindName(j));
            p.defaultValue = j.get<bool>() ? 1.0f : 0.0f;
            return;
        case ParameterKind::Int:
            if (!j.is_number_integer())
                return fail(pointer, "expected a whole number, got " + jsonKindName(j));
            p.defaultValue = static_cast<float>(j.get<int>());
            return;
        case ParameterKind::Float:
            number(j, pointer, p.defaultValue);
            return;
        }
    }

    // ---- Poses ---------------------------------------------------------------------------------

    void poses(const Json& j, const std::string& pointer) {
        if (!j.is_object())
            return fail(pointer, "expected an object of poses by name, got " + jsonKindName(j));
        // items() walks a Json object in key order, not file order, so pose and joint indices do
        // not depend on how the author arranged the file.
        for (const auto& [name, joints] : j.items()) pose(name, joints, pointer + pointerStep(name));
    }

    void pose(const std::string& name, const Json& joints, const std::string& pointer) {
        Pose p;
        p.name = name;
        if (!joints.is_object())
            return fail(pointer, "expected an object of joints by name, got " + jsonKindName(joints));
        for (const auto& [joint, channels] : joints.items()) {
            JointTrack track;
            // The joint gets its index before its channels are checked, so a joint with a faulty
            // track is listed in out_.joints as well.
            track.joint = jointIndex(joint);
            if (jointTrack(channels, pointer + pointerStep(joint), track))
                p.tracks.push_back(std::move(track));
        }
        out_.poses.push_back(std::move(p));
    }

    // Gives a joint the same index in whichever pose it appears, adding it on first sight. With
    // poses idle {Arm, Head} and walk {Head, Leg}, Arm becomes 0, Head 1 and Leg 2. Tracks already
    // hold these indices, so the list may only grow at its end; sorting it later would make them
    // point at other joints.
    int jointIndex(const std::string& joint) {
        auto& joints = out_.joints;
        auto it = std::find(joints.begin(), joints.end(), joint);
        if (it != joints.end()) return static_cast<int>(it - joints.begin());
        joints.push_back(joint);
        return static_cast<int>(joints.size() - 1);
    }

    bool jointTrack(const Json& channels, const std::string& pointer, JointTrack& track) {
        if (!object(channels, pointer, {"x", "y", "z", "px", "py", "pz"})) return false;
        // One index i ties the channel's name, its curve and its `used` flag together, so the
        // order of kPoseChannelNames is the order of track.channels. A new channel name must also
        // join the allowed keys above. Channels the file leaves out keep their flag as it was.
        for (std::size_t i = 0; i < kPoseChannelNames.size(); ++i) {
            auto it = channels.find(kPoseChannelNames[i]);
            if (it == channels.end()) continue;
            track.used[i] =
                curve(*it, pointer + pointerStep(std::string(kPoseChannelNames[i])), track.channels[i]);
        }
        return true;
    }

    // Picks the curve's form from the value: a bare number is a constant, an object holding "keys"
    // is a list of keys, and everything else is read as a wave. A string or an array therefore
    // gets its error from the wave's object test. Wave settings beside "keys" are reported as
    // unknown.
    bool curve(const Json& j, const std::string& pointer, Curve& c) {
        if (j.is_number()) {
            c = Curve::constant(j.get<float>());
            return true;
        }
        if (j.is_object() && j.contains("keys")) {
            if (!object(j, pointer, {"keys"})) return false;
            c.shape = Curve::Shape::Keys;
            return keys(j["keys"], pointer + "/keys", c.keys);
        }
        if (!object(j, pointer, {"mean", "swing", "cycles", "phase", "min", "max"})) return false;
        c.shape = Curve::Shape::Wave;
        // number() reports without ending the loop, so success is judged by whether the error
        // count grew from here on. An unknown key was reported before this point: it does not make
        // the curve fail, though it still withholds the controller.
        const std::size_t before = errors_.size();
        for (auto [key, field] : {std::pair{"mean", &c.mean},
                                  {"swing", &c.swing},
                                  {"cycles", &c.cycles},
                                  {"phase", &c.phase},
                                  {"min", &c.min},
                                  {"max", &c.max}}) {
            if (auto it = j.find(key); it != j.end())
                number(*it, pointer + pointerStep(std::string(key)), *field);
        }
        // Compared after the loop, so that a lone "min" or "max" is held against the other's
        // default.
        if (c.min > c.max) fail(pointer, "min is above max");
        return errors_.size() == before;
    }

    bool keys(const Json& list, const std::string& pointer, std::vector<glm::vec2>& out) {
        if (!array(list, pointer)) return false;
        if (list.empty()) {
            fail(pointer, "needs at least one key [t, value]");
            return false;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& k = list[i];
            const std::string at = pointer + pointerStep(i);
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
                fail(at, "a key is [t, value]: two numbers, t from 0 to 1");
                return false;
            }
            const glm::vec2 key{k[0].get<float>(), k[1].get<float>()};
            // Times may repeat but not fall: 0, 0.5, 0.5 passes, while 0, 0.5, 0.3 fails at the
            // third key because 0.3 is below 0.5. The first key need not be at 0 nor the last at
            // 1. `out` must come in empty, or the first key would be measured against an old one.
            if (key.x < 0.0f || key.x > 1.0f || (!out.empty() && key.x < out.back().x)) {
                fail(at + "/0", "key times run from 0 to 1 and never go back");
                return false;
            }
            out.push_back(key);
        }
        return true;
    }

    // ---- Layers, states, transitions -----------------------------------------------------------

    void layers(const Json& list, const std::string& pointer) {
        if (!array(list, pointer)) return;
        if (list.empty()) fail(pointer, "a controller needs at least one layer");
        for (std::size_t i = 0; i < list.size(); ++i) layer(list[i], pointer + pointerStep(i));
    }

    void layer(const Json& j, const std::string& pointer) {
        AnimatorLayer l;
        if (!object(j, pointer, {"name", "default", "states", "transitions"})) return;
        stringAt(j, "name", pointer, l.name, false);
        if (auto it = j.find("states"); it != j.end() && array(*it, pointer + "/states")) {
            for (std::size_t i = 0; i < it->size(); ++i)
                state((*it)[i], pointer + "/states" + pointerStep(i), l);
        }
        // Counts the states that were accepted, so a layer whose entries were all refused gets
        // this error on top of theirs.
        if (l.states.empty()) fail(pointer, "a layer needs at least one state in \"states\"");
        std::string first;
        if (stringAt(j, "default", pointer, first, false)) {
            l.defaultState = stateOf(l, first, pointer + "/default");
            // stateOf has reported the unknown name; going back to 0 keeps -1 out of defaultState.
            if (l.defaultState < 0) l.defaultState = 0;
        }
        // Read after all the states, so a transition may name any of them. One item can add
        // several transitions. The list is then regrouped: transitions from walk, any and idle end
        // up as any, walk, idle. The partition has to be stable, since the first one that holds is
        // taken and file order is the author's way of ranking them.
        if (auto it = j.find("transitions"); it != j.end() && array(*it, pointer + "/transitions")) {
            for (std::size_t i = 0; i < it->size(); ++i)
                transition((*it)[i], pointer + "/transitions" + pointerStep(i), l);
        }
        // Any-state transitions are tried before the current state's own, in file order.
        std::stable_partition(l.transitions.begin(), l.transitions.end(),
                              [](const Transition& t) { return t.from < 0; });
        out_.layers.push_back(std::move(l));
    }

    // Searches the layer being built, which is not in out_ yet, so AnimatorController::stateIndex
    // could not find it. It reports a miss itself; callers only have to deal with the -1.
    int stateOf(const AnimatorLayer& l, const std::string& name, const std::string& pointer) {
        for (std::size_t i = 0; i < l.states.size(); ++i)
            if (l.states[i].name == name) return static_cast<int>(i);
        fail(pointer, "no state \"" + name + "\" in this layer");
        return -1;
    }

    void state(const Json& j, const std::string& pointer, AnimatorLayer& l) {
        if (!object(j, pointer, {"name", "length", "loop", "speed", "pose", "fields"})) return;
        AnimatorState s;
        if (!stringAt(j, "name", pointer, s.name, true)) return;
        // Transitions and the layer's default refer to states by name and take the first match, so
        // a second state of the same name could not be reached by them. Other layers may reuse the
        // name.
        for (const auto& other : l.states)
            if (other.name == s.name)
                return fail(pointer + "/name", "a second state \"" + s.name + "\" in this layer");
        numberAt(j, "length", pointer, s.length, 0.0f, true);
        numberAt(j, "speed", pointer, s.speed, 0.0f);
        boolAt(j, "loop", pointer, s.loop);
        std::string pose;
        // Without a "pose" the index stays -1, which stands for none.
        if (stringAt(j, "pose", pointer, pose, false)) {
            auto it = std::find_if(out_.poses.begin(), out_.poses.end(),
                                   [&](const Pose& p) { return p.name == pose; });
            if (it == out_.poses.end()) {
                fail(pointer + "/pose", "no pose \"" + pose + "\" in \"poses\"");
            } else {
                s.pose = static_cast<int>(it - out_.poses.begin());
            }
        }
        if (auto it = j.find("fields"); it != j.end()) fieldTracks(*it, pointer + "/fields", s);
        // Added even if its length, speed, pose or fields were refused, so transitions naming it
        // do not report a missing state as well.
        l.states.push_back(std::move(s));
    }

    // "TYPE.FIELD": a curve, or a list of one to four curves for a vector field.
    void fieldTracks(const Json& j, const std::string& pointer, AnimatorState& s) {
        if (!j.is_object())
            return fail(pointer, "expected an object of fields by \"TYPE.FIELD\", got " + jsonKindName(j));
        for (const auto& [key, value] : j.items()) {
            const std::string at = pointer + pointerStep(key);
            const auto dot = key.find('.');
            // Exactly one dot, with text on both sides. "A.x" has its dot at 1 and splits into A
            // and x; ".x" (dot at 0), "A." (nothing after the dot) and "A.x.y" (a second dot) are
            // refused. Only the form is checked here, not whether such a component or field
            // exists.
            if (dot == std::string::npos || dot == 0 || dot + 1 == key.size() ||
                key.find('.', dot + 1) != std::string::npos) {
                fail(at, "a driven field is named TYPE.FIELD (\"CameraControl.CameraAnglesAnim\"), not \"" +
                             key + "\"");
                continue;
            }
            FieldTrack track{key.substr(0, dot), key.substr(dot + 1), {}};
            const bool list = value.is_array();
            if (list && (value.empty() || value.size() > 4)) {
                fail(at, "a vector field takes one to four curves");
                continue;
            }
            // A single curve is wrapped into a list of one so that one loop serves both forms.
            // `list` is still needed below: the error pointer gets an index only where the file
            // really has an array.
            const Json curves = list ? value : Json::array({value});
            bool ok = true;
            for (std::size_t i = 0; i < curves.size(); ++i) {
                Curve c;
                // curve() stands before "&& ok" on purpose: the other way round, the first bad
                // curve would short-circuit the rest and their mistakes would go unreported.
                ok = curve(curves[i], list ? at + pointerStep(i) : at, c) && ok;
                track.curves.push_back(std::move(c));
            }
            if (ok) s.fields.push_back(std::move(track));
        }
    }

    // "from" is a state, "any", or a list of states (one transition from each).
    void transition(const Json& j, const std::string& pointer, AnimatorLayer& l) {
        if (!object(j, pointer, {"from", "to", "when", "exitTime", "duration"})) return;
        Transition t;
        std::string to;
        if (!stringAt(j, "to", pointer, to, true)) return;
        // An unknown target leaves -1 here, and the return waits until further down so that the
        // conditions, times and sources are checked too.
        t.to = stateOf(l, to, pointer + "/to");
        if (j.contains("exitTime")) {
            // Set by the key's presence alone, so a refused value does not also bring up the error
            // about a transition with neither conditions nor exit time.
            t.hasExitTime = true;
            numberAt(j, "exitTime", pointer, t.exitTime, 0.0f);
        }
        numberAt(j, "duration", pointer, t.duration, 0.0f);
        if (auto it = j.find("when"); it != j.end() && array(*it, pointer + "/when")) {
            for (std::size_t i = 0; i < it->size(); ++i)
                condition((*it)[i], pointer + "/when" + pointerStep(i), t);
        }
        std::vector<int> sources = fromStates(j, pointer, l, t.to);
        const bool fromAny = sources.size() == 1 && sources[0] == -1;
        if (t.conditions.empty() && !t.hasExitTime)
            fail(
                pointer,
                "a transition needs conditions in \"when\" or an \"exitTime\", or it would fire every frame");
        // An exit time alone satisfies the test above but not this one, as it is measured in the
        // `from` state and here there is no particular one. With neither, both errors are
        // reported.
        if (fromAny && t.conditions.empty())
            fail(pointer, "a transition from any state needs conditions in \"when\"");
        if (t.to < 0) return;
        // Each source gets its own copy with the same conditions and times. With idle 0, walk 1
        // and run 2, from ["walk", "run"] to "idle" adds 1 to 0 and 2 to 0. An any-state
        // transition goes through once with -1.
        for (int from : sources) {
            t.from = from;
            l.transitions.push_back(t);
        }
    }

    std::vector<int> fromStates(const Json& j, const std::string& pointer, const AnimatorLayer& l, int to) {
        auto it = j.find("from");
        if (it == j.end()) {
            fail(pointer, "needs \"from\": a state, \"any\" or a list of states");
            return {};
        }
        // "any" has this meaning only as a plain string; inside a list it is looked up as a
        // state's name.
        if (it->is_string() && it->get<std::string>() == "any") return {-1};
        const bool list = it->is_array();
        if (!list && !it->is_string()) {
            fail(pointer + "/from",
                 "expected a state, \"any\" or a list of states, got " + jsonKindName(*it));
            return {};
        }
        std::vector<int> out;
        const Json names = list ? *it : Json::array({*it});
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string at = pointer + "/from" + (list ? pointerStep(i) : "");
            if (!names[i].is_string()) {
                fail(at, "expected a state name, got " + jsonKindName(names[i]));
                continue;
            }
            const int s = stateOf(l, names[i].get<std::string>(), at);
            // If the target was unknown, `to` is -1 and equals no valid source, so this error is
            // not raised for it. A source equal to the target is dropped, while the others in the
            // list are kept.
            if (s >= 0 && s == to) fail(at, "a transition goes from a state to another one, not to itself");
            if (s >= 0 && s != to) out.push_back(s);
        }
        return out;
    }

    void condition(const Json& j, const std::string& pointer, Transition& t) {
        if (!object(j, pointer, {"param", "equals", "notEquals", "greater", "less", "is"})) return;
        std::string name;
        if (!stringAt(j, "param", pointer, name, true)) return;
        // The mode starts as Set, so a condition that only names its parameter tests a trigger or
        // a true bool. For a number that makes no sense and is refused below.
        Condition c;
        c.parameter = out_.parameterIndex(name);
        if (c.parameter < 0)
            return fail(pointer + "/param", "no parameter \"" + name + "\" in \"parameters\"");
        const ParameterKind kind = out_.parameters[static_cast<std::size_t>(c.parameter)].kind;
        static constexpr std::pair<const char*, ConditionMode> modes[] = {
            {"equals", ConditionMode::Equals},
            {"notEquals", ConditionMode::NotEquals},
            {"greater", ConditionMode::Greater},
            {"less", ConditionMode::Less}};
        int given = 0;
        // Goes through all the comparison keys instead of stopping at the first, so that `given`
        // can show up a condition with two tests. For an int both 1.5 and 1.0 are refused, since
        // neither is stored as an integer.
        for (auto [key, mode] : modes) {
            auto it = j.find(key);
            if (it == j.end()) continue;
            ++given;
            c.mode = mode;
            if (number(*it, pointer + pointerStep(std::string(key)), c.value) && kind == ParameterKind::Int &&
                !it->is_number_integer())
                fail(pointer + pointerStep(std::string(key)),
                     "\"" + name + "\" is an int: compare it with a whole number");
        }
        if (auto it = j.find("is"); it != j.end()) {
            ++given;
            if (kind != ParameterKind::Bool) return fail(pointer + "/is", "\"is\" tests a bool parameter");
            if (!it->is_boolean())
                return fail(pointer + "/is", "expected true or false, got " + jsonKindName(*it));
            c.mode = it->get<bool>() ? ConditionMode::Set : ConditionMode::NotSet;
        }
        // Has to come before the checks by kind: with several tests c.mode would hold just the
        // last one read, and those checks would judge only that.
        if (given > 1) return fail(pointer, "one test per condition: equals, notEquals, greater, less or is");
        const bool numeric = kind == ParameterKind::Int || kind == ParameterKind::Float;
        // True when one of the four comparisons was given. An int with "greater": 2 has given 1
        // and mode Greater, so it passes; an int named alone has given 0 and fails the numeric
        // test. A bool with "is": false has mode NotSet, so this is false and the bool is
        // accepted.
        const bool compares = given > 0 && c.mode != ConditionMode::Set && c.mode != ConditionMode::NotSet;
        if (numeric && !compares)
            return fail(pointer,
                        "\"" + name + "\" is a number: test it with equals, notEquals, greater or less");
        if (kind == ParameterKind::Trigger && given > 0)
            return fail(pointer, "\"" + name + "\" is a trigger: it is tested by naming it alone");
        if (kind == ParameterKind::Bool && compares)
            return fail(pointer, "\"" + name + "\" is a bool: test it alone (true) or with \"is\"");
        t.conditions.push_back(c);
    }

    // Borrowed, not copied: the string passed to the constructor must outlive the reader.
    // out_.file holds its own copy.
    const std::string& file_;
    AnimatorController out_;
    std::vector<SceneError> errors_;
};

} // namespace

// `file` is not opened here; it only labels the errors and the controller, so a document built in
// memory can be read the same way.
ControllerRead parseAnimatorController(const Json& document, const std::string& file) {
    return ControllerReader(file).read(document);
}

ControllerRead readAnimatorController(const fs::path& assetsDir, const std::string& path) {
    // Links are followed only as far as they stay inside the assets folder.
    AssetFile file = resolveAssetPath(assetsDir, path);
    // Failures to resolve or load end the read at once with a null controller and a single error.
    // They carry `path` as the caller gave it, not the resolved location, just as the errors found
    // inside the document do.
    if (!file.error.empty()) return {nullptr, {{path, "", "controller: " + file.error}}};
    auto parsed = readJsonFile(file.file, path);
    if (auto* error = std::get_if<SceneError>(&parsed)) return {nullptr, {*error}};
    return parseAnimatorController(std::get<Json>(parsed), path);
}

// Writes one log entry per error, and nothing for an empty list.
void logControllerErrors(Log& log, const std::vector<SceneError>& errors) {
    for (const SceneError& e : errors) log.error("animation: " + e.text());
}

} // namespace qf
