#pragma once
// A small scene built in code for the scenario driver's tests, with a test component (Probe) that
// has a field of every kind the driver converts and a few handlers:
//
//   Guard     Probe: target -> Door, anchor -> Door/Hinge, partner -> Spare, items [Door, none, Guard]
//   Door      layer 22
//     Hinge
//   Rows      three children all named "Row"
//   Spare     inactive, at (3, 4, 0), SpecialProbe (derived from Probe)
//   ~/Music   kept across loads
//
// Probe's class-wide fields: `instance` (the Guard's Probe) and `made` (2).
//
// run("text") parses and runs a scenario against it, as `quietfoot sim` does. Make one world per
// case: the world's engine keeps what each scenario did.

#include "app/EngineAssembly.h"
#include "app/scenario/ScenarioParser.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/TypeInfo.h"

#include <glm/gtc/quaternion.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace qf::test::app {

enum class Mood { Calm, Alert };

} // namespace qf::test::app

namespace qf {
template <>
struct EnumTraits<test::app::Mood> {
    static constexpr std::array<EnumEntry<test::app::Mood>, 2> entries{
        {{"Calm", test::app::Mood::Calm}, {"Alert", test::app::Mood::Alert}}};
};
} // namespace qf

namespace qf::test::app {

class Probe : public Component {
public:
    void onFieldsChanged() override { ++fieldWrites; }
    static inline ClassWide<Ref<Probe>> instance;
    static inline ClassWide<int> made{0};

    int count = 0;
    int fieldWrites = 0; ///< onFieldsChanged calls (not a described field)
    float speed = 1.5f;
    std::string label = "probe";
    glm::vec3 offset{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Colour tint{};
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    Ref<Node> anchor;
    Ref<Probe> partner;
    std::vector<Ref<SceneObject>> items;
    std::vector<int> numbers;
    int ticks = 0; ///< frames run, for waiting

    void onUpdate() override { ++ticks; }

    void Add(int n) { count += n; }
    void AddSpeed(float s) { speed += s; }
    void Place(glm::vec3 at, float scale) { offset = at * scale; }
    void Follow(Ref<SceneObject> who) { target = who; }
    void Shout(std::string text) { engine().log().warning(text); }
    void Fail(std::string text) { engine().log().error(text); }
    void Open(std::string url);
    void Quit();
    // Handlers that return a value, for `expect call`.
    int Doubled(int n) const { return 2 * n; }
    float Scaled(glm::vec3 v, float by) const { return (v.x + v.y + v.z) * by; }
    Ref<SceneObject> Target() const { return target; }

    static void describe(TypeInfo<Probe>& t);
};

class SpecialProbe : public Probe {
public:
    static void describe(TypeInfo<SpecialProbe>& t) { t.inherit<Probe>(); }
};

class ScenarioWorld {
public:
    ScenarioWorld();

    struct Outcome {
        StepResult result;
        std::string out;
    };
    /// Parses `text` as "t.scn" and runs it (validate, then run).
    Outcome run(const std::string& text);
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(1.0 / 60.0);
    }

    GameEngine engine{EngineConfig{.echoLog = false}};
    SceneObject* guard = nullptr;
    SceneObject* door = nullptr;
    SceneObject* hinge = nullptr;
    SceneObject* rows = nullptr;
    SceneObject* spare = nullptr;
    SceneObject* music = nullptr;
    Probe* probe = nullptr;
};

} // namespace qf::test::app
