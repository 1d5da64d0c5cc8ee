// The master tables: the table asset form {"masterList": [...]} read as the game reads it,
// and the {"masterArray": [...]} text form. A bad table may only fail with an exception.
#include <cstdint>
#include <exception>

#include "engine/core/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/master/MasterStageCollection.h"
#include "game/core/master/MasterTutorialCollection.h"

namespace {
template <typename TTable>
void Read(const engine::Json& asset, std::string_view text) {
    try {
        TTable table;
        table.ReadAsset(asset);
        table.Init();
        for (const auto& row : table.GetAll()) (void)table.Get(row->id);
    } catch (const std::exception&) {
    }
    try {
        TTable::LoadFromJson(text);
    } catch (const std::exception&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietAndSandboxed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<engine::Json> asset = engine::ParseJson(fuzz::Text(data, size), "MasterData/Fuzz.json", error);
    if (!asset) return 0;
    Read<game::Master::MasterStageCollection>(*asset, fuzz::Text(data, size));
    Read<game::Master::MasterTutorialCollection>(*asset, fuzz::Text(data, size));
    return 0;
}
