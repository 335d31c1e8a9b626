#pragma once
// What the fuzz harnesses share: the repository's assets folder (the shipped project, scenes and
// sounds), a scratch folder of the process's own for the files a harness writes, and an engine
// made as the program's verbs make theirs (every component type, the game's scene rules, the
// preference store in memory).
//
// A harness hands each input to the code a user's file reaches and lets anything that escapes it
// (an exception, a sanitizer report, a crash) end the run: that is a finding. docs/testing.md.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace qf {
class Engine;
}

namespace qf::fuzz {

std::filesystem::path sourceAssets();
/// In /dev/shm when there is one, so that writing an input costs no disk.
std::filesystem::path scratchFolder();
void writeInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
std::string_view inputText(const std::uint8_t* data, std::size_t size);
/// With the project read from sourceAssets().
std::unique_ptr<Engine> makeFuzzEngine();

} // namespace qf::fuzz
