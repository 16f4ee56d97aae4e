/*
 * Measures reads and durable writes of engine::Prefs against a store file on disk. SetUp opens the
 * store in a per-process temp folder and fills it with integer and text entries, whose keys the
 * benchmarks then walk in a ring. Prefs is reached through static calls, so the fixture holds no
 * handle: the benchmarks rely on SetUp having opened the store, and TearDown closes it before
 * deleting its folder.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/storage/Prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 256;

// A real store on disk with a few hundred keys of each kind, as a played save would hold.
class PrefsStore : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override
    {
        folder_ = fs::temp_directory_path() / fmt::format("spellhands-prefs-bench-{}", getpid());
        // Clears what a run that ended before TearDown may have left under the same process id.
        fs::remove_all(folder_);
        engine::Prefs::Open(folder_ / std::string(engine::Prefs::kFileName));
        for (int i = 0; i < kKeys; ++i) {
            intKeys_.push_back(fmt::format("level{}.bestScore", i));
            textKeys_.push_back(fmt::format("level{}.bestGun", i));
            engine::Prefs::SetInt(intKeys_.back(), i);
            engine::Prefs::SetString(textKeys_.back(), "FireGun");
        }
    }

    void TearDown(benchmark::State&) override
    {
        engine::Prefs::Close();
        fs::remove_all(folder_);
        // The fixture object is reused between runs; uncleared, each SetUp would append another
        // 256 keys to the lists.
        intKeys_.clear();
        textKeys_.clear();
    }

protected:
    fs::path folder_;
    std::vector<std::string> intKeys_;
    std::vector<std::string> textKeys_;
};

BENCHMARK_DEFINE_F(PrefsStore, GetInt)(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt(intKeys_[i]));
        i = (i + 1) % intKeys_.size();
    }
}

BENCHMARK_DEFINE_F(PrefsStore, GetString)(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetString(textKeys_[i]));
        i = (i + 1) % textKeys_.size();
    }
}

// Each call commits and syncs to the disk under the temp folder before it returns.
BENCHMARK_DEFINE_F(PrefsStore, SetIntDurable)(benchmark::State& state)
{
    std::size_t i = 0;
    std::int32_t value = 0;
    for (auto _ : state) {
        // ++value keeps a write from repeating the stored value: key 0 holds 0, gets 1, then 257
        // on the next round.
        benchmark::DoNotOptimize(engine::Prefs::SetInt(intKeys_[i], ++value));
        i = (i + 1) % intKeys_.size();
    }
}

BENCHMARK_REGISTER_F(PrefsStore, GetInt);
BENCHMARK_REGISTER_F(PrefsStore, GetString);
BENCHMARK_REGISTER_F(PrefsStore, SetIntDurable)->Unit(benchmark::kMicrosecond);

} // namespace
