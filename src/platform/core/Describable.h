#pragma once
// What a component's or record's header includes to declare `static void describe(TypeInfo<T>&)`
// and its fields: the description's declarations and the value types fields are made of (refs,
// asset references, colours, enum names, vectors and rotations). No JSON parser comes with it; the
// .cpp that defines describe() includes platform/core/TypeInfo.h.

#include "platform/core/Asset.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeDescription.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
