// railwalk_stagebuild: builds one stage scene file from its layout.
//   railwalk_stagebuild --assets DIR --master FILE LAYOUT OUTPUT
// DIR holds the stage templates and prefabs (assets/), FILE is the stage master table. The
// output is written whole or not at all; on an error the tool prints it and exits 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Json.h"
#include "game/GameComponents.h"
#include "tools/stagebuild/SceneAssembler.h"
#include "tools/stagebuild/StageBuilder.h"
#include "tools/stagebuild/StageError.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: railwalk_stagebuild --assets DIR --master FILE LAYOUT OUTPUT\n");
    return 2;
}

stagebuild::Json ReadJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw stagebuild::StageError(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<stagebuild::Json> json = engine::ParseJson(text.str(), path, error);
    if (!json) throw stagebuild::StageError(error);
    return std::move(*json);
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, master, layoutPath, output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else if (arg == "--master" && i + 1 < argc) master = argv[++i];
        else if (layoutPath.empty()) layoutPath = arg;
        else if (output.empty()) output = arg;
        else return Usage();
    }
    if (assets.empty() || master.empty() || layoutPath.empty() || output.empty()) return Usage();
    game::RegisterGameComponents();  // prefab copies ask the component types which fields are references
    const std::filesystem::path out(output);
    try {
        stagebuild::TemplateLibrary templates(assets);
        stagebuild::StageBuilder builder(templates, ReadJson(master));
        stagebuild::StageBuildResult result = builder.Build(stagebuild::LayoutFile::Load(layoutPath));
        if (out.stem().string() != result.sceneName)
            throw stagebuild::StageError(output + ": the file must be named after the layout's scene, " + result.sceneName);
        std::filesystem::create_directories(out.parent_path());
        const std::filesystem::path temporary = out.string() + ".tmp";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << stagebuild::WriteSceneText(result.scene);
            if (!file) throw stagebuild::StageError(temporary.string() + ": cannot be written");
        }
        std::filesystem::rename(temporary, out);
        std::printf("%s\n", result.summary.c_str());
    } catch (const std::exception& e) {
        std::error_code ignored;
        std::filesystem::remove(out, ignored);
        std::fprintf(stderr, "railwalk_stagebuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
