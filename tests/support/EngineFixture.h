#pragma once
// EngineTest: a gtest fixture with a fresh engine (the game installed, a quiet log) and the
// EngineDriver's helpers on it.

#include "app/EngineAssembly.h"
#include "support/EngineDriver.h"

#include <gtest/gtest.h>

namespace qf::test {

class EngineTest : public ::testing::Test, public EngineDriver {
protected:
    EngineTest() = default;
};

} // namespace qf::test
