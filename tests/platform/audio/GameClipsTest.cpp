// The game's own clips as the level uses them: every clip the scenes and the footsteps name is
// there and reads, and the night ambience loops without a seam.
#include "app/EngineAssembly.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/kit/KitComponents.h"
#include "platform/kit/PlayerFootsteps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace qf {
namespace {

const std::filesystem::path realAssets = std::filesystem::path(QF_SOURCE_DIR) / "assets";

void collectClips(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (text.rfind("audio/", 0) == 0) out.insert(text);
    } else if (j.is_structured()) {
        for (const auto& item : j) collectClips(item, out);
    }
}

TEST(GameClipsTest, EveryClipTheScenesAndTheFootstepsNameIsThereAndReads) {
    std::set<std::string> clips;
    for (const auto& entry : std::filesystem::directory_iterator(realAssets / "scenes")) {
        std::ifstream in(entry.path());
        collectClips(nlohmann::json::parse(in), clips);
    }
    GameEngine engine({.assetsDir = realAssets, .echoLog = false});
    engine.installScene(engine.makeContainer("scene"));
    const auto& defaults = engine.createObject("Player").addComponent<PlayerFootsteps>();
    for (const auto* list :
         {&defaults.grassSteps, &defaults.woodSteps, &defaults.stoneSteps, &defaults.gravelSteps}) {
        EXPECT_EQ(list->size(), 4u);
        for (const AudioClipRef& ref : *list) clips.insert(ref.path);
    }
    EXPECT_GE(clips.size(), 20u) << "the level's sounds and the sixteen steps";
    for (const std::string& path : clips) {
        const AudioClip& clip = engine.service<AudioSystem>().clip({path});
        EXPECT_TRUE(clip.ok()) << path << ": " << clip.error;
        EXPECT_GT(clip.length, 0.0) << path;
    }
}

/// The samples of a mono 16-bit PCM file (the sound script's format), header skipped by chunks.
std::vector<int> monoSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                          bytes[at + 3] << 24);
    };
    std::vector<int> samples;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::size_t size = le32(at + 4);
        if (id == "data") {
            for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2)
                samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
            break;
        }
        at += 8 + size + (size & 1u);
    }
    return samples;
}

TEST(GameClipsTest, TheNightAmbienceLoopsWithoutASeam) {
    const AudioClip clip = readWavClip(realAssets / "audio/night_ambience.wav", "audio/night_ambience.wav");
    ASSERT_TRUE(clip.ok()) << clip.error;
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.bitsPerSample, 16);
    EXPECT_GE(clip.length, 4.0) << "a few seconds, so that the loop is not heard going round";
    const std::vector<int> s = monoSamples(realAssets / "audio/night_ambience.wav");
    ASSERT_GT(s.size(), 1000u);
    // The jump from the last sample back to the first is no larger than the clip's own larger
    // steps from one sample to the next.
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const int usual = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(s.front() - s.back()), usual);
    // And it is as loud just before the end as just after the start.
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
        return std::sqrt(sum / static_cast<double>(count));
    };
    const std::size_t quarterSecond = static_cast<std::size_t>(clip.sampleRate) / 4;
    const double levelStep =
        20.0 * std::log10(rms(0, quarterSecond) / rms(s.size() - quarterSecond, quarterSecond));
    EXPECT_LT(std::fabs(levelStep), 1.5) << "dB";
}

} // namespace
} // namespace qf
