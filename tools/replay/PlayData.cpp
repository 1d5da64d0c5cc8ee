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

PlayDataDirectory::PlayDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "railwalk-play-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path = pattern;
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(path));
    game::Utils::JsonSaver::ResetKeySource();
}

PlayDataDirectory::~PlayDataDirectory() {
    game::LocalStoragePath::SetFilesDirectory(nullptr);
    game::Utils::JsonSaver::ResetKeySource();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void WriteProgressBefore(int stage, const std::vector<std::string>& closedTutorials) {
    auto& data = game::GameDataManager::Instance();
    data.Init();
    game::GamePlayerData& player = data.PlayerData();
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
