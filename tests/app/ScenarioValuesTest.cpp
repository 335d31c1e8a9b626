/*
 * Checks how a scenario's words turn into JSON values and how JSON values are compared and
 * printed. The conversion tests pair a type name with word tokens and expect a value, an error or
 * a count of words used. The comparison tests cover the tolerance for plain numbers and the
 * separate rule for rotations. Each table row is independent, and a trace names the row that
 * failed.
 */
#include "app/scenario/ScenarioValues.h"

#include "platform/math/Math.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Gives every token the same quoted flag, so a row made with one call is either all bare or all
// quoted words.
std::vector<ScenarioToken> words(std::initializer_list<const char*> texts, bool quoted = false) {
    std::vector<ScenarioToken> out;
    for (const char* t : texts) out.push_back({t, quoted});
    return out;
}

// The type name decides how the same word reads: "none" stays text for a string but becomes null
// for a node or an asset. Quoting matters too: a quoted "true" is no bool, a quoted "none" is an
// object's name, and a quoted "3" stays text for any.
TEST(ScenarioValuesTest, WordsBecomeJsonByTheFieldsKind) {
    struct Case {
        const char* typeName;
        std::vector<ScenarioToken> words;
        Json expected; ///< null with a non-empty error means "fails"
        const char* error = "";
    };
    // Vectors in a list are cut from the flat run of words: 1 2 3 4 as list<vec2> gives [1,2] and
    // [3,4], while 1 2 3 fails at entry 2 with only one number left. Entries in error messages
    // count from 1.
    const Case cases[] = {
        {"bool", words({"true"}), true},
        {"bool", words({"yes"}), nullptr, "expected true or false, got \"yes\""},
        {"bool", words({"true"}, true), nullptr, "expected true or false"},
        {"int", words({"42"}), 42},
        {"int", words({"+7"}), 7},
        {"int", words({"4.5"}), nullptr, "expected a whole number, got \"4.5\""},
        {"float", words({"-0.25"}), -0.25},
        {"double", words({"1e-3"}), 0.001},
        {"float", words({"nan"}), nullptr, "expected a number"},
        {"string", words({"hello"}), "hello"},
        {"string", words({"a b"}, true), "a b"},
        {"string", words({"none"}), "none"},
        {"string", words({"[1,2]"}), "[1,2]"},
        {"string", words({"a", "b"}), nullptr, "too many words for a string value, from \"b\""},
        {"vec3", words({"1", "2", "3"}), Json::array({1.0, 2.0, 3.0})},
        {"vec3", words({"1", "2"}), nullptr, "vec3 needs 3 numbers, got 2"},
        {"vec3", words({"1", "x", "3"}), nullptr, "vec3 needs 3 numbers, got \"x\""},
        {"vec2", words({"1", "2", "3"}), nullptr, "too many words for a vec2 value, from \"3\""},
        {"vec3", words({"[1,2,3]"}), Json::array({1, 2, 3})},
        {"rotation", words({"0", "90", "0"}), Json::array({0.0, 90.0, 0.0})},
        {"colour", words({"#ff8800"}), "#ff8800"},
        {"colour", words({"1", "0", "0"}), Json::array({1.0, 0.0, 0.0})},
        {"colour", words({"1", "0", "0", "0.5"}), Json::array({1.0, 0.0, 0.0, 0.5})},
        {"colour", words({"1", "0"}), nullptr, "colour needs 3 numbers"},
        {"enum(Calm|Alert)", words({"Alert"}), "Alert"},
        {"enum(Calm|Alert)", words({"1"}), 1},
        {"object", words({"HUD/Door"}), "HUD/Door"},
        {"component", words({"@Probe[1]"}), "@Probe[1]"},
        {"node", words({"none"}), nullptr},
        {"object", words({""}, true), nullptr},
        {"object", words({"none"}, true), "none"},
        {"asset", words({"audio/step.wav"}), "audio/step.wav"},
        {"asset", words({"none"}), nullptr},
        {"list<int>", words({"1", "2", "3"}), Json::array({1, 2, 3})},
        {"list<int>", words({"[]"}), Json::array()},
        {"list<vec2>", words({"1", "2", "3", "4"}),
         Json::array({Json::array({1.0, 2.0}), Json::array({3.0, 4.0})})},
        {"list<vec2>", words({"1", "2", "3"}), nullptr, "entry 2: vec2 needs 2 numbers, got 1"},
        {"list<object>", words({"Door", "none", "@Probe"}), Json::array({"Door", nullptr, "@Probe"})},
        {"list<int>", words({"1", "x"}), nullptr, "entry 2: expected a whole number, got \"x\""},
        {"record", words({R"({"count":2})"}), Json{{"count", 2}}},
        {"record", words({"count"}), nullptr, "one JSON word without blanks"},
        {"record", words({"{count:2}"}), nullptr, "not a JSON value: {count:2}"},
        {"any", words({"3"}), 3},
        {"any", words({"2.5"}), 2.5},
        {"any", words({"false"}), false},
        {"any", words({"none"}), nullptr},
        {"any", words({"Door"}), "Door"},
        {"any", words({"3"}, true), "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typeName) + " " + (c.words.empty() ? "" : c.words[0].text));
        auto result = wordsToJson({kindOfTypeName(c.typeName), c.typeName}, c.words);
        // Tests the first character, so an empty error text marks a row that must succeed. This is
        // what separates a null that means "none" from the null in a failing row.
        if (*c.error) {
            // Looks for a fragment, so a row may give just the part of the message that matters.
            // The value is not checked when an error is expected.
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        } else {
            EXPECT_EQ(result.error, "");
            EXPECT_EQ(result.value, c.expected);
        }
    }
}

// Words left over are no error here, unlike in wordsToJson: the caller learns from the count where
// the next value starts. A colour takes a fourth word only if it is a number, so 1 0 0 x uses 3
// and 1 0 0 1 2 uses 4. A single word that holds the whole value, such as #ffffff or [1,2], ends
// it at once.
TEST(ScenarioValuesTest, TakeValueReportsHowManyWordsItUsed) {
    struct Case {
        const char* typeName;
        std::vector<ScenarioToken> words;
        std::size_t used;
    };
    const Case cases[] = {
        {"vec3", words({"1", "2", "3", "0.5"}), 3},
        {"colour", words({"1", "0", "0", "1", "2"}), 4},
        {"colour", words({"1", "0", "0", "x"}), 3},
        {"colour", words({"#ffffff", "1"}), 1},
        {"int", words({"1", "2"}), 1},
        {"list<int>", words({"[1,2]", "3"}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        // Starts at 0 for each row, so a count cannot carry over from the row before.
        std::size_t used = 0;
        auto result = takeValue({kindOfTypeName(c.typeName), c.typeName}, c.words, used);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(used, c.used);
    }
}

// The rows fit a tolerance of 0.0001 that grows with the value above 1. Around 1, a difference of
// 0.00005 passes and 0.0002 does not; at 100000 the allowance is 10, so 5 off passes and 20 off
// fails. The tolerance reaches into arrays and objects, but their lengths and keys must agree
// exactly, and a number matches neither the text "1" nor true.
TEST(ScenarioValuesTest, NumbersCompareWithinTheTolerance) {
    struct Case {
        Json expected;
        Json actual;
        bool near;
    };
    const Case cases[] = {
        {1.0, 1.00005, true},
        {1.0, 1.0002, false},
        {0.0, -0.00009, true},
        {100000.0, 100005.0, true}, // relative above 1: float noise on large values
        {100000.0, 100020.0, false},
        {2, 2.00001, true},
        {Json::array({1, 2}), Json::array({1.00001, 2}), true},
        {Json::array({1, 2}), Json::array({1, 2, 3}), false},
        {Json{{"a", 1}}, Json{{"a", 1.00001}}, true},
        {Json{{"a", 1}}, Json{{"a", 1}, {"b", 2}}, false},
        {Json{{"a", 1}}, Json{{"b", 1}}, false},
        {"x", "x", true},
        {"x", "y", false},
        {nullptr, nullptr, true},
        {1, "1", false},
        {true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.dump() + " vs " + c.actual.dump());
        EXPECT_EQ(jsonNear(c.expected, c.actual), c.near);
    }
}

// Two sets of angles match if they differ by whole turns or describe one orientation. For (360,
// -90, 0) against (0, 270, 0), x and y are each a full turn apart. (180, 0, 0) and (0, 180, 180)
// share no such angle by angle match, yet turn an object the same way, so both orders of that pair
// must pass.
TEST(ScenarioValuesTest, RotationsMatchModulo360OrAsTheSameRotation) {
    struct Case {
        glm::vec3 expected;
        glm::vec3 actual;
        bool matches;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 90, 0}, true},
        {{360, -90, 0}, {0, 270, 0}, true},
        {{0, 359.99999f, 0}, {0, 0, 0}, true},
        {{180, 0, 0}, {180, 0, 0}, true}, // reads back as (0, 180, 180)
        {{0, 180, 180}, {180, 0, 0}, true},
        {{30, 45, 60}, {30, 45, 60}, true},
        {{0, 90, 0}, {0, 90.01f, 0}, false},
        {{10, 0, 0}, {0, 0, 10}, false},
        {{0, 0, 0}, {0, 180, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expected.x << " " << c.expected.y << " " << c.expected.z);
        // The expected side stays as written angles while the actual side goes in as the rotation
        // built from its angles, so the original angles of the actual side are lost before the
        // comparison.
        EXPECT_EQ(rotationMatches(c.expected, eulerDegrees(c.actual)), c.matches);
    }
}

// The long first number is what the float 0.1 becomes when widened to a double; messages must show
// it as 0.1. Quotes inside a quoted text come out escaped with a backslash.
TEST(ScenarioValuesTest, ValuesReadShortInMessages) {
    EXPECT_EQ(valueText(Json::array({0.10000000149011612, 2, "a", nullptr})), "[0.1, 2, \"a\", null]");
    EXPECT_EQ(valueText(Json{{"k", 45.670002}}), "{\"k\": 45.67}");
    EXPECT_EQ(quotedText("say \"hi\""), "\"say \\\"hi\\\"\"");
}

} // namespace
} // namespace qf
