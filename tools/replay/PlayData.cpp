// The tools' data directories and the progress their plays start from.
#include "tools/replay/PlayData.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

#include "game/core/data/GameDataManager.h"
#include "game/core/save/JsonSaver.h"
#include "game/core/save/LocalStoragePath.h"
#include "sdk/DesktopFilesDirectory.h"

namespace replay {

// Gives a tool run a private save directory and fills it with starting progress. While a
// PlayDataDirectory lives, the game's global files directory points into its TemporaryDirectory,
// so it has to be made before WriteProgressBefore saves anything. The JsonSaver key source is
// reset at both switches of directory.
TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ignored);
}

PlayDataDirectory::PlayDataDirectory() : directory("railwalk-play") {
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(directory.Path()));
    game::Utils::JsonSaver::ResetKeySource();
}

// The save files get their default place back before the directory goes.
PlayDataDirectory::~PlayDataDirectory() {
    game::LocalStoragePath::SetFilesDirectory(nullptr);
    game::Utils::JsonSaver::ResetKeySource();
}

void WriteProgressBefore(int stage, const std::vector<std::string>& closedTutorials) {
    auto& data = game::GameDataManager::Instance();
    data.Init();
    game::GamePlayerData& player = data.PlayerData();
    // Stage 4 marks 1, 2 and 3 as cleared; stage 1 marks none.
    for (int id = 1; id < stage; ++id) {
        game::StagePlayData& record = player.GetStagePlayData(id);
        record.state = game::StagePlayData::CLEAR;
        record.hearts = 3;
    }
    player.Progress(stage);
    player.Save();
    for (const std::string& group : closedTutorials) data.SettingsData().FinishTutorial(group);
}

}  // namespace replay
