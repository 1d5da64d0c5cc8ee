// One save (derive, encrypt, write, fsync, rename) and one load of a progress record
// holding eight stage records, in a temporary files directory.
#include "game/core/data/PlayerDataSave.h"
#include "game/core/save/LocalStoragePath.h"
#include "game/core/save/SaveManager.h"
#include "sdk/DesktopFilesDirectory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A temporary files directory for the benchmark's whole run.
class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "railwalk-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable string, and path is taken
        // from it only once the directory exists.
        if (::mkdtemp(pattern.data())) path = pattern;
        game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(path));
    }
    // The storage path lets go of the directory before it is deleted. The error_code overload
    // reports a failed removal without throwing, which a destructor must not do.
    ~BenchDirectory() {
        game::LocalStoragePath::SetFilesDirectory(nullptr);
        std::error_code ec;
        fs::remove_all(path, ec);
    }

private:
    fs::path path;
};

game::PlayerDataSave EightStages() {
    game::PlayerDataSave record;
    record.currentMasterStageId = 8;
    record.totalCoins = 1234;
    // Only the id and the third value differ between entries: stage 1 holds 11, stage 8 holds 18.
    for (int id = 1; id <= 8; ++id) record.stagePlayDataList.push_back({id, 3, 10 + id, 20.5f, game::StagePlayData::CLEAR});
    return record;
}

void SaveProgress(benchmark::State& state) {
    // Declared first, so it is destroyed last and the directory outlives every save made in it.
    BenchDirectory directory;
    const game::PlayerDataSave record = EightStages();
    // The same key is used each time, so iterations after the first save over an existing record.
    for (auto _ : state) game::Save::SaveManager::Save(record, "PlayerData");
}
BENCHMARK(SaveProgress)->Unit(benchmark::kMicrosecond);

void LoadProgress(benchmark::State& state) {
    BenchDirectory directory;
    // Written once outside the timed loop, under the key the loop reads; without it there would be
    // nothing to load.
    game::Save::SaveManager::Save(EightStages(), "PlayerData");
    for (auto _ : state) {
        game::PlayerDataSave loaded = game::Save::SaveManager::Load<game::PlayerDataSave>("PlayerData");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(LoadProgress)->Unit(benchmark::kMicrosecond);

}  // namespace
