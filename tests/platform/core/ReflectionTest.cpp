// describe(): every field kind decodes from and encodes to JSON, and handlers are found by name
// and argument kinds.
#include "app/EngineAssembly.h"
#include "platform/core/ComponentType.h"
#include "platform/core/TypeInfo.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace qf {

// Registers a sample component as a described type and works on it through that description
// instead of through its C++ members. The fixture puts the component on two objects; its set and
// get helpers send JSON through one field's codec, with references resolved by object name under
// the container being built. Tables of accepted and rejected values use those helpers, and handler
// calls leave their trace in the sample's log. The later tests turn to lookups by type, copying an
// object tree, and state kept per engine.
enum class Mood { Calm = 0, Alert = 2 };
template <>
struct EnumTraits<Mood> {
    // The table serves both directions: the name "Alert" decodes to the value 2, and the number 0
    // decodes too and encodes back as "Calm". A number without an entry here is refused.
    static constexpr std::array<EnumEntry<Mood>, 2> entries{{{"Calm", Mood::Calm}, {"Alert", Mood::Alert}}};
};

namespace {

// A record with its own description, so that a list of them decodes element by element and an
// error can point inside it, as in /0/delays/1.
struct Wave {
    int count = 1;
    std::vector<float> delays;
    static void describe(TypeInfo<Wave>& t) {
        t.field("count", &Wave::count);
        t.field("delays", &Wave::delays);
    }
};

class Sample : public Component {
public:
    bool flag = false;
    int number = 0;
    float speed = 0.0f;
    double seconds = 0.0;
    std::string text;
    glm::vec3 offset{0.0f};
    // The scalar part comes first in this constructor, so this is the identity, no rotation.
    glm::quat turn{1, 0, 0, 0};
    Colour tint;
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    Ref<Node> pivot;
    Ref<Sample> peer;
    SpriteRef icon;
    std::vector<Wave> waves;
    std::vector<std::string> log;

    static void describe(TypeInfo<Sample>& t) {
        t.field("flag", &Sample::flag).field("number", &Sample::number).field("speed", &Sample::speed);
        t.field("seconds", &Sample::seconds).field("text", &Sample::text).field("offset", &Sample::offset);
        t.field("turn", &Sample::turn).field("tint", &Sample::tint).field("mood", &Sample::mood);
        t.field("target", &Sample::target).field("pivot", &Sample::pivot).field("peer", &Sample::peer);
        t.field("icon", &Sample::icon).field("waves", &Sample::waves);
        // The three overloads share one registered name. The casts choose which member function is
        // meant, and a call is later matched to one by the kinds of its arguments.
        t.handler("Hit", static_cast<void (Sample::*)()>(&Sample::Hit));
        t.handler("Hit", static_cast<void (Sample::*)(int)>(&Sample::Hit));
        t.handler("Hit", static_cast<void (Sample::*)(const std::string&)>(&Sample::Hit));
        t.handler("Three", &Sample::Three);
        t.handler("Check", &Sample::Check);
    }
    void Hit() { log.push_back("none"); }
    void Hit(int n) { log.push_back("int " + std::to_string(n)); }
    void Hit(const std::string& s) { log.push_back("text " + s); }
    void Three(float a, bool b, Mood m) {
        log.push_back(std::to_string(a) + (b ? " yes " : " no ") + std::to_string(int(m)));
    }
    bool Check() const { return flag; }
};

/// Resolves references by object name among the children of one container.
class ByName final : public RefCodec {
public:
    explicit ByName(SceneObject& root) : root_(root) {}
    Json encode(const SceneObject* target) const override {
        return target ? Json(target->name) : Json(nullptr);
    }
    // A null result has two meanings: with the error text left alone it is an empty reference,
    // with the text filled in the name was not found. The pointer alone does not tell them apart.
    SceneObject* decode(const Json& value, std::string& error) const override {
        if (value.is_null()) return nullptr;
        if (SceneObject* o = root_.findChild(value.get<std::string>())) return o;
        error = "no object \"" + value.get<std::string>() + "\"";
        return nullptr;
    }

private:
    // Held by reference, so the container must outlive the codec; the fixture's helpers build a
    // codec for a single call.
    SceneObject& root_;
};

class ReflectionTest : public test::EngineTest {
protected:
    ReflectionTest() {
        // The type has to be registered before components can be added from it. The second object
        // carries a Sample too, so that a peer reference to "Other" has a component to land on.
        type = &engine.types().add<Sample>("Sample");
        holder = &make("Holder");
        other = &make("Other");
        sample = &static_cast<Sample&>(holder->addComponent(*type));
        other->addComponent(*type);
    }
    // The result is empty on success; otherwise it carries the place and the reason of the
    // failure.
    CodecResult set(const std::string& field, const Json& value) {
        ByName refs(building());
        return type->field(field)->decode(sample, value, refs);
    }
    Json get(const std::string& field) {
        ByName refs(building());
        return type->field(field)->encode(sample, refs);
    }
    const ComponentType* type = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* other = nullptr;
    Sample* sample = nullptr;
};

TEST_F(ReflectionTest, EveryFieldKindRoundTripsThroughJson) {
    struct Case {
        std::string field;
        Json in;
        Json out;
    };
    // A double such as 3.0 is accepted for an integer because it is whole, and both ends of the
    // 32-bit range pass. Colours come back as four numbers whichever form went in, with alpha 1
    // filled in where none was given.
    const std::vector<Case> cases = {
        {"flag", true, true},
        {"number", -7, -7},
        {"number", 3.0, 3},
        {"number", -2147483648.0, -2147483648LL},
        {"number", Json(2147483647ull), 2147483647},
        {"speed", 2.5, 2.5},
        {"seconds", 0.25, 0.25},
        {"text", "hello", "hello"},
        {"offset", {1, 2, 3}, {1, 2, 3}},
        {"turn", {0, 90, 0}, {0, 90, 0}},
        {"tint", "#ff000080", {1.0, 0.0, 0.0, 128.0 / 255.0}},
        {"tint", "#00FF00", {0.0, 1.0, 0.0, 1.0}},
        {"tint", {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 1.0}},
        {"mood", "Alert", "Alert"},
        {"mood", 0, "Calm"},
        {"target", "Other", "Other"},
        {"target", nullptr, nullptr},
        {"pivot", "Other", "Other"},
        {"peer", "Other", "Other"},
        {"icon", "ui/icon.png", "ui/icon.png"},
        {"waves", Json::array({{{"count", 2}, {"delays", {0.5, 1.5}}}}),
         Json::array({{{"count", 2}, {"delays", {0.5, 1.5}}}})},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(set(c.field, c.in)) << c.field << " " << c.in.dump();
        Json got = get(c.field);
        // Vectors, angles and colours pass through floating point, so lists of numbers are
        // compared entry by entry with a tolerance: alpha 80 in hex comes back as 128 / 255, about
        // 0.502. Lists of different length, and lists of records, take the exact comparison below.
        if (got.is_array() && got.size() == c.out.size() && !c.out.empty() && c.out[0].is_number()) {
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i].get<double>(), c.out[i].get<double>(), 1e-4) << c.field;
        } else {
            EXPECT_EQ(got, c.out) << c.field;
        }
    }
    // The JSON names an object but the field points to a component, so the name must resolve to
    // the Sample which that object carries.
    EXPECT_EQ(sample->peer.get(), other->component<Sample>());
}

