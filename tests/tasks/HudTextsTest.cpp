// The HUD's short texts: a task's headline and an item's name as words.
#include "tasks/HudTexts.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Checks the two text helpers against tables of inputs and expected results. A headline ends
// before the first colon, comma, semicolon or full stop, loses the space before that mark, and is
// the whole text if there is none.
TEST(HudTextsTest, AHeadlineIsTheDescriptionsFirstClause) {
    const std::pair<const char*, const char*> cases[] = {
        {"Find the gate key: it lies beside the red flower pot.", "Find the gate key"},
        {"Fit the fuse in the fuse box, then climb past the shelf.", "Fit the fuse in the fuse box"},
        {"Unlock the side gate.", "Unlock the side gate"},
        {"Open the chest", "Open the chest"},
        {"Hide ; wait", "Hide"},
        {"", ""},
        {": nothing before it", ""},
    };
    for (const auto& [description, headline] : cases)
        EXPECT_EQ(taskHeadline(description), headline) << description;
}

// A capital after a small letter starts a word, while a run of capitals stays together up to its
// last one: TVRemote gives "tv remote". Underscores and repeated spaces become one space.
TEST(HudTextsTest, AnItemsNameReadsAsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"Brick", "the brick"},
        {"GateKey", "the gate key"},
        {"SpareFuse", "the spare fuse"},
        {"TVRemote", "the tv remote"},
        {"spare_fuse", "the spare fuse"},
        {"Key2", "the key2"},
        {"Old  Lamp", "the old lamp"},
        {"", ""},
        {"_", ""},
    };
    for (const auto& [name, phrase] : cases) EXPECT_EQ(itemPhrase(name), phrase) << name;
}

} // namespace
} // namespace qf
