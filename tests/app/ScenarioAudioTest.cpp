// The scenario checks of what played: `expect played CLIP` and `expect no-played [CLIP]`, each
// looking at the plays since the last audio check.
#include "app/ScenarioTestWorld.h"

#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

namespace qf::test::app {
namespace {

// Every script gets a fresh world, so the point from which plays are looked at starts anew. A
// check that passes uses up the plays before it: after one Play, a second check for the same clip
// gets none.
TEST(ScenarioAudioTest, PlayChecksLookAtWhatPlayedSinceTheLastAudioCheck) {
    struct Case {
        const char* script;
        StepStatus status;
        // Left empty for the scripts that pass, and the exact compare below then also demands that
        // success carries no message.
        const char* message = "";
    };
    // Thirty frames come to 0.5 s, the time shown for the bell. Naming a clip in no-played narrows
    // it to that clip, so a bell alone does not fail it.
    const Case cases[] = {
        {"call Guard AudioSource.Play\nexpect played audio/step.wav", StepStatus::Ok},
        {"expect no-played\ncall Guard AudioSource.Play\nexpect played audio/step.wav\nexpect no-played",
         StepStatus::Ok},
        {"call Guard AudioSource.PlayOneShot audio/bell.wav\ncall Guard AudioSource.Play\n"
         "expect played audio/step.wav",
         StepStatus::Ok},
        {"expect played audio/step.wav", StepStatus::Failed,
         "t.scn:1: expected a play of \"audio/step.wav\" since the last audio check, got none"},
        {"call Guard AudioSource.Play\nexpect played audio/step.wav\nexpect played audio/step.wav",
         StepStatus::Failed,
         "t.scn:3: expected a play of \"audio/step.wav\" since the last audio check, got none"},
        {"frames 30\ncall Guard AudioSource.PlayOneShot audio/bell.wav\nexpect played step.wav",
         StepStatus::Failed,
         "t.scn:3: expected a play of \"step.wav\" since the last audio check, got \"audio/bell.wav\" from "
         "\"Guard\" at 0.5 s"},
        {"call Guard AudioSource.Play\nexpect no-played", StepStatus::Failed,
         "t.scn:2: expected no play since the last audio check, got \"audio/step.wav\" from \"Guard\" at 0 "
         "s"},
        {"call Guard AudioSource.PlayOneShot audio/bell.wav\nexpect no-played audio/step.wav\n"
         "call Guard AudioSource.Play\nexpect played audio/step.wav",
         StepStatus::Ok},
        {"call Guard AudioSource.PlayOneShot audio/bell.wav\ncall Guard AudioSource.Play\n"
         "expect no-played audio/step.wav",
         StepStatus::Failed,
         "t.scn:3: expected no play of \"audio/step.wav\" since the last audio check, got \"audio/step.wav\" "
         "from \"Guard\" at 0 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScenarioWorld w;
        // Must be set before the script runs: AudioSource.Play plays this clip, while PlayOneShot
        // names its own.
        w.guard->addComponent<AudioSource>().clip = {"audio/step.wav"};
        auto outcome = w.run(c.script);
        EXPECT_EQ(outcome.result.status, c.status);
        // Whole-text compare, so the line number, quoting and time format are pinned too.
        EXPECT_EQ(outcome.result.message, c.message);
    }
}

} // namespace
} // namespace qf::test::app