// The pointer is relative to the field's value: empty means the value as a whole, and /1/cuont is
// the unknown key in the second record. The reason need only contain the given text.
TEST_F(ReflectionTest, WrongValuesAreRejectedWithWhereAndWhy) {
    struct Case {
        std::string field;
        Json in;
        std::string pointer;
        std::string reason;
    };
    // Which reason is given depends on the JSON kind. -2147483649.0 is a double one below the
    // smallest int and counts as no integer, while 5000000000 is an integer that is too wide.
    const std::vector<Case> cases = {
        {"flag", 1, "", "expected true or false"},
        {"number", 1.5, "", "expected an integer"},
        {"number", 5000000000LL, "", "does not fit 32 bits"},
        // Unsigned 64-bit values read as signed once wrapped: this one became INT_MIN.
        {"number", Json(18446744071562067968ull), "", "does not fit 32 bits"},
        {"number", Json(18446744073709551615ull), "", "does not fit 32 bits"},
        {"number", -2147483649.0, "", "expected an integer"},
        {"mood", Json(18446744073709551615ull), "", "is not one of"},
        // strtoul alone took a sign, blanks and a "0x" between the '#' and the digits.
        {"tint", "#-00001", "", "expected a colour"},
        {"tint", "#0x1234", "", "expected a colour"},
        {"tint", "#  ffff", "", "expected a colour"},
        {"tint", "#ff00zz", "", "expected a colour"},
        {"text", 4, "", "expected a string"},
        {"offset", {1, "x", 3}, "/1", "expected a number"},
        {"offset", {1, 2}, "", "expected a list of 3 numbers"},
        {"mood", "Sleepy", "", "unknown value \"Sleepy\""},
        {"target", "Nowhere", "", "no object \"Nowhere\""},
        {"waves", Json::array({{{"count", 1}}, {{"cuont", 2}}}), "/1/cuont", "unknown field \"cuont\""},
        {"waves", Json::array({{{"delays", {1, true}}}}), "/0/delays/1", "expected a number"},
    };
    for (const auto& c : cases) {
        CodecResult error = set(c.field, c.in);
        ASSERT_TRUE(error) << c.field << " " << c.in.dump();
        EXPECT_EQ(error->pointer, c.pointer) << c.field;
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << c.field << ": " << error->reason;
    }
}

