// The game's read-only content tables, loaded once at start-up and kept for the whole run.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/master/MasterStageCollection.h"
#include "game/core/master/MasterTutorialCollection.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game::Master {

class MasterManager : public Singleton<MasterManager> {
public:
    static constexpr const char* STAGE_KEY = "MasterData/MasterStage";
    static constexpr const char* TUTORIAL_KEY = "MasterData/MasterTutorial";

    // Loads the stage table, then the tutorial table, and indexes each. A table that is
    // missing or not a table throws std::runtime_error naming its key; a table loaded
    // before the failure stays set.
    void Init();

    // The tables; throw std::logic_error before Init has loaded them.
    MasterStageCollection& Stage();
    MasterTutorialCollection& Tutorial();

    // One table read from its asset's JSON and indexed, as Init reads it; throws
    // std::runtime_error naming the table's key and the bad field.
    template <typename TTable>
    static std::unique_ptr<TTable> ReadTable(std::string_view key, const engine::Json& asset) {
        auto table = std::make_unique<TTable>();
        try {
            table->ReadAsset(asset);
        } catch (const std::exception& failure) {
            throw std::runtime_error("master table " + std::string(key) + ": " + failure.what());
        }
        table->Init();
        return table;
    }

private:
    friend class Singleton<MasterManager>;
    MasterManager() = default;

    std::unique_ptr<MasterStageCollection> stage;
    std::unique_ptr<MasterTutorialCollection> tutorial;
};

}  // namespace game::Master
