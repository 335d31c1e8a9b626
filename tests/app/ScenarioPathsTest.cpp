/*
 * Checks how a path text is turned into an object of the scene that ScenarioWorld builds. A path
 * walks down child names from the top, or starts at a component with @Type[i], may follow a
 * reference field and can then go on to children. The result holds the object, or null with an
 * error text; a separate flag tells bad syntax from a well-formed path that finds nothing.
 */
#include "app/scenario/ScenarioPaths.h"
#include "app/ScenarioTestWorld.h"

#include <gtest/gtest.h>

namespace qf::test::app {
namespace {

TEST(ScenarioPathsTest, PathsNameObjectsPlainlyOrThroughComponents) {
    ScenarioWorld w;
    // Indices count from zero: Rows/#1 is children()[1]. Probe matches the components on both
    // Guard and Spare, so it needs an index, while SpecialProbe has a single match and works
    // without one. The rows hold pointers into w, which therefore has to be built first.
    const std::pair<const char*, SceneObject*> cases[] = {
        {"Door", w.door},
        {"Door/Hinge", w.hinge},
        {"Rows/#1", w.rows->children()[1].get()},
        {"~/Music", w.music},
        {"@SpecialProbe", w.spare}, // inactive objects count
        {"@Probe[0]", w.guard},
        {"@Probe[1]", w.spare}, // derived types match
        {"@Probe[0].target", w.door},
        {"@Probe[0].anchor", w.hinge},  // a node reference
        {"@Probe[0].partner", w.spare}, // a component reference
        {"@Probe[0].items[0]", w.door},
        {"@Probe[0].items[2]", w.guard},
        {"@Probe[0].target/Hinge", w.hinge},
        {"@SpecialProbe.target/Hinge", nullptr}, // its own target is none
    };
    ScenarioPathResolver paths(w.engine);
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        auto found = paths.resolve(path);
        EXPECT_EQ(found.object, expected) << found.error;
    }
}

TEST(ScenarioPathsTest, PathsThatNameNothingSayWhy) {
    ScenarioWorld w;
    struct Case {
        const char* path;
        const char* error;
        // Stays false for well-formed paths that lead nowhere, so just the syntax rows set it.
        bool malformed = false;
    };
    // The items list holds Door, nothing and Guard. Entry 1 exists but is empty, while entry 5
    // lies past the 3 entries, so the two get different errors. After a reference, the child walk
    // starts again below the object it led to, which is why that error names "Door".
    const Case cases[] = {
        {"Nope/Door", "no object at \"Nope/Door\": the top has no child \"Nope\""},
        {"Rows/#3", "no object at \"Rows/#3\""},
        {"@Probe", "no object at \"@Probe\": the scene has 2 of Probe; pick one with [i]"},
        {"@Probe[2]", "the scene has only 2 of Probe"},
        {"@Nope", "no component type \"Nope\" is registered"},
        {"@UiText", "the scene has no UiText"},
        {"@Probe[0].items[1]", "\"items\" entry refers to nothing"},
        {"@Probe[0].items[5]", "\"items\" has only 3 entries"},
        {"@Probe[0].count", "\"count\" is not a reference"},
        {"@Probe[0].numbers[0]", "\"numbers\" is not a reference list"},
        {"@Probe[0].label[0]", "\"label\" is not a list"},
        {"@Probe[0].nope", "Probe has no field \"nope\""},
        {"@Probe[0].target/Nope", "below \"Door\", the top has no child \"Nope\""},
        {"@", "is not of the form", true},
        {"@Probe[x]", "is not of the form", true},
        {"@Probe[0", "is not of the form", true},
        {"@Probe[0].", "is not of the form", true},
        {"@Probe[0]x", "is not of the form", true},
        {"@Probe[0]/", "is not of the form", true},
    };
    ScenarioPathResolver paths(w.engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto found = paths.resolve(c.path);
        EXPECT_EQ(found.object, nullptr);
        // Looks for a fragment, so a row may give just the part of the message that matters to it.
        EXPECT_NE(found.error.find(c.error), std::string::npos) << found.error;
        EXPECT_EQ(found.malformed, c.malformed);
    }
}

TEST(ScenarioPathsTest, ReferenceThatWentStaleNamesNothing) {
    ScenarioWorld w;
    // Guard's target is Door. Guard itself stays alive, so @Probe[0] still resolves and the error
    // has to come from the stale field. Running a frame before the lookup keeps the test
    // independent of whether destroy acts at once or later.
    w.engine.destroy(*w.door);
    w.frames(1);
    auto found = ScenarioPathResolver(w.engine).resolve("@Probe[0].target");
    EXPECT_EQ(found.object, nullptr);
    EXPECT_NE(found.error.find("\"target\" refers to nothing"), std::string::npos) << found.error;
}

} // namespace
} // namespace qf::test::app