TEST_F(ReflectionTest, HandlersAreToldApartByTheirArgumentKinds) {
    NoRefCodec refs;
    const TypeDescription& d = *type->description;
    // Braces make lists of arguments here: number holds the single argument 5, not five empty
    // values.
    std::vector<Json> none, number{5}, word{"go"}, three{0.5, true, "Alert"};
    for (const auto* args : {&none, &number, &word, &three}) {
        // The argument count picks the name, which leaves the three Hit overloads to be told apart
        // by kind alone.
        std::string name = args->size() == 3 ? "Three" : "Hit";
        const HandlerInfo* h = d.handler(name, *args);
        ASSERT_NE(h, nullptr);
        EXPECT_FALSE(h->call(sample, *args, refs));
    }
    // The entries follow the loop's order. std::to_string prints a float with six decimals, and
    // the name "Alert" reaches the handler as the enumerator with value 2.
    EXPECT_EQ(sample->log, (std::vector<std::string>{"none", "int 5", "text go", "0.500000 yes 2"}));
    EXPECT_TRUE(d.hasHandler("Check")) << "operations returning a value are handlers too";

    // The lookup still has to yield a handler for these arguments, because the mismatch is
    // reported by the call. Arguments are counted from one, so the string where a bool belongs is
    // argument 2.
    std::vector<Json> bad{0.5, "yes", "Alert"};
    CodecResult error = d.handler("Three", bad)->call(sample, bad, refs);
    ASSERT_TRUE(error);
    EXPECT_NE(error->reason.find("argument 2"), std::string::npos) << error->reason;
}

TEST_F(ReflectionTest, LookupsFindDerivedTypesAndRespectActivity) {
    struct Special : Sample {
        static void describe(TypeInfo<Special>& t) { t.inherit<Sample>(); }
    };
    SceneObject& parent = make("Parent");
    SceneObject& child = make("Child", &parent);
    SceneObject& hidden = make("Hidden", &parent);
    hidden.setActive(false);
    hidden.addComponent<Special>();
    auto& special = child.addComponent<Special>();
    install();
    // Hidden carries a Special as well but is inactive, so it is passed over here and in the plain
    // list, which has one entry. Passing true includes it and makes two.
    EXPECT_EQ(parent.componentInChildren<Sample>(), &special) << "a lookup by type also finds derived types";
    EXPECT_EQ(parent.componentsInChildren<Sample>().size(), 1u);
    EXPECT_EQ(parent.componentsInChildren<Sample>(true).size(), 2u);
    EXPECT_EQ(engine.findComponent<Sample>(), sample) << "scene order: Holder comes first";
    EXPECT_EQ(engine.findObject("Hidden"), nullptr);
    EXPECT_EQ(engine.findObject("Child"), &child);
    EXPECT_EQ(child.componentInParent<Special>(), &special);
}

TEST_F(ReflectionTest, InstantiateCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    SceneObject& templ = make("Row");
    SceneObject& label = make("Label", &templ);
    auto& row = templ.addComponent<Sample>();
    // These two references separate the cases: the first must be redirected to the copy's own
    // label, the second must still point to the original sample.
    row.target = &label; // inside the template
    row.peer = sample;   // outside it
    row.number = 42;
    templ.node().setLocalPosition({1, 2, 3});
    install();
    SceneObject& list = engine.createObject("List");
    list.node().setLocalPosition({10, 0, 0});
    SceneObject& copy = engine.instantiate(templ, &list);
    EXPECT_EQ(copy.name, "Row");
    EXPECT_EQ(list.children().back().get(), &copy);
    auto* copied = copy.component<Sample>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->number, 42);
    EXPECT_EQ(copied->target.get(), copy.findChild("Label"));
    EXPECT_EQ(copied->peer.get(), sample);
    // The copy keeps the template's local position under its new parent: 10 from the list plus 1
    // of its own gives 11.
    EXPECT_FLOAT_EQ(copy.node().position().x, 11.0f);

    // A given position replaces the template's own: y is 5, not 2 or 7.
    SceneObject& placed = engine.instantiate(templ, nullptr, {0, 5, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(placed.node().position().y, 5.0f);
}

struct Counter {
    int value = 7;
};
// One global handle, but the value behind it belongs to an engine, so the test reads it while an
// engine exists.
ClassWide<Counter> sharedCounter;

TEST(ClassWideTest, EachEngineHoldsItsOwnCopyStartingFromTheInitialValue) {
    {
        // The block ends this engine before the second one is made, so the 99 written here must go
        // with it and the next read must give 7 again.
        GameEngine first(EngineConfig{.echoLog = false});
        EXPECT_EQ(sharedCounter.get().value, 7);
        sharedCounter.get().value = 99;
        EXPECT_EQ(sharedCounter->value, 99);
    }
    GameEngine second(EngineConfig{.echoLog = false});
    EXPECT_EQ(sharedCounter->value, 7) << "a new engine never sees the last one's state";
}

} // namespace
} // namespace qf
