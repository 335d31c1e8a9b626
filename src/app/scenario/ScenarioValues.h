#pragma once
// How scenario words become field values and how values are compared. A value is written as
// words and turned into the JSON that the field's (or handler argument's) codec decodes, by the
// field's kind:
//
//   bool      true | false                 int, float, double   a number
//   string    a word or "quoted text"      enum                 a name (or its number)
//   vec2/3/4  X Y [Z [W]]                  rotation             X Y Z (Euler degrees)
//   colour    R G B [A] or #rrggbb[aa]     object/node/component  a path; none or "" for none
//   asset     a path; none or "" for none  list                 its entries one after another
//   record, and any value at all: one JSON word without blanks, such as {"count":2} or [1,2]
//
// Numbers compare with a tolerance of 1e-4, relative for magnitudes above 1.

#include "app/scenario/ScenarioCommand.h"
#include "platform/core/FieldCodec.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qf {

inline constexpr double kScenarioTolerance = 1e-4;

/// What a scenario value is converted for: a kind and the type name the description gives
/// (the entry kind of a list comes from "list<...>").
struct ValueType {
    FieldKind kind = FieldKind::Any;
    std::string typeName;
};

struct ValueConversion {
    Json value;
    std::string error; ///< non-empty when the words are not a value of the type
};

/// All of `words` as one value of `type`.
ValueConversion wordsToJson(const ValueType& type, std::span<const ScenarioToken> words);
/// One value of `type` from the front of `words`; `used` tells how many words it took.
ValueConversion takeValue(const ValueType& type, std::span<const ScenarioToken> words, std::size_t& used);

/// The kind a codec type name stands for ("int", "vec3", "list<object>", "enum(A|B)" ...).
FieldKind kindOfTypeName(std::string_view typeName);
/// For "list<T>": T; empty otherwise.
std::string listEntryTypeName(std::string_view typeName);

bool isReferenceKind(FieldKind kind);

/// Whether two values are equal, numbers within the tolerance.
bool jsonNear(const Json& expected, const Json& actual, double tolerance = kScenarioTolerance);
/// Two numbers within the tolerance (relative above magnitude 1).
bool numbersNear(double expected, double actual, double tolerance = kScenarioTolerance);
/// Euler angles (degrees) against a rotation: each angle equal modulo 360, or the same rotation
/// written another way ((180, 0, 0) is (0, 180, 180)).
bool rotationMatches(const glm::vec3& expectedDegrees, const glm::quat& actual,
                     double tolerance = kScenarioTolerance);

/// Text in double quotes, with JSON escapes, for messages.
std::string quotedText(std::string_view text);
/// A value as it reads in a message: JSON text, numbers in the short float form.
std::string valueText(const Json& value);

} // namespace qf
