#pragma once
// UiFill: the part of an image's rect a fill shows, as triangles in the rect's unit square
// (0..1 both ways, origin bottom-left): the whole square without a fill, a strip for horizontal
// and vertical fills, a pie slice clipped to the square for radial ones. The same points serve as
// texture coordinates, so a filled sprite is cut, not squeezed.
//
//   auto corners = fillTriangles(FillMethod::Radial360, FillOrigin::Top, 0.25f, true);
//   // the top-right quarter of the square, as triangles (three corners each)

#include "platform/ui/UiImage.h"

#include <glm/vec2.hpp>

#include <vector>

namespace qf {

std::vector<glm::vec2> fillTriangles(FillMethod method, FillOrigin origin, float amount, bool clockwise);

} // namespace qf
