// Loading the master tables from their JSON assets.
#include "game/core/master/MasterManager.h"

#include "engine/assets/Resources.h"

#include <stdexcept>
#include <string>

namespace game::Master {

namespace {

// Loads the master tables from JSON assets into objects the manager owns. Init calls LoadTable for
// each key; that fetches the JSON, turns a failed fetch into an exception with the key and reason,
// and has ReadTable fill and index the table. Stage and Tutorial hand out references to what Init
// stored, so Init must run first.
template <typename TTable>
std::unique_ptr<TTable> LoadTable(const char* key) {
    std::string why;
    const auto asset = engine::Resources::LoadJson(key, &why);
    if (!asset) throw std::runtime_error(std::string("master table ") + key + ": " + why);
    return MasterManager::ReadTable<TTable>(key, *asset);
}

}  // namespace

void MasterManager::Init() {
    // The pointer is assigned only after the whole table has been read, so a throw keeps the
    // previous one. A repeated Init destroys the old table, and references taken from Stage() go
    // with it.
    stage = LoadTable<MasterStageCollection>(STAGE_KEY);
    tutorial = LoadTable<MasterTutorialCollection>(TUTORIAL_KEY);
}

MasterStageCollection& MasterManager::Stage() { return MadeByInit(stage, "MasterManager.Stage"); }

MasterTutorialCollection& MasterManager::Tutorial() { return MadeByInit(tutorial, "MasterManager.Tutorial"); }

}  // namespace game::Master
