// The last resort at a verb's edge: whatever escapes a verb ends the run with one line and exit
// 70, never an abort (an uncaught exception from the JSON library once aborted check, sim and play).

#include "app/Cli.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>

namespace qf {
namespace {

TEST(CliGuardTest, AnEscapingExceptionIsOneLineAndExit70) {
    struct Case {
        std::function<int()> verb;
        int exitCode;
        std::string said;
    };
    const Case cases[] = {
        {[] { return 3; }, 3, ""},
        {[]() -> int { throw std::out_of_range("[json.exception.out_of_range.406] number overflow"); }, 70,
         "quietfoot sim: internal error: [json.exception.out_of_range.406] number overflow\n"},
        {[]() -> int { throw std::bad_alloc(); }, 70, "quietfoot sim: internal error: std::bad_alloc\n"},
        {[]() -> int { throw std::runtime_error("raw \x1B[2J byte"); }, 70,
         "quietfoot sim: internal error: raw \\x1b[2J byte\n"},
        {[]() -> int { throw 42; }, 70, "quietfoot sim: internal error\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(runGuarded("sim", err, c.verb), c.exitCode);
        EXPECT_EQ(err.str(), c.said);
    }
    EXPECT_EQ(internalErrorExit, 70);
}

} // namespace
} // namespace qf
