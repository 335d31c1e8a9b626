// Preference store costs: a read from memory (the game reads prefs inside frames) and a durable
// flush of one changed key on a real file.

#include "platform/prefs/PrefStore.h"
#include "platform/services/Log.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// The key that is read is one of the 200 set beforehand, so this times a lookup that finds its
// value, with no file behind the store.
void BM_PrefsGetInt(benchmark::State& state) {
    auto prefs = qf::PrefStore::inMemory();
    for (int i = 0; i < 200; ++i) prefs->setInt("Task" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(prefs->getInt("Task42"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
    auto prefs = qf::PrefStore::inMemory();
    for (int i = 0; i < 200; ++i) prefs->setString("SetGun" + std::to_string(i) + "Status", "Unlocked");
    for (auto _ : state) benchmark::DoNotOptimize(prefs->getString("SetGun7Status"));
}
BENCHMARK(BM_PrefsGetString);

// Times the set alone: flush() is never called in the loop, and the inner block destroys the store
// before its folder is removed, outside the timing.
void BM_PrefsSetIntUnflushed(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / ("qf-bench-set-" + std::to_string(getpid()));
    qf::Log log;
    {
        auto prefs = qf::PrefStore::open(folder, log);
        int value = 0;
        // The value grows on each pass, so no set repeats the number already stored.
        for (auto _ : state) prefs->setInt("Cash", ++value);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSetIntUnflushed);

void BM_PrefsFlushOneKey(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / ("qf-bench-flush-" + std::to_string(getpid()));
    qf::Log log;
    {
        auto prefs = qf::PrefStore::open(folder, log);
        for (int i = 0; i < 200; ++i) prefs->setInt("Task" + std::to_string(i), 0);
        // Writes the 200 filler keys out before timing, so that each timed flush has only
        // PlayerTotalCash changed since the one before.
        prefs->flush();
        int value = 0;
        for (auto _ : state) {
            // The first pass stores 1, the next 2 and so on, which gives every flush a real change
            // to write.
            prefs->setInt("PlayerTotalCash", ++value);
            prefs->flush();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsFlushOneKey)->Unit(benchmark::kMicrosecond);

} // namespace
