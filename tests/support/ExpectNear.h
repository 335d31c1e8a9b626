#pragma once
// Component-wise closeness of two vectors, each axis reported on its own when it fails.

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace qf::test {

inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace qf::test
