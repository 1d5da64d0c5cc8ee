// StageBuilder: turns one stage layout into the engine's scene file. Each kind of layout
// statement maps to a stage template (the table at the top of StageBuilder.cpp); the
// builder places the instances, cuts the walkable floor around props, adds the parts every
// stage has (managers, main camera with its camera sets, light, ground, markers, player)
// and checks the intended route before anything is written.
#pragma once

#include <string>

#include "tools/stagebuild/Expression.h"
#include "tools/stagebuild/LayoutFile.h"
#include "tools/stagebuild/TemplateLibrary.h"

namespace stagebuild {

struct StageBuildResult {
    std::string sceneName;  // the scene the layout builds ("Stage01")
    Json scene;           // {"roots": [...]}, ready to write
    std::string summary;  // one line: the route's length and times against the limit
};

class StageBuilder {
public:
    // masterTable: the stage master table ({"masterList": [rows]}); each layout names its row.
    StageBuilder(TemplateLibrary& templates, Json masterTable)
        : templates(templates), master(std::move(masterTable)) {}

    // Throws StageError naming the layout file and line (or the template) of the first problem.
    StageBuildResult Build(const LayoutFile& layout);

private:
    TemplateLibrary& templates;
    Json master;
};

}  // namespace stagebuild
